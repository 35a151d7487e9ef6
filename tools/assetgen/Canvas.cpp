/*
 * Wraps a cairo ARGB32 surface and its context so that pictures can be drawn, blurred, laid over
 * one another and written as PNG or JPEG, with free helpers for colours, gradients and paths.
 * Callers draw through the raw context, while blur and the two writers flush the surface before
 * they use its pixels. A mark for drawn text passes from canvas to canvas through paint, and
 * overlay::target uses it to settle the path to write, an empty one meaning nothing is written. A
 * failed write ends the process with status 2.
 */
#include "tools/assetgen/Canvas.h"

#include "tools/assetgen/Overlay.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <vector>

namespace assetgen {

// Bits above the lowest 24 are masked off. 0xffc23a gives r = 255/255 = 1.0, g = 194/255, about
// 0.76, and b = 58/255, about 0.23.
Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
// t = 0 gives a and t = 1 gives b. t is not clamped, so a value outside that range runs past the
// end colours.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) { return mix(c, {1, 1, 1}, t); }
Rgb darker(Rgb c, double t) { return mix(c, {0, 0, 0}, t); }

Canvas::Canvas(int w, int h)
    : _w(w), _h(h), _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      _cr(cairo_create(_surface)) {
    cairo_set_antialias(_cr, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

void Canvas::source(Rgb c, double a) { cairo_set_source_rgba(_cr, c.r, c.g, c.b, a); }

// Three box passes approximate a Gaussian; done per channel on premultiplied pixels.
static void boxPass(std::vector<float>& px, int w, int h, int r, bool horizontal) {
    // Results go to a second buffer because the running sum still has to read the unblurred
    // samples behind it.
    std::vector<float> out(px.size());
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const float norm = 1.0f / float(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        for (int ch = 0; ch < 4; ++ch) {
            auto at = [&](int i) -> float {
                i = std::clamp(i, -1, len);
                if (i < 0 || i >= len) return 0.0f;
                int x = horizontal ? i : line, y = horizontal ? line : i;
                return px[(size_t(y) * w + x) * 4 + ch];
            };
            float acc = 0;
            for (int i = -r; i <= r; ++i) acc += at(i);
            for (int i = 0; i < len; ++i) {
                int x = horizontal ? i : line, y = horizontal ? line : i;
                out[(size_t(y) * w + x) * 4 + ch] = acc * norm;
                // The window of i covers i - r to i + r. With r = 2, going from i = 5 to 6 adds
                // sample 8 and drops sample 3.
                acc += at(i + r + 1) - at(i - r);
            }
        }
    }
    px.swap(out);
}

void Canvas::blur(double radius) {
    if (radius < 1) return;
    // Drawing that cairo still holds back must reach the pixel memory before it is read directly.
    cairo_surface_flush(_surface);
    unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    std::vector<float> px(size_t(_w) * _h * 4);
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x)
            for (int ch = 0; ch < 4; ++ch) px[(size_t(y) * _w + x) * 4 + ch] = data[y * stride + x * 4 + ch];
    // Turns the wanted radius into the half-width of one box: 8 / 1.7 is 4.7, so r = 5 and each
    // window covers 11 pixels.
    const int r = std::max(1, int(std::lround(radius / 1.7)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(px, _w, _h, r, true);
        boxPass(px, _w, _h, r, false);
    }
    for (int y = 0; y < _h; ++y)
        for (int x = 0; x < _w; ++x) {
            float a = std::min(255.0f, px[(size_t(y) * _w + x) * 4 + 3]);
            for (int ch = 0; ch < 4; ++ch) {
                // A premultiplied colour may not exceed its alpha, so the colour channels are
                // capped at a. Rounding in the running sums could otherwise push them slightly
                // above it, or below zero.
                float v = std::min(ch == 3 ? 255.0f : a, px[(size_t(y) * _w + x) * 4 + ch]);
                data[y * stride + x * 4 + ch] = (unsigned char)std::lround(std::max(0.0f, v));
            }
        }
    // Cairo has to be told that its pixels changed behind its back, or it may go on with stale
    // data.
    cairo_surface_mark_dirty(_surface);
}

// Save and restore keep the caller's operator and source untouched. The text mark is taken over
// whatever alpha is, and it is never cleared again.
void Canvas::paint(const Canvas& other, double x, double y, double alpha, cairo_operator_t op) {
    cairo_save(_cr);
    cairo_set_operator(_cr, op);
    cairo_set_source_surface(_cr, other._surface, x, y);
    cairo_paint_with_alpha(_cr, alpha);
    if (other._showsText) _showsText = true;
    cairo_restore(_cr);
}

void makeDirs(const std::string& filePath) {
    std::filesystem::path p(filePath);
    // A bare file name has no parent path and needs no folder. Folders that already exist are not
    // an error.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

namespace {

// Every picture is part of the asset tree the game loads: one that cannot be written ends the
// step with an error, so the build stops instead of going on with a hole in the tree.
[[noreturn]] void pictureNotWritten(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "ng-assetgen: cannot write %s: %s\n", path.c_str(), why.c_str());
    std::exit(2);
}

void makeFoldersFor(const std::string& path) {
    try {
        makeDirs(path);
    } catch (const std::exception& e) {
        pictureNotWritten(path, e.what());
    }
}

} // namespace

bool Canvas::savePng(const std::string& pathAsked) const {
    const std::string path = overlay::target(pathAsked, _showsText);
    if (path.empty()) return true;
    makeFoldersFor(path);
    cairo_surface_flush(_surface);
    // Cleared first so that the message can't quote an errno left behind by an earlier call.
    errno = 0;
    cairo_status_t status = cairo_surface_write_to_png(_surface, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        pictureNotWritten(path, std::string(cairo_status_to_string(status)) +
                                    (errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : ""));
    return true;
}

bool Canvas::saveJpeg(const std::string& pathAsked, int quality) const {
    const std::string path = overlay::target(pathAsked, _showsText);
    if (path.empty()) return true;
    makeFoldersFor(path);
    cairo_surface_flush(_surface);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _w, _h, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) pictureNotWritten(path, SDL_GetError());
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    for (int y = 0; y < _h; ++y) {
        auto* row = static_cast<unsigned char*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < _w; ++x) {
            const unsigned char* p = data + y * stride + x * 4; // BGRA, opaque
            // On a little-endian machine cairo stores blue first, so the order is reversed for
            // RGB24. Alpha is dropped without dividing by it: half-transparent white would be
            // saved as mid grey.
            row[x * 3 + 0] = p[2];
            row[x * 3 + 1] = p[1];
            row[x * 3 + 2] = p[0];
        }
    }
    bool ok = IMG_SaveJPG(s, path.c_str(), quality) == 0;
    SDL_FreeSurface(s);
    if (!ok) pictureNotWritten(path, SDL_GetError());
    return true;
}

// Must be called before the shape itself is drawn, or the glow covers it. The scratch canvas
// starts without the transform of c.
void glowBehind(Canvas& c, Rgb glow, double radius, double alpha, const std::function<void(cairo_t*)>& path) {
    Canvas g(c.width(), c.height());
    path(g.cr());
    g.source(glow, 1.0);
    cairo_fill(g.cr());
    g.blur(radius);
    c.paint(g, 0, 0, alpha);
}

void linearV(cairo_t* cr, double y0, double y1, Rgb a, Rgb b, double alphaA, double alphaB) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, a.r, a.g, a.b, alphaA);
    cairo_pattern_add_color_stop_rgba(p, 1, b.r, b.g, b.b, alphaB);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one can be released at once.
    // Above y0 and below y1 the end colours simply continue.
    cairo_pattern_destroy(p);
}

void radial(cairo_t* cr, double cx, double cy, double r, Rgb inner, Rgb outer, double aIn, double aOut) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, aIn);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, aOut);
    // Beyond r the outer colour continues, so with aOut = 0 nothing is painted there.
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void fillOutlined(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, Rgb outline, double width) {
    linearV(cr, y0, y1, top, bottom);
    // The path is kept for the stroke that follows. The stroke is centred on the edge, so half its
    // width covers the fill, and it uses up the path.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, outline.r, outline.g, outline.b);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A larger radius would make the corner arcs overlap: 100 by 30 with r = 20 is cut to 15, a
    // pill shape.
    r = std::min({r, w / 2, h / 2});
    // Keeps the first arc from being joined by a line to whatever point the path ended on before.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// The list must hold at least one point, since front() is read unchecked. The second loop walks
// back up the list with x negated, so the points (0, 0), (4, 5) continue with (-4, 5), (0, 0).
void mirrored(cairo_t* cr, const std::vector<P>& right)
{
    cairo_new_path(cr);
    cairo_move_to(cr, right.front().x, right.front().y);
    for (size_t i = 1; i < right.size(); ++i) cairo_line_to(cr, right[i].x, right[i].y);
    for (size_t i = right.size(); i-- > 0;) cairo_line_to(cr, -right[i].x, right[i].y);
    cairo_close_path(cr);
}

} // namespace assetgen
