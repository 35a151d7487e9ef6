// The web page's icons (the app manifest's, the browser tab's and the phone home screen's): the
// guard's fighter rising through a ring of light over the nebula, drawn at every size asked for
// rather than scaled, so the small ones stay sharp. Not part of the game's asset tree.
#include "tools/assetgen/Generators.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace assetgen {

namespace {

// `maskable`: the picture fills the square and keeps its subject inside the middle 80 % circle a
// launcher may cut it to; otherwise a rounded tile on transparency.
bool drawIcon(const std::string& path, int size, bool maskable)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    const double s = size;
    cairo_scale(cr, s, s);   // draw in a unit square

    if (maskable) {
        cairo_rectangle(cr, 0, 0, 1, 1);
    } else {
        const double r = 0.18, m = 0.02;
        cairo_new_sub_path(cr);
        cairo_arc(cr, 1 - m - r, m + r, r, -M_PI / 2, 0);
        cairo_arc(cr, 1 - m - r, 1 - m - r, r, 0, M_PI / 2);
        cairo_arc(cr, m + r, 1 - m - r, r, M_PI / 2, M_PI);
        cairo_arc(cr, m + r, m + r, r, M_PI, 3 * M_PI / 2);
        cairo_close_path(cr);
    }
    cairo_clip_preserve(cr);
    cairo_pattern_t* sky = cairo_pattern_create_radial(0.5, 0.42, 0.05, 0.5, 0.5, 0.8);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.28, 0.16, 0.52);
    cairo_pattern_add_color_stop_rgb(sky, 0.45, 0.08, 0.07, 0.26);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.02, 0.02, 0.08);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);

    // A few stars, placed by a fixed rule so every size shows the same sky.
    for (int i = 0; i < 24; ++i) {
        const double x = std::fmod(0.137 + i * 0.618034, 1.0), y = std::fmod(0.291 + i * 0.414214, 1.0);
        const double radius = (i % 3 == 0 ? 0.010 : 0.006) * std::max(1.0, 48.0 / s);
        cairo_arc(cr, x, y, radius, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.85, 0.9, 1.0, i % 3 == 0 ? 0.9 : 0.55);
        cairo_fill(cr);
    }

    const double scale = maskable ? 0.78 : 0.92;   // the subject within the safe circle
    cairo_translate(cr, 0.5, 0.52);
    cairo_scale(cr, scale, scale);

    // The ring.
    cairo_set_line_width(cr, 0.045);
    cairo_pattern_t* ring = cairo_pattern_create_linear(-0.35, -0.35, 0.35, 0.35);
    cairo_pattern_add_color_stop_rgb(ring, 0, 0.35, 0.95, 1.0);
    cairo_pattern_add_color_stop_rgb(ring, 1, 0.15, 0.45, 0.95);
    cairo_set_source(cr, ring);
    cairo_arc(cr, 0, 0.02, 0.33, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_pattern_destroy(ring);

    // The fighter: swept wings, a body and its engine flame.
    cairo_move_to(cr, 0, -0.40);
    cairo_line_to(cr, 0.085, -0.12);
    cairo_line_to(cr, 0.30, 0.14);
    cairo_line_to(cr, 0.29, 0.22);
    cairo_line_to(cr, 0.08, 0.15);
    cairo_line_to(cr, 0.05, 0.24);
    cairo_line_to(cr, -0.05, 0.24);
    cairo_line_to(cr, -0.08, 0.15);
    cairo_line_to(cr, -0.29, 0.22);
    cairo_line_to(cr, -0.30, 0.14);
    cairo_line_to(cr, -0.085, -0.12);
    cairo_close_path(cr);
    cairo_pattern_t* hull = cairo_pattern_create_linear(-0.3, 0, 0.3, 0);
    cairo_pattern_add_color_stop_rgb(hull, 0, 0.70, 0.76, 0.86);
    cairo_pattern_add_color_stop_rgb(hull, 0.5, 0.97, 0.98, 1.0);
    cairo_pattern_add_color_stop_rgb(hull, 1, 0.60, 0.66, 0.78);
    cairo_set_source(cr, hull);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(hull);
    cairo_set_source_rgb(cr, 0.12, 0.18, 0.35);
    cairo_set_line_width(cr, 0.018);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The canopy.
    cairo_move_to(cr, 0, -0.25);
    cairo_line_to(cr, 0.035, -0.10);
    cairo_line_to(cr, -0.035, -0.10);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.25, 0.85, 1.0);
    cairo_fill(cr);
    // The flame.
    cairo_pattern_t* flame = cairo_pattern_create_linear(0, 0.24, 0, 0.42);
    cairo_pattern_add_color_stop_rgba(flame, 0, 1.0, 0.85, 0.35, 1.0);
    cairo_pattern_add_color_stop_rgba(flame, 1, 1.0, 0.35, 0.1, 0.0);
    cairo_move_to(cr, -0.045, 0.24);
    cairo_line_to(cr, 0.045, 0.24);
    cairo_line_to(cr, 0, 0.42);
    cairo_close_path(cr);
    cairo_set_source(cr, flame);
    cairo_fill(cr);
    cairo_pattern_destroy(flame);

    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    if (!ok) std::fprintf(stderr, "ng-assetgen: cannot write %s\n", path.c_str());
    return ok;
}

} // namespace

bool makeWebIcons(const std::string& folder)
{
    struct Icon {
        const char* name;
        int size;
        bool maskable;
    };
    static const Icon icons[] = {
        {"icon-32.png", 32, false},          {"icon-180.png", 180, true},  {"icon-192.png", 192, false},
        {"icon-512.png", 512, false},        {"icon-maskable-512.png", 512, true},
    };
    bool ok = true;
    for (const Icon& icon : icons) ok = drawIcon(folder + "/" + icon.name, icon.size, icon.maskable) && ok;
    return ok;
}

} // namespace assetgen
