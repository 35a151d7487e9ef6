// Battle pictures: player and enemy bullets, hit sparks, gems, props, wingmen, the boss warning.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Mech.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Text.h"

#include <cmath>
#include <functional>
#include <string>

namespace assetgen {

namespace {

using Shape = std::function<void(cairo_t*)>;

// Glowing light object: blurred halo in `glow`, body in `body`, white-hot core on top.
void glowShape(Canvas& c, const Shape& shape, Rgb glow, Rgb body, double radius, const Shape& coreShape) {
    // Later layers cover earlier ones, so the order is fixed: a wide halo, a tighter one at 0.4 of
    // its radius, the body, then the core. The shape runs once for each layer and must only build
    // a path, since the filling is done here. An empty coreShape leaves the core out.
    glowBehind(c, glow, radius, 1.0, shape);
    glowBehind(c, glow, radius * 0.4, 0.8, shape);
    cairo_t* cr = c.cr();
    shape(cr);
    c.source(body);
    cairo_fill(cr);
    if (coreShape) {
        coreShape(cr);
        c.source(lighter(body, 0.85));
        cairo_fill(cr);
    }
}

// The corner radius is half the width, which turns both ends into half circles: a 9 x 26 capsule
// has ends of radius 4.5. The height has to be at least the width for that.
void capsule(cairo_t* cr, double cx, double cy, double w, double h) {
    roundRect(cr, cx - w / 2, cy - h / 2, w, h, w / 2);
}

void teardropUp(cairo_t* cr, double cx, double cy, double w, double h) {
    // round at the bottom, pointed at the top
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_curve_to(cr, cx + w * 0.35, cy - h * 0.1, cx + w / 2, cy + h * 0.2, cx + w / 2, cy + h / 2 - w / 2);
    // Cairo's y axis points down, so the angles from 0 to pi run through the bottom. The centre
    // lies half a width above the lower edge, so the arc ends exactly at cy + h / 2, and its two
    // ends meet the side curves.
    cairo_arc(cr, cx, cy + h / 2 - w / 2, w / 2, 0, M_PI);
    cairo_curve_to(cr, cx - w / 2, cy + h * 0.2, cx - w * 0.35, cy - h * 0.1, cx, cy - h / 2);
    cairo_close_path(cr);
}

void diamond(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    // The widest points sit a tenth of the height above the centre, which makes a kite with a
    // longer lower half.
    cairo_line_to(cr, cx + w / 2, cy - h * 0.1);
    cairo_line_to(cr, cx, cy + h / 2);
    cairo_line_to(cr, cx - w / 2, cy - h * 0.1);
    cairo_close_path(cr);
}

void crescent(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - w / 2, cy + h / 2);
    // Both curves share their end points at the lower corners. At the middle the outer one rises h
    // / 4 above the centre and the inner one just reaches it, so a crescent 14 high is 3.5 thick
    // there and does not fill the top of its box.
    cairo_curve_to(cr, cx - w / 2, cy - h / 2, cx + w / 2, cy - h / 2, cx + w / 2, cy + h / 2);
    cairo_curve_to(cr, cx + w / 3, cy - h / 6, cx - w / 3, cy - h / 6, cx - w / 2, cy + h / 2);
    cairo_close_path(cr);
}

// One bolt of fighter `type`, centred at (cx, cy), size scaled by k.
void bolt(cairo_t* cr, int type, double cx, double cy, double k, bool core) {
    // The core has the same form and centre as the body, only smaller, so the body shows as a rim
    // around it. Type 4 takes the default branch.
    switch (type) {
    case 0: capsule(cr, cx, cy, (core ? 4 : 9) * k, (core ? 16 : 26) * k); break;
    case 1: teardropUp(cr, cx, cy, (core ? 5 : 11) * k, (core ? 16 : 28) * k); break;
    case 2: capsule(cr, cx, cy, (core ? 2.5 : 6) * k, (core ? 26 : 36) * k); break;
    case 3: crescent(cr, cx, cy, (core ? 16 : 26) * k, (core ? 8 : 14) * k); break;
    default: diamond(cr, cx, cy, (core ? 5 : 12) * k, (core ? 14 : 26) * k); break;
    }
}

void mainBullet(const std::string& root, int type, int level) {
    const MechStyle& s = mechStyle(type);
    // stage 1 one bolt, 2 two, 3 three, maximum a five-bolt spread around a beam
    static const int counts[4] = {1, 2, 3, 5};
    // The level indexes counts and must be 0 to 3; the type indexes the body tables below and must
    // be 0 to 4.
    const int n = counts[level];
    const double k = 1.0 + level * 0.12;
    const double spacing = (type == 3 ? 18 : 13) * k;
    // The game hits with the middle half of the picture, so the picture is twice the drawn volley
    // (bodies at their largest, the outer bolts' trail included): every bolt that crosses an enemy hits.
    static const double bodyW[5] = {9, 11, 6, 26, 12}, bodyH[5] = {26, 28, 36, 14, 26};
    // The outermost bolt lies (n - 1) / 2 places from the middle and drops 6 * k for each. Five
    // bolts at k = 1.36 give 16.32.
    const double maxDy = (n - 1) / 2.0 * 6 * k;
    const double bw = bodyW[type] * k * 1.1, bh = bodyH[type] * k * 1.1;
    // The doubled volley decides the size unless it falls below the minimum. For type 0 at level
    // 0, 2 * 9.9 + 4 is 23.8, so the width stays 44. At level 3 the volley is about 84.2 wide,
    // which makes the picture 173.
    const int w = int(std::ceil(std::max(44 * k, 2 * ((n - 1) * spacing + bw) + 4)));
    const int h = int(std::ceil(std::max(58 * k, 2 * (bh + maxDy) + 4)));
    Canvas c(w, h);
    // Returns the same volley as bodies or as cores. Both come from the same offsets, so each core
    // lands inside its body. The inner lambda copies what it uses.
    auto shapes = [&](bool core) {
        return [=](cairo_t* cr) {
            for (int i = 0; i < n; ++i) {
                // Offsets are symmetric about zero: -0.5 and 0.5 for two bolts, -2 to 2 for five.
                const double off = (i - (n - 1) / 2.0);
                const double dy = std::fabs(off) * 6 * k; // outer bolts trail a little
                // Subtracting half of maxDy centres a volley of three or five: with five at k =
                // 1.36 the middle bolt sits 8.16 above the picture's centre and the outer ones
                // 8.16 below.
                bolt(cr, type, w / 2.0 + off * spacing, h / 2.0 + dy - maxDy / 2, k * (i == n / 2 ? 1.1 : 0.9), core);
            }
        };
    };
    glowShape(c, shapes(false), s.accent, lighter(s.accent, 0.25), 7 * k, shapes(true));
    c.savePng(root + "/bullet/role_" + std::to_string(type + 1) + "_lv_" + std::to_string(level) + ".png");
}

void missile(const std::string& root, int type) {
    const MechStyle& s = mechStyle(type);
    // Drawn 26 x 56 in the middle of a picture half as big again, so the missile's body and fins
    // fill the middle half the game hits with.
    Canvas c(40, 84);
    cairo_t* cr = c.cr();
    // From here on coordinates run over the 26 x 56 drawing: (40 - 26) / 2 = 7 and (84 - 56) / 2 =
    // 14 are its margins. The glow callback draws on a context that lacks this shift, so it
    // repeats it.
    cairo_translate(cr, 7, 14);
    // exhaust
    glowBehind(c, s.accent, 5, 1.0, [](cairo_t* g) { cairo_translate(g, 7, 14); capsule(g, 13, 46, 8, 18); });
    // The flame fades from white at the body's end to clear at its tip. Cairo keeps its own
    // reference to the source, so the pattern can be destroyed right after use.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 38, 0, 56);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, s.accent.r, s.accent.g, s.accent.b, 0);
    cairo_move_to(cr, 9, 38); cairo_line_to(cr, 17, 38); cairo_line_to(cr, 13, 56); cairo_close_path(cr);
    cairo_set_source(cr, p); cairo_fill(cr); cairo_pattern_destroy(p);
    // fins
    cairo_move_to(cr, 8, 28); cairo_line_to(cr, 2, 40); cairo_line_to(cr, 8, 38);
    // The fins are two open subpaths in one path. Filling closes each of them, while the stroke
    // leaves out the edge against the body, which is drawn over it next.
    cairo_move_to(cr, 18, 28); cairo_line_to(cr, 24, 40); cairo_line_to(cr, 18, 38);
    c.source(s.hull); cairo_fill_preserve(cr); c.source(kInk); cairo_set_line_width(cr, 1.4); cairo_stroke(cr);
    // body with nose
    cairo_move_to(cr, 13, 4);
    cairo_curve_to(cr, 18, 10, 18, 14, 18, 18);
    cairo_line_to(cr, 18, 38); cairo_line_to(cr, 8, 38); cairo_line_to(cr, 8, 18);
    cairo_curve_to(cr, 8, 14, 8, 10, 13, 4);
    cairo_close_path(cr);
    fillOutlined(cr, lighter(s.trim, 0.2), darker(s.trim, 0.3), 4, 38, kInk, 1.6);
    cairo_rectangle(cr, 8, 16, 10, 4); c.source(s.accent); cairo_fill(cr);
    c.savePng(root + "/bullet/role_" + std::to_string(type + 1) + "_sec_lv_0.png");
}

void wingBullet(const std::string& root, int type) {
    const MechStyle& s = mechStyle(type);
    Canvas c(22, 36);
    // The core sits one pixel lower than the body, towards the round end, where there is more room
    // for it.
    glowShape(c, [](cairo_t* cr) { teardropUp(cr, 11, 18, 8, 22); }, s.accent, lighter(s.accent, 0.3), 5,
              [](cairo_t* cr) { teardropUp(cr, 11, 19, 3.5, 13); });
    c.savePng(root + "/bullet/role_" + std::to_string(type + 1) + "_wm_lv_0.png");
}

// Enemy bullets. Every one reads as a threat on every background: a blurred glow, a dark rim, a
// hot body and a white-hot core. None shares shape and colour with any fighter's fire (capsules,
// teardrops, crescents and kites in cyan, orange, green, magenta and yellow): the elongated and
// pointed ones (ovals, arrowheads) keep to hues no fighter fires (red, rose, violet, indigo),
// and the player's hues appear only on round shapes (orbs, stars), which no fighter fires.
const uint32_t kFoeRed = 0xff3b5c, kFoeOrange = 0xff7a1a, kFoeYellow = 0xffd21f, kFoeMagenta = 0xff3df2,
               kFoeEmber = 0xff5a3c, kFoeViolet = 0xb84dff, kFoeRose = 0xff2a8a, kFoeIndigo = 0x7a5cff;
// Bullets 1-4 orbs, 5-8 ovals, 9-12 arrowheads, 13-16 stars.
const uint32_t kFoeColours[16] = {kFoeRed,  kFoeOrange, kFoeYellow, kFoeMagenta, kFoeRed,   kFoeViolet, kFoeRose,   kFoeIndigo,
                                  kFoeRed,  kFoeViolet, kFoeRose,   kFoeIndigo,  kFoeEmber, kFoeViolet, kFoeYellow, kFoeOrange};

void enemyBullet(const std::string& root, int n) {
    // Bullets are numbered from 1 to 16 and the table from 0. The same shift makes the kinds come
    // out in fours: 4 gives 3 / 4 = 0, still an orb, and 5 gives 1, the first oval.
    const Rgb col = hex(kFoeColours[n - 1]);
    const int kind = (n - 1) / 4; // 0 orbs, 1 ovals, 2 arrowheads, 3 stars
    const int size = 40;
    Canvas c(size, kind == 0 || kind == 3 ? size : 52);
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    Shape body, core;
    switch (kind) {
    case 0: {
        // Odd numbers get a radius of 11, even ones 9, so neighbouring orbs differ in size as well
        // as colour.
        const double r = 9 + (n % 2) * 2;
        body = [=](cairo_t* cr) { cairo_arc(cr, cx, cy, r, 0, 2 * M_PI); };
        core = [=](cairo_t* cr) { cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI); };
        break;
    }
    case 1: { // a fat egg, its bright end leading (down)
        const double rx = 8 + (n % 2), ry = 13;
        body = [=](cairo_t* cr) {
            // The scale turns a unit circle into the oval and is undone before anything is
            // painted. The path keeps its shape, while the rim stroked later keeps an even width
            // all round.
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        };
        core = [=](cairo_t* cr) {
            cairo_save(cr);
            // Shifted 2.5 down, the core ends 9.65 below the centre, still within the body's 13.
            cairo_translate(cr, cx, cy + 2.5);
            cairo_scale(cr, rx * 0.5, ry * 0.55);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
        };
        break;
    }
    case 2: // a barbed arrowhead pointing down, notched at the back
        body = [=](cairo_t* cr) {
            cairo_move_to(cr, cx, cy + 17);
            cairo_line_to(cr, cx + 12, cy - 9);
            cairo_line_to(cr, cx + 5, cy - 15);
            cairo_line_to(cr, cx, cy - 6);
            cairo_line_to(cr, cx - 5, cy - 15);
            cairo_line_to(cr, cx - 12, cy - 9);
            cairo_close_path(cr);
        };
        core = [=](cairo_t* cr) {
            cairo_move_to(cr, cx, cy + 11);
            cairo_line_to(cr, cx + 7, cy - 5);
            cairo_line_to(cr, cx, cy - 1);
            cairo_line_to(cr, cx - 7, cy - 5);
            cairo_close_path(cr);
        };
        break;
    default: { // spiked stars
        // Bullets 13 to 16 get 5, 6, 7 and 4 points.
        const int points = 4 + (n % 4);
        body = [=](cairo_t* cr) {
            for (int i = 0; i < points * 2; ++i) {
                // Starting at pi / 2 puts the first spike straight down. Even steps are tips at
                // radius 13 and odd ones notches at 6.5, so a star of 5 points has 10 corners.
                const double a = i * M_PI / points + M_PI / 2;
                const double r = (i % 2) ? 6.5 : 13;
                i ? cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a))
                  : cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            cairo_close_path(cr);
        };
        core = [=](cairo_t* cr) { cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI); };
        break;
    }
    }
    glowBehind(c, col, 6, 1.0, body);
    cairo_t* cr = c.cr();
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // the dark rim keeps it readable on the lighter nebulae, and marks it as a threat
    body(cr);
    c.source(darker(col, 0.78));
    // The stroke straddles the outline, 2 px to each side. The body filled next covers the inner
    // half, which leaves a rim of 2 px.
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    body(cr);
    radial(cr, cx, cy, 14, lighter(col, 0.4), col, 1, 1);
    cairo_fill(cr);
    core(cr);
    c.source(kWhite);
    cairo_fill(cr);
    c.savePng(root + "/bullet/enemy/" + std::to_string(n) + ".png");
}

// Spark burst frame t (0..1) of a hit; `rays` long sparks around a flash.
void burst(const std::string& path, Rgb col, double t, int rays, int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, r = size * 0.45;
    // As t goes from 0 to 1 the flash grows and fades to 0.3, while the sparks move outwards and
    // get thinner.
    const double alpha = 1.0 - t * 0.7;
    auto flash = [&](cairo_t* g) { cairo_arc(g, cx, cx, r * (0.25 + 0.45 * t), 0, 2 * M_PI); };
    glowBehind(c, col, size * 0.08, alpha, flash);
    radial(cr, cx, cx, r * (0.3 + 0.5 * t), kWhite, col, alpha, 0);
    cairo_arc(cr, cx, cx, r * (0.3 + 0.5 * t), 0, 2 * M_PI);
    cairo_fill(cr);
    for (int i = 0; i < rays; ++i) {
        // All rays turn by 0.6 radians over the burst, and every second one is set 0.2 further,
        // which breaks up the even spacing.
        const double a = i * 2 * M_PI / rays + t * 0.6 + (i % 2) * 0.2;
        // Both ends move out, the inner one faster, so the sparks leave the flash. At size 64,
        // where r is 28.8, a long ray spans about 4.3 to 13 at the start and 18.7 to 28.8 at the
        // end. Every second ray reaches only three quarters as far.
        const double r0 = r * (0.15 + 0.5 * t), r1 = r * (0.45 + 0.55 * t) * (i % 2 ? 0.75 : 1.0);
        cairo_move_to(cr, cx + r0 * std::cos(a), cx + r0 * std::sin(a));
        cairo_line_to(cr, cx + r1 * std::cos(a), cx + r1 * std::sin(a));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 3.0 * (1 - t) + 1);
        c.source(lighter(col, 0.5), alpha);
        cairo_stroke(cr);
    }
    c.savePng(path);
}

// Gem of colour `col`, glittering: frame f of 10. The game plays the ten frames at 60 a second,
// six loops a second, so the gem keeps its outline (a turning gem would strobe) and only a glint
// sweeps its crown, with a gentle breath of its width and a sparkle.
void gem(const std::string& path, Rgb col, int f) {
    Canvas c(32, 32);
    cairo_t* cr = c.cr();
    const double phase = f * 2 * M_PI / 10;
    // The width goes from 1 on frame 0 to 0.95 on frame 5 and back. The phase covers a full circle
    // in ten frames, so frame 9 leads into frame 0 without a jump.
    const double sx = 1.0 - 0.05 * (0.5 - 0.5 * std::cos(phase));
    glowBehind(c, col, 4, 0.9, [&](cairo_t* g) { cairo_arc(g, 16, 16, 11, 0, 2 * M_PI); });
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_scale(cr, sx, 1);
    // crown and pavilion facets
    const double pts[][2] = {{-11, -3}, {-6, -10}, {6, -10}, {11, -3}, {0, 12}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (int i = 1; i < 5; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
    cairo_close_path(cr);
    linearV(cr, -10, 12, lighter(col, 0.45), darker(col, 0.35));
    cairo_fill_preserve(cr);
    // Restoring before the stroke keeps the path but drops the squeeze, so the outline is equally
    // thick on every frame.
    cairo_restore(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_scale(cr, sx, 1);
    // The girdle runs across the widest part, and two lines go from the crown's corners down to
    // the bottom point. They use the same squeeze as the outline, so they stay attached to it.
    cairo_move_to(cr, -11, -3); cairo_line_to(cr, 11, -3);
    cairo_move_to(cr, -6, -10); cairo_line_to(cr, -3, -3); cairo_line_to(cr, 0, 12);
    cairo_move_to(cr, 6, -10); cairo_line_to(cr, 3, -3); cairo_line_to(cr, 0, 12);
    cairo_restore(cr);
    c.source(lighter(col, 0.7), 0.8);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // the glint: a slanted band of light crossing the gem on frames 0-5, clipped to its facets
    if (f <= 5) {
        cairo_save(cr);
        cairo_translate(cr, 16, 16);
        cairo_scale(cr, sx, 1);
        cairo_move_to(cr, pts[0][0], pts[0][1]);
        for (int i = 1; i < 5; ++i) cairo_line_to(cr, pts[i][0], pts[i][1]);
        cairo_close_path(cr);
        cairo_clip(cr);
        // x is the band's lower left corner, moving 5.6 a frame from -14 to 14. Its top lies 8
        // further right, which gives the slant. The clip lasts only until the restore, so the
        // sparkle below may reach past the gem.
        const double x = -14 + f * 5.6;
        cairo_move_to(cr, x, 12); cairo_line_to(cr, x + 4, 12); cairo_line_to(cr, x + 12, -10); cairo_line_to(cr, x + 8, -10);
        cairo_close_path(cr);
        c.source(kWhite, 0.75);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // sparkle on two frames
    if (f == 2 || f == 7) {
        // These are picture coordinates, outside the gem's own shift and squeeze: the sparkle is
        // left of the middle on frame 2 and right of it on frame 7.
        const double x = f == 2 ? 11 : 21, y = 10;
        c.source(kWhite);
        cairo_move_to(cr, x - 5, y); cairo_line_to(cr, x + 5, y);
        cairo_move_to(cr, x, y - 5); cairo_line_to(cr, x, y + 5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    c.savePng(path);
}

// Power-up capsule: a ring of light turning around an emblem, frame f of 8.
void prop(const std::string& path, Rgb col, int f, bool shield) {
    Canvas c(56, 56);
    cairo_t* cr = c.cr();
    const double cx = 28, phase = f * 2 * M_PI / 8;
    // The glow is strongest on frame 2 and weakest on frame 6, varying between 1.0 and 0.7.
    const double pulse = 0.5 + 0.5 * std::sin(phase);
    glowBehind(c, col, 6, 0.7 + 0.3 * pulse, [&](cairo_t* g) { cairo_arc(g, cx, cx, 19, 0, 2 * M_PI); });
    cairo_arc(cr, cx, cx, 18, 0, 2 * M_PI);
    radial(cr, cx - 5, cx - 6, 26, lighter(col, 0.6), darker(col, 0.45));
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // turning arc segments
    for (int i = 0; i < 3; ++i) {
        // The three arcs start 120 degrees apart and each covers 1.1 radians, about 63 degrees, so
        // the gaps are nearly as long. They advance 45 degrees a frame, and a ninth frame would
        // equal the first.
        const double a = phase + i * 2 * M_PI / 3;
        cairo_arc(cr, cx, cx, 23, a, a + 1.1);
        c.source(lighter(col, 0.5), 0.95);
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cx);
    // Each branch only builds a closed emblem path about the centre, a shield or an upward arrow;
    // the fill and outline after it serve both.
    if (shield) {
        cairo_move_to(cr, 0, -11); cairo_curve_to(cr, 6, -8, 9, -8, 10, -8);
        cairo_curve_to(cr, 10, 2, 6, 8, 0, 12); cairo_curve_to(cr, -6, 8, -10, 2, -10, -8);
        cairo_curve_to(cr, -9, -8, -6, -8, 0, -11); cairo_close_path(cr);
    } else {
        cairo_move_to(cr, 0, -12); cairo_line_to(cr, 10, 0); cairo_line_to(cr, 4, 0); cairo_line_to(cr, 4, 11);
        cairo_line_to(cr, -4, 11); cairo_line_to(cr, -4, 0); cairo_line_to(cr, -10, 0); cairo_close_path(cr);
    }
    c.source(kWhite);
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // gloss
    cairo_save(cr);
    cairo_translate(cr, cx - 6, cx - 9);
    // Halving the height turns the circle into a flat ellipse, 14 by 7. The restore comes before
    // the fill, which uses the path already built.
    cairo_scale(cr, 1, 0.5);
    cairo_arc(cr, 0, 0, 7, 0, 2 * M_PI);
    cairo_restore(cr);
    c.source(kWhite, 0.45);
    cairo_fill(cr);
    c.savePng(path);
}

void shieldBubble(const std::string& root) {
    const int size = 170;
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // A radius of 78 in a picture of 170 leaves 7 px on each side for the rim and its glow.
    const double cx = size / 2.0, r = 78;
    const Rgb col = hex(0x4fd8ff);
    cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cx, r * 0.2, cx, cx, r);
    // The bubble is almost clear in the middle and thickens towards the rim, from 0.04 to 0.6.
    cairo_pattern_add_color_stop_rgba(p, 0, col.r, col.g, col.b, 0.04);
    cairo_pattern_add_color_stop_rgba(p, 0.75, col.r, col.g, col.b, 0.18);
    cairo_pattern_add_color_stop_rgba(p, 1, col.r, col.g, col.b, 0.6);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // hexagon lattice clipped to the bubble
    cairo_save(cr);
    cairo_arc(cr, cx, cx, r - 2, 0, 2 * M_PI);
    cairo_clip(cr);
    const double hs = 12;
    // The lattice reaches well beyond the bubble, 144 px to each side, and relies on the clip to
    // cut it round.
    for (int row = -8; row <= 8; ++row)
        for (int col2 = -8; col2 <= 8; ++col2) {
            // Columns are 18 px apart and rows about 20.8; odd columns sit half a row lower so
            // that the hexagons interlock. For negative odd columns the remainder is -1, which
            // still counts as true, so the shift applies on both sides of the centre.
            const double x = cx + col2 * hs * 1.5, y = cx + row * hs * std::sqrt(3.0) + (col2 % 2 ? hs * 0.866 : 0);
            const double d = std::hypot(x - cx, y - cx) / r;
            // The seventh point repeats the first and so closes the outline.
            for (int i = 0; i <= 6; ++i) {
                const double a = i * M_PI / 3;
                i ? cairo_line_to(cr, x + hs * std::cos(a), y + hs * std::sin(a))
                  : cairo_move_to(cr, x + hs * std::cos(a), y + hs * std::sin(a));
            }
            // Line strength grows with the square of the distance, from 0.08 at the centre to 0.38
            // at the rim.
            c.source(lighter(col, 0.4), 0.08 + 0.3 * d * d);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    cairo_restore(cr);
    glowBehind(c, col, 5, 1.0, [&](cairo_t* g) {
        cairo_arc(g, cx, cx, r, 0, 2 * M_PI);
        cairo_set_line_width(g, 3);
        cairo_stroke_preserve(g);
        cairo_new_path(g);
        cairo_arc(g, cx, cx, r + 1.5, 0, 2 * M_PI);
        // The inner circle runs against the outer one, so under cairo's default winding rule the
        // middle stays empty and the path is a ring 3 px wide rather than a disc.
        cairo_arc_negative(g, cx, cx, r - 1.5, 2 * M_PI, 0);
    });
    cairo_arc(cr, cx, cx, r, 0, 2 * M_PI);
    c.source(lighter(col, 0.6), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The highlight runs from 198 to 261 degrees, which with y pointing down is the upper left.
    cairo_arc(cr, cx, cx, r - 10, M_PI * 1.1, M_PI * 1.45);
    c.source(kWhite, 0.7);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    c.savePng(root + "/prop/nengLZ.png");
}

void bossWarning(const std::string& root) {
    Canvas c(440, 150);
    cairo_t* cr = c.cr();
    const Rgb red = hex(0xff2a3a);
    glowBehind(c, red, 10, 0.9, [](cairo_t* g) { cairo_rectangle(g, 12, 18, 416, 114); });
    cairo_rectangle(cr, 12, 18, 416, 114);
    linearV(cr, 18, 132, hex(0x5a0610), hex(0x24020a), 0.92, 0.92);
    cairo_fill(cr);
    // hazard stripes top and bottom
    for (double yb : {18.0, 120.0}) {
        cairo_save(cr);
        cairo_rectangle(cr, 12, yb, 416, 12);
        cairo_clip(cr);
        // Stripes are 8 wide, repeat every 16 and lean 12 over a height of 12, that is 45 degrees.
        // They start left of the strip and run past its right end, so no corner stays bare; the
        // clip trims both ends.
        for (int i = -2; i < 40; ++i) {
            cairo_move_to(cr, 12 + i * 16, yb + 12);
            cairo_line_to(cr, 12 + i * 16 + 8, yb + 12);
            cairo_line_to(cr, 12 + i * 16 + 20, yb);
            cairo_line_to(cr, 12 + i * 16 + 12, yb);
            cairo_close_path(cr);
        }
        c.source(hex(0xffcc22));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    // The frame is stroked after the stripes so that they don't cover its inner half.
    cairo_rectangle(cr, 12, 18, 416, 114);
    c.source(red);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    TextStyle big;
    big.size = 40; big.fill = hex(0xffffff); big.fill2 = hex(0xffb0b0); big.outline = hex(0x3a0006);
    big.outlineWidth = 3; big.glow = 8; big.glowColor = red; big.bold = true;
    drawTextCentered(c, "WARNING", 220, 58, big);
    // Takes over the outline, boldness and colours of the large style, so changes to that one
    // reach this line too unless they are overridden here.
    TextStyle small = big;
    small.size = 22; small.glow = 4; small.fill2 = hex(0xffe08a);
    drawTextCentered(c, "强大敌人正在接近", 220, 98, small);
    c.savePng(root + "/boss/bossAttack.png");
}

} // namespace

// Writes every battle picture below root, numbered as each file name needs: fighters count from 0
// here but from 1 in their bullet names, while the wingman pictures keep the 0.
void makeBattleArt(const std::string& root) {
    for (int t = 0; t < 5; ++t) {
        for (int lv = 0; lv < 4; ++lv) mainBullet(root, t, lv);
        // Only these three fighters get a missile picture.
        if (t == 0 || t == 1 || t == 4) missile(root, t);
        wingBullet(root, t);
        Canvas w(48, 52);
        glowBehind(w, mechStyle(t).accent, 4, 0.35, [](cairo_t* g) { cairo_arc(g, 24, 24, 14, 0, 2 * M_PI); });
        cairo_translate(w.cr(), 24, 24);
        drawWingman(w.cr(), t);
        w.savePng(root + "/role/liaoj_0" + std::to_string(t) + ".png");
    }
    for (int n = 1; n <= 16; ++n) enemyBullet(root, n);
    // Three frames give t = 0, 0.5 and 1; dividing by 2.0 keeps the middle one from being rounded
    // down to 0.
    for (int i = 1; i <= 3; ++i)
        burst(root + "/bullet/animation/bj_" + std::to_string(i) + ".png", hex(0x7fe9ff), (i - 1) / 2.0, 8, 64);
    for (int i = 0; i <= 2; ++i)
        burst(root + "/bullet/animation/hit_" + std::to_string(i) + ".png", hex(0xffc34a), i / 2.0, 6, 48);
    const struct { const char* name; uint32_t col; } gems[] = {
        {"blue", 0x3aa8ff}, {"golden", 0xffcf2e}, {"green", 0x3cf07a}, {"red", 0xff3d4e}};
    for (const auto& g : gems)
        for (int f = 0; f < 10; ++f)
            gem(root + "/drop/" + g.name + "/" + std::to_string(f) + ".png", hex(g.col), f);
    for (int f = 0; f < 8; ++f) {
        prop(root + "/prop/lv_up_action/" + std::to_string(f) + ".png", hex(0xff9a1f), f, false);
        prop(root + "/prop/wudi_action/" + std::to_string(f) + ".png", hex(0x2fd2ff), f, true);
    }
    shieldBubble(root);
    bossWarning(root);
    // particle textures, read beside their particle files
    for (auto [path, size] : {std::pair{"/bullet/ziDTX.png", 32}, std::pair{"/cgz/cgz_lightb.png", 64}}) {
        Canvas p(size, size);
        // White fading to clear exactly at the picture's edge. The paint covers the whole canvas,
        // and the corners beyond the radius take the last, transparent colour.
        radial(p.cr(), size / 2.0, size / 2.0, size / 2.0, kWhite, kWhite, 1, 0);
        cairo_paint(p.cr());
        p.savePng(root + path);
    }
}

} // namespace assetgen
