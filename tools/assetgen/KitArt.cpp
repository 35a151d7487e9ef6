// The widget kit the screen layouts build on: popup panels, buttons, bars, ribbons, tabs and list
// rows in the interface style (UI/kit/). Captions are labels drawn on top, so one picture serves
// every button of its kind.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Palette.h"

#include <cmath>
#include <string>

namespace assetgen {

namespace {

// Edge colour shared by the panels, bar track, list rows, lit tab and top bar. Components run from
// 0 to 1, as Cairo takes them.
const Rgb kCyan = {0.31, 0.85, 1.0};

// w and h are the size of the picture, not of the visible body: the body is inset by 10 pixels a
// side to leave room for the glow and the outer half of the outline. A 440 by 600 picture
// therefore shows a body of 420 by 580.
void panel(const std::string& path, int w, int h, bool titled) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The glow callback repeats the body's outline on the context it is handed, so the two
    // roundRect calls must change together or the glow no longer follows the edge.
    glowBehind(c, kCyan, 8, 0.6, [&](cairo_t* g) { roundRect(g, 10, 10, w - 20, h - 20, 20); });
    roundRect(cr, 10, 10, w - 20, h - 20, 20);
    linearV(cr, 10, h - 10, hex(0x15305c), hex(0x07102a), 0.96, 0.96);
    // The preserve variants keep the path, so one outline is filled, stroked 4 wide in ink and
    // then 2 wide in cyan, which leaves 1 pixel of ink on both sides of the cyan. The last stroke
    // clears the path; otherwise the bevel would be added to it.
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    c.source(kCyan);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // inner bevel and corner brackets
    roundRect(cr, 18, 18, w - 36, h - 36, 14);
    c.source(kCyan, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks left or right, the high bit top or bottom, and sx and sy point
        // inwards. For i = 2 the corner is (14, h - 14), so the bracket comes down from y = h - 44
        // and turns right to x = 44.
        const double x = i % 2 ? w - 14.0 : 14.0, y = i / 2 ? h - 14.0 : 14.0, sx = i % 2 ? -1 : 1, sy = i / 2 ? -1 : 1;
        cairo_move_to(cr, x, y + sy * 30);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x + sx * 30, y);
    }
    // The four brackets are separate subpaths of one path, so a single stroke after the loop draws
    // them all.
    c.source(lighter(kCyan, 0.5));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    if (titled) {
        // The header plate hangs from the body's top edge. Its width follows the panel while its
        // height stays fixed: at w = 440 it runs from 88 to 352 at the top and from 105.6 to 334.4
        // at the bottom.
        cairo_move_to(cr, w * 0.2, 10); cairo_line_to(cr, w * 0.8, 10); cairo_line_to(cr, w * 0.76, 52);
        cairo_line_to(cr, w * 0.24, 52); cairo_close_path(cr);
        linearV(cr, 10, 52, hex(0x2f7fe0), hex(0x123a78));
        cairo_fill_preserve(cr);
        c.source(kInk); cairo_set_line_width(cr, 3); cairo_stroke_preserve(cr);
        c.source(kCyan); cairo_set_line_width(cr, 1.5); cairo_stroke(cr);
    }
    c.savePng(path);
}

// The corner radius is the body height over 2.5, a little less than half, so the ends keep a short
// straight side. With h = 68 the body is 56 high and the radius 22.4. Glow and plate must get the
// same rectangle and radius.
void button(const std::string& path, Rgb col, int w, int h) {
    Canvas c(w, h);
    glowBehind(c, col, 5, 0.55, [&](cairo_t* g) { roundRect(g, 6, 6, w - 12, h - 12, (h - 12) / 2.5); });
    plate(c.cr(), 6, 6, w - 12, h - 12, (h - 12) / 2.5, col);
    c.savePng(path);
}

// Glyph 0 is the cross, 1 the back arrow, and every other value gives the pause bars. The disc of
// radius 26 leaves 8 pixels around it for glow and outline.
void roundButton(const std::string& path, Rgb col, int glyph) {
    Canvas c(68, 68);
    cairo_t* cr = c.cr();
    glowBehind(c, col, 5, 0.6, [](cairo_t* g) { cairo_arc(g, 34, 34, 26, 0, 2 * M_PI); });
    cairo_arc(cr, 34, 34, 26, 0, 2 * M_PI);
    // The highlight sits up and left of the disc's centre (34, 34). It is 10 pixels away from it,
    // so a gradient radius of 10 + 26 = 36 just reaches the far edge of the disc.
    radial(cr, 28, 26, 36, lighter(col, 0.4), darker(col, 0.4));
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 3.5); cairo_stroke_preserve(cr);
    c.source(lighter(col, 0.6)); cairo_set_line_width(cr, 1.5); cairo_stroke(cr);
    // Round caps and joins have to be set before the two glyph strokes below; with Cairo's default
    // butt caps the open line ends would be cut square.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    switch (glyph) {
    case 0: // close: a cross
        cairo_move_to(cr, 24, 24); cairo_line_to(cr, 44, 44);
        cairo_move_to(cr, 44, 24); cairo_line_to(cr, 24, 44);
        break;
    case 1: // back: an arrow to the left
        cairo_move_to(cr, 44, 34); cairo_line_to(cr, 24, 34);
        cairo_move_to(cr, 32, 25); cairo_line_to(cr, 23, 34); cairo_line_to(cr, 32, 43);
        break;
    default: // pause: two bars
        cairo_move_to(cr, 28, 24); cairo_line_to(cr, 28, 44);
        cairo_move_to(cr, 40, 24); cairo_line_to(cr, 40, 44);
        break;
    }
    // The wide ink stroke goes under the white one, leaving a rim of (8 - 4.5) / 2 = 1.75 pixels
    // that keeps the glyph readable on a light button colour.
    c.source(kInk); cairo_set_line_width(cr, 8); cairo_stroke_preserve(cr);
    c.source(kWhite); cairo_set_line_width(cr, 4.5); cairo_stroke(cr);
    c.savePng(path);
}

// Track and filling share the canvas size and the body rectangle, so a filling laid over the track
// at the same position lines up with it. The colour is read for fillings alone; the track has
// fixed colours.
void bar(const std::string& path, Rgb col, bool back) {
    Canvas c(304, 28);
    cairo_t* cr = c.cr();
    roundRect(cr, 2, 2, 300, 24, 12);
    if (back) {
        linearV(cr, 2, 26, hex(0x050a18), hex(0x16203a));
        cairo_fill_preserve(cr);
        c.source(kInk); cairo_set_line_width(cr, 3); cairo_stroke_preserve(cr);
        c.source(kCyan, 0.6); cairo_set_line_width(cr, 1.2); cairo_stroke(cr);
    } else {
        linearV(cr, 2, 26, lighter(col, 0.45), darker(col, 0.3));
        cairo_fill(cr);
        // A gloss strip near the top edge. Its radius is half its height of 7, which makes the
        // ends fully round.
        roundRect(cr, 8, 5, 288, 7, 3.5);
        c.source(kWhite, 0.45);
        cairo_fill(cr);
    }
    c.savePng(path);
}

// The tails are painted first, since the front plate from x = 24 to 296 has to cover their inner
// ends.
void ribbon(const std::string& path) {
    Canvas c(320, 70);
    cairo_t* cr = c.cr();
    const Rgb gold = hex(0xd89a1a);
    for (int side : {-1, 1}) { // tails
        const double x = side < 0 ? 8 : 312;
        // Multiplying by side mirrors one outline. The left tail runs from x = 8 in to 48 with its
        // notch at 20; the right one runs from 312 in to 272 with its notch at 300.
        cairo_move_to(cr, x, 22); cairo_line_to(cr, x + side * -40, 22); cairo_line_to(cr, x + side * -40, 60);
        cairo_line_to(cr, x, 60); cairo_line_to(cr, x + side * -12, 41); cairo_close_path(cr);
        fillOutlined(cr, darker(gold, 0.25), darker(gold, 0.55), 22, 60, kInk, 2.5);
    }
    cairo_move_to(cr, 36, 10); cairo_line_to(cr, 284, 10); cairo_line_to(cr, 296, 32); cairo_line_to(cr, 284, 54);
    cairo_line_to(cr, 36, 54); cairo_line_to(cr, 24, 32); cairo_close_path(cr);
    fillOutlined(cr, lighter(gold, 0.3), darker(gold, 0.3), 10, 54, kInk, 3);
    c.savePng(path);
}

void listRow(const std::string& path) {
    Canvas c(424, 100);
    cairo_t* cr = c.cr();
    roundRect(cr, 4, 4, 416, 92, 12);
    linearV(cr, 4, 96, hex(0x1c3a6a), hex(0x0c1a36), 0.95, 0.95);
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 3); cairo_stroke_preserve(cr);
    c.source(kCyan, 0.7); cairo_set_line_width(cr, 1.2); cairo_stroke(cr);
    // the icon well on the left
    roundRect(cr, 14, 14, 72, 72, 10);
    // The well spans 14 to 86 and the row body 4 to 96, so the margin is 10 pixels at the left,
    // top and bottom. An icon placed here has 72 by 72 pixels.
    c.source(hex(0x060e22), 0.9); cairo_fill_preserve(cr);
    c.source(kCyan, 0.5); cairo_set_line_width(cr, 1.2); cairo_stroke(cr);
    c.savePng(path);
}

// Both states use the same outline and canvas and differ in colour alone, so swapping the pictures
// does not make the tab jump.
void tab(const std::string& path, bool on) {
    Canvas c(124, 52);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 4, 48); cairo_line_to(cr, 14, 6); cairo_line_to(cr, 110, 6); cairo_line_to(cr, 120, 48);
    cairo_close_path(cr);
    if (on) linearV(cr, 6, 48, hex(0x3a9cff), hex(0x15407e));
    else linearV(cr, 6, 48, hex(0x24324e), hex(0x101828));
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 3); cairo_stroke_preserve(cr);
    c.source(on ? kCyan : hex(0x5a6a88)); cairo_set_line_width(cr, 1.2); cairo_stroke(cr);
    c.savePng(path);
}

void lockIcon(const std::string& path) {
    Canvas c(44, 52);
    cairo_t* cr = c.cr();
    // With y pointing down, the arc from pi to 2 pi passes over the top, from (11, 20) to (33,
    // 20). The right leg continues from its end, while the left leg is a subpath of its own.
    cairo_arc(cr, 22, 20, 11, M_PI, 2 * M_PI);
    cairo_line_to(cr, 33, 26);
    cairo_move_to(cr, 11, 26);
    cairo_line_to(cr, 11, 20);
    c.source(kInk); cairo_set_line_width(cr, 7); cairo_stroke_preserve(cr);
    c.source(hex(0xc8d2e6)); cairo_set_line_width(cr, 3.5); cairo_stroke(cr);
    // The lock body starts at y = 24 and is painted after the shackle, so it hides the leg ends at
    // y = 26.
    roundRect(cr, 6, 24, 32, 24, 5);
    fillOutlined(cr, hex(0xffd24a), hex(0xc08a1a), 24, 48, kInk, 2.5);
    cairo_arc(cr, 22, 34, 3.5, 0, 2 * M_PI);
    c.source(kInk); cairo_fill(cr);
    c.savePng(path);
}

// The bar touches the left, top and right picture edges, so half of its outline is cut off there.
// The lower edge drops from 46 to 60 in the middle to form a tongue.
void topBar(const std::string& path) {
    Canvas c(480, 64);
    cairo_t* cr = c.cr();
    cairo_move_to(cr, 0, 0); cairo_line_to(cr, 480, 0); cairo_line_to(cr, 480, 46); cairo_line_to(cr, 300, 46);
    cairo_line_to(cr, 284, 60); cairo_line_to(cr, 196, 60); cairo_line_to(cr, 180, 46); cairo_line_to(cr, 0, 46);
    cairo_close_path(cr);
    linearV(cr, 0, 60, hex(0x14284c), hex(0x070e20), 0.95, 0.95);
    cairo_fill_preserve(cr);
    c.source(kCyan, 0.8); cairo_set_line_width(cr, 2); cairo_stroke(cr);
    // three value wells: stamina, coins, diamonds
    for (int i = 0; i < 3; ++i) {
        // A step of 156 puts the wells at 14 to 154, 170 to 310 and 326 to 466: gaps of 16, and 14
        // left over at either end of the 480 pixels.
        roundRect(cr, 14 + i * 156, 9, 140, 28, 14);
        c.source(hex(0x040914), 0.9); cairo_fill_preserve(cr);
        c.source(kCyan, 0.5); cairo_set_line_width(cr, 1.2); cairo_stroke(cr);
    }
    c.savePng(path);
}

void skillButton(const std::string& path, Emblem e, Rgb col) {
    Canvas c(92, 92);
    cairo_t* cr = c.cr();
    glowBehind(c, col, 6, 0.7, [](cairo_t* g) { cairo_arc(g, 46, 46, 36, 0, 2 * M_PI); });
    cairo_arc(cr, 46, 46, 36, 0, 2 * M_PI);
    radial(cr, 38, 36, 50, hex(0x2c4a7a), hex(0x0a1228));
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 4); cairo_stroke_preserve(cr);
    c.source(col); cairo_set_line_width(cr, 2.5); cairo_stroke(cr);
    cairo_save(cr);
    // drawEmblem works around the origin, so the origin is moved to the disc's centre first. An
    // emblem radius of 24 leaves 12 pixels to the rim of the disc.
    cairo_translate(cr, 46, 46);
    drawEmblem(cr, e, 24);
    cairo_restore(cr);
    c.savePng(path);
}

} // namespace

// Each helper opens its own canvas and writes one picture, so these calls share no drawing state
// and their order does not matter. Sizes given here are whole picture sizes, glow margin included.
void makeKitArt(const std::string& root) {
    const std::string k = root + "/UI/kit/";
    panel(k + "panel_popup.png", 440, 600, true);
    panel(k + "panel_small.png", 400, 280, true);
    panel(k + "panel_plain.png", 440, 360, false);
    button(k + "button_blue.png", hex(0x2f7fe0), 184, 68);
    button(k + "button_orange.png", hex(0xe08a1a), 184, 68);
    button(k + "button_green.png", hex(0x2fae5a), 184, 68);
    button(k + "button_grey.png", hex(0x5a6478), 184, 68);
    button(k + "button_small.png", hex(0x2f7fe0), 120, 52);
    roundButton(k + "button_close.png", hex(0xd8283a), 0);
    roundButton(k + "button_back.png", hex(0x2f7fe0), 1);
    roundButton(k + "button_pause.png", hex(0x2f7fe0), 2);
    bar(k + "bar_back.png", kCyan, true);
    bar(k + "bar_life.png", hex(0x4cff6a), false);
    bar(k + "bar_boss.png", hex(0xff3040), false);
    bar(k + "bar_exp.png", hex(0x3aa8ff), false);
    bar(k + "bar_armour.png", hex(0xffc23a), false);
    ribbon(k + "ribbon_title.png");
    listRow(k + "list_row.png");
    tab(k + "tab_on.png", true);
    tab(k + "tab_off.png", false);
    lockIcon(k + "icon_lock.png");
    topBar(k + "top_bar.png");
    skillButton(k + "skill_strike.png", Emblem::Strike, hex(0xff8a2a));
    skillButton(k + "skill_shield.png", Emblem::Shield, hex(0x2fd2ff));
}

} // namespace assetgen
