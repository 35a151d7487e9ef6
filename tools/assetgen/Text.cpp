/*
 * Draws centred text with cairo through a single font face that is opened on first use and kept
 * for the whole run. The string first goes through the overlay lookup: without a replacement it is
 * drawn at the given size, with one it is measured and then shrunk or split to fit its room. Both
 * routes end in the same line painter, which layers glow, outline, gradient fill and optional
 * emboldening.
 */
#include "tools/assetgen/Text.h"

#include "tools/assetgen/Overlay.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

// An unset or empty NG_CJK_FONT both select the default path.
const char* cjkFontPath() {
    const char* env = std::getenv("NG_CJK_FONT");
    return env && *env ? env : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

// One face for the whole run; cairo keeps its own reference.
static cairo_font_face_t* face() {
    static cairo_font_face_t* s_face = [] {
        // Library and face are static because the cairo face goes on using the FT_Face after this
        // lambda returns. Neither is ever released.
        static FT_Library lib;
        static FT_Face ft;
        // Index 0 takes the first face of a collection file. A failure ends the process with
        // status 2, so callers never see a null face.
        if (FT_Init_FreeType(&lib) || FT_New_Face(lib, cjkFontPath(), 0, &ft)) {
            std::fprintf(stderr, "assetgen: cannot open font %s\n", cjkFontPath());
            std::exit(2);
        }
        return cairo_ft_font_face_create_for_ft_face(ft, 0);
    }();
    return s_face;
}

// Changes the font state of cr and leaves it changed; the callers here wrap it in cairo_save and
// cairo_restore.
void useCjkFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, face());
    cairo_set_font_size(cr, size);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, o);
    cairo_font_options_destroy(o);
}

// Measures exactly the string passed in, with no overlay lookup, and returns the advance, not the
// ink width.
double textWidth(Canvas& c, const std::string& utf8, double size) {
    cairo_save(c.cr());
    useCjkFont(c.cr(), size);
    cairo_text_extents_t e;
    cairo_text_extents(c.cr(), utf8.c_str(), &e);
    cairo_restore(c.cr());
    return e.x_advance;
}

namespace {

double drawLine(Canvas& c, const std::string& utf8, double cx, double cy, const TextStyle& st) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    useCjkFont(cr, st.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, utf8.c_str(), &e);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double x = cx - e.x_advance / 2;
    // y is the baseline and grows downwards. With ascent 20 and descent 5 it lands at cy + 7.5 -
    // 0.5 = cy + 7.
    const double y = cy + (fe.ascent - fe.descent) / 2 - fe.descent * 0.1;
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, utf8.c_str());
    // The copy lets the same glyph outlines be replayed on the glow canvas and then again on this
    // one.
    cairo_path_t* path = cairo_copy_path(cr);
    if (st.glow > 0) {
        // The glow is a fattened silhouette on a canvas of the same size, so the path coordinates
        // match. It is blurred and painted before the outline and fill, which keeps it behind
        // them.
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
        // A stroke is centred on the path, so it is doubled: outlineWidth 3 strokes 6, and the
        // later fill covers the inner 3.
        cairo_set_line_width(cr, st.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    linearV(cr, y - fe.ascent * 0.8, y, st.fill, st.fill2);
    if (st.bold) {
        // Stroked with the gradient just set, so the letters grow by half this width on each side:
        // 0.44 at size 22.
        cairo_set_line_width(cr, st.size * 0.04);
        cairo_stroke_preserve(cr);
    }
    cairo_fill(cr);
    cairo_path_destroy(path);
    cairo_restore(cr);
    return e.x_advance;
}

// Scales outline and glow with the letters to keep their proportions: from 24 to 12, an outline of
// 3 becomes 1.5. st.size must not be zero.
TextStyle atSize(const TextStyle& st, double size) {
    TextStyle s = st;
    const double k = size / st.size;
    s.size = size;
    s.outlineWidth *= k;
    s.glow *= k;
    return s;
}

// The two halves of a text broken at the space nearest its middle; false when it has no space.
bool halves(const std::string& text, std::string& first, std::string& second) {
    size_t best = std::string::npos;
    for (size_t i = text.find(' '); i != std::string::npos; i = text.find(' ', i + 1))
        if (best == std::string::npos || std::abs(double(i) - text.size() / 2.0) < std::abs(double(best) - text.size() / 2.0))
            best = i;
    if (best == std::string::npos) return false;
    first = text.substr(0, best);
    second = text.substr(best + 1);
    return true;
}

// An English text in the room its Chinese had: as it is when it fits, else a little smaller, else
// in two lines when that keeps it larger, else as small as one line needs.
double drawFitted(Canvas& c, const std::string& text, double cx, double cy, const TextStyle& st) {
    const double margin = st.outlineWidth + st.glow + 1;
    // Twice the distance to the nearer edge, so that the text stays centred. The margin leaves
    // space for outline and glow.
    const double room = st.maxWidth > 0 ? st.maxWidth : 2 * (std::min(cx, c.width() - cx) - margin);
    const double height = 2 * (std::min(cy, c.height() - cy) - margin);
    std::string first, second;
    const size_t newline = text.find('\n');
    const bool broken = newline != std::string::npos;
    if (broken) {
        first = text.substr(0, newline);
        second = text.substr(newline + 1);
    }
    // A text with its own newline leaves one and single at 0, which skips both one-line exits and
    // lets the two-line size win below.
    const double one = broken ? 0 : textWidth(c, text, st.size);
    if (!broken && one <= room) return drawLine(c, text, cx, cy, st);
    const double single = broken ? 0 : st.size * room / one;
    // Size 20 with room 90 and width 100 gives 18, above the limit of 17, so it stays on one line.
    if (!broken && single >= st.size * 0.85) return drawLine(c, text, cx, cy, atSize(st, single));
    if (broken || (!st.oneLine && halves(text, first, second))) {
        const double wide = std::max(textWidth(c, first, st.size), textWidth(c, second, st.size));
        // The line centres lie 1.1 sizes apart, and 2.2 sizes are allowed for the pair, hence the
        // height limit.
        const double two = std::min({st.size, st.size * room / wide, height / 2.2});
        if (two > single) {
            const TextStyle s = atSize(st, two);
            const double a = drawLine(c, first, cx, cy - 0.55 * two, s);
            const double b = drawLine(c, second, cx, cy + 0.55 * two, s);
            return std::max(a, b);
        }
    }
    return drawLine(c, text, cx, cy, atSize(st, single));
}

} // namespace

// The lookup uses the original string as its key, so callers pass that and not a translation.
double drawTextCentered(Canvas& c, const std::string& utf8, double cx, double cy, const TextStyle& st) {
    bool shown = false;
    const std::string text = overlay::english(utf8, shown);
    if (!shown) return drawLine(c, utf8, cx, cy, st);
    c.markText();
    return drawFitted(c, text, cx, cy, st);
}

} // namespace assetgen
