// The five bitmap fonts (AngelCode BMFont text format + page pictures), drawn from the CJK face.
// Each carries exactly the characters of the texts it shows (tools/assetgen/FontTexts.h).
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/FontTexts.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Text.h"

#include <cairo-ft.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// How one bitmap font is drawn. makeFont lays shadow, outline and gradient fill over one another
// in that order, and both it and countPages derive the margin around each glyph from outlineWidth
// and shadow, so changing either repacks the atlas.
struct FontStyle {
    const char* name;
    double size;
    Rgb top, bottom;   // fill gradient
    Rgb outline;
    // Reach of the outline beyond the glyph's edge. It is stroked at twice this width, because
    // half of a stroke falls inside the shape and is covered by the fill.
    double outlineWidth;
    double shadow;     // drop shadow offset (down-right), 0 = none
    // Thickens the fill with a stroke of 4.5% of the size in the same gradient, about 1.5 pixels
    // at size 34.
    bool bold;
};

// Each name is both the manifest block to look up and the stem of the files written. makeFonts
// compares this table with the manifest both ways, so a font added or dropped here needs the same
// change there.
const FontStyle kFonts[] = {
    {"shuzi_4", 34, hex(0xfff6c0), hex(0xffa81f), hex(0x4a1e00), 3.0, 2, true},     // big gold numbers
    {"shuzi_3", 28, hex(0xffffff), hex(0x7fe3ff), hex(0x0a2a5c), 2.6, 2, true},     // cyan score digits
    {"feiji-xinshou", 22, hex(0xffffff), hex(0xeaf4ff), hex(0x081428), 1.2, 0, false}, // tutorial text
    {"shuzi-tili", 24, hex(0xeafff0), hex(0x5cff8a), hex(0x06301a), 2.2, 1, true},  // stamina
    {"shuzitongyong", 24, hex(0xffffff), hex(0xd6e2f5), hex(0x0b1326), 2.0, 1, false}, // general labels
};

// One "char" line of the .fnt file: the cell on its page, the offset from the cursor and the top
// of the line to the cell's corner, and the cursor's advance.
struct Glyph {
    char32_t id;
    int x, y, w, h, page;
    double xoff, yoff, adv;
};

// Pages needed for the glyphs at a page width (the same packing as makeFont).
int countPages(const FontStyle& st, const std::set<char32_t>& chars, FT_Face ft, int pageW, int pageMaxH) {
    // Must stay the same formula as in makeFont, or the cells measured here differ from those
    // drawn. For shuzi_4 it is ceil(3 + 2 + 1.5) = 7 pixels on each side.
    const double pad = std::ceil(st.outlineWidth + st.shadow + 1.5);
    Canvas scratch(8, 8);
    useCjkFont(scratch.cr(), st.size);
    int penX = 0, penY = 0, rowH = 0, pages = 1;
    for (char32_t c : chars) {
        if (c == 32 || FT_Get_Char_Index(ft, c) == 0) continue;
        std::string u;
        fonttexts::appendUtf8(u, c);
        cairo_text_extents_t e;
        cairo_text_extents(scratch.cr(), u.c_str(), &e);
        const int w = int(std::ceil(e.width + pad * 2)) + 1, h = int(std::ceil(e.height + pad * 2)) + 1;
        // Shelf packing with a one-pixel gap. With cells 40 wide, 24 take 984 pixels of a 1024
        // page; the next would end at 1025, so it starts a new row below the tallest cell of the
        // last one.
        if (penX + w + 1 > pageW) { penX = 0; penY += rowH + 1; rowH = 0; }
        if (penY + h + 1 > pageMaxH) { ++pages; penX = penY = rowH = 0; }
        penX += w + 1;
        rowH = std::max(rowH, h);
    }
    return pages;
}

// Draws one font: packs its characters into pages in ascending code order, then writes the page
// pictures and the .fnt file describing them. False when a file cannot be written; a character the
// face lacks is only reported.
bool makeFont(const std::string& root, const FontStyle& st, const std::set<char32_t>& chars, FT_Face ft) {
    // One page where possible: a second, nearly empty page costs a whole texture.
    const int pageMaxH = 1024;
    // The count only picks the width. The loop below opens further pages by itself if even 2048 is
    // not enough.
    const int pageW = countPages(st, chars, ft, 1024, pageMaxH) > 1 ? 2048 : 1024;
    const double pad = std::ceil(st.outlineWidth + st.shadow + 1.5);
    // metrics from a scratch context
    Canvas scratch(8, 8);
    useCjkFont(scratch.cr(), st.size);
    cairo_font_extents_t fe;
    cairo_font_extents(scratch.cr(), &fe);
    // Distance from the top of a line to the baseline. The margin is included so that outlines
    // above the ascent still have room.
    const double base = std::ceil(fe.ascent + pad);
    const int lineHeight = int(std::ceil(fe.ascent + fe.descent + pad * 2));

    std::vector<Glyph> glyphs;
    std::vector<std::unique_ptr<Canvas>> pages;
    int penX = 0, penY = 0, rowH = 0;
    pages.push_back(std::make_unique<Canvas>(pageW, pageMaxH));
    // Lowest used row of each page, kept in step with `pages`; it decides how far the pictures are
    // cropped.
    std::vector<int> usedH(1, 0);
    std::string missing;
    for (char32_t c : chars) {
        // Glyph index 0 means the face has no such character. It is left out before packing, so it
        // takes no room and gets no line in the .fnt file.
        if (c != 32 && FT_Get_Char_Index(ft, c) == 0) {
            char code[16];
            std::snprintf(code, sizeof code, " U+%04X ", unsigned(c));
            missing += code;
            fonttexts::appendUtf8(missing, c);
            continue;
        }
        std::string u;
        fonttexts::appendUtf8(u, c);
        cairo_text_extents_t e;
        cairo_text_extents(scratch.cr(), u.c_str(), &e);
        // A space has no ink, so it gets an empty cell and counts through its advance alone. For
        // the others the extra pixel takes up the shift that rounding the offsets down causes.
        const int w = c == 32 ? 0 : int(std::ceil(e.width + pad * 2)) + 1;
        const int h = c == 32 ? 0 : int(std::ceil(e.height + pad * 2)) + 1;
        if (penX + w + 1 > pageW) { penX = 0; penY += rowH + 1; rowH = 0; }
        if (penY + h + 1 > pageMaxH) {
            pages.push_back(std::make_unique<Canvas>(pageW, pageMaxH));
            usedH.push_back(0);
            penX = penY = rowH = 0;
        }
        // Offsets are rounded down to whole pixels. With a left bearing of 1.5 and a margin of 7,
        // xoff is floor(-5.5) = -6.
        Glyph g{c, penX, penY, w, h, int(pages.size()) - 1, std::floor(e.x_bearing - pad), 0, std::round(e.x_advance)};
        // Cairo's y bearing is negative above the baseline: with base 40, bearing -20 and margin
        // 7, the cell's top lies 40 - 27 = 13 below the top of the line.
        g.yoff = base + std::floor(e.y_bearing - pad);
        if (w > 0) {
            Canvas& pg = *pages.back();
            cairo_t* cr = pg.cr();
            cairo_save(cr);
            // Clipping to the cell keeps ink out of the neighbouring glyphs.
            cairo_rectangle(cr, penX, penY, w, h);
            cairo_clip(cr);
            useCjkFont(cr, st.size);
            // Undoes the offsets, so the ink lands inside the margin: in the example above the
            // baseline is at penY - 13 + 40 = penY + 27, and the ink starts at penY + 7.
            const double ox = penX - g.xoff, oy = penY - g.yoff + base; // baseline origin on the page
            cairo_new_path(cr);
            cairo_move_to(cr, ox, oy);
            cairo_text_path(cr, u.c_str());
            // The copy is needed because each fill consumes the current path, and because a path
            // already set would not move with the shadow's translation; appending it afterwards
            // does.
            cairo_path_t* path = cairo_copy_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            if (st.shadow > 0) {
                cairo_save(cr);
                cairo_translate(cr, st.shadow, st.shadow);
                cairo_new_path(cr);
                cairo_append_path(cr, path);
                cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
                cairo_set_line_width(cr, st.outlineWidth * 2);
                cairo_stroke_preserve(cr);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            cairo_new_path(cr);
            cairo_append_path(cr, path);
            // The outline goes down before the fill, which then hides the inner half of the
            // stroke.
            cairo_set_source_rgb(cr, st.outline.r, st.outline.g, st.outline.b);
            cairo_set_line_width(cr, st.outlineWidth * 2);
            cairo_stroke_preserve(cr);
            linearV(cr, oy - fe.ascent * 0.75, oy, st.top, st.bottom);
            if (st.bold) {
                cairo_set_line_width(cr, st.size * 0.045);
                cairo_stroke_preserve(cr);
            }
            cairo_fill(cr);
            cairo_path_destroy(path);
            cairo_restore(cr);
        }
        glyphs.push_back(g);
        penX += w + 1;
        rowH = std::max(rowH, h);
        // Includes the gap below the cell, so the cropped page keeps it too.
        usedH.back() = std::max(usedH.back(), penY + h + 1);
    }
    if (!missing.empty()) std::fprintf(stderr, "assetgen: %s: no glyph in the face for%s\n", st.name, missing.c_str());

    std::ostringstream fnt;
    // The format has a single scaleH for all pages, so every page is cropped to the fullest one:
    // used heights of 1020 and 300 give two pictures 1020 high.
    const int pageH = *std::max_element(usedH.begin(), usedH.end());
    fnt << "info face=\"WenQuanYi Micro Hei\" size=" << int(st.size) << " bold=" << (st.bold ? 1 : 0)
        << " italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1 outline=0\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << int(base) << " scaleW=" << pageW << " scaleH=" << pageH
        << " pages=" << pages.size() << " packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    bool ok = true;
    // Pages of an earlier run that this one no longer writes would linger in the tree.
    namespace fs = std::filesystem;
    if (fs::is_directory(root + "/font"))
        for (const auto& e : fs::directory_iterator(root + "/font")) {
            // A page name is the prefix, digits and ".png", so the first non-digit after the
            // prefix must be the dot, four from the end. In shuzi_4_12.png that is position 10 of
            // 14. The underscore in the prefix keeps other fonts' files out.
            const std::string n = e.path().filename().string(), prefix = std::string(st.name) + "_";
            if (n.rfind(prefix, 0) == 0 && e.path().extension() == ".png" &&
                n.find_first_not_of("0123456789", prefix.size()) == n.size() - 4)
                fs::remove(e.path());
        }
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string file = std::string(st.name) + "_" + std::to_string(p) + ".png";
        fnt << "page id=" << p << " file=\"" << file << "\"\n";
        Canvas out(pageW, pageH);
        out.paint(*pages[p]);
        // The save comes first in the condition, so a failed page does not stop the later ones
        // from being written.
        ok = out.savePng(root + "/font/" + file) && ok;
    }
    fnt << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs)
        fnt << "char id=" << uint32_t(g.id) << " x=" << g.x << " y=" << g.y << " width=" << g.w << " height=" << g.h
            << " xoffset=" << int(g.xoff) << " yoffset=" << int(g.yoff) << " xadvance=" << int(g.adv)
            << " page=" << g.page << " chnl=15\n";
    const std::string path = root + "/font/" + st.name + ".fnt";
    makeDirs(path);
    std::ofstream f(path, std::ios::binary);
    f << fnt.str();
    return ok && bool(f);
}

// A path as a make-style dependency file writes it.
std::string escapeDepPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

} // namespace

bool makeFonts(const std::string& root, const std::string& manifest, const std::string& sourceRoot,
               const std::string& depfile, const std::string& depTarget) {
    fonttexts::FontTexts texts;
    std::string error;
    if (!fonttexts::readFontTexts(manifest, sourceRoot, root, texts, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return false;
    }
    // Only a warning: a text that no font claims does not stop the fonts from being drawn.
    for (const std::string& name : texts.unclaimed)
        std::fprintf(stderr, "assetgen: the text %s is shown in no font: name it in %s\n", name.c_str(), manifest.c_str());
    bool ok = true;
    // Both checks run to the end before giving up, so one run prints every mismatch. This one also
    // guarantees that find() returns a set for each style drawn below.
    for (const FontStyle& st : kFonts)
        if (!texts.find(st.name)) {
            std::fprintf(stderr, "assetgen: %s has no block for the font %s\n", manifest.c_str(), st.name);
            ok = false;
        }
    for (const fonttexts::FontSet& set : texts.fonts)
        if (std::none_of(std::begin(kFonts), std::end(kFonts), [&](const FontStyle& st) { return set.name == st.name; })) {
            std::fprintf(stderr, "assetgen: %s names the font %s, which the generator does not draw\n", manifest.c_str(),
                         set.name.c_str());
            ok = false;
        }
    if (!ok) return false;
    FT_Library lib;
    FT_Face ft;
    if (FT_Init_FreeType(&lib) || FT_New_Face(lib, cjkFontPath(), 0, &ft)) return false;
    // The face is opened once and shared. A font that fails leaves the others to be drawn, and the
    // result is still false.
    for (const FontStyle& st : kFonts) ok = makeFont(root, st, texts.find(st.name)->chars, ft) && ok;
    FT_Done_Face(ft);
    FT_Done_FreeType(lib);
    // The sources read, for the build to redraw the fonts when one changes.
    if (!depfile.empty()) {
        std::ofstream d(depfile, std::ios::binary);
        // One make rule, the target followed by a file per continued line. It is reached even when
        // a font failed to draw, but not after the early returns above.
        d << escapeDepPath(depTarget) << ":";
        for (const std::string& f : texts.filesRead) d << " \\\n  " << escapeDepPath(f);
        d << "\n";
        ok = bool(d) && ok;
    }
    return ok;
}

} // namespace assetgen
