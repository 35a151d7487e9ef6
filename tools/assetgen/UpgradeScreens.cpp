// The upgrade screens: the mech upgrade screen "jjsj.csb" with its upgrade burst "zhuangBSJ.csb",
// the combat power popup "zlts.csb", the gem and medal popups "bsxt.csb" and "xzxt.csb" with their
// "can strengthen" hint "kj_tiS.csb", and the star-up popup "jjsx.csb", with the pictures only they
// use (UI/upgrade/): captions, the nine looks of the gem and of the medal, the power digits.
// Numbers are bitmap-font labels the game fills; their default texts are ASCII.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/ScreenKit.h"
#include "tools/assetgen/Text.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

namespace {

// Folder of these screens' pictures, relative to the output root. makePictures puts the root in
// front of it to save the files and the documents use it as it stands, so changing it moves both
// together. The slash at the end is needed, because file names are appended directly.
const std::string kDir = "UI/upgrade/";
const Rgb kGold = hex(0xffc23a);
const Rgb kCyan = hex(0x4fd8ff);
const Rgb kGreen = hex(0x5cff8a);
const Rgb kViolet = hex(0xc07bff);
const Rgb kRed = hex(0xe0443a);
// The tables below are tied to this count: gemLook lists nine colours, and medalLook picks one of
// three metals with g / 3. A tenth look would read past the end of the metals.
constexpr int kLooks = 9;   // one look per group of three track levels

// ---- layout documents ------------------------------------------------------------------------

using namespace kit;

// Writes two numbers as the text of one document value, as used for anchors, positions and cell
// sizes.
std::string p(double a, double b) { return pair(a, b); }

// Adds a scale to the kit's label. The kit:: prefix in the body is needed: inside this namespace
// the plain name means this function, which hides the kit's one. The same holds for veil and
// caption.
Widget label(const std::string& name, const std::string& font, const std::string& text, double x, double y,
             double scale) {
    return kit::label(name, font, text, x, y).with("scale", num(scale));
}
// A number that grows to the right of its caption.
Widget leftLabel(const std::string& name, const std::string& font, const std::string& text, double x, double y,
                 double scale) {
    return label(name, font, text, x, y, scale).with("anchor", p(0, 0.5));
}
Widget veil(const std::string& name, int opacity) { return kit::veil(name, opacity, 2, 4, 14); }

// Adds keys to the track (node, property), making it when missing: a track's keys may come from
// several places (the nine looks of a track timeline).
void keys(Screen& s, const std::string& n, const std::string& property, const std::vector<Key>& ks) {
    // New keys go to the end of the track, unsorted and without a check for a frame that is
    // already there. Callers that build a track in several calls should therefore go forward in
    // time, as trackTimeline does.
    for (Track& t : s.tracks) {
        if (t.node == n && t.property == property) {
            t.keys.insert(t.keys.end(), ks.begin(), ks.end());
            return;
        }
    }
    s.track(n, property, ks);
}

// ---- pictures --------------------------------------------------------------------------------

TextStyle captionStyle(double size, Rgb top, Rgb bottom) { return titleStyle(size, top, bottom, kInk); }

// Fixes the outline colour to kInk and passes the rest through. The default width of 0 is used by
// captions that have no card or value beside them to keep clear of.
void caption(const std::string& path, const char* text, double size, Rgb top = kWhite, Rgb bottom = hex(0xc8e6ff),
             double englishWidth = 0) {
    kit::caption(path, text, size, top, bottom, kInk, englishWidth);
}

void captionButton(const std::string& path, const char* text, Rgb col, int w, int h, double size) {
    Canvas c(w, h);
    glowBehind(c, col, 4, 0.5, [&](cairo_t* g) { roundRect(g, 5, 5, w - 10, h - 10, (h - 10) / 2.5); });
    plate(c.cr(), 5, 5, w - 10, h - 10, (h - 10) / 2.5, col);
    TextStyle st = captionStyle(size, kWhite, hex(0xf2f6ff));
    // For the small 68 x 36 button the corner radius is 26 / 2.5 = 10.4, which leaves 58 - 10.4 =
    // 47.6 px for the text. The 200 x 72 one gets 190 - 24.8 = 165.2 px.
    st.maxWidth = w - 10 - (h - 10) / 2.5;   // inside the rounded ends
    drawTextCentered(c, text, w / 2.0, h / 2.0, st);
    c.savePng(path);
}

// A navy interface panel with a cyan rim.
void panel(const std::string& path, int w, int h, Rgb rim, double radius = 14) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The body is inset 4 px, and that margin holds the glow. The visible panel is therefore 8 px
    // smaller each way than the size passed in, which counts when panels are lined up in a layout.
    glowBehind(c, rim, 4, 0.35, [&](cairo_t* g) { roundRect(g, 4, 4, w - 8, h - 8, radius); });
    roundRect(cr, 4, 4, w - 8, h - 8, radius);
    linearV(cr, 4, h - 4, hex(0x13284e), hex(0x081228), 0.92, 0.92);
    cairo_fill_preserve(cr);
    // Two strokes on one path: the dark 3 px line first, then the 1.4 px rim on top, so 0.8 px of
    // ink stays visible on each side of it. In the opposite order the ink would bury the rim.
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    c.source(rim, 0.8);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // A thin light line along the top edge, as if lit from above.
    cairo_move_to(cr, radius + 4, 8);
    // Covers just the straight part of the top edge, between the rounded corners: with a width of
    // 252 and a radius of 12 it runs from x 16 to 236.
    cairo_line_to(cr, w - radius - 4, 8);
    c.source(lighter(rim, 0.5), 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    c.savePng(path);
}

// Draws the left or the right arrow from one description. The numbers mirror exactly within the 44
// px width: the tip is at 38 or 6, the back at 8 or 36 and the notch at 19 or 25, and each pair
// adds up to 44.
void arrow(const std::string& path, bool right) {
    const int w = 44, h = 64;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto shape = [right](cairo_t* g) {
        const double tip = right ? 38 : 6, back = right ? 8 : 36;
        cairo_move_to(g, back, 6);
        cairo_line_to(g, tip, 32);
        cairo_line_to(g, back, 58);
        cairo_line_to(g, (back + tip) / 2 - (right ? 4 : -4), 32);
        cairo_close_path(g);
    };
    // The outline is a function because it is traced twice, once for the glow and once on the
    // canvas itself. Both therefore keep the same shape when a point is moved.
    glowBehind(c, kCyan, 5, 0.7, shape);
    shape(cr);
    fillOutlined(cr, lighter(kCyan, 0.5), darker(kCyan, 0.3), 6, 58, kInk, 2.5);
    c.savePng(path);
}

// The ring that marks the shown fighter's portrait: a gold rim with a glow on both sides of it.
void selectionRing(const std::string& path) {
    const int s = 100;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    roundRect(cr, 8, 8, 84, 84, 14);
    c.source(kGold, 0.9);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // Blurs everything drawn so far, which at this point is the wide gold stroke alone. The sharp
    // lines have to come after it, or they would be smeared too. The middle of the ring is never
    // filled, so the portrait stays visible.
    c.blur(4);
    roundRect(cr, 8, 8, 84, 84, 14);
    c.source(kInk);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    c.source(lighter(kGold, 0.2));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    c.savePng(path);
}

// A soft round glow, additive.
void softGlow(const std::string& path, Rgb col) {
    const int s = 64;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    // The glow fades to zero exactly at the circle's edge, 32 px from the centre, so no rim or
    // square corner shows when the picture is added onto the screen.
    radial(cr, s / 2.0, s / 2.0, s / 2.0, lighter(col, 0.4), col, 0.8, 0);
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0, 0, 2 * M_PI);
    cairo_fill(cr);
    c.savePng(path);
}

// Dark plate behind a portrait button. The picture is 88 px wide, the same as the step between
// portraits on the upgrade screen, so neighbouring 80 px plates end up 8 px apart.
void portraitWell(const std::string& path) {
    const int s = 88;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    roundRect(cr, 4, 4, 80, 80, 12);
    radial(cr, 44, 40, 56, hex(0x22406e), hex(0x0a1430), 0.95, 0.95);
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    c.source(hex(0x3a6a9a), 0.9);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    c.savePng(path);
}

// An elliptic glow the model hovers over.
void pedestal(const std::string& path, Rgb col) {
    const int w = 200, h = 70;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1, 0.3);
    radial(cr, 0, 0, 96, lighter(col, 0.4), col, 0.8, 0);
    cairo_arc(cr, 0, 0, 96, 0, 2 * M_PI);
    cairo_fill(cr);
    // The ellipse is traced while the squash is in force but stroked after the restore. Cairo
    // keeps the path's shape and takes the line's width from the transform at the time of
    // stroking, so the line is an even 1.5 px all round and not thinner at the front and back.
    cairo_arc(cr, 0, 0, 70, 0, 2 * M_PI);
    cairo_restore(cr);
    c.source(lighter(col, 0.6), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    c.savePng(path);
}

// Expanding ring of the upgrade burst, drawn to be blended additively.
void burstRing(const std::string& path, Rgb col) {
    const int s = 160;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    // The 8 px ring becomes the halo once blurred, and the thin bright ring of the same radius is
    // drawn over it afterwards. With a radius of 64 in a 160 px picture, 16 px remain for the halo
    // to fade in.
    cairo_arc(cr, s / 2.0, s / 2.0, 64, 0, 2 * M_PI);
    c.source(col, 0.9);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    c.blur(4);
    cairo_arc(cr, s / 2.0, s / 2.0, 64, 0, 2 * M_PI);
    c.source(lighter(col, 0.7));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    c.savePng(path);
}

// Light rays, additive.
void rays(const std::string& path, Rgb col, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double r = size / 2.0;
    cairo_translate(cr, r, r);
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 30 degrees apart. Those with even numbers are wider and reach the edge, and
        // the odd ones are narrower and stop at 80% of the radius.
        const double a = i * M_PI / 6, half = i % 2 ? 0.07 : 0.12, len = i % 2 ? r * 0.8 : r;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, len * std::cos(a - half), len * std::sin(a - half));
        cairo_line_to(cr, len * std::cos(a + half), len * std::sin(a + half));
        cairo_close_path(cr);
    }
    // One gradient round the centre serves all the rays, so they are filled in a single call and
    // fade together. The short rays end before the fade is complete, at a faint but not zero
    // strength.
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, r * 0.05, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(g, 0, col.r, col.g, col.b, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, col.r, col.g, col.b, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours is released here; without this
    // call each picture would leak one.
    cairo_pattern_destroy(g);
    radial(cr, 0, 0, r * 0.35, kWhite, col, 0.9, 0);
    cairo_arc(cr, 0, 0, r * 0.35, 0, 2 * M_PI);
    cairo_fill(cr);
    c.savePng(path);
}

void spark(const std::string& path, Rgb col) {
    const int s = 40;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    cairo_translate(cr, s / 2.0, s / 2.0);
    // Four narrow wedges, a quarter turn apart, reach 18 px from the centre of the 40 px picture.
    // The round core is drawn afterwards and covers the point where they meet.
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 18 * std::cos(a - 0.14), 18 * std::sin(a - 0.14));
        cairo_line_to(cr, 18 * std::cos(a + 0.14), 18 * std::sin(a + 0.14));
        cairo_close_path(cr);
    }
    c.source(lighter(col, 0.5), 0.95);
    cairo_fill(cr);
    radial(cr, 0, 0, 8, kWhite, col, 1, 0);
    cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
    cairo_fill(cr);
    c.savePng(path);
}

// A green arrow pointing up: something can be bought.
void upHint(const std::string& path) {
    const int w = 40, h = 48;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    auto shape = [](cairo_t* g) {
        cairo_move_to(g, 20, 4);
        cairo_line_to(g, 36, 22);
        cairo_line_to(g, 26, 22);
        cairo_line_to(g, 26, 44);
        cairo_line_to(g, 14, 44);
        cairo_line_to(g, 14, 22);
        cairo_line_to(g, 4, 22);
        cairo_close_path(g);
    };
    // As with the arrows, one function traces the shape for both the glow and the body. The
    // gradient's limits of 4 and 44 are the shape's own top and bottom, and have to follow if its
    // height changes.
    glowBehind(c, kGreen, 5, 0.8, shape);
    shape(cr);
    fillOutlined(cr, lighter(kGreen, 0.5), darker(kGreen, 0.35), 4, 44, kInk, 2.5);
    c.savePng(path);
}

// Digits 0-9 in cells of 30 × 42 for the combat power popup's character-map label.
void powerDigits(const std::string& path) {
    const int cw = 30, ch = 42;
    // One row of ten cells, 300 x 42 in all. The popup's label finds a digit by its distance from
    // the character 0, so the cell size and the order here must agree with the cellSize and
    // startChar set in powerPopup.
    Canvas c(cw * 10, ch);
    TextStyle t = captionStyle(36, hex(0xfff6c8), kGold);
    t.outline = hex(0x3a2000);
    t.outlineWidth = 4;
    for (int d = 0; d < 10; ++d) {
        const std::string digit(1, char('0' + d));
        // Each digit is centred in its own cell: 7 sits at x 30 * 7 + 15 = 225. A glyph wider than
        // 30 px would spill into its neighbour's cell.
        drawTextCentered(c, digit, cw * d + cw / 2.0, ch / 2.0, t);
    }
    c.savePng(path);
}

// The gem of track group g: more facets and hotter colours as it grows.
void gemLook(const std::string& path, int g) {
    const Rgb colours[kLooks] = {hex(0x3aa8ff), hex(0x27d8ff), hex(0x3cf07a), hex(0xb8f03a), hex(0xffcf2e),
                                 hex(0xff8a2e), hex(0xff3d4e), hex(0xff3df2), hex(0xc07bff)};
    const Rgb col = colours[g];
    const int s = 180;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    // Whole-number division adds a side at every second group: g 0 has 5 sides, g 1 and 2 have 6,
    // and g 8 has 9. The radius grows steadily alongside, from 44 to 72.
    const int sides = 5 + (g + 1) / 2;
    const double r = 44 + g * 3.5;
    auto outline = [&](cairo_t* x) {
        // Starts with a line and not a move, which works because cairo begins a new path at that
        // point if none is open. The function therefore expects an empty path on the context it
        // gets.
        for (int i = 0; i < sides; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / sides;
            // From the fifth look on, each odd corner is drawn in to 86% of the radius, which
            // gives a jagged outline in place of a regular polygon. Heights are stretched by 8%;
            // even the largest gem then reaches 72 * 1.08 = 77.8 px from the centre, within the 90
            // px available.
            const double rr = i % 2 && g >= 4 ? r * 0.86 : r;
            cairo_line_to(x, s / 2.0 + rr * std::cos(a), s / 2.0 + rr * 1.08 * std::sin(a));
        }
        cairo_close_path(x);
    };
    // The halo widens and strengthens with the group, from 10 at 0.55 for the first gem to 18 at
    // 0.87 for the last.
    glowBehind(c, col, 10 + g, 0.55 + g * 0.04, outline);
    outline(cr);
    linearV(cr, s / 2.0 - r, s / 2.0 + r, lighter(col, 0.45), darker(col, 0.45));
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Facets from an inner table to the rim.
    const double inner = r * 0.45;
    for (int i = 0; i < sides; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / sides;
        // Repeats the corner rule of the outline above. The two must stay equal, or the facet
        // lines would stop short of the rim or run past it.
        const double rr = i % 2 && g >= 4 ? r * 0.86 : r;
        cairo_move_to(cr, s / 2.0 + inner * std::cos(a), s / 2.0 - 6 + inner * std::sin(a));
        cairo_line_to(cr, s / 2.0 + rr * std::cos(a), s / 2.0 + rr * 1.08 * std::sin(a));
    }
    c.source(darker(col, 0.55), 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    for (int i = 0; i < sides; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / sides;
        // The table is a small copy of the polygon at 45% of the radius, without the drawn-in
        // corners, and is shifted up by 6 px. It is filled half transparent, so the body's
        // gradient still shows through.
        cairo_line_to(cr, s / 2.0 + inner * std::cos(a), s / 2.0 - 6 + inner * std::sin(a));
    }
    cairo_close_path(cr);
    c.source(lighter(col, 0.7), 0.55);
    cairo_fill_preserve(cr);
    c.source(darker(col, 0.55), 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // White-hot glint at the upper left.
    radial(cr, s / 2.0 - r * 0.35, s / 2.0 - r * 0.45, r * 0.3, kWhite, kWhite, 0.95, 0);
    cairo_arc(cr, s / 2.0 - r * 0.35, s / 2.0 - r * 0.45, r * 0.3, 0, 2 * M_PI);
    cairo_fill(cr);
    c.savePng(path);
}

// Only adds the star to the path; the caller fills it. The first corner is a line, so the path
// must be empty, otherwise the star would be joined to whatever came before.
void starShape(cairo_t* cr, double cx, double cy, double r) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
}

// The medal of rank group g: bronze, silver, then gold, with one to three chevrons and stars.
void medalLook(const std::string& path, int g) {
    const Rgb metals[3] = {hex(0xc8804a), hex(0xc8d4e4), hex(0xffc23a)};
    const Rgb ribbons[3] = {hex(0x2f6fd6), hex(0xc8322a), hex(0x6a3cc0)};
    // The group splits in two: g / 3 picks the metal, the ribbon and the number of stars, and g %
    // 3 the number of chevrons. For g = 5 that is silver with the second ribbon, two stars and
    // three chevrons.
    const Rgb metal = metals[g / 3], ribbon = ribbons[g / 3];
    const int s = 180;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    const double cx = s / 2.0;
    // Ribbon tails behind the shield.
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * 14, 24);
        cairo_line_to(cr, cx + side * 44, 24);
        cairo_line_to(cr, cx + side * 30, 70);
        cairo_line_to(cr, cx + side * 6, 70);
        cairo_close_path(cr);
        fillOutlined(cr, lighter(ribbon, 0.3), darker(ribbon, 0.3), 24, 70, kInk, 2.5);
    }
    // The curves go down the right side and back up the left with mirrored offsets from cx, so a
    // change on one side needs its counterpart on the other. The glow and the body both use this
    // path.
    auto shield = [&](cairo_t* x) {
        cairo_move_to(x, cx, 44);
        cairo_curve_to(x, cx + 30, 56, cx + 50, 56, cx + 56, 58);
        cairo_curve_to(x, cx + 56, 120, cx + 36, 148, cx, 164);
        cairo_curve_to(x, cx - 36, 148, cx - 56, 120, cx - 56, 58);
        cairo_curve_to(x, cx - 50, 56, cx - 30, 56, cx, 44);
        cairo_close_path(x);
    };
    // Comes after the ribbon tails, so that the halo and the shield lie over their lower ends.
    glowBehind(c, metal, 6 + g, 0.4 + g * 0.05, shield);
    shield(cr);
    linearV(cr, 44, 164, lighter(metal, 0.45), darker(metal, 0.4));
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Chevrons: one per step within the group.
    const int chevrons = g % 3 + 1;
    for (int i = 0; i < chevrons; ++i) {
        // The chevrons are stacked downwards, 14 px apart, from y 118; three of them take 118, 132
        // and 146. Each is stroked twice, first 8 px of ink and then 4.5 px of colour, which
        // leaves a 1.75 px border.
        const double y = 118 + i * 14;
        cairo_move_to(cr, cx - 30, y - 10);
        cairo_line_to(cr, cx, y + 4);
        cairo_line_to(cr, cx + 30, y - 10);
        c.source(kInk);
        cairo_set_line_width(cr, 8);
        cairo_stroke_preserve(cr);
        c.source(ribbon);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
    }
    // Stars: one per group of metal.
    const int stars = g / 3 + 1;
    for (int i = 0; i < stars; ++i) {
        // Keeps the row centred on the medal: one star stands at x 90, two at 77 and 103, and
        // three at 64, 90 and 116.
        const double x = cx + (i - (stars - 1) / 2.0) * 26;
        starShape(cr, x, 84, 11);
        fillOutlined(cr, hex(0xfff3a0), hex(0xe08a10), 72, 96, kInk, 2);
    }
    c.savePng(path);
}

// A wide glowing bar behind a reached star-up row.
void reachedRow(const std::string& path) {
    // The size equals that of row_star.png, and starUpPopup places both at the same point, so the
    // glow covers the row's panel exactly. Keep the two sizes equal.
    const int w = 440, h = 96;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRect(cr, 6, 6, w - 12, h - 12, 14);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, kGold.r, kGold.g, kGold.b, 0.45);
    // The gold drops quickly to a faint wash at 60% of the width (x 264) and is gone at the right
    // end. The stroke after it has a colour of its own, so the frame stays visible all the way
    // round.
    cairo_pattern_add_color_stop_rgba(g, 0.6, kGold.r, kGold.g, kGold.b, 0.12);
    cairo_pattern_add_color_stop_rgba(g, 1, kGold.r, kGold.g, kGold.b, 0.0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    c.source(kGold, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    c.savePng(path);
}

// Red bar that tells the player something is lacking. trackPopup puts it in the document hidden,
// just above the upgrade button.
void notice(const std::string& path, const char* text) {
    const int w = 300, h = 58;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRect(cr, 4, 4, w - 8, h - 8, 12);
    linearV(cr, 4, h - 4, hex(0x5a1414), hex(0x2a0808), 0.92, 0.92);
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    c.source(kRed, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    drawTextCentered(c, text, w / 2.0, h / 2.0, captionStyle(24, hex(0xffe0d8), hex(0xff9a8a)));
    c.savePng(path);
}

// Writes the pictures that the documents below refer to. The link between the two is the file name
// alone, spelled out in both places, so a name changed here has to be changed there too; the
// compiler will not notice a mismatch.
void makePictures(const std::string& root) {
    const std::string d = root + "/" + kDir;
    caption(d + "title_jjsj.png", "机甲升级", 30, hex(0xfff8d0), kGold);
    caption(d + "title_jjsx.png", "机甲升星", 32, hex(0xfff8d0), kGold);
    caption(d + "title_bsxt.png", "攻击宝石", 32, hex(0xfff8d0), kGold);
    caption(d + "title_xzxt.png", "勋章系统", 32, hex(0xfff8d0), kGold);
    caption(d + "title_zlts.png", "战斗力提升", 30, hex(0xfff8d0), kGold);
    // The last argument is the width given to the caption. These four stand at the top of their
    // weapon rows, where the panel's width is the limit.
    caption(d + "g_main.png", "主武器", 17, kWhite, hex(0xc8e6ff), 110);   // across its card
    caption(d + "g_sec.png", "副武器", 17, kWhite, hex(0xc8e6ff), 110);   // across its card
    caption(d + "g_wm.png", "僚机", 17, kWhite, hex(0xc8e6ff), 110);   // across its card
    caption(d + "g_pet.png", "宠物", 17, kWhite, hex(0xc8e6ff), 110);   // across its card
    caption(d + "c_attack.png", "攻击", 15, hex(0xffd8c0), hex(0xff9a70));
    caption(d + "c_armour.png", "护甲", 15, hex(0xd8f0ff), kCyan);
    caption(d + "c_power.png", "战力", 15, hex(0xfff0c0), kGold);
    caption(d + "c_life.png", "生命", 15, hex(0xd8ffe0), kGreen);
    caption(d + "c_total.png", "战斗力", 22, hex(0xfff8d0), kGold);
    caption(d + "c_stats_attack.png", "攻击力", 18, hex(0xffd8c0), hex(0xff9a70));
    caption(d + "c_stats_life.png", "生命值", 18, hex(0xd8ffe0), kGreen);
    caption(d + "c_stats_armour.png", "护甲值", 18, hex(0xd8f0ff), kCyan);
    caption(d + "c_stats_star.png", "星级加成", 18, hex(0xfff0c0), kGold);
    caption(d + "c_earned.png", "升级累计获得", 16);
    // The gem and medal rows' captions: in English up to the value beside them.
    caption(d + "c_attack_bonus.png", "攻击加成", 20, hex(0xffd8c0), hex(0xff9a70), 124);
    caption(d + "c_life_bonus.png", "生命加成", 20, hex(0xd8ffe0), kGreen, 124);
    caption(d + "c_gems_held.png", "拥有宝石", 20, kWhite, hex(0xc8e6ff), 124);
    caption(d + "c_gems_cost.png", "消耗宝石", 20, kWhite, hex(0xc8e6ff), 124);
    caption(d + "c_medals_held.png", "拥有勋章", 20, kWhite, hex(0xc8e6ff), 124);
    caption(d + "c_medals_cost.png", "消耗勋章", 20, kWhite, hex(0xc8e6ff), 124);
    caption(d + "c_star_power.png", "星级战力加成", 22, hex(0xfff8d0), kGold);
    caption(d + "c_row_power.png", "战力+", 16, hex(0xfff0c0), kGold);
    caption(d + "c_row_score.png", "分数+", 16, hex(0xd8f0ff), kCyan);
    const char* grades[5] = {"一星", "二星", "三星", "四星", "五星"};
    // The files are numbered from 1 while the popup's rows count from 0, so row 0 shows sx_1.png.
    for (int i = 0; i < 5; ++i) caption(d + "sx_" + std::to_string(i + 1) + ".png", grades[i], 16, hex(0xfff8d0), kGold, 64);
    captionButton(d + "btn_qh.png", "强化", hex(0x2fa84a), 68, 36, 17);
    captionButton(d + "btn_qh_big.png", "强化", hex(0xe0861a), 200, 72, 30);
    arrow(d + "arrow_l.png", false);
    arrow(d + "arrow_r.png", true);
    selectionRing(d + "sel_ring.png");
    portraitWell(d + "role_well.png");
    pedestal(d + "pedestal.png", kCyan);
    pedestal(d + "pedestal_gold.png", kGold);
    panel(d + "row_panel.png", 252, 112, kCyan, 12);
    panel(d + "stats_panel.png", 212, 200, kCyan, 12);
    panel(d + "earned_panel.png", 452, 44, kGold, 10);
    panel(d + "row_star.png", 440, 96, kViolet, 12);
    panel(d + "power_banner.png", 380, 150, kGold, 18);
    reachedRow(d + "row_reached.png");
    burstRing(d + "burst_ring.png", kCyan);
    burstRing(d + "burst_ring_gold.png", kGold);
    rays(d + "rays_cyan.png", kCyan, 220);
    rays(d + "rays_gold.png", kGold, 300);
    spark(d + "spark.png", kCyan);
    softGlow(d + "glow_green.png", kGreen);
    upHint(d + "hint_up.png");
    powerDigits(d + "zlts_digits.png");
    notice(d + "gems_short.png", "宝石不足");
    notice(d + "medals_short.png", "勋章不足");
    // The digit in the name is the look's index from 0 to 8. trackTimeline builds the same names
    // from a prefix and the index, so both loops have to run to kLooks.
    for (int g = 0; g < kLooks; ++g) {
        gemLook(d + "gem_" + std::to_string(g) + ".png", g);
        medalLook(d + "medal_" + std::to_string(g) + ".png", g);
    }
}

// ---- the documents ---------------------------------------------------------------------------

const std::string kGoldFont = "font/shuzi_4.fnt";
const std::string kNumberFont = "font/shuzi_3.fnt";
const std::string kPlainFont = "font/shuzitongyong.fnt";

// Puts the main menu's background behind a screen, then a dark veil over it so that the panels
// stand out. It must be called before the screen's other widgets are added.
void backdrop(Screen& s, int veilOpacity) {
    s.root.add(sprite("bg", "UI/zjm_bg.png", 240, 400));
    s.root.add(veil("bg_veil", veilOpacity));
}

// One weapon group row of the upgrade screen; the game lays the frame and weapon picture at (285.5, y).
void weaponRow(Screen& s, double y, const char* group, const char* valueCaption, const std::string& value,
               const std::string& power, const std::string& price, const std::string& upgrade) {
    // Layout heights grow upwards, unlike those in the pictures, so y + 36 is the top of the row.
    // The panel is 112 px high and the rows are 120 apart. The button's name is appended to each
    // decoration's name, which keeps the names of the four rows distinct.
    s.root.add(sprite("jjsj_row_" + upgrade, kDir + "row_panel.png", 352, y));
    s.root.add(sprite("jjsj_group_" + upgrade, kDir + group, 346, y + 36).with("anchor", p(0, 0.5)));
    s.root.add(sprite("jjsj_vc_" + upgrade, kDir + valueCaption, 360, y + 12));
    // The value, power, price and upgrade arguments become widget names as they are. They are the
    // handles by which the game fills the numbers, so they must match its spelling.
    s.root.add(leftLabel(value, kNumberFont, "0", 380, y + 12, 0.45));
    s.root.add(sprite("jjsj_pc_" + upgrade, kDir + "c_power.png", 360, y - 10));
    s.root.add(leftLabel(power, kNumberFont, "0", 380, y - 10, 0.45));
    // The button sits low on the left of its row, where the tutorial's hand points on the first row.
    s.root.add(button(upgrade, kDir + "btn_qh.png", 376, y - 36));
    s.root.add(sprite("jjsj_coin_" + upgrade, "UI/jinB_all.png", 420, y - 36).with("scale", "0.3"));
    s.root.add(leftLabel(price, kGoldFont, "0", 431, y - 36, 0.38));
}

// Lays out the mech upgrade screen: the fighter and its stats on the left, four weapon rows on the
// right, and the earned totals with the five portraits at the bottom. Here the numbers are just
// placeholders; the weapon pictures and their frames are not part of the document either.
void upgradeScreen(const std::string& root) {
    Screen s("jjsj.csb");
    backdrop(s, 110);
    s.root.add(button("back_all", "UI/kit/button_back.png", 38, 700).with("scale", "0.8"));
    s.root.add(sprite("jjsj_title", kDir + "title_jjsj.png", 136, 700));
    s.root.add(sprite("jjsj_total", kDir + "c_total.png", 62, 648));
    s.root.add(leftLabel("zt_zhanDL", kGoldFont, "0", 100, 648, 0.62));
    s.root.add(sprite("jjsj_pedestal", kDir + "pedestal.png", 110, 452));
    s.root.add(button("jjsj_bk", kDir + "arrow_l.png", 24, 530));
    s.root.add(button("jjsj_bk_0", kDir + "arrow_r.png", 196, 530));

    s.root.add(sprite("jjsj_stats", kDir + "stats_panel.png", 110, 318));
    const char* stats[4] = {"c_stats_attack.png", "c_stats_life.png", "c_stats_armour.png", "c_stats_star.png"};
    const char* statLabels[4] = {"zt_gongJL", "zt_shengMZ", "zt_huJZ", "zt_zhanDL_1"};
    for (int i = 0; i < 4; ++i) {
        // The lines are 46 apart from the top down: 388, 342, 296 and 250. That fits the panel,
        // which is 200 high round y 318 and so spans 218 to 418. The captions and the label names
        // are two parallel lists, matched by index.
        const double y = 388 - i * 46;
        s.root.add(sprite(std::string("jjsj_stat") + std::to_string(i), kDir + stats[i], 52, y));
        s.root.add(leftLabel(statLabels[i], kNumberFont, "0", 102, y, 0.5));
    }

    weaponRow(s, 647.5, "g_main.png", "c_attack.png", "zt_zhuWQGJ", "zt_zhuWQZDL", "zt_zhuWQJB", "an_zhuWQQH");
    weaponRow(s, 527.5, "g_sec.png", "c_attack.png", "zt_fuWQGJ", "zt_fuWQZDL", "zt_fuWQJB", "an_fuWQQH");
    weaponRow(s, 407.5, "g_wm.png", "c_attack.png", "zt_liaoJGJ", "zt_liaoJZDL", "zt_liaoJJB", "an_liaoJQH");
    // The one row whose value is armour and not attack, hence the other caption and the different
    // ending of the label's name.
    weaponRow(s, 287.5, "g_pet.png", "c_armour.png", "zt_chongWHJ", "zt_chongWZDL", "zt_chongWJB", "an_chongWQH");

    s.root.add(sprite("jjsj_earned_bg", kDir + "earned_panel.png", 240, 200));
    s.root.add(sprite("jjsj_earned", kDir + "c_earned.png", 76, 200));
    s.root.add(sprite("jjsj_earned_dia", "UI/zuanS_all.png", 170, 200).with("scale", "0.4"));
    s.root.add(leftLabel("zt_leiJHDZS", kGoldFont, "0", 188, 200, 0.45));
    s.root.add(sprite("jjsj_earned_coin", "UI/jinB_all.png", 300, 200).with("scale", "0.4"));
    s.root.add(leftLabel("zt_leiJHDJB", kGoldFont, "0", 318, 200, 0.45));

    for (int i = 0; i < 5; ++i) {
        // The portraits stand at x 64, 152, 240, 328 and 416, centred on the 480 px screen. At a
        // scale of 0.24 a 320 px portrait is about 77 px wide, which fits the 80 px plate behind
        // it.
        const double x = 64 + i * 88;
        s.root.add(sprite("jjsj_well_" + std::to_string(i), kDir + "role_well.png", x, 112));
        s.root.add(button("an_role_" + std::to_string(i), "UI/zjm_jj" + std::to_string(i + 1) + ".png", x, 112)
                       .with("scale", "0.24"));
    }
    // Moved by the game onto the shown fighter's portrait.
    s.root.add(sprite("jjsj_jinK", kDir + "sel_ring.png", 64.5, 116).with("zOrder", "3"));
    writeScreen(root, s);
}

// The upgrade burst over a weapon row: a ring flies out, rays flare, sparks rise.
void upgradeBurst(const std::string& root) {
    Screen s("zhuangBSJ.csb", 0);
    // The parts are placed round (0, 0), so the whole burst can be set down on any row. They start
    // at opacity 0 and are made visible by their tracks alone.
    s.root.add(sprite("zbsj_rays", kDir + "rays_cyan.png", 0, 0).with("blend", "\"additive\"").with("opacity", "0"));
    s.root.add(sprite("zbsj_ring", kDir + "burst_ring.png", 0, 0).with("blend", "\"additive\"").with("opacity", "0"));
    s.root.add(sprite("zbsj_ring2", kDir + "burst_ring.png", 0, 0).with("blend", "\"additive\"").with("opacity", "0"));
    s.duration = 36;
    keys(s, "zbsj_rays", "opacity", {{0, "0"}, {5, "255"}, {24, "120"}, {36, "0"}});
    keys(s, "zbsj_rays", "scale", {{0, "0.3"}, {8, "1.1"}, {36, "0.8"}});
    keys(s, "zbsj_rays", "rotation", {{0, "0"}, {36, "90"}});
    keys(s, "zbsj_ring", "opacity", {{0, "255"}, {20, "0"}});
    keys(s, "zbsj_ring", "scale", {{0, "0.2"}, {20, "1.3"}});
    // The second ring repeats the first one's flight 8 frames later: it is small and at full
    // strength on frame 8, then gone on frame 30, a little smaller than the first ring's final
    // size.
    keys(s, "zbsj_ring2", "opacity", {{0, "0"}, {8, "255"}, {30, "0"}});
    keys(s, "zbsj_ring2", "scale", {{8, "0.2"}, {30, "1.1"}});
    const double sparks[6][2] = {{-40, -20}, {36, -26}, {-20, 10}, {24, 6}, {-6, -36}, {44, 20}};
    for (int i = 0; i < 6; ++i) {
        const std::string name = "zbsj_spark" + std::to_string(i);
        // The sparks start 3 frames apart, on frames 2 to 17. The last one fades out on frame 33
        // (17 + 16), inside the 36 frames of the burst; more sparks or a wider step would need a
        // longer duration.
        const int f = 2 + i * 3;
        s.root.add(sprite(name, kDir + "spark.png", sparks[i][0], sparks[i][1]).with("blend", "\"additive\"")
                       .with("opacity", "0"));
        // The key on frame f repeats the 0 of frame 0, which holds the spark invisible until its
        // turn. Without it the spark would begin to brighten from the very start.
        keys(s, name, "opacity", {{0, "0"}, {f, "0"}, {f + 3, "255"}, {f + 16, "0"}});
        // Each spark rises by 60 and drifts in to 60% of its sideways distance: the first goes
        // from (-40, -20) to (-24, 40).
        keys(s, name, "position", {{f, p(sparks[i][0], sparks[i][1])}, {f + 16, p(sparks[i][0] * 0.6, sparks[i][1] + 60)}});
    }
    writeScreen(root, s);
}

// The combat power popup: frames 0-10 bring the banner in and hold it while the number counts;
// 10-33 lift it away.
void powerPopup(const std::string& root) {
    Screen s("zlts.csb");
    s.root.add(veil("zlts_veil", 120));
    // All parts of the banner hang on one node, with positions relative to it. One set of scale,
    // opacity and position keys then moves the frame, the title and the number together. The node
    // is filled completely before it is added to the root.
    Widget banner = node("node", "zlts_banner", 240, 470);
    banner.add(sprite("zlts_rays", kDir + "rays_gold.png", 0, 10).with("blend", "\"additive\"").with("opacity", "160"));
    banner.add(sprite("zlts_frame", kDir + "power_banner.png", 0, 0));
    banner.add(sprite("zlts_title", kDir + "title_zlts.png", 0, 44));
    banner.add(sprite("zlts_up", kDir + "hint_up.png", 150, -10));
    banner.add(node("charmap-label", "zt_zhanDL", 0, -18)
                   .with("picture", quoted(kDir + "zlts_digits.png"))
                   .with("cellSize", p(30, 42))
                   .with("startChar", quoted("0"))
                   .with("text", quoted("0")));
    s.root.add(banner);
    s.duration = 33;
    keys(s, "zlts_veil", "opacity", {{0, "0"}, {6, "255"}, {22, "255"}, {33, "0"}});
    // Overshoots to 1.12 on frame 7 and settles at 1 on frame 10. The equal keys on frames 10 and
    // 22 hold it there; the opacity and position tracks likewise begin to leave at 22 and end at
    // 33.
    keys(s, "zlts_banner", "scale", {{0, "0.3"}, {7, "1.12"}, {10, "1"}, {22, "1"}, {33, "0.8"}});
    keys(s, "zlts_banner", "opacity", {{0, "0"}, {5, "255"}, {22, "255"}, {33, "0"}});
    keys(s, "zlts_banner", "position", {{0, p(240, 470)}, {22, p(240, 470)}, {33, p(240, 560)}});
    keys(s, "zlts_rays", "rotation", {{0, "0"}, {33, "60"}});
    keys(s, "zlts_up", "position", {{0, p(150, -24)}, {10, p(150, -6)}, {20, p(150, 2)}, {33, p(150, 20)}});
    writeScreen(root, s);
}

// The "can strengthen" hint: an arrow bobbing over frames 0-14.
void strengthenHint(const std::string& root) {
    Screen s("kj_tiS.csb", 0);
    s.root.add(sprite("kj_tiS_glow", kDir + "glow_green.png", 0, 0).with("blend", "\"additive\""));
    s.root.add(sprite("kj_tiS_arrow", kDir + "hint_up.png", 0, 0).with("scale", "0.7"));
    s.duration = 14;
    // The first and last keys are equal in both tracks, so the hint can repeat without a jump. The
    // arrow is at its highest on frame 7, when the glow is strongest.
    keys(s, "kj_tiS_arrow", "position", {{0, p(0, -4)}, {7, p(0, 6)}, {14, p(0, -4)}});
    keys(s, "kj_tiS_glow", "opacity", {{0, "90"}, {7, "255"}, {14, "90"}});
    writeScreen(root, s);
}

// The nine looks of a track in one timeline: level group g rests on frame 60 g; frames
// 60 g … +16 pulse the look (a step within the group), 60 g + 17 … +57 flare it into the next look.
void trackTimeline(Screen& s, const std::string& look, const std::string& flash, const std::string& ring,
                   const std::string& picturePrefix) {
    for (int g = 0; g < kLooks; ++g) {
        // First frame of this group's block of 60, its resting frame: group 4 starts at 240. Code
        // that plays the timeline has to use the same step.
        const int f = g * 60;
        const std::string here = quoted(picturePrefix + std::to_string(g) + ".png");
        // Names the picture at rest explicitly, although the flare of the group before has already
        // switched to it: look 1 is set on frame 37 and again on frame 60. A jump straight to a
        // resting frame therefore has a key of its own there.
        keys(s, look, "picture", {{f, here}});
        keys(s, look, "scale", {{f, "1"}, {f + 8, "1.14"}, {f + 16, "1"}});
        keys(s, flash, "opacity", {{f, "0"}, {f + 6, "170"}, {f + 16, "0"}});
        keys(s, ring, "opacity", {{f, "0"}, {f + 2, "220"}, {f + 16, "0"}});
        // The ring grows while it fades, reaching opacity 0 on f + 16. The key one frame later
        // shrinks it back to 0.4 while it is invisible, ready for the flare.
        keys(s, ring, "scale", {{f, "0.4"}, {f + 16, "1.5"}, {f + 17, "0.4"}});
        // The last look has nothing to turn into. Without this check the timeline would ask for a
        // picture number 9, which is not made.
        if (g + 1 < kLooks) {
            const std::string next = quoted(picturePrefix + std::to_string(g + 1) + ".png");
            // The swap falls on the frame where the flash is at full strength and the look is at
            // its largest, so the change of picture is lost in the burst.
            keys(s, look, "picture", {{f + 37, next}});
            keys(s, look, "scale", {{f + 17, "1"}, {f + 30, "0.82"}, {f + 37, "1.4"}, {f + 50, "0.96"}, {f + 57, "1"}});
            // One full turn, then back to 0 on the next frame. Since 360 and 0 look the same, the
            // reset does not show, and the following flare can again start from 0.
            keys(s, look, "rotation", {{f + 17, "0"}, {f + 37, "360"}, {f + 38, "0"}});
            keys(s, flash, "opacity", {{f + 17, "0"}, {f + 34, "255"}, {f + 37, "255"}, {f + 57, "0"}});
            // The rays turn by 120 degrees and are set back on f + 58, one frame after their
            // opacity has reached 0. The ring's scale is reset in the same way.
            keys(s, flash, "rotation", {{f + 17, "0"}, {f + 57, "120"}, {f + 58, "0"}});
            keys(s, ring, "opacity", {{f + 17, "0"}, {f + 37, "0"}, {f + 39, "255"}, {f + 57, "0"}});
            keys(s, ring, "scale", {{f + 37, "0.4"}, {f + 57, "2"}, {f + 58, "0.4"}});
        }
    }
    // For nine looks this is 8 * 60 + 57 = 537. The last group's pulse is over at frame 496, so
    // the rest of its block holds the final look still.
    s.duration = (kLooks - 1) * 60 + 57;
}

// What differs between the gem popup and the medal popup. The values are given by position in
// makeUpgradeScreens, and nearly all have the same type, so swapping two fields here would compile
// and silently mix up names.
struct TrackScreen {
    const char* file;
    const char* title;
    // Start of the look pictures' names; an index from 0 to 8 and the ending are added to it, as
    // in gem_3.png.
    const char* lookPrefix;
    const char* bonusCaption;
    const char* bonusLabel;
    const char* heldCaption;
    // A full path in the document's terms, unlike the captions and the title, which are file names
    // inside kDir. The same icon is shown on the held row and on the cost row.
    const char* heldIcon;
    const char* heldLabel;
    const char* costCaption;
    const char* costLabel;
    const char* nameLabel;
    // Name of the hidden message's widget, by which the game can find it; the field after it is
    // its picture.
    const char* notice;
    const char* noticePicture;
    // When true the message also starts at opacity 0, so making it visible is not enough to show
    // it.
    bool noticeFadesIn;
};

// Builds either popup from one layout, so both share positions, names such as close_all and
// an_qiangH, and the timeline. Whatever is specific to one of them comes in through the
// TrackScreen.
void trackPopup(const std::string& root, const TrackScreen& t) {
    Screen s(t.file);
    s.root.add(veil(std::string(t.file) + "_veil", 170));
    s.root.add(sprite("track_frame", "UI/kit/panel_popup.png", 240, 420));
    s.root.add(sprite("track_title", kDir + t.title, 240, 690));
    s.root.add(button("close_all", "UI/kit/button_close.png", 428, 690));
    s.root.add(sprite("track_total", kDir + "c_total.png", 180, 636));
    s.root.add(leftLabel("zt_zhanDL", kGoldFont, "0", 222, 636, 0.62));

    s.root.add(sprite("track_pedestal", kDir + "pedestal_gold.png", 240, 462));
    // The flash and the ring are centred on the look and start invisible. The names of these three
    // widgets are passed to trackTimeline at the end and must match, because its tracks address
    // widgets by name.
    s.root.add(sprite("track_flash", kDir + "rays_gold.png", 240, 530).with("blend", "\"additive\"").with("opacity", "0"));
    s.root.add(sprite("track_ring", kDir + "burst_ring_gold.png", 240, 530).with("blend", "\"additive\"")
                   .with("opacity", "0"));
    // Starts with look 0, the same picture that the timeline sets on frame 0.
    s.root.add(sprite("track_look", kDir + t.lookPrefix + "0.png", 240, 530));
    s.root.add(label(t.nameLabel, kGoldFont, "-", 240, 430, 0.6));

    s.root.add(sprite("track_bonus_c", kDir + t.bonusCaption, 150, 374));
    s.root.add(leftLabel(t.bonusLabel, kNumberFont, "0", 222, 374, 0.65));
    s.root.add(sprite("track_held_c", kDir + t.heldCaption, 150, 334));
    s.root.add(sprite("track_held_icon", t.heldIcon, 238, 334).with("scale", "0.42"));
    s.root.add(leftLabel(t.heldLabel, kNumberFont, "0", 256, 334, 0.65));
    s.root.add(sprite("track_cost_c", kDir + t.costCaption, 150, 294));
    s.root.add(sprite("track_cost_icon", t.heldIcon, 238, 294).with("scale", "0.42"));
    s.root.add(leftLabel(t.costLabel, kNumberFont, "0", 256, 294, 0.65));

    s.root.add(button("an_qiangH", kDir + "btn_qh_big.png", 240, 200));
    Widget short_ = image(t.notice, kDir + t.noticePicture, 240, 250).with("visible", "false");
    // Set before the widget is added to the root, so the document receives the finished message.
    if (t.noticeFadesIn) short_.with("opacity", "0");
    s.root.add(short_);
    trackTimeline(s, "track_look", "track_flash", "track_ring", kDir + t.lookPrefix);
    writeScreen(root, s);
}

// The star-up popup; the game adds the row frames and the star-up button at x 340 and 293.
void starUpPopup(const std::string& root) {
    Screen s("jjsx.csb");
    s.root.add(veil("jjsx_veil", 170));
    // The frame reaches well below the last row (its bottom at 56), so the rows end inside it.
    s.root.add(sprite("jjsx_frame", "UI/kit/panel_popup.png", 240, 390).with("scale", p(1, 1.2)));
    s.root.add(sprite("jjsx_title", kDir + "title_jjsx.png", 240, 712));
    s.root.add(button("close_all", "UI/kit/button_close.png", 428, 712));
    s.root.add(sprite("jjsx_total", kDir + "c_star_power.png", 200, 630));
    s.root.add(leftLabel("zt_zongZDL", kGoldFont, "0", 290, 630, 0.62));
    for (int i = 0; i < 5; ++i) {
        // Rows run from the top down, 105 apart: 520, 415, 310, 205 and 100. The panels are 96
        // high, which leaves 9 px between them.
        const double y = 520 - 105 * i;
        const std::string n = std::to_string(i);
        s.root.add(sprite("jjsx_row_" + n, kDir + "row_star.png", 240, y));
        // Lies on the row's panel and starts hidden, one per row, so reached rows can be lit one
        // by one. It is added before the captions and numbers, which therefore stay on top of the
        // gold.
        s.root.add(image("kj_jinX_" + n, kDir + "row_reached.png", 240, y).with("visible", "false"));
        s.root.add(sprite("jjsx_grade_" + n, kDir + "sx_" + std::to_string(i + 1) + ".png", 62, y));
        s.root.add(sprite("jjsx_pc_" + n, kDir + "c_row_power.png", 130, y + 16));
        // The row's number is the only thing that sets this name apart from the total's label,
        // zt_zongZDL, at the top of the popup.
        s.root.add(leftLabel("zt_zongZDL_" + n, kNumberFont, "0", 158, y + 16, 0.55));
        s.root.add(sprite("jjsx_sc_" + n, kDir + "c_row_score.png", 130, y - 16));
        s.root.add(leftLabel("zt_jiaC_" + n, kNumberFont, "0%", 158, y - 16, 0.55));
        s.root.add(sprite("jjsx_piece_" + n, "UI/suiP_all.png", 424, y + 14).with("scale", "0.6"));
        s.root.add(label("zt_suiP_" + n, kNumberFont, "0/0", 424, y - 24, 0.5));
    }
    writeScreen(root, s);
}

} // namespace

// Writes the pictures first and then the seven documents. These also refer to pictures made by
// makeUiArt, such as the background, the portraits and the coin, gem, medal and piece icons, so a
// complete set needs both functions run on the same root.
void makeUpgradeScreens(const std::string& root) {
    makePictures(root);
    upgradeScreen(root);
    upgradeBurst(root);
    powerPopup(root);
    strengthenHint(root);
    trackPopup(root, {"bsxt.csb", "title_bsxt.png", "gem_", "c_attack_bonus.png", "zt_gongJTS", "c_gems_held.png",
                      "UI/baoS_all.png", "zt_yongYBS", "c_gems_cost.png", "zt_xiaoHBS", "zt_baoSDJ", "kj_baoSBZ",
                      "gems_short.png", false});
    trackPopup(root, {"xzxt.csb", "title_xzxt.png", "medal_", "c_life_bonus.png", "zt_shengMTS", "c_medals_held.png",
                      "UI/xunZ_all.png", "zt_yongYXZ", "c_medals_cost.png", "zt_xiaoHXZ", "zt_xunZDJ", "kj_xunZBZ",
                      "medals_short.png", true});
    starUpPopup(root);
}

} // namespace assetgen
