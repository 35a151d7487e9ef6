/*
 * Measures and draws single lines of UTF-8 text with one font face, opened on first use and kept
 * for the whole run. Measuring and drawing select the face through the same helper, so a width
 * measured first matches what is drawn at that size. Drawing turns the text into a path and layers
 * it from back to front: glow, outline, then gradient fill.
 */
#include "tools/assetgen/Text.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>

namespace assetgen {

const char* cjkFontPath() {
    const char* env = std::getenv("NG_CJK_FONT");
    return env && *env ? env : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// One face for the whole run; cairo keeps its own reference.
static cairo_font_face_t* face() {
    static cairo_font_face_t* s_face = [] {
        // These handles are static because cairo uses the FreeType face without owning it, so the
        // face must live as long as the cairo one.
        static FT_Library lib;
        static FT_Face ft;
        if (FT_Init_FreeType(&lib) || FT_New_Face(lib, cjkFontPath(), 0, &ft)) {
            std::fprintf(stderr, "assetgen: cannot open font %s\n", cjkFontPath());
            std::exit(2);
        }
        return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }();
    return s_face;
}

void useCjkFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, face());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

double textWidth(Canvas& c, const std::string& utf8, double size) {
    cairo_save(c.cr());
    useCjkFont(c.cr(), size);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr(), utf8.c_str(), &e);
    cairo_restore(c.cr());
    return e.x_advance;
}

double drawTextCentered(Canvas& c, const std::string& utf8, double cx, double cy, const TextStyle& st) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    useCjkFont(cr, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double x = cx - e.x_advance / 2;
    // Moves from the wanted centre down to the baseline. With ascent 20 and descent 5 the baseline
    // sits 7 below cy.
    const double y = cy + (fe.ascent - fe.descent) / 2 - fe.descent * 0.1;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    // The glow canvas and the target both need this path, so it is copied once and must be
    // destroyed at the end.
    cairo_path_t* path = cairo_copy_path(cr);
    if (st.glow > 0) {
        Canvas g(c.width(), c.height());
        cairo_append_path(g.cr(), path);
        g.source(st.glowColor);
        cairo_set_line_width(g.cr(), st.outlineWidth * 2 + 2);
        cairo_stroke_preserve(g.cr());
        cairo_fill(g.cr());
        g.blur(st.glow);
        c.paint(g, 0, 0, 1.0);
        c.paint(g, 0, 0, 0.6);
    }
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    if (st.outlineWidth > 0) {
        cairo_set_source_rgb(cr, st.outline.r, st.outline.g, st.outline.b);
        // A stroke straddles the edge, so double width leaves outlineWidth showing outside; the
        // fill then covers the inner half.
        cairo_set_line_width(cr, st.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    linearV(cr, y - fe.ascent * 0.8, y, st.fill, st.fill2);
    if (st.bold) {
        cairo_set_line_width(cr, st.size * 0.04);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
    return e.x_advance;
}

} // namespace assetgen
