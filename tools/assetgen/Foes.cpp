// Enemies: five small craft (enemy_1..5, frames 0-15 explode) and sixteen large ones
// (smallboos_1..16: entrance, idle loop, attack and death ranges of the boss animation table).
// All face down, towards the player.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Layout.h"
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Parts.h"
#include "tools/assetgen/Preview.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// Packed 0xRRGGBB values; the drawing code turns them into Rgb with hex() where it needs them.
struct FoePalette {
    uint32_t hull, trim, light;
};

// Enemy colours: dark, desaturated armour with hot lights, so they never look like the fighters.
const FoePalette kFoe[8] = {
    {0x5a2a3a, 0x9aa0b0, 0xff3b5c}, {0x3a3f4a, 0xd08a2a, 0xffa21f}, {0x2a4a3a, 0x9ab0a0, 0xb6ff3a},
    {0x40285a, 0xb0a0c8, 0xff4df0}, {0x4a3020, 0xc8a070, 0xffd21f}, {0x203a4a, 0x8ab0c0, 0x27f0ff},
    {0x4a1a1a, 0xb08080, 0xff4020}, {0x2e2e3e, 0xc0c0d0, 0xb84dff},
};

// Frame numbers on one timeline per boss. In each table entry idleStart equals entranceEnd, so the
// idle loop takes over on the very frame where the entrance stops. The attack has no field because
// it is 80-110 for every boss and may overlap the idle or death range.
struct Frames {
    int entranceEnd, idleStart, idleEnd, deathStart, deathEnd;
};

// The boss animation table: entries 1..16.
Frames bossFrames(int index) {
    // Each death range is 34 frames long, and boss() relies on that number when it scales the
    // death's timing. The death starts where the idle loop ends, except for entry 1, whose loop
    // stops at 80 and whose death waits until 110.
    switch (index) {
    case 1: return {50, 50, 80, 110, 144};
    case 2: case 11: return {50, 50, 130, 130, 164};
    case 3: return {30, 30, 110, 110, 144};
    case 4: case 5: case 6: case 8: return {40, 40, 100, 100, 134};
    case 16: return {65, 65, 125, 125, 159};
    default: return {50, 50, 110, 110, 144};
    }
}


// Fills and outlines the current path, which the caller must have built. The fill preserves the
// path so that the stroke can reuse it, and the stroke then clears it. The gradient runs between
// the given y0 and y1, not the bounds of the path, so parts given the same range are shaded alike.
void armour(cairo_t* cr, Rgb c, double y0, double y1, double line) {
    linearV(cr, y0, y1, lighter(c, 0.3), darker(c, 0.45));
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Paints a soft halo 2.4 times the lamp's radius and then the solid lamp over it. Call it with no
// path open: cairo_arc draws a line from an existing current point to the start of the arc.
void lamp(cairo_t* cr, double x, double y, double r, Rgb c) {
    radial(cr, x, y, r * 2.4, c, c, 0.8, 0);
    cairo_arc(cr, x, y, r * 2.4, 0, 2 * M_PI);
    cairo_fill(cr);
    radial(cr, x, y, r, kWhite, c, 1, 1);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Engine flame pointing up (enemies fly down), pivot at its base (0, 0).
void flameUp(cairo_t* cr, Rgb c, double w, double len) {
    // The gradient is white at the base and fully transparent at -len, where the two curves meet.
    // Cairo's context takes its own reference to the pattern, so it can be destroyed once the fill
    // is done.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, -len);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.3, c.r, c.g, c.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_move_to(cr, -w / 2, 0);
    cairo_curve_to(cr, -w / 2, -len * 0.4, -w * 0.1, -len * 0.7, 0, -len);
    cairo_curve_to(cr, w * 0.1, -len * 0.7, w / 2, -len * 0.4, w / 2, 0);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Draws a blast around (0, 0): white in the middle, through yellow and the given colour, to
// nothing at radius r. Placing and growing it is left to the layout node's position and scale
// keys.
void boom(cairo_t* cr, double r, Rgb c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, r);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.25, 1, 0.95, 0.6, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.55, c.r, c.g * 0.7, c.b * 0.3, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r * 0.5, 0.1, 0.05, 0);
    cairo_new_path(cr);
    for (int i = 0; i < 18; ++i) {
        // Odd corners are pulled in to 0.72 of the radius, so the 18 corners, 20 degrees apart,
        // make a star with nine long points, 40 degrees apart.
        const double a = i * 2 * M_PI / 18, rr = r * (i % 2 ? 0.72 : 1.0);
        cairo_line_to(cr, rr * std::cos(a), rr * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// The stroke is centred on r and is 0.12 r wide, so the ring reaches out to 1.06 r; with r = 60
// that is 63.6.
void ring(cairo_t* cr, double r, Rgb c) {
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, lighter(c, 0.5).r, lighter(c, 0.5).g, lighter(c, 0.5).b, 0.9);
    cairo_set_line_width(cr, r * 0.12);
    cairo_stroke(cr);
}

// ---- small enemies -------------------------------------------------------------------------

void smallHull(cairo_t* cr, int n, const FoePalette& pal) {
    // Each outline lists one half only, from the nose on the centre line round to the tail on the
    // centre line, and mirrored() supplies the other half. A number outside 0-3 gets the crescent.
    const Rgb hull = hex(pal.hull), trim = hex(pal.trim), light = hex(pal.light);
    switch (n) {
    case 0: // dart
        mirrored(cr, {{0, 40}, {14, 6}, {40, -14}, {36, -26}, {12, -22}, {0, -30}});
        break;
    case 1: // saucer
        mirrored(cr, {{0, 30}, {22, 24}, {42, 6}, {42, -6}, {22, -22}, {0, -28}});
        break;
    case 2: // forked
        mirrored(cr, {{0, 18}, {10, 20}, {22, 44}, {32, 36}, {30, 0}, {20, -28}, {0, -34}});
        break;
    case 3: // heavy box
        mirrored(cr, {{0, 34}, {20, 32}, {34, 18}, {44, -10}, {30, -30}, {0, -30}});
        break;
    default: // crescent
        mirrored(cr, {{0, 22}, {16, 26}, {44, 40}, {40, 10}, {24, -20}, {0, -32}});
        break;
    }
    // -34 and 44 are the smallest and largest y found in the five outlines, so one gradient range
    // covers every hull.
    armour(cr, hull, -34, 44, 2.6);
    mirrored(cr, {{0, 22}, {8, 14}, {10, -10}, {0, -18}});
    armour(cr, trim, -18, 22, 1.6);
    lamp(cr, 0, 12, 4, light);
    lamp(cr, 26, -6, 2, light);
    lamp(cr, -26, -6, 2, light);
}

void smallEnemy(const std::string& root, int n) {
    // Steps of three through eight palettes never repeat within five enemies: n = 0..4 picks
    // entries 1, 4, 7, 2 and 5.
    const FoePalette& pal = kFoe[(n * 3 + 1) % 8];
    const std::string base = "enemy/parts/enemy_" + std::to_string(n + 1) + "_";
    LayoutDoc d;
    d.root.name = "root";
    d.root.ax = d.root.ay = 0;
    for (int side : {-1, 1}) {
        Board b(160);
        // The flame is drawn with its base at this point and cutPart is given the same point
        // below. The two must stay equal, or the node would no longer turn and scale about the
        // flame's base.
        cairo_translate(b.canvas.cr(), side * 12, -28);
        flameUp(b.canvas.cr(), hex(pal.light), 10, 24);
        LNode f = cutPart(b, root, base + (side < 0 ? "flame_l" : "flame_r") + ".png", side < 0 ? "flame_l" : "flame_r", side * 12, -28);
        f.additive = true;
        d.root.children.push_back(f);
    }
    {
        Board b(160);
        smallHull(b.canvas.cr(), n, pal);
        d.root.children.push_back(cutPart(b, root, base + "hull.png", "hull", 0, 0));
    }
    {
        Board b(160);
        boom(b.canvas.cr(), 60, hex(0xff8a2a));
        LNode x = cutPart(b, root, base + "boom.png", "boom", 0, 0);
        x.additive = true;
        // Zero rest opacity keeps the blast unseen until the explode keys raise it; the ring below
        // is handled the same way.
        x.opacity = 0;
        d.root.children.push_back(x);
    }
    {
        Board b(160);
        ring(b.canvas.cr(), 60, hex(pal.light));
        LNode r = cutPart(b, root, base + "ring.png", "ring", 0, 0);
        r.additive = true;
        r.opacity = 0;
        d.root.children.push_back(r);
    }
    giveBody(d, "centre", {"hull"});
    // The last key and the end of the only range are both on frame 15, so a longer explosion needs
    // all three changed together.
    d.duration = 15;
    d.ranges = {{"explode", 0, 15}};
    // The hull stays solid until frame 4 and is gone by 9, while the blast is near full opacity
    // from 2 to 8, so the hull disappears behind the blast.
    key(d, "hull", "opacity", {{0, 255}, {4, 255}, {9, 0}, {15, 0}});
    key(d, "hull", "scale", {{0, 1, 1}, {9, 1.25, 1.25}});
    for (const char* f : {"flame_l", "flame_r"}) key(d, f, "opacity", {{0, 255}, {3, 0}});
    key(d, "boom", "opacity", {{0, 0}, {2, 255}, {8, 230}, {15, 0}});
    key(d, "boom", "scale", {{0, 0.25, 0.25}, {4, 1.0, 1.0}, {15, 1.5, 1.5}});
    key(d, "boom", "rotation", {{0, 0}, {15, 40}});
    key(d, "ring", "opacity", {{0, 0}, {2, 255}, {15, 0}});
    key(d, "ring", "scale", {{0, 0.2, 0.2}, {15, 1.8, 1.8}});
    writeLayout(d, root + "/enemy_" + std::to_string(n + 1) + ".csb");
    if (!previewDir().empty())
        writePreview(d, root, {0, 2, 4, 7, 10, 15}, previewDir() + "/enemy_" + std::to_string(n + 1) + ".png", 160, 1.0);
}

// ---- large enemies and bosses --------------------------------------------------------------

struct BossShape {
    int kind; // 0 winged, 1 saucer, 2 twin pods, 3 claws
    // Both outlines describe the right-hand side, with positive y towards the nose. Other code
    // picks points by index: hull[0] is the nose, hull[3] the half width, hull[5] the engine
    // mount, wing[0] the wing root and wing[2] the tip light. Every kind must keep those meanings.
    std::vector<P> hull, wing;
    // Distance from the centre line to about the wing tip; the cannon positions and wing stripes
    // are fractions of it.
    double span;
    // Cannons on each wing, not on the whole ship.
    int cannons;
};

// Works out the geometry of one boss from its index. The kinds repeat every four entries, so 1, 5,
// 9 and 13 are winged and 4, 8, 12 and 16 have claws; the random draws vary the proportions within
// a kind.
BossShape bossShape(int index) {
    // The seed depends on the index alone, so a boss gets the same shape each time. The order of
    // the range() calls matters as well: adding or removing one changes the values of all those
    // after it.
    Rng rng(1000 + index);
    BossShape s;
    s.kind = (index - 1) % 4;
    const double big = index == 8 || index == 16 ? 1.2 : 1.0; // the chapter-end bosses
    const double len = (70 + rng.range(0, 30)) * big;
    const double wide = (34 + rng.range(0, 22)) * big;
    if (s.kind == 1) {
        const double r = 58 * big;
        for (int i = 0; i <= 6; ++i) {
            // Seven points, 30 degrees apart, run down the right side. With r = 58, i = 0 gives
            // (0, 58), i = 3 gives (53.36, 0) because odd points are drawn in by 8%, and i = 6
            // gives (0, -58).
            const double a = M_PI / 2 - i * M_PI / 6; // from the nose (bottom) round to the top
            const double rr = r * (i % 2 ? 0.92 : 1.0);
            s.hull.push_back({std::max(0.0, rr * std::cos(a)) + (i == 0 || i == 6 ? 0 : 0), rr * std::sin(a)});
        }
        // The cosine of a rounded pi/2 is not exactly zero, so both ends are set on the centre
        // line, where the mirrored halves have to meet.
        s.hull.front().x = 0;
        s.hull.back().x = 0;
    } else {
        // Seven points, as for the saucer, so that the fixed indices used by bossHull() and boss()
        // fit both forms. Index 3 is the widest point and index 5 lies near the tail.
        s.hull = {{0, len}, {wide * 0.35, len * 0.8}, {wide * 0.7, len * 0.35}, {wide, -len * 0.1},
                  {wide * rng.range(0.6, 0.9), -len * 0.55}, {wide * 0.3, -len * 0.75}, {0, -len * 0.62}};
    }
    s.span = (90 + rng.range(0, 40)) * big;
    // Shifts the tip of a winged boss forwards when positive and backwards when negative. It is
    // drawn for every kind, though only the default wing uses it.
    const double sweep = rng.range(-30, 40);
    // The wing root lies inside the hull's outline, so wing and hull overlap and no gap opens when
    // the wings rock.
    const double w0 = s.kind == 1 ? 40 * big : wide * 0.6;
    switch (s.kind) {
    case 1: // saucer: short stub wings carrying gun pods
        // Brings the saucer's span down to 72-104 from the 90-130 drawn above.
        s.span *= 0.8;
        s.wing = {{w0, 22}, {s.span, 14}, {s.span + 8, 0}, {s.span, -16}, {w0, -22}};
        break;
    case 2: // twin pods: long nacelles beside a narrow hull
        s.wing = {{w0, 10}, {s.span * 0.6, 10}, {s.span * 0.62, len * 0.9}, {s.span * 0.8, len * 1.05},
                  {s.span * 0.98, len * 0.9}, {s.span, -len * 0.6}, {s.span * 0.8, -len * 0.8}, {s.span * 0.6, -len * 0.6},
                  {s.span * 0.6, -10}, {w0, -10}};
        break;
    case 3: // claws reaching towards the player
        s.wing = {{w0, len * 0.3}, {s.span * 0.8, len * 0.2}, {s.span, len * 0.7}, {s.span * 0.7, len * 1.25},
                  {s.span * 0.75, len * 0.75}, {s.span * 0.6, len * 0.5}, {s.span * 0.55, -len * 0.3}, {w0, -len * 0.4}};
        break;
    default:
        s.wing = {{w0, len * 0.25}, {s.span, len * 0.1 + sweep}, {s.span + 6, -len * 0.1 + sweep},
                  {s.span * 0.7, -len * 0.35}, {w0, -len * 0.4}};
        break;
    }
    // Gives one to three cannons: index 3 has one, index 4 two and index 5 three.
    s.cannons = 1 + index % 3;
    return s;
}

// Shared by hull and wings so that their plating has the same tint.
Rgb bossHullColour(const FoePalette& pal) { return mix(hex(pal.hull), hex(pal.light), 0.12); }

void bossHull(cairo_t* cr, const BossShape& s, const FoePalette& pal, int index) {
    const Rgb hull = bossHullColour(pal), trim = hex(pal.trim), light = hex(pal.light);
    mirrored(cr, s.hull);
    armour(cr, hull, -100, 100, 3);
    // spine and plates
    std::vector<P> spine;
    // The spine is the hull's own outline drawn in to 45% of its width and 80% of its length, so
    // it follows any shape without points of its own.
    for (const P& p : s.hull) spine.push_back({p.x * 0.45, p.y * 0.8});
    mirrored(cr, spine);
    armour(cr, mix(trim, hull, 0.35), -80, 80, 2);
    const double half = s.hull[3].x;
    for (int i = 0; i < 4; ++i) {
        // Panel lines at y = -40, -18, 4 and 26, gathered into one path and stroked together
        // below.
        const double y = -40 + i * 22;
        cairo_move_to(cr, -half * 0.8, y);
        cairo_line_to(cr, half * 0.8, y);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // glowing seams in the light colour along both flanks
    for (int side : {-1, 1}) {
        cairo_move_to(cr, side * half * 0.62, -s.hull[5].y * -0.3);
        cairo_line_to(cr, side * half * 0.55, s.hull[0].y * 0.45);
    }
    cairo_set_source_rgba(cr, light.r, light.g, light.b, 0.85);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    if (s.kind == 1) { // saucer rim of lights
        // The lamps are 30 degrees apart on a circle of radius 50, just inside an outline whose
        // corners lie between 53.36 and 58 from the centre.
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            lamp(cr, 50 * std::cos(a) * (index == 8 || index == 16 ? 1.2 : 1.0), 50 * std::sin(a) * (index == 8 || index == 16 ? 1.2 : 1.0), 1.8, light);
        }
    }
    // eye slit on the nose (towards the player)
    const double ny = s.hull[0].y * 0.72;
    cairo_move_to(cr, -12, ny); cairo_line_to(cr, 12, ny);
    cairo_set_source_rgb(cr, light.r, light.g, light.b);
    cairo_set_line_width(cr, 4);
    // Round caps add half the line width at each end, so the 24-unit slit is seen as 28 units
    // long.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Two to four pairs of lamps; index 5 has four, at y = -30, -12, 6 and 24.
    for (int i = 0; i < 2 + index % 3; ++i) {
        lamp(cr, half * 0.75, -30 + i * 18, 2.2, light);
        lamp(cr, -half * 0.75, -30 + i * 18, 2.2, light);
    }
}

// Draws one wing from the right-hand outline; a side of -1 flips the x axis to give the left wing.
// The save and restore confine that flip to this call.
void bossWing(cairo_t* cr, const BossShape& s, const FoePalette& pal, int side) {
    const Rgb hull = bossHullColour(pal), trim = hex(pal.trim), light = hex(pal.light);
    cairo_save(cr);
    cairo_scale(cr, side, 1);
    // cannons first, so the wing covers their roots
    const double bottom = s.kind == 3 ? s.wing[1].y : 0;
    for (int c = 0; c < s.cannons; ++c) {
        // By default the cannons sit 35%, 60% and 85% of the way from root to tip.
        double x = s.wing[0].x + (s.span - s.wing[0].x) * (0.35 + 0.25 * c), y = bottom - 5;
        // Pod cannons are centred on the pod's axis at 0.8 of the span, so three of them stand at
        // -9, 0 and +9. With barrels 8 wide, a step of 9 keeps them just apart. Starting 14 behind
        // the pod's nose, a barrel of 34 sticks out by 20.
        if (s.kind == 2) { x = s.span * 0.8 + (c - (s.cannons - 1) / 2.0) * 9; y = s.wing[3].y - 14; }
        if (s.kind == 3) { x = s.wing[0].x + 10 + c * 11; y = s.wing[0].y - 8; }
        cairo_rectangle(cr, x - 4, y, 8, 34);
        armour(cr, trim, y, y + 34, 1.8);
        lamp(cr, x, y + 35, 2, light);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, s.wing[0].x, s.wing[0].y);
    for (size_t i = 1; i < s.wing.size(); ++i) cairo_line_to(cr, s.wing[i].x, s.wing[i].y);
    cairo_close_path(cr);
    armour(cr, darker(hull, 0.1), -90, 110, 3);
    // a stripe of trim along flat wings, lights on the tip
    if (s.kind == 0 || s.kind == 1) {
        // The stripe runs from the middle of the root edge to the middle of the tip edge, so it
        // follows the wing when the tip is swept.
        cairo_move_to(cr, s.wing[0].x + 6, (s.wing[0].y + s.wing.back().y) / 2);
        cairo_line_to(cr, s.span * 0.85, (s.wing[1].y + s.wing[2].y) / 2);
        cairo_set_source_rgba(cr, trim.r, trim.g, trim.b, 0.7);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    } else {
        const double x = s.kind == 2 ? s.span * 0.8 : s.span * 0.7;
        cairo_move_to(cr, x, s.kind == 2 ? -s.wing[3].y * 0.5 : 0);
        cairo_line_to(cr, x, s.kind == 2 ? s.wing[3].y * 0.6 : s.wing[3].y * 0.6);
        cairo_set_source_rgba(cr, light.r, light.g, light.b, 0.8);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
    lamp(cr, s.wing[2].x, s.wing[2].y, 3, light);
    cairo_restore(cr);
}

// Scalar keys a single value. YOnly keys a scale whose x stays at 1, so an engine flame gets
// longer and shorter without changing width.
enum class Pulse { Scalar, YOnly };

// Adds keys making a node pulse between a and b with `cycles` whole cycles in [f0, f1], so a loop
// over [f0, f1] ends where it starts.
void pulse(LayoutDoc& d, const std::string& node, const std::string& prop, int f0, int f1, int cycles, double a,
           double b, Pulse mode = Pulse::Scalar) {
    // Writes 2 * cycles + 1 keys, even ones at a and odd ones at b, so the first and the last are
    // both a. Needs cycles >= 1, since zero would divide nought by nought; idlePulse() sees to
    // that.
    const int len = f1 - f0;
    for (int k = 0; k <= cycles * 2; ++k) {
        // Each frame is worked out from f0 rather than from the previous key, so rounding does not
        // add up and the last key falls exactly on f1. For 50-80 with one cycle the keys are at
        // 50, 65 and 80.
        const int f = f0 + int(std::lround(double(len) * k / (cycles * 2)));
        const double v = k % 2 ? b : a;
        if (mode == Pulse::YOnly) key(d, node, prop, {{f, 1, v}});
        else key(d, node, prop, {{f, v}});
    }
}

// The boss's idle loop: `period`-frame pulses in whole cycles. Every volley plays the attack
// (80-110) and then the loop from its start, so where frame 110 falls inside the loop the pulses
// also pass their start value there, and the hand-back shows no jump.
void idlePulse(LayoutDoc& d, const std::string& node, const std::string& prop, const Frames& fr, int period, double a,
               double b, Pulse mode = Pulse::Scalar) {
    // The division rounds down and the cycles stretch to fill the range. Thirty frames at period
    // 12 give two cycles of 15, and 20 frames at period 30 give none, which max() raises to one.
    auto run = [&](int f0, int f1) { pulse(d, node, prop, f0, f1, std::max(1, (f1 - f0) / period), a, b, mode); };
    // True for entries 2, 11 and 16. Entry 2 is split into 50-110 and 110-130, both starting and
    // ending on a, so frame 110 gets the same value from each run.
    if (fr.idleStart < 110 && 110 < fr.idleEnd) {
        run(fr.idleStart, 110);
        run(110, fr.idleEnd);
    } else {
        run(fr.idleStart, fr.idleEnd);
    }
}

// Draws the parts of one boss, hangs them on a layout, keys all four ranges and writes the file.
// The engines, wings, hull, core and charge are children of "ship", so they enter and fade as one.
// The blasts and the ring are children of the root, outside the ship's keys, and stay visible
// while it fades.
LayoutDoc boss(const std::string& root, int index) {
    // The index / 4 term keeps bosses eight apart from sharing a palette: entry 1 uses palette 3
    // and entry 9 uses palette 5.
    const FoePalette& pal = kFoe[(index * 3 + index / 4) % 8];
    const BossShape shape = bossShape(index);
    const Frames fr = bossFrames(index);
    const std::string base = "enemy/boss/smallboos_" + std::to_string(index) + "_";
    const Rgb light = hex(pal.light);
    LayoutDoc d;
    d.root.name = "root";
    d.root.ax = d.root.ay = 0;
    LNode ship;
    ship.name = "ship";
    ship.ax = ship.ay = 0;
    const double ey = -shape.hull[5].y; // engine row above the hull's tail, in layout coordinates
    for (int side : {-1, 1}) {
        Board b(360);
        const double x = side * shape.hull[5].x * 0.9;
        cairo_translate(b.canvas.cr(), x, shape.hull[5].y + 4);
        flameUp(b.canvas.cr(), light, 16, 46);
        LNode f = cutPart(b, root, base + (side < 0 ? "engine_l" : "engine_r") + ".png", side < 0 ? "engine_l" : "engine_r",
                          x, shape.hull[5].y + 4);
        f.additive = true;
        ship.children.push_back(f);
    }
    (void)ey;
    for (int side : {-1, 1}) {
        Board b(360);
        bossWing(b.canvas.cr(), shape, pal, side);
        ship.children.push_back(cutPart(b, root, base + (side < 0 ? "wing_l" : "wing_r") + ".png",
                                        side < 0 ? "wing_l" : "wing_r", side * shape.wing[0].x, 0));
    }
    {
        Board b(360);
        bossHull(b.canvas.cr(), shape, pal, index);
        ship.children.push_back(cutPart(b, root, base + "hull.png", "hull", 0, 0));
    }
    {
        Board b(360);
        lamp(b.canvas.cr(), 0, 0, 10, light);
        LNode core = cutPart(b, root, base + "core.png", "core", 0, 0);
        core.additive = true;
        ship.children.push_back(core);
    }
    { // the weapons' charge glow under the nose, shown while attacking
        Board b(360);
        const double ny = shape.hull[0].y;
        cairo_t* cr = b.canvas.cr();
        radial(cr, 0, ny, 40, kWhite, light, 1, 0);
        cairo_arc(cr, 0, ny, 40, 0, 2 * M_PI);
        cairo_fill(cr);
        LNode charge = cutPart(b, root, base + "charge.png", "charge", 0, ny);
        charge.additive = true;
        charge.opacity = 0;
        ship.children.push_back(charge);
    }
    d.root.children.push_back(ship);
    // Each row holds the x, y and radius of a blast. The picture is drawn around the origin and
    // the node is moved afterwards, so the blast grows about its own middle.
    const double booms[3][3] = {{0, 0, 110}, {-50, 20, 70}, {45, -25, 80}};
    for (int i = 0; i < 3; ++i) {
        Board b(360);
        boom(b.canvas.cr(), booms[i][2], hex(0xff7a2a));
        LNode x = cutPart(b, root, base + "boom" + std::to_string(i) + ".png", "boom" + std::to_string(i), 0, 0);
        x.x = booms[i][0];
        x.y = booms[i][1];
        x.additive = true;
        x.opacity = 0;
        d.root.children.push_back(x);
    }
    {
        Board b(360);
        ring(b.canvas.cr(), 150, light);
        LNode r = cutPart(b, root, base + "ring.png", "ring", 0, 0);
        r.additive = true;
        r.opacity = 0;
        d.root.children.push_back(r);
    }
    giveHangingBody(d, "centre", {"hull", "wing_l", "wing_r"}, kDesignHeight - kBattleHudBottom);
    d.duration = fr.deathEnd;
    d.ranges = {{"entrance", 0, fr.entranceEnd}, {"idle", fr.idleStart, fr.idleEnd}, {"attack", 80, 110},
                {"death", fr.deathStart, fr.deathEnd}};
    // entrance: the ship warps in, engines at full burn
    const int e = fr.entranceEnd;
    // The attack range (80-110) plays every time the boss opens fire; where the death range starts
    // inside it (entries 4, 5, 6, 8) the blasts wait for the attack's end, or every volley would
    // show the boss blowing up. The death keeps its shape, squeezed into what is left of the range.
    const int ds = std::max(fr.deathStart, 110);
    // Maps death time 0-34 onto the frames from ds to deathEnd. For entry 2 nothing is squeezed
    // and dt(12) is 142; for entry 4 only 110-134 is left, so dt(12) is 118 and dt(26) is 128.
    auto dt = [&](int t) { return ds + int(std::lround(t * (fr.deathEnd - ds) / 34.0)); };
    if (fr.deathStart < ds) {
        // The shared frames flare the core: the attack's discharge, and the dying boss going critical
        // before the blasts.
        key(d, "core", "scale", {{0, 1, 1}, {fr.deathStart, 1, 1}, {fr.deathStart + 4, 1.9, 1.9}, {ds, 1, 1}});
    }
    // The ship is fully visible after a third of the entrance and overshoots to 1.05 at two thirds
    // before settling. In death it fades from dt(12) to dt(26), while the blasts cover it.
    key(d, "ship", "opacity", {{0, 0}, {e / 3, 255}, {dt(12), 255}, {dt(26), 0}});
    key(d, "ship", "scale", {{0, 0.55, 0.55}, {e * 2 / 3, 1.05, 1.05}, {e, 1, 1}, {ds, 1, 1},
                             {dt(26), 0.85, 0.85}});
    for (const char* en : {"engine_l", "engine_r"}) {
        // The entrance ends at scale 1 on frame e, which is also where the pulse begins with the
        // same value, so burn and idle join without a step.
        key(d, en, "scale", {{0, 1.2, 1.8}, {e, 1, 1}});
        idlePulse(d, en, "scale", fr, 12, 1.0, 0.8, Pulse::YOnly);
    }
    idlePulse(d, "core", "opacity", fr, 30, 170, 255);
    // These frames come before the ones idlePulse() has just added, so this track is not keyed in
    // frame order; the same goes for the wings below.
    key(d, "core", "opacity", {{0, 0}, {e / 2, 255}});
    // The wings use opposite signs so that they rock as mirror images. Both the entrance and the
    // pulse meet at 0 on frame e.
    idlePulse(d, "wing_l", "rotation", fr, 30, 0, -3);
    idlePulse(d, "wing_r", "rotation", fr, 30, 0, 3);
    key(d, "wing_l", "rotation", {{0, -14}, {e, 0}});
    key(d, "wing_r", "rotation", {{0, 14}, {e, 0}});
    // attack 80-110: the nose charges and fires, the hull kicks back
    // Where the idle loop ends inside the attack range (entries 4, 5, 6, 8), the attack settles by
    // the loop's end, so the idle loop that plays through it has no jump.
    const int ae = fr.idleEnd > 80 && fr.idleEnd < 110 ? fr.idleEnd : 110;
    // Maps 0-1 onto the attack from 80 to ae. With ae = 110, at(0.5) is 95 and at(0.67) is 100;
    // with ae = 100 they are 90 and 93.
    auto at = [&](double t) { return 80 + int(std::lround((ae - 80) * t)); };
    key(d, "charge", "opacity", {{0, 0}, {80, 0}, {at(0.5), 255}, {at(0.67), 255}, {ae, 0}});
    key(d, "charge", "scale", {{80, 0.3, 0.3}, {at(0.5), 1, 1}, {at(0.67), 1.4, 1.4}, {ae, 0.3, 0.3}});
    key(d, "hull", "position", {{0, 0, 0}, {80, 0, 0}, {at(0.6), 0, -2}, {at(0.7), 0, 6}, {ae, 0, 0}});
    // death: three blasts, a shock ring, the ship fades away
    const int blast[3] = {2, 8, 14};
    for (int i = 0; i < 3; ++i) {
        const std::string n = "boom" + std::to_string(i);
        const int b = blast[i];
        // The key one frame before dt(b) holds the blast at zero until then; without it the
        // opacity would creep up from frame 0. For entry 4 the three blasts start at 111, 116 and
        // 120.
        key(d, n, "opacity", {{0, 0}, {dt(b) - 1, 0}, {dt(b + 2), 255}, {std::min(dt(b + 14), fr.deathEnd), 0}});
        key(d, n, "scale", {{0, 0.2, 0.2}, {dt(b) - 1, 0.2, 0.2}, {dt(b + 4), 1, 1}, {dt(b + 16), 1.4, 1.4}});
    }
    // The ring reaches full strength at dt(12), the moment the ship begins to fade.
    key(d, "ring", "opacity", {{0, 0}, {dt(10), 0}, {dt(12), 255}, {fr.deathEnd, 0}});
    key(d, "ring", "scale", {{0, 0.1, 0.1}, {dt(10), 0.1, 0.1}, {fr.deathEnd, 1.6, 1.6}});
    writeLayout(d, root + "/smallboos_" + std::to_string(index) + ".csb");
    if (!previewDir().empty())
        writePreview(d, root, {0, e / 2, e, (fr.idleStart + fr.idleEnd) / 2, 95, dt(5), dt(16), fr.deathEnd},
                     previewDir() + "/smallboos_" + std::to_string(index) + ".png", 300, 1.0);
    return d;
}

} // namespace

// Makes all the enemies. Small ones are counted from 0 and bosses from 1, though both sets of
// files are numbered from 1. The boss layouts are kept for the line-up picture, which is made only
// when a preview directory is set.
void makeFoeParts(const std::string& root) {
    for (int n = 0; n < 5; ++n) smallEnemy(root, n);
    std::vector<LayoutDoc> bosses;
    for (int i = 1; i <= 16; ++i) bosses.push_back(boss(root, i));
    if (!previewDir().empty()) {
        std::vector<LineupEntry> e;
        // The entries point into `bosses`. That vector is complete by now; adding to it after this
        // would leave the pointers dangling. Five frames into the idle loop the entrance is over,
        // so every boss is shown whole.
        for (int i = 0; i < 16; ++i) e.push_back({&bosses[i], bossFrames(i + 1).idleStart + 5, "smallboos_" + std::to_string(i + 1)});
        writeLineup(e, root, previewDir() + "/lineup_bosses.png", 300, 1.0, 4);
    }
}

} // namespace assetgen
