// Menu pictures: the main menu's buttons and background, fighter portraits, reward icons, chests,
// stars, frames, stamps, the tutorial box and hand, and the upgrade screen's frames and weapons.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Mech.h"
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Planet.h"
#include "tools/assetgen/ScreenKit.h"
#include "tools/assetgen/Text.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <string>

namespace assetgen {

namespace {

// White-to-pale-blue style shared by the mode buttons and the banners, which both adjust the
// returned copy afterwards. The outline is 12% of the text size, so it keeps its proportion at
// every size: 28 gives 3.36 px and 14 gives 1.68 px.
TextStyle caption(double size, Rgb outline = hex(0x0b1630)) {
    TextStyle t;
    t.size = size;
    t.fill = kWhite;
    t.fill2 = hex(0xc8e6ff);
    t.outline = outline;
    t.outlineWidth = size * 0.12;
    t.bold = true;
    return t;
}

// Wide mode button: plate with an emblem at the left and a title.
void modeButton(const std::string& path, Emblem e, const char* title, const char* sub, Rgb col) {
    // The plate is inset 8 px on each side (8 + 212 + 8 = 228, 8 + 76 + 8 = 92), which leaves the
    // glow room to fade before the picture's edge. A change to the plate's size has to be made in
    // the glow's path as well.
    Canvas c(228, 92);
    cairo_t* cr = c.cr();
    glowBehind(c, col, 7, 0.7, [](cairo_t* g) { roundRect(g, 8, 8, 212, 76, 18); });
    plate(cr, 8, 8, 212, 76, 18, darker(col, 0.2));
    // The disc and the emblem are drawn round the origin, moved here to the plate's mid-height (8
    // + 76 / 2 = 46). The restore puts the origin back, because the texts below use canvas
    // coordinates.
    cairo_save(cr);
    cairo_translate(cr, 46, 46);
    cairo_arc(cr, 0, 0, 28, 0, 2 * M_PI);
    c.source(darker(col, 0.6), 0.8);
    cairo_fill(cr);
    drawEmblem(cr, e, 22);
    cairo_restore(cr);
    TextStyle t = caption(28, darker(col, 0.75));
    t.maxWidth = 140;   // right of the emblem, clear of the rounded end, one line above the subtitle
    t.oneLine = true;
    drawTextCentered(c, title, 142, 38, t);
    TextStyle s = caption(14, darker(col, 0.75));
    s.bold = false;
    // Centred on x 142, 136 px run from x 74, the disc's right edge (46 + 28), to x 210, which is
    // 10 px short of the plate's end.
    s.maxWidth = 136;
    drawTextCentered(c, sub, 142, 66, s);
    c.savePng(path);
}

// Paints the menu's backdrop from back to front: a noise nebula written straight into the pixels,
// then the planet, stars, moon, launch pad and frame lines with cairo. Each layer covers the ones
// before it, so the order of the blocks matters.
void menuBackground(const std::string& root) {
    Canvas c(480, 800);
    cairo_t* cr = c.cr();
    cairo_surface_t* s = c.surface();
    // Cairo has to finish pending drawing before the pixels are touched directly, and has to be
    // told through mark_dirty afterwards. Without that pair, later drawing could work from stale
    // contents.
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 480; ++x) {
            const double n = tileNoise(x / 160.0, y / 160.0, 3, 5, 5, 991);
            const double m = tileNoise(x / 90.0 + 3, y / 90.0, 6, 9, 4, 17);
            // Noise up to 0.4 leaves the dark navy as it is, and the blue is reached in full at
            // about 0.96 (0.4 + 1 / 1.8). The violet below starts at 0.6 and stops at half
            // strength from 0.85 on, so it tints the blue without replacing it.
            Rgb col = mix(hex(0x040818), hex(0x18306a), std::clamp((n - 0.4) * 1.8, 0.0, 1.0));
            col = mix(col, hex(0x3a1858), std::clamp((m - 0.6) * 2.0, 0.0, 0.5));
            // Rows are stepped by the stride, not by 480 * 4, since cairo may pad them.
            unsigned char* px = d + y * stride + x * 4;
            // Cairo keeps a 32-bit pixel as one native-endian word, so on a little-endian machine
            // the bytes run blue, green, red, alpha. With alpha at 255 the premultiplied colour
            // equals the plain one, and no scaling is needed.
            px[0] = (unsigned char)(col.b * 255); px[1] = (unsigned char)(col.g * 255); px[2] = (unsigned char)(col.r * 255); px[3] = 255;
        }
    cairo_surface_mark_dirty(s);
    // the home planet below the hangar, lit from the upper left
    const double pcx = 240, pcy = 1230, pr = 720;
    const PlanetLook home{hex(0x0a2c66), hex(0x1a5aa8), hex(0x2f6a3a), hex(0x8a7a4a), hex(0xe8f0ff), hex(0x6fc8ff), 0.45, false, 1.0, 5};
    // The centre lies 430 px below the canvas, so only a cap shows: its crest is at y 510 (1230 -
    // 720) and it meets the left and right edges near y 551.
    paintPlanet(c, pcx, pcy, pr, home, -0.35, -0.75);
    Rng rng(7);
    for (int i = 0; i < 240; ++i) {
        // Cubing the random value makes small stars far more common than large ones: 0.5 gives a
        // radius of about 0.63, and 1 would give 2.2. The numbers are drawn in a fixed sequence,
        // so adding or removing a call here moves the stars that follow.
        const double x = rng.range(0, 480), y = rng.range(0, 520), r = std::pow(rng.uni(), 3) * 1.8 + 0.4;
        // Stars may fall as low as y 520, below the planet's crest. The margin of 4 px is more
        // than the largest star radius of 2.2, so no star touches the rim. A star skipped here
        // draws no brightness value.
        if (std::hypot(x - pcx, y - pcy) < pr + 4) continue;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        c.source(kWhite, rng.range(0.3, 0.9));
        cairo_fill(cr);
    }
    // a moon high on the right
    radial(cr, 392, 148, 40, hex(0xd8dce8), hex(0x2a2e3c));
    // The disc sits 8 px right of and below the gradient's centre at (392, 148), which puts the
    // bright spot at the upper left, in line with the light on the planet.
    cairo_arc(cr, 400, 156, 34, 0, 2 * M_PI);
    cairo_fill(cr);
    // The first element spells out std::tuple so that the list's type can be deduced; the others
    // are plain braces that convert to it. The craters all lie well inside the moon's radius of
    // 34.
    for (auto [x, y, r] : {std::tuple{390.0, 150.0, 6.0}, {410.0, 166.0, 4.0}, {402.0, 140.0, 3.0}, {384.0, 168.0, 3.5}}) {
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        c.source(hex(0x4a4e5e), 0.6);
        cairo_fill(cr);
    }
    // the launch pad under the carousel: glowing rings and ticks in perspective
    cairo_save(cr);
    cairo_translate(cr, 240, 560);
    // Squashing the height to 30% turns the circles into ellipses lying on the floor. The strokes
    // are made under the same scale, so they thin out too: a line of 8 is 8 px wide at the left
    // and right but 2.4 px at the front and back.
    cairo_scale(cr, 1, 0.3);
    for (int ring = 3; ring >= 1; --ring) {
        cairo_arc(cr, 0, 0, 62.0 * ring, 0, 2 * M_PI);
        // The outer ring is the faintest and the inner one the brightest: ring 3 gets 0.14, ring 2
        // gets 0.28 and ring 1 gets 0.42.
        c.source(hex(0x4fd8ff), 0.14 + 0.14 * (3 - ring));
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    // One tick every 15 degrees, in the gap between ring 2 (radius 124) and ring 3 (radius 186).
    // All 24 are gathered into one path and stroked together after the loop.
    for (int i = 0; i < 24; ++i) {
        const double a = i * M_PI / 12;
        cairo_move_to(cr, 150 * std::cos(a), 150 * std::sin(a));
        cairo_line_to(cr, 180 * std::cos(a), 180 * std::sin(a));
    }
    c.source(hex(0x4fd8ff), 0.5);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    radial(cr, 0, 0, 130, hex(0x4fd8ff), hex(0x4fd8ff), 0.35, 0);
    cairo_arc(cr, 0, 0, 130, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    // frame lines at top and bottom
    for (double y : {96.0, 700.0}) {
        cairo_move_to(cr, 0, y); cairo_line_to(cr, 480, y);
        c.source(hex(0x4fd8ff), 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    c.savePng(root + "/UI/zjm_bg.png");
}

// The type counts from 0 and the file name from 1, so type 0 becomes zjm_jj1.png. The main menu is
// not the sole user of these names: the upgrade screen's five portrait buttons show the same
// pictures, scaled down.
void portrait(const std::string& root, int type) {
    Canvas c(320, 320);
    cairo_t* cr = c.cr();
    const MechStyle& s = mechStyle(type);
    radial(cr, 160, 170, 160, s.accent, s.accent, 0.35, 0);
    cairo_arc(cr, 160, 170, 160, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 160, 168);
    // At this scale the 320 px canvas shows about 89 mech units to each side of the origin (160 /
    // 1.8). Anything a mech style extends beyond that is cut off at the edge.
    cairo_scale(cr, 1.8, 1.8);
    drawMech(cr, type, true);
    cairo_restore(cr);
    c.savePng(root + "/UI/zjm_jj" + std::to_string(type + 1) + ".png");
}

// The emblem is drawn round the canvas centre at 0.44 of the side, so it keeps the same relative
// margin at each size: 64 gives 28.16 and the small 34 px star gives 14.96.
void rewardIcon(const std::string& path, Emblem e, int size = 64) {
    Canvas c(size, size);
    cairo_translate(c.cr(), size / 2.0, size / 2.0);
    drawEmblem(c.cr(), e, size * 0.44);
    c.savePng(path);
}

// Chest of a family (colour) in a state: 0 locked, 1 ready to open, 2 opened.
void chest(const std::string& path, Rgb body, Rgb trim, int state) {
    Canvas c(110, 100);
    cairo_t* cr = c.cr();
    // The glow's rectangle encloses both the lid and the base drawn later, so a single halo
    // surrounds the closed chest. It comes first so that the chest covers its middle.
    if (state == 1) glowBehind(c, lighter(trim, 0.3), 10, 1.0, [](cairo_t* g) { roundRect(g, 14, 24, 82, 66, 10); });
    if (state == 2) {
        radial(cr, 55, 44, 50, hex(0xfff2a0), hex(0xfff2a0), 0.9, 0);
        cairo_arc(cr, 55, 44, 50, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // A locked chest keeps its family's hue but is pulled 55% of the way to a grey blue, the body
    // and the trim each to its own grey. The other two states use the colours as given.
    const Rgb b = state == 0 ? mix(body, hex(0x445066), 0.55) : body;
    const Rgb t = state == 0 ? mix(trim, hex(0x667088), 0.55) : trim;
    // base
    roundRect(cr, 16, 50, 78, 42, 6);
    linearV(cr, 50, 92, lighter(b, 0.2), darker(b, 0.4));
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 3); cairo_stroke(cr);
    // lid: closed on the base, or tipped back when opened
    cairo_save(cr);
    // The scale pivots on y 50, the top edge of the base: that line stays put while the lid is
    // mirrored about it and squeezed to 55% of its height. The band further down is drawn before
    // the restore, so it follows the lid.
    if (state == 2) { cairo_translate(cr, 55, 50); cairo_scale(cr, 1, -0.55); cairo_translate(cr, -55, -50); }
    roundRect(cr, 13, 26, 84, 28, 12);
    linearV(cr, 26, 54, lighter(b, 0.35), darker(b, 0.2));
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 3); cairo_stroke(cr);
    cairo_rectangle(cr, 13, 44, 84, 7);
    c.source(t); cairo_fill(cr);
    cairo_restore(cr);
    // straps and lock
    for (double x : {30.0, 80.0}) { cairo_rectangle(cr, x - 4, 50, 8, 42); c.source(t); cairo_fill(cr); }
    roundRect(cr, 47, 48, 16, 20, 4);
    c.source(state == 0 ? hex(0x8a93a8) : hex(0xffe27a)); cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 2); cairo_stroke(cr);
    if (state == 0) {
        // Angles run clockwise from the right because y points down, so pi to 2 pi is the upper
        // half of the circle: the shackle, standing on the lock's body.
        cairo_arc(cr, 55, 47, 6, M_PI, 2 * M_PI);
        c.source(kInk); cairo_set_line_width(cr, 3); cairo_stroke(cr);
    }
    if (state == 2) {
        for (int i = 0; i < 5; ++i) {
            // Five rays fan out round straight up, 0.35 radians apart, so the angles run from 0.7
            // left of vertical to 0.7 right of it. Each starts 14 px from the point (55, 40) and
            // ends at 36.
            const double a = -M_PI / 2 + (i - 2) * 0.35;
            cairo_move_to(cr, 55 + 14 * std::cos(a), 40 + 14 * std::sin(a));
            cairo_line_to(cr, 55 + 36 * std::cos(a), 40 + 36 * std::sin(a));
        }
        c.source(hex(0xfff6c0), 0.9); cairo_set_line_width(cr, 3); cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    c.savePng(path);
}

// A stamp: a tilted ring with text, like an ink seal.
void stamp(const std::string& path, const char* text, Rgb col, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -0.2);
    // The frame is sized as fractions of the canvas, which leaves room for its corners once
    // turned. The angle of -0.2 radians is about 11 degrees anticlockwise, so the right end is
    // raised.
    roundRect(cr, -w * 0.42, -h * 0.3, w * 0.84, h * 0.6, h * 0.12);
    c.source(col, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    roundRect(cr, -w * 0.38, -h * 0.22, w * 0.76, h * 0.44, h * 0.08);
    c.source(col, 0.25);
    cairo_fill_preserve(cr);
    c.source(col, 0.9);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Drops the tilt, so that the lettering can be placed by a transform of its own below. The
    // text is drawn upright on a second canvas and then pasted with the same turn about the
    // centre; the two angles must stay equal or the words would lean away from the frame.
    cairo_identity_matrix(cr);
    TextStyle t;
    t.size = h * 0.3;
    t.fill = t.fill2 = lighter(col, 0.2);
    t.outline = darker(col, 0.6);
    t.outlineWidth = 2;
    t.bold = true;
    t.maxWidth = w * 0.7;   // inside the inner frame
    Canvas txt(w, h);
    drawTextCentered(txt, text, w / 2.0, h / 2.0, t);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_rotate(cr, -0.2);
    cairo_translate(cr, -w / 2.0, -h / 2.0);
    cairo_set_source_surface(cr, txt.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // The letters were drawn on the other canvas, and painting its pixels does not carry over the
    // note that a text is shown. It is passed on by hand, before the picture is saved.
    if (txt.showsText()) c.markText();
    c.savePng(path);
}

// Banner header with a title, used by the chest and nebula popups.
void banner(const std::string& path, const char* text, Rgb col, int w, int h) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    glowBehind(c, col, 8, 0.8, [&](cairo_t* g) { roundRect(g, 10, 10, w - 20, h - 20, 14); });
    // A flat hexagon: the points lie at mid-height, 10 px from the canvas sides, and the slanted
    // ends take up 24 px each (10 to 34). The glow behind it is a plain rounded rectangle of
    // nearly the same extent.
    cairo_move_to(cr, 10, h / 2.0); cairo_line_to(cr, 34, 12); cairo_line_to(cr, w - 34, 12); cairo_line_to(cr, w - 10, h / 2.0);
    cairo_line_to(cr, w - 34, h - 12); cairo_line_to(cr, 34, h - 12); cairo_close_path(cr);
    linearV(cr, 12, h - 12, lighter(col, 0.2), darker(col, 0.55));
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 3); cairo_stroke_preserve(cr);
    c.source(lighter(col, 0.6), 0.8); cairo_set_line_width(cr, 1.2); cairo_stroke(cr);
    TextStyle t = caption(h * 0.36, darker(col, 0.8));
    t.fill2 = hex(0xfff0b0);
    drawTextCentered(c, text, w / 2.0, h / 2.0, t);
    c.savePng(path);
}

// Upgrade-screen weapon frame of a tier (colour) with `pips` grade marks.
void weaponFrame(const std::string& path, Rgb col, int pips) {
    Canvas c(104, 104);
    cairo_t* cr = c.cr();
    // The plain tier with no grade marks gets no glow either; both follow from the one count.
    if (pips > 0) glowBehind(c, col, 5, 0.7, [](cairo_t* g) { roundRect(g, 6, 6, 92, 92, 14); });
    // The frame lies over the weapon's picture: its centre stays clear (the glow only outside), only
    // a faint wash of its colour along the rim's inside.
    cairo_save(cr);
    roundRect(cr, 6, 6, 92, 92, 14);
    // Erases whatever the glow left inside the rim, down to full transparency. The save and
    // restore around it matter: if this operator stayed in force, the strokes that follow would
    // erase as well.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_save(cr);
    roundRect(cr, 6, 6, 92, 92, 14);
    cairo_clip(cr);
    // The path is built again because cairo_clip uses it up. The 14 px stroke is centred on the
    // rim and its outer half is clipped away, which leaves a 7 px band inside.
    roundRect(cr, 6, 6, 92, 92, 14);
    c.source(col, 0.22);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_restore(cr);
    roundRect(cr, 6, 6, 92, 92, 14);
    c.source(kInk); cairo_set_line_width(cr, 4); cairo_stroke_preserve(cr);
    c.source(col); cairo_set_line_width(cr, 2.5); cairo_stroke(cr);
    // corner brackets
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks left or right and the high bit top or bottom, while sx and sy
        // point the arms inwards. For i = 1 the corner is (92, 12), with arms to (92, 26) and (78,
        // 12).
        const double x = i % 2 ? 92 : 12, y = i / 2 ? 92 : 12, sx = i % 2 ? -1 : 1, sy = i / 2 ? -1 : 1;
        cairo_move_to(cr, x, y + sy * 14); cairo_line_to(cr, x, y); cairo_line_to(cr, x + sx * 14, y);
    }
    c.source(lighter(col, 0.5)); cairo_set_line_width(cr, 3); cairo_stroke(cr);
    for (int i = 0; i < pips; ++i) {
        // Spreads the marks evenly round x 52, 11 px apart: four of them stand at 35.5, 46.5, 57.5
        // and 68.5, and a single one at 52.
        const double x = 52 + (i - (pips - 1) / 2.0) * 11;
        cairo_save(cr);
        cairo_translate(cr, x, 92);
        drawEmblem(cr, Emblem::Star, 5.5);
        cairo_restore(cr);
    }
    c.savePng(path);
}

// Draws the four equipment pictures of one fighter, each on its own 84 px canvas and in that
// fighter's colours. As with the portraits, the type counts from 0 and the file name from 1.
void weaponIcons(const std::string& root, int type) {
    const MechStyle& s = mechStyle(type);
    const std::string n = std::to_string(type + 1);
    { // main weapon: the gun arm
        Canvas c(84, 84);
        cairo_translate(c.cr(), 42 + 16, 50);
        cairo_scale(c.cr(), 0.95, 0.95);
        cairo_rotate(c.cr(), 0.5);
        // The last transform acts on the drawing first. It brings the arm's point (24 + shoulder /
        // 2, -18) to the origin, so mechs of different shoulder width line up. The arm is then
        // turned by 0.5 radians, scaled and set down at (58, 50).
        cairo_translate(c.cr(), -(24 + s.shoulder * 0.5), 18);
        drawMechPart(c.cr(), type, MechPart::ArmRight);
        c.savePng(root + "/jjsj/zhuwq_jj" + n + ".png");
    }
    { // secondary weapon: a missile pod of three
        Canvas c(84, 84);
        cairo_t* cr = c.cr();
        for (int i = -1; i <= 1; ++i) {
            cairo_save(cr);
            // The missiles stand at x 24, 42 and 60, the middle one 8 px higher. Its body then
            // spans y 10 to 58 and those of the outer two y 18 to 66, all inside the canvas.
            cairo_translate(cr, 42 + i * 18, 44 - (i == 0 ? 8 : 0));
            cairo_move_to(cr, 0, -26); cairo_curve_to(cr, 7, -18, 7, -12, 7, -8);
            cairo_line_to(cr, 7, 22); cairo_line_to(cr, -7, 22); cairo_line_to(cr, -7, -8);
            cairo_curve_to(cr, -7, -12, -7, -18, 0, -26); cairo_close_path(cr);
            fillOutlined(cr, lighter(s.trim, 0.2), darker(s.hull, 0.2), -26, 22, kInk, 2);
            cairo_rectangle(cr, -7, -6, 14, 5);
            c.source(s.accent); cairo_fill(cr);
            cairo_restore(cr);
        }
        c.savePng(root + "/jjsj/fuwq_jj" + n + ".png");
    }
    { // wingman
        Canvas c(84, 84);
        cairo_translate(c.cr(), 42, 40);
        cairo_scale(c.cr(), 1.7, 1.7);
        drawWingman(c.cr(), type);
        c.savePng(root + "/jjsj/liaoj_jj" + n + ".png");
    }
    { // pet: a round support drone with an eye
        Canvas c(84, 84);
        cairo_t* cr = c.cr();
        glowBehind(c, s.accent, 6, 0.6, [](cairo_t* g) { cairo_arc(g, 42, 42, 24, 0, 2 * M_PI); });
        // The fins come before the body, whose circle of radius 22 covers their inner corners, so
        // they seem to grow out of it.
        for (int side : {-1, 1}) {
            cairo_move_to(cr, 42 + side * 18, 34); cairo_line_to(cr, 42 + side * 36, 24); cairo_line_to(cr, 42 + side * 34, 46);
            cairo_close_path(cr);
            fillOutlined(cr, s.trim, darker(s.trim, 0.4), 24, 46, kInk, 2);
        }
        cairo_arc(cr, 42, 42, 22, 0, 2 * M_PI);
        fillOutlined(cr, lighter(s.hull, 0.3), darker(s.hull, 0.4), 20, 64, kInk, 2.5);
        cairo_arc(cr, 42, 40, 9, 0, 2 * M_PI);
        radial(cr, 42, 40, 9, kWhite, s.accent, 1, 1);
        cairo_fill_preserve(cr);
        c.source(kInk); cairo_set_line_width(cr, 1.5); cairo_stroke(cr);
        c.savePng(root + "/jjsj/chongw_jj" + n + ".png");
    }
}

// Makes two pictures, the box and the pointing hand. The box is 464 px wide and centred on x 240,
// so its left edge is at 8 on screen and a canvas x is the screen x minus 8. The well and the
// start of the text column are placed by that offset.
void tutorialBox(const std::string& root) {
    // Shown centred at x 240; the tip puts the pilot's portrait (64 px) at x 42 and its text from
    // x 100, so the frame spans x 12-468 and holds a well for the portrait at its left end.
    Canvas c(464, 160);
    cairo_t* cr = c.cr();
    glowBehind(c, hex(0x4fd8ff), 8, 0.7, [](cairo_t* g) { roundRect(g, 4, 8, 456, 144, 18); });
    roundRect(cr, 4, 8, 456, 144, 18);
    linearV(cr, 8, 152, hex(0x13284e), hex(0x081228), 0.94, 0.94);
    cairo_fill_preserve(cr);
    c.source(kInk); cairo_set_line_width(cr, 4); cairo_stroke_preserve(cr);
    c.source(hex(0x4fd8ff)); cairo_set_line_width(cr, 2); cairo_stroke(cr);
    // the portrait's well (centre x 42 on screen = 34 here)
    cairo_arc(cr, 34, 80, 30, 0, 2 * M_PI);
    radial(cr, 34, 80, 30, hex(0x1e4a86), hex(0x0a1a38), 0.9, 0.9);
    cairo_fill_preserve(cr);
    c.source(hex(0x4fd8ff), 0.7); cairo_set_line_width(cr, 1.5); cairo_stroke(cr);
    // the pilot's comm marker at the top, where the text column starts
    cairo_move_to(cr, 84, 8); cairo_line_to(cr, 180, 8); cairo_line_to(cr, 168, 22); cairo_line_to(cr, 84, 22); cairo_close_path(cr);
    c.source(hex(0x4fd8ff)); cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        // The dots run from right to left and brighten on the way: x 440 at 0.4, x 426 at 0.7 and
        // x 412 at 1.
        cairo_arc(cr, 440 - i * 14, 140, 3, 0, 2 * M_PI);
        c.source(hex(0x4fd8ff), 0.4 + 0.3 * i); cairo_fill(cr);
    }
    c.savePng(root + "/newhand/newHandK.png");

    Canvas h(72, 88);
    cairo_t* hr = h.cr();
    // a gloved hand pointing up-left with its index finger
    cairo_translate(hr, 36, 44);
    cairo_rotate(hr, -0.35);
    cairo_new_path(hr);
    // Index finger, palm, thicker finger and last finger go into one path, so a single gradient
    // runs over the whole hand. The stroke still follows each of the four outlines, and that draws
    // the lines between the fingers.
    roundRect(hr, -8, -42, 15, 46, 7);
    roundRect(hr, -20, -6, 42, 44, 14);
    roundRect(hr, 7, -14, 12, 28, 6);
    roundRect(hr, 16, -8, 11, 26, 5);
    // The four shapes overlap. The winding rule fills the shared areas, whereas the even-odd rule
    // would leave holes there.
    cairo_set_fill_rule(hr, CAIRO_FILL_RULE_WINDING);
    linearV(hr, -42, 40, hex(0xffffff), hex(0xc8d6ee));
    cairo_fill_preserve(hr);
    h.source(kInk); cairo_set_line_width(hr, 3); cairo_stroke(hr);
    cairo_rectangle(hr, -20, 26, 42, 10);
    h.source(hex(0x2f6fd6)); cairo_fill(hr);
    h.savePng(root + "/newhand/hand_1.png");
}

} // namespace

// Writes the whole set below root, into UI, jjsj, fontPNG and newhand. Each helper builds its own
// canvas, saves it and keeps nothing, so the blocks do not depend on one another. What ties them
// to the rest are the file names, which screen documents repeat as plain text.
void makeUiArt(const std::string& root) {
    const std::string ui = root + "/UI/";
    menuBackground(root);
    for (int t = 0; t < 5; ++t) {
        portrait(root, t);
        weaponIcons(root, t);
    }
    const Rgb cyan = hex(0x4fd8ff), gold = hex(0xffc23a), violet = hex(0xc07bff), green = hex(0x5cff8a);
    modeButton(ui + "zjm_cg.png", Emblem::Star, "闯关模式", "十大星域 九十关卡", hex(0x2f7fe0));
    modeButton(ui + "zjm_wj.png", Emblem::Nebula, "无尽模式", "挑战最高分数", hex(0x8a3fd8));
    modeButton(ui + "zjm_lbc.png", Emblem::Shield, "练兵场", "磨练躲避技巧", hex(0x2f9f5a));
    kit::iconButton(ui + "zjm_gem.png", Emblem::Gem, "宝石", violet);
    kit::iconButton(ui + "zjm_lb.png", Emblem::Gift, "礼包", gold);
    kit::iconButton(ui + "zjm_rw.png", Emblem::Tasks, "任务", cyan);
    kit::iconButton(ui + "zjm_setup.png", Emblem::Gear, "设置", cyan);
    kit::iconButton(ui + "zjm_sl.png", Emblem::Shop, "商店", gold);
    kit::iconButton(ui + "zjm_star.png", Emblem::Star, "升星", gold);
    kit::iconButton(ui + "zjm_xb.png", Emblem::Radar, "寻宝", green);
    kit::iconButton(ui + "zjm_xy.png", Emblem::Nebula, "星云", violet);
    kit::iconButton(ui + "zjm_xyc.png", Emblem::Wish, "许愿", cyan);
    kit::iconButton(ui + "zjm_xz.png", Emblem::Medal, "勋章", gold);
    kit::iconButton(ui + "zjm_yk.png", Emblem::Card, "月卡", gold);
    kit::iconButton(ui + "zjm_zb.png", Emblem::Equip, "装备", cyan);
    { // carousel arrow (points right; mirrored for the other side)
        Canvas c(64, 80);
        // The glow is cast by a plain triangle, while the arrow itself has a notch cut in to x 24.
        // The glow therefore also shows inside the notch.
        glowBehind(c, cyan, 5, 0.8, [](cairo_t* g) { cairo_move_to(g, 14, 10); cairo_line_to(g, 54, 40); cairo_line_to(g, 14, 70); cairo_close_path(g); });
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 14, 10); cairo_line_to(cr, 54, 40); cairo_line_to(cr, 14, 70); cairo_line_to(cr, 24, 40); cairo_close_path(cr);
        fillOutlined(cr, lighter(cyan, 0.4), darker(cyan, 0.3), 10, 70, kInk, 3);
        c.savePng(ui + "zjm_qh.png");
    }
    { // bottom dock plate
        Canvas c(480, 120);
        cairo_t* cr = c.cr();
        // The raised middle runs from x 175 to 305 and is centred on 240. The outline follows the
        // canvas edge on the other sides, so half of the stroke's width falls outside there.
        cairo_move_to(cr, 0, 30); cairo_line_to(cr, 150, 30); cairo_line_to(cr, 175, 6); cairo_line_to(cr, 305, 6);
        cairo_line_to(cr, 330, 30); cairo_line_to(cr, 480, 30); cairo_line_to(cr, 480, 120); cairo_line_to(cr, 0, 120); cairo_close_path(cr);
        linearV(cr, 6, 120, hex(0x1c3560), hex(0x070e1e), 0.95, 0.98);
        cairo_fill_preserve(cr);
        c.source(cyan, 0.8); cairo_set_line_width(cr, 2.5); cairo_stroke(cr);
        c.savePng(ui + "zjm_dandb.png");
    }
    { // fighter name and power plate under the carousel
        Canvas c(300, 64);
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 20, 6); cairo_line_to(cr, 280, 6); cairo_line_to(cr, 296, 32); cairo_line_to(cr, 280, 58);
        cairo_line_to(cr, 20, 58); cairo_line_to(cr, 4, 32); cairo_close_path(cr);
        linearV(cr, 6, 58, hex(0x24477e), hex(0x0b1630), 0.92, 0.92);
        cairo_fill_preserve(cr);
        c.source(kInk); cairo_set_line_width(cr, 3); cairo_stroke_preserve(cr);
        c.source(gold); cairo_set_line_width(cr, 1.5); cairo_stroke(cr);
        c.savePng(ui + "zjm_wzz.png");
    }
    rewardIcon(ui + "jinB_all.png", Emblem::Coin);
    rewardIcon(ui + "jingY_all.png", Emblem::Exp);
    rewardIcon(ui + "baoS_all.png", Emblem::Gem);
    rewardIcon(ui + "xunz_all.png", Emblem::Medal);
    // Same picture as the line before under a name that differs only in one letter's case. Where
    // the file system ignores case both calls write one file, which does no harm as long as the
    // two emblems are the same. The medal popup uses this spelling.
    rewardIcon(ui + "xunZ_all.png", Emblem::Medal);
    rewardIcon(ui + "zuanS_all.png", Emblem::Diamond);
    rewardIcon(ui + "tiL_all.png", Emblem::Stamina);
    rewardIcon(ui + "suiP_all.png", Emblem::Pieces);
    rewardIcon(ui + "qdjm_ms.png", Emblem::Strike, 72);
    rewardIcon(ui + "qdjm_wd.png", Emblem::Shield, 72);
    rewardIcon(ui + "kj_star.png", Emblem::Star, 34);
    { // red dot
        Canvas c(24, 24);
        glowBehind(c, hex(0xff2030), 3, 0.8, [](cairo_t* g) { cairo_arc(g, 12, 12, 8, 0, 2 * M_PI); });
        cairo_arc(c.cr(), 12, 12, 8, 0, 2 * M_PI);
        radial(c.cr(), 10, 9, 10, hex(0xff8a8a), hex(0xd0101e));
        cairo_fill_preserve(c.cr());
        c.source(kWhite); cairo_set_line_width(c.cr(), 2); cairo_stroke(c.cr());
        c.savePng(ui + "redhot.png");
    }
    { // plain action button; its caption is a label drawn on top
        Canvas c(150, 60);
        glowBehind(c, gold, 5, 0.6, [](cairo_t* g) { roundRect(g, 6, 6, 138, 48, 20); });
        plate(c.cr(), 6, 6, 138, 48, 20, hex(0xe08a1a));
        c.savePng(ui + "anh2_all.png");
    }
    { // reward item frame
        Canvas c(92, 92);
        roundRect(c.cr(), 5, 5, 82, 82, 12);
        radial(c.cr(), 46, 40, 60, hex(0x22406e), hex(0x0a1428));
        cairo_fill_preserve(c.cr());
        c.source(kInk); cairo_set_line_width(c.cr(), 4); cairo_stroke_preserve(c.cr());
        c.source(gold); cairo_set_line_width(c.cr(), 2); cairo_stroke(c.cr());
        c.savePng(ui + "xyjl_xkk.png");
    }
    banner(ui + "xyjl_xyjl.png", "领取成功", hex(0xd89a1a), 320, 90);
    banner(ui + "zt_baoXJL.png", "宝箱奖励", hex(0x2f7fe0), 320, 90);
    const struct { const char* fam; uint32_t body, trim; } fams[] = {
        {"PT", 0x8a5a2e, 0xc9cdd8}, {"GJ", 0x2f6fd6, 0xdfe8f5}, {"TJ", 0x7a3cc8, 0xffd24a}, {"ZJ", 0xd89a1a, 0xfff3b0}};
    // Four families in three states give twelve files, from baoXPT_0.png to baoXZJ_2.png. The
    // digit in the name is the state handed to chest.
    for (const auto& f : fams)
        for (int s = 0; s < 3; ++s)
            chest(ui + "baoX" + f.fam + "_" + std::to_string(s) + ".png", hex(f.body), hex(f.trim), s);
    stamp(root + "/fontPNG/kj_yiLQ.png", "已领取", hex(0xff4a4a), 130, 90);
    stamp(root + "/fontPNG/kj_mingRSX.png", "明日刷新", hex(0xffa02e), 150, 96);
    // the weapon frame tiers: plain, green, blue, purple, orange
    weaponFrame(root + "/jjsj/wupk_p1.png", hex(0x8a96ac), 0);
    // The number in the file name is also the count of grade marks, so wupk_ls2 carries two stars.
    // With the plain frame the five tiers make 1 + 2 + 3 + 4 + 6 = 16 files.
    for (int i = 1; i <= 2; ++i) weaponFrame(root + "/jjsj/wupk_ls" + std::to_string(i) + ".png", hex(0x4fe070), i);
    for (int i = 1; i <= 3; ++i) weaponFrame(root + "/jjsj/wupk_lans" + std::to_string(i) + ".png", hex(0x3a9cff), i);
    for (int i = 1; i <= 4; ++i) weaponFrame(root + "/jjsj/wupk_zs" + std::to_string(i) + ".png", hex(0xb45cff), i);
    for (int i = 1; i <= 6; ++i) weaponFrame(root + "/jjsj/wupk_cs" + std::to_string(i) + ".png", hex(0xff9a2e), i);
    { // star-up rows: 0 not reached, 1 reached
        for (int lit = 0; lit < 2; ++lit) {
            Canvas c(80, 80);
            cairo_translate(c.cr(), 40, 40);
            if (lit) {
                radial(c.cr(), 0, 0, 38, hex(0xffe680), hex(0xffe680), 0.7, 0);
                cairo_arc(c.cr(), 0, 0, 38, 0, 2 * M_PI);
                cairo_fill(c.cr());
                drawEmblem(c.cr(), Emblem::Star, 30);
            } else {
                // The loop opens the star with a line, which cairo treats as a move when no path
                // is open. A leftover point would otherwise be joined to the first tip.
                cairo_new_path(c.cr());
                for (int i = 0; i < 10; ++i) {
                    // Ten corners, 36 degrees apart from the top, alternate between the tips at 28
                    // and the notches at 12.6, which is 0.45 of that.
                    const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 12.6 : 28;
                    cairo_line_to(c.cr(), r * std::cos(a), r * std::sin(a));
                }
                cairo_close_path(c.cr());
                c.source(hex(0x2a3450), 0.9);
                cairo_fill_preserve(c.cr());
                c.source(hex(0x6a7898)); cairo_set_line_width(c.cr(), 2.5); cairo_stroke(c.cr());
            }
            c.savePng(root + "/fontPNG/jjsx_kj_" + std::to_string(lit) + ".png");
        }
    }
    tutorialBox(root);
}

} // namespace assetgen
