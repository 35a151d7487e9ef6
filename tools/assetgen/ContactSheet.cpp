// The contact sheet: every picture of the asset tree on one page with its file name.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Text.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Decodes any picture through SDL2_image into a cairo surface (owned by the caller).
cairo_surface_t* loadAnyPicture(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return nullptr;
    // Brings every file format to one 32-bit layout, so the loop below can unpack alpha from the
    // top byte whatever the source was.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return nullptr;
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, s->w, s->h);
    unsigned char* d = cairo_image_surface_get_data(out);
    const int stride = cairo_image_surface_get_stride(out);
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<unsigned char*>(s->pixels) + y * s->pitch);
        auto* dst = reinterpret_cast<uint32_t*>(d + y * stride);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Cairo expects colour premultiplied by alpha, while SDL delivers it straight. Adding
            // 127 rounds to nearest: c = 200 with a = 128 gives 25727 / 255 = 100.
            auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
            dst[x] = (a << 24) | (pm((p >> 16) & 0xff) << 16) | (pm((p >> 8) & 0xff) << 8) | pm(p & 0xff);
        }
    }
    cairo_surface_mark_dirty(out);
    SDL_FreeSurface(s);
    return out;
}

bool makeContactSheet(const std::string& root, const std::string& out) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string ext = e.path().extension().string();
        if (ext == ".png" || ext == ".jpg") files.push_back(fs::relative(e.path(), root).string());
    }
    // Directory iteration has no guaranteed order; sorting gives the same tree the same page each
    // time.
    std::sort(files.begin(), files.end());
    // NG_CONTACT_CELL enlarges the cells when looking at a few big pictures.
    const char* cellEnv = std::getenv("NG_CONTACT_CELL");
    // A value that is not a number reads as 0 and is raised to the minimum of 64.
    const int cell = cellEnv ? std::max(64, std::atoi(cellEnv)) : 150, label = 26;
    const int cols = cellEnv ? 6 : 16;
    // Rounds up so a partly filled last row gets its space: 33 files in 16 columns need 3 rows.
    const int rows = int((files.size() + cols - 1) / cols);
    // At least one row is reserved, so an empty tree still yields a valid page.
    Canvas sheet(cols * cell, std::max(1, rows) * (cell + label) + 40);
    cairo_t* cr = sheet.cr();
    sheet.source(hex(0x1a1d2b));
    cairo_paint(cr);
    TextStyle st;
    st.size = 11;
    st.outlineWidth = 0;
    st.fill = st.fill2 = hex(0xd8def0);
    for (size_t i = 0; i < files.size(); ++i) {
        const int cx = int(i % cols) * cell, cy = int(i / cols) * (cell + label);
        // checker shows transparency
        for (int yy = 0; yy < cell - 8; yy += 8)
            for (int xx = 0; xx < cell - 8; xx += 8) {
                sheet.source(((xx + yy) / 8) % 2 ? hex(0x2a2e40) : hex(0x33384d));
                cairo_rectangle(cr, cx + 4 + xx, cy + 4 + yy, 8, 8);
                cairo_fill(cr);
            }
        cairo_surface_t* pic = loadAnyPicture(root + "/" + files[i]);
        // A picture that cannot be decoded leaves its checkered cell empty, but its name is still
        // printed below.
        if (pic) {
            const double w = cairo_image_surface_get_width(pic), h = cairo_image_surface_get_height(pic);
            // Large pictures shrink to fit and small ones keep their size. In a 150 cell, 480 x
            // 800 gets k = 140 / 800 = 0.175 and is drawn 84 x 140.
            const double k = std::min(1.0, (cell - 10) / std::max(w, h));
            cairo_save(cr);
            cairo_translate(cr, cx + (cell - w * k) / 2, cy + (cell - h * k) / 2);
            cairo_scale(cr, k, k);
            cairo_set_source_surface(cr, pic, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_surface_destroy(pic);
        }
        TextStyle fit = st;
        const double tw = textWidth(sheet, files[i], st.size);
        // Text width is taken as proportional to its size, so one division fits the name: 200
        // pixels wide at size 11 in a 150 cell becomes 11 * 144 / 200 = 7.9.
        if (tw > cell - 6) fit.size = st.size * (cell - 6) / tw;
        drawTextCentered(sheet, files[i], cx + cell / 2.0, cy + cell + label / 2.0 - 4, fit);
    }
    return sheet.savePng(out);
}

} // namespace assetgen
