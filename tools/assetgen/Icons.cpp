/*
 * Draws button plates and small emblems as cairo vector shapes, so they can be made at any size.
 * An emblem is built around the origin with y pointing down and its measures are fractions of r,
 * so the caller moves the context to the wanted centre first. Most shapes follow one pattern: lay
 * a path, let filled paint it with a shaded colour and an ink edge, then add details on top, so
 * the painting order decides what covers what. The helpers share the context's current path, and
 * the final fill or stroke empties it for the next shape.
 */
#include "tools/assetgen/Icons.h"

#include "tools/assetgen/Palette.h"

#include <cmath>

namespace assetgen {

namespace {

// Strokes the current path and uses it up. Colour, line width and round joins stay set on the
// context afterwards.
void inkStroke(cairo_t* cr, double w) {
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Starts a new path, dropping any unfinished one, and leaves the painting to the caller. Corners
// alternate between r and r * inner, beginning straight up; with 5 points there are 10 corners, 36
// degrees apart.
void starPath(cairo_t* cr, double r, int points, double inner) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = -M_PI / 2 + i * M_PI / points;
        const double rr = i % 2 ? r * inner : r;
        // With no current point after cairo_new_path, the first cairo_line_to acts as a move.
        cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// Expects a finished path and leaves none behind. Here r scales only the shading, not the shape,
// so callers drawing a smaller part pass a smaller r to keep the light in proportion.
void filled(cairo_t* cr, Rgb c, double r, double line) {
    radial(cr, -r * 0.3, -r * 0.4, r * 1.6, lighter(c, 0.55), darker(c, 0.3));
    // The path is kept for the ink edge, which is stroked last so that it lies over the fill.
    cairo_fill_preserve(cr);
    inkStroke(cr, line);
}

// A flattened circle, 0.45r by about 0.2r, in the upper left. It must follow a call that emptied
// the path, otherwise the leftover shape would be whitened too.
void gloss(cairo_t* cr, double r) {
    cairo_save(cr);
    cairo_translate(cr, -r * 0.25, -r * 0.45);
    cairo_scale(cr, 1, 0.45);
    cairo_arc(cr, 0, 0, r * 0.45, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
    cairo_fill(cr);
}

} // namespace

void plate(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb col) {
    roundRect(cr, x, y, w, h, radius);
    linearV(cr, y, y + h, lighter(col, 0.35), darker(col, 0.35));
    cairo_fill_preserve(cr);
    // The 3 unit stroke is centred on the edge, so the plate reaches 1.5 beyond the given
    // rectangle on each side.
    inkStroke(cr, 3);
    // The shine covers the upper part and fades downwards; for h = 100 both the band and its
    // gradient end at y + 46.
    roundRect(cr, x + 4, y + 4, w - 8, h * 0.42, radius * 0.7);
    linearV(cr, y + 4, y + h * 0.46, kWhite, kWhite, 0.35, 0.05);
    cairo_fill(cr);
    // An inset of 2.5 puts this 1.2 wide rim between 1.9 and 3.1 from the edge, just clear of the
    // ink's inner half, which ends at 1.5.
    roundRect(cr, x + 2.5, y + 2.5, w - 5, h - 5, radius - 2);
    cairo_set_source_rgba(cr, lighter(col, 0.6).r, lighter(col, 0.6).g, lighter(col, 0.6).b, 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// Leaves the caller's transform and line settings as they were, through the save here and the
// restore after the switch. Each case must therefore break out rather than return.
void drawEmblem(cairo_t* cr, Emblem e, double r) {
    cairo_save(cr);
    // The floor keeps outlines visible on small icons: r = 10 would give 0.8 and gets 1.5, while r
    // = 50 gives 4.
    const double lw = std::max(1.5, r * 0.08);
    switch (e) {
    case Emblem::Coin: {
        cairo_arc(cr, 0, 0, r * 0.9, 0, 2 * M_PI);
        filled(cr, hex(0xffc21f), r, lw);
        cairo_arc(cr, 0, 0, r * 0.65, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.6, 0.35, 0, 0.6);
        cairo_set_line_width(cr, lw * 0.8);
        cairo_stroke(cr);
        starPath(cr, r * 0.42, 5, 0.45);
        cairo_set_source_rgb(cr, 1, 0.95, 0.7);
        cairo_fill(cr);
        gloss(cr, r);
        break;
    }
    case Emblem::Exp: {
        cairo_arc(cr, 0, 0, r * 0.9, 0, 2 * M_PI);
        filled(cr, hex(0x3ee07a), r, lw);
        // An upward arrow: the head spans 0.45r to each side and the shaft 0.18r.
        cairo_move_to(cr, -r * 0.45, r * 0.15); cairo_line_to(cr, 0, -r * 0.5); cairo_line_to(cr, r * 0.45, r * 0.15);
        cairo_line_to(cr, r * 0.18, r * 0.15); cairo_line_to(cr, r * 0.18, r * 0.5); cairo_line_to(cr, -r * 0.18, r * 0.5);
        cairo_line_to(cr, -r * 0.18, r * 0.15); cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill_preserve(cr);
        inkStroke(cr, lw * 0.6);
        gloss(cr, r);
        break;
    }
    case Emblem::Gem:
    // Both emblems use the same cut stone and differ only in colour.
    case Emblem::Diamond: {
        const Rgb c = e == Emblem::Gem ? hex(0xff3d6e) : hex(0x5fd8ff);
        cairo_move_to(cr, -r * 0.85, -r * 0.25); cairo_line_to(cr, -r * 0.45, -r * 0.7); cairo_line_to(cr, r * 0.45, -r * 0.7);
        cairo_line_to(cr, r * 0.85, -r * 0.25); cairo_line_to(cr, 0, r * 0.85); cairo_close_path(cr);
        filled(cr, c, r, lw);
        // The facet lines are separate open pieces of one path, since each cairo_move_to begins a
        // new piece, and a single stroke draws them all.
        cairo_move_to(cr, -r * 0.85, -r * 0.25); cairo_line_to(cr, r * 0.85, -r * 0.25);
        cairo_move_to(cr, -r * 0.45, -r * 0.7); cairo_line_to(cr, -r * 0.2, -r * 0.25); cairo_line_to(cr, 0, r * 0.85);
        cairo_line_to(cr, r * 0.2, -r * 0.25); cairo_line_to(cr, r * 0.45, -r * 0.7);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_set_line_width(cr, lw * 0.5);
        cairo_stroke(cr);
        break;
    }
    case Emblem::Medal: {
        // The ribbon is painted first so that the disc covers its lower ends.
        cairo_move_to(cr, -r * 0.5, -r * 0.95); cairo_line_to(cr, -r * 0.15, -r * 0.2); cairo_line_to(cr, r * 0.15, -r * 0.2);
        cairo_line_to(cr, r * 0.5, -r * 0.95); cairo_line_to(cr, r * 0.2, -r * 0.95); cairo_line_to(cr, 0, -r * 0.5);
        cairo_line_to(cr, -r * 0.2, -r * 0.95); cairo_close_path(cr);
        filled(cr, hex(0xd8283a), r, lw * 0.7);
        cairo_arc(cr, 0, r * 0.25, r * 0.6, 0, 2 * M_PI);
        filled(cr, hex(0xffb52e), r, lw);
        starPath(cr, r * 0.38, 5, 0.45);
        cairo_translate(cr, 0, r * 0.25);
        cairo_set_source_rgb(cr, 1, 0.96, 0.75);
        cairo_fill(cr);
        break;
    }
    case Emblem::Stamina: {
        cairo_move_to(cr, r * 0.15, -r * 0.95); cairo_line_to(cr, -r * 0.55, r * 0.1); cairo_line_to(cr, -r * 0.05, r * 0.1);
        cairo_line_to(cr, -r * 0.2, r * 0.95); cairo_line_to(cr, r * 0.6, -r * 0.15); cairo_line_to(cr, r * 0.08, -r * 0.15);
        cairo_close_path(cr);
        filled(cr, hex(0x39e8ff), r, lw);
        break;
    }
    case Emblem::Pieces: {
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            // Rotating before translating pushes each triangle out along its own direction, 120
            // degrees from the next. In the reverse order all three would turn about one shifted
            // point.
            cairo_rotate(cr, i * 2 * M_PI / 3);
            cairo_translate(cr, 0, -r * 0.42);
            cairo_move_to(cr, 0, -r * 0.42); cairo_line_to(cr, r * 0.38, r * 0.25); cairo_line_to(cr, -r * 0.38, r * 0.25);
            cairo_close_path(cr);
            filled(cr, i == 0 ? hex(0x9c7bff) : i == 1 ? hex(0x6fa8ff) : hex(0xc07bff), r * 0.5, lw * 0.8);
            cairo_restore(cr);
        }
        break;
    }
    case Emblem::Strike: { // five copies of the fighter flying out in a fan, trailing fire
        for (int i = -2; i <= 2; ++i) {
            cairo_save(cr);
            // The steps of 0.42 radians are about 24 degrees, so the outer two lean about 48
            // degrees to either side.
            cairo_rotate(cr, i * 0.42);
            cairo_translate(cr, 0, -r * 0.42);
            // The flame goes first, so the fighter drawn after it hides where it begins.
            cairo_move_to(cr, 0, r * 0.05); cairo_line_to(cr, 0, r * 0.55);
            cairo_set_source_rgba(cr, 1, 0.6, 0.15, 0.8);
            cairo_set_line_width(cr, r * 0.12);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_move_to(cr, 0, -r * 0.42); cairo_line_to(cr, r * 0.22, r * 0.12); cairo_line_to(cr, 0, r * 0.02);
            cairo_line_to(cr, -r * 0.22, r * 0.12); cairo_close_path(cr);
            filled(cr, i == 0 ? hex(0xffe14a) : hex(0xff8a2a), r * 0.45, lw * 0.7);
            cairo_restore(cr);
        }
        break;
    }
    case Emblem::Shield: {
        cairo_move_to(cr, 0, -r * 0.9); cairo_curve_to(cr, r * 0.5, -r * 0.7, r * 0.8, -r * 0.7, r * 0.8, -r * 0.7);
        cairo_curve_to(cr, r * 0.8, r * 0.2, r * 0.5, r * 0.7, 0, r * 0.95);
        cairo_curve_to(cr, -r * 0.5, r * 0.7, -r * 0.8, r * 0.2, -r * 0.8, -r * 0.7);
        cairo_curve_to(cr, -r * 0.8, -r * 0.7, -r * 0.5, -r * 0.7, 0, -r * 0.9); cairo_close_path(cr);
        filled(cr, hex(0x2f9dff), r, lw);
        starPath(cr, r * 0.38, 4, 0.4);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        break;
    }
    case Emblem::Star:
        starPath(cr, r * 0.95, 5, 0.45);
        filled(cr, hex(0xffd23a), r, lw);
        break;
    case Emblem::Gear: {
        cairo_new_path(cr);
        // Eight teeth and eight gaps alternate every 22.5 degrees. cairo_arc joins the end of one
        // arc to the start of the next with a straight line, and these lines form the flanks of
        // the teeth.
        for (int i = 0; i < 16; ++i) {
            const double a0 = i * M_PI / 8, rr = i % 2 ? r * 0.68 : r * 0.92;
            cairo_arc(cr, 0, 0, rr, a0 - 0.2, a0 + 0.2);
        }
        cairo_close_path(cr);
        filled(cr, hex(0x9fb4d0), r, lw);
        // The hub is painted in ink colour, not cut out, so the background does not show through.
        cairo_arc(cr, 0, 0, r * 0.3, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
        cairo_fill(cr);
        break;
    }
    case Emblem::Gift: {
        cairo_rectangle(cr, -r * 0.75, -r * 0.2, r * 1.5, r * 0.95);
        filled(cr, hex(0xe0304a), r, lw);
        cairo_rectangle(cr, -r * 0.85, -r * 0.45, r * 1.7, r * 0.3);
        filled(cr, hex(0xff5a6a), r, lw);
        // The ribbon runs from the lid's top at -0.45r to the box's bottom at 0.75r, so it has to
        // come after both.
        cairo_rectangle(cr, -r * 0.14, -r * 0.45, r * 0.28, r * 1.2);
        cairo_set_source_rgb(cr, 1, 0.85, 0.25);
        cairo_fill(cr);
        cairo_arc(cr, -r * 0.28, -r * 0.62, r * 0.22, 0, 2 * M_PI);
        cairo_arc(cr, r * 0.28, -r * 0.62, r * 0.22, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 0.85, 0.25);
        cairo_fill_preserve(cr);
        inkStroke(cr, lw * 0.6);
        break;
    }
    case Emblem::Tasks: {
        roundRect(cr, -r * 0.65, -r * 0.85, r * 1.3, r * 1.7, r * 0.15);
        filled(cr, hex(0xf0e6c8), r, lw);
        for (int i = 0; i < 3; ++i) {
            // Rows lie at -0.45r, 0 and 0.45r. Ticks and text lines gather in one path, which is
            // stroked once after the loop.
            const double y = -r * 0.45 + i * r * 0.45;
            cairo_move_to(cr, -r * 0.42, y); cairo_line_to(cr, -r * 0.3, y + r * 0.12); cairo_line_to(cr, -r * 0.12, y - r * 0.12);
            cairo_move_to(cr, 0, y); cairo_line_to(cr, r * 0.45, y);
        }
        cairo_set_source_rgb(cr, 0.2, 0.5, 0.2);
        cairo_set_line_width(cr, lw * 0.8);
        cairo_stroke(cr);
        break;
    }
    case Emblem::Radar: {
        cairo_arc(cr, 0, 0, r * 0.9, 0, 2 * M_PI);
        filled(cr, hex(0x1d6d4a), r, lw);
        for (double k : {0.3, 0.6}) {
            cairo_arc(cr, 0, 0, r * 0.9 * k, 0, 2 * M_PI);
            cairo_set_source_rgba(cr, 0.5, 1, 0.7, 0.6);
            cairo_set_line_width(cr, lw * 0.5);
            cairo_stroke(cr);
        }
        // Starting at the centre turns the arc into a pie slice. It sweeps from straight up to 60
        // degrees clockwise, and the bright dot below lies inside it.
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r * 0.85, -M_PI / 2, -M_PI / 6);
        cairo_close_path(cr);
        cairo_set_source_rgba(cr, 0.6, 1, 0.7, 0.7);
        cairo_fill(cr);
        cairo_arc(cr, r * 0.3, -r * 0.35, r * 0.1, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 1, 0.6);
        cairo_fill(cr);
        break;
    }
    case Emblem::Nebula: {
        // Three turns of 60 degrees are enough, as an ellipse looks the same after half a turn.
        for (int i = 0; i < 3; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * M_PI / 3);
            cairo_scale(cr, 1, 0.38);
            cairo_arc(cr, 0, 0, r * 0.85, 0, 2 * M_PI);
            // The squash is undone before stroking: points keep their place once added, but the
            // pen follows the current transform and would otherwise draw lines of uneven width.
            cairo_restore(cr);
            cairo_set_source_rgba(cr, 0.85, 0.5, 1, 0.9);
            cairo_set_line_width(cr, lw);
            cairo_stroke(cr);
        }
        cairo_arc(cr, 0, 0, r * 0.3, 0, 2 * M_PI);
        filled(cr, hex(0xffc8ff), r * 0.4, lw * 0.6);
        break;
    }
    case Emblem::Wish: {
        // One curve forms the bowl and closing it gives the flat rim. The control points lie at
        // 0.8r, but the curve itself only reaches down to 0.575r.
        cairo_move_to(cr, -r * 0.8, -r * 0.1); cairo_curve_to(cr, -r * 0.8, r * 0.8, r * 0.8, r * 0.8, r * 0.8, -r * 0.1);
        cairo_close_path(cr);
        filled(cr, hex(0x3a7cff), r, lw);
        starPath(cr, r * 0.45, 5, 0.45);
        cairo_translate(cr, 0, -r * 0.45);
        filled(cr, hex(0xfff06a), r * 0.5, lw * 0.6);
        break;
    }
    case Emblem::Card: {
        roundRect(cr, -r * 0.9, -r * 0.6, r * 1.8, r * 1.2, r * 0.15);
        filled(cr, hex(0xcd7f32), r, lw);
        cairo_rectangle(cr, -r * 0.9, -r * 0.3, r * 1.8, r * 0.2);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0, 0.7);
        cairo_fill(cr);
        cairo_arc(cr, r * 0.45, r * 0.25, r * 0.18, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 1, 0.9, 0.5);
        cairo_fill(cr);
        break;
    }
    case Emblem::Equip: {
        cairo_move_to(cr, -r * 0.7, r * 0.7); cairo_line_to(cr, r * 0.35, -r * 0.35);
        // The handle is stroked twice along the same path, 0.3r in ink and then 0.18r in steel,
        // which leaves an ink border of 0.06r on each side.
        cairo_set_line_width(cr, r * 0.3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, r * 0.18);
        cairo_set_source_rgb(cr, 0.75, 0.82, 0.95);
        cairo_stroke(cr);
        cairo_arc(cr, r * 0.45, -r * 0.45, r * 0.42, 0, 2 * M_PI);
        // The small circle runs the other way round, so under cairo's default winding rule it
        // cancels the large one where they overlap and leaves an opening there.
        cairo_arc_negative(cr, r * 0.62, -r * 0.62, r * 0.2, 2 * M_PI, 0);
        filled(cr, hex(0xc0cce0), r, lw);
        break;
    }
    case Emblem::Shop: {
        cairo_move_to(cr, -r * 0.8, -r * 0.3); cairo_line_to(cr, r * 0.8, -r * 0.3); cairo_line_to(cr, r * 0.6, r * 0.75);
        cairo_line_to(cr, -r * 0.6, r * 0.75); cairo_close_path(cr);
        filled(cr, hex(0xff9a2e), r, lw);
        // From pi to 2 pi is the upper half circle, as y points down. It is only stroked and forms
        // the handle above the rim.
        cairo_arc(cr, 0, -r * 0.3, r * 0.4, M_PI, 2 * M_PI);
        cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
        cairo_set_line_width(cr, lw * 1.2);
        cairo_stroke(cr);
        break;
    }
    case Emblem::Arrow: {
        cairo_move_to(cr, -r * 0.7, 0); cairo_line_to(cr, r * 0.1, -r * 0.75); cairo_line_to(cr, r * 0.1, -r * 0.3);
        cairo_line_to(cr, r * 0.75, -r * 0.3); cairo_line_to(cr, r * 0.75, r * 0.3); cairo_line_to(cr, r * 0.1, r * 0.3);
        cairo_line_to(cr, r * 0.1, r * 0.75); cairo_close_path(cr);
        filled(cr, hex(0x4fd8ff), r, lw);
        break;
    }
    case Emblem::Upgrade: {
        for (int i = 0; i < 2; ++i) {
            // The two chevrons sit 0.55r apart and each is 0.35r thick at its middle, so a gap of
            // 0.2r remains between them before the ink.
            const double y = -r * 0.35 + i * r * 0.55;
            cairo_move_to(cr, -r * 0.7, y + r * 0.4); cairo_line_to(cr, 0, y - r * 0.35); cairo_line_to(cr, r * 0.7, y + r * 0.4);
            cairo_line_to(cr, r * 0.4, y + r * 0.4); cairo_line_to(cr, 0, y); cairo_line_to(cr, -r * 0.4, y + r * 0.4);
            cairo_close_path(cr);
            filled(cr, hex(0x6fff6a), r, lw);
        }
        break;
    }
    }
    cairo_restore(cr);
}

} // namespace assetgen
