// Pictures of the way into battle: the ten chapter skies of the stage map (Earth to the galaxy's
// core), the route and stage markers of its three pages, the preparation screen's pedestal and
// captions, and the endless and training screens' titles, boosts and captions.
#include "tools/assetgen/EntryArt.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Icons.h"
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Planet.h"
#include "tools/assetgen/ScreenKit.h"
#include "tools/assetgen/Text.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace assetgen {

// Positions are in y-up screen coordinates on the 480 by 800 picture, while cairo draws y-down, so
// route() flips them: {405, 134} is drawn at y = 800 - 134 = 666. A row is one page, and the order
// within a row is the order in which the route visits the stages, so swapping two entries redraws
// the path.
const StageSpot kStageSpots[3][9] = {
    {{405, 134}, {300, 185}, {190, 153}, {95, 222}, {165, 300}, {285, 272}, {385, 341}, {320, 419}, {200, 498}},
    {{95, 134}, {205, 176}, {320, 143}, {395, 226}, {300, 295}, {180, 263}, {100, 341}, {170, 424}, {290, 498}},
    {{240, 125}, {355, 176}, {265, 240}, {140, 203}, {100, 300}, {220, 337}, {350, 314}, {385, 410}, {250, 498}},
};

namespace {

// Skies and routes share this size, so a route picture laid over a sky lines up pixel for pixel.
constexpr int kW = 480, kH = 800;
const Rgb kCyan = hex(0x4fd8ff);
const Rgb kGold = hex(0xffc23a);
const Rgb kRed = hex(0xff4a3a);

// ---- chapter skies ----------------------------------------------------------------------------

struct Chapter {
    uint32_t deep, nebula, glow;   // sky base, nebula body, nebula highlight
    PlanetLook planet;
    double px, py, pr;             // planet centre and radius in picture coordinates (y down)
    // With 2 the planet is not painted at all, so planet, px, py and pr are ignored and may stay
    // zero. The ring and moon cases are drawn in addition to the planet.
    int extra;                     // 0 none, 1 rings, 2 spiral galaxy, 3 small moon
};

// Lets the table below give colours as plain hex numbers. The braces fill PlanetLook by position,
// so the argument order here must follow its field order.
PlanetLook look(uint32_t deep, uint32_t shallow, uint32_t land, uint32_t high, uint32_t cloud, uint32_t air,
                double clouds, bool banded, double brightness, unsigned seed) {
    return {hex(deep), hex(shallow), hex(land), hex(high), hex(cloud), hex(air), clouds, banded, brightness, seed};
}

// The row number is the chapter number and also the number in the map_N.png name, so rows must not
// be reordered. A centre may lie outside the 800-pixel-high picture to show just a limb: Earth's
// centre at y = 1180 with radius 520 puts its top edge at 660, leaving the lowest 140 pixels for
// it.
const Chapter kChapters[10] = {
    // Earth: the blue limb below, the fleet's home.
    {0x030a1c, 0x0c2a5c, 0x3f8fd8, look(0x0a2c66, 0x1a5aa8, 0x2f6a3a, 0x8a7a4a, 0xe8f0ff, 0x6fc8ff, 0.45, false, 0.8, 5),
     240, 1180, 520, 3},
    // The Moon: grey and cratered, high on the right.
    {0x05060c, 0x1e2130, 0x6a7090, look(0x3a3c44, 0x4a4c54, 0x6e7078, 0x9a9ca4, 0x000000, 0x8890a0, 0.0, false, 0.75, 11),
     360, 190, 150, 0},
    // Venus: yellow cloud deck.
    {0x0c0904, 0x3a2c10, 0xb08a3a, look(0x8a6a2a, 0xa8843a, 0xc09a4a, 0xe0c070, 0xf0dca0, 0xffd080, 0.9, false, 0.7, 17),
     110, 230, 175, 0},
    // Mars: a rust limb rising from the lower right.
    {0x0d0506, 0x4a1a14, 0xc8603a, look(0x5a2010, 0x7a3018, 0xa0482a, 0xc87a4a, 0xf0d0c0, 0xff8a5a, 0.1, false, 0.75, 23),
     420, 980, 360, 0},
    // Jupiter: banded giant filling the right.
    {0x0a0805, 0x3b2c18, 0xb08850, look(0x8a5a3a, 0xb08060, 0xd8b890, 0xf0e0c8, 0xffffff, 0xffc890, 0.0, true, 0.7, 29),
     430, 280, 260, 0},
    // Saturn: pale gold with its rings.
    {0x0a0906, 0x2e2818, 0x9a8a5a, look(0xa08a5a, 0xc0a870, 0xe0cc98, 0xf4e8c8, 0xffffff, 0xfff0c0, 0.0, true, 0.7, 31),
     160, 230, 120, 1},
    // Uranus: a cyan ball tipped on its side.
    {0x020b10, 0x0b3a44, 0x38c8c8, look(0x3a9aa8, 0x5ac0c8, 0x7ad8dc, 0xa0eef0, 0xffffff, 0x9afcff, 0.1, true, 0.7, 37),
     350, 170, 115, 3},
    // Neptune: deep blue limb on the lower left.
    {0x02040f, 0x0c1650, 0x3a5ad8, look(0x1a2a8a, 0x2a44b0, 0x3a60d0, 0x6a90f0, 0xe0e8ff, 0x5a8aff, 0.15, true, 0.75, 41),
     60, 950, 380, 0},
    // Pluto: small and icy, far from the sun.
    {0x040407, 0x1a1822, 0x6a6478, look(0x6a5a4a, 0x8a7a66, 0xc8b8a0, 0xe8dcc8, 0xffffff, 0xb0b8d0, 0.0, false, 0.7, 43),
     330, 200, 95, 0},
    // The galaxy: violet arms around a white core.
    {0x07030f, 0x3a1050, 0xc050d0, look(0, 0, 0, 0, 0, 0, 0, false, 0, 0), 0, 0, 0, 2},
};

// Builds the backdrop in two passes: nebula colours written straight into the pixel buffer, then
// stars drawn through cairo. The first pass overwrites the whole picture with opaque pixels, so
// this must run before anything else is painted on the canvas.
void paintSky(Canvas& c, const Chapter& ch, unsigned seed) {
    cairo_surface_t* s = c.surface();
    // Cairo may hold pending drawing; it has to be flushed before the buffer is touched directly,
    // and told afterwards through cairo_surface_mark_dirty.
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const Rgb deep = hex(ch.deep), neb = hex(ch.nebula), glow = hex(ch.glow);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // u runs from 0 to 3 and v from 0 to 5, so one noise unit is 160 pixels in both
            // directions (480 / 3 and 800 / 5) and the clouds are not stretched.
            const double u = x / double(kW) * 3, v = y / double(kH) * 5;
            double n = tileNoise(u, v, 3, 5, 5, seed);
            // A second, broader layer: the 0.6 factor makes its features about 267 pixels wide,
            // and the shifted position and seed keep it from repeating the first.
            const double m = tileNoise(u * 0.6 + 3, v * 0.6, 3, 5, 3, seed + 5);
            // Subtracting 0.42 leaves much of the sky at its base colour and the gain sharpens
            // what remains. For n = 0.6 and m = 0.5 this gives 0.18 * 1.8 + 0.1 = 0.424. The clamp
            // keeps the mix weights below in range.
            n = std::clamp((n - 0.42) * 1.8 + m * 0.2, 0.0, 1.0);
            Rgb col = mix(deep, neb, n * 0.8);
            // The highlight starts where n passes 0.55 and is squared so that it swells gently: n
            // = 0.8 gives 0.55 squared times 0.35, about 0.11, and n = 1 about 0.34.
            col = mix(col, glow, std::pow(std::clamp((n - 0.55) * 2.2, 0.0, 1.0), 2) * 0.35);
            unsigned char* px = d + y * stride + x * 4;
            // Cairo's 32-bit pixels are native-endian words, so on a little-endian machine the
            // bytes run blue, green, red, alpha. With alpha at 255 no premultiplying is needed.
            px[0] = uint8_t(col.b * 255);
            px[1] = uint8_t(col.g * 255);
            px[2] = uint8_t(col.r * 255);
            px[3] = 255;
        }
    cairo_surface_mark_dirty(s);
    cairo_t* cr = c.cr();
    Rng rng(seed * 3 + 1);
    for (int i = 0; i < 260; ++i) {
        // Cubing the random number favours small stars: a draw of 0.5 gives a radius of about
        // 0.56, while the largest possible is 2.05.
        const double x = rng.range(0, kW), y = rng.range(0, kH), r = std::pow(rng.uni(), 3) * 1.7 + 0.35;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        c.source(mix(kWhite, glow, rng.uni() * 0.4), rng.range(0.25, 0.85));
        cairo_fill(cr);
    }
}

// Draws one half of a tilted ring system, so a planet painted between two calls appears to sit
// inside it. The rotation and the squash to 0.28 turn plain circles into slanted ellipses.
void paintRings(Canvas& c, double cx, double cy, double r, bool front) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.28);
    // the back half is drawn before the planet, the front half after it
    cairo_rectangle(cr, -3 * r, front ? 0 : -3 * r, 6 * r, 3 * r);
    // The clip is set in the rotated, squashed space, so the cut follows the long axis of the
    // rings rather than the picture's horizontal. Its 3r reach clears the outermost ring, which
    // ends at 2.05r.
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i) {
        // Ring radii go from 1.35r to 1.99r in steps of 0.16r. The bands are 0.12r wide, which
        // leaves thin gaps between them.
        cairo_arc(cr, 0, 0, r * (1.35 + i * 0.16), 0, 2 * M_PI);
        c.source(mix(hex(0xe8d8a8), hex(0x8a7a5a), i / 5.0), 0.55 - i * 0.07);
        cairo_set_line_width(cr, r * 0.12);
        // Stroking while the squash is still active makes the bands narrower at the front and back
        // than at the sides, as a flat ring seen at a slant should look.
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void paintGalaxy(Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = 250, cy = 330;
    Rng rng(97);
    for (int arm = 0; arm < 3; ++arm)
        for (int i = 0; i < 900; ++i) {
            // t is the distance along an arm, 0 at the core and 1 at the tip. Arms start 120
            // degrees apart and wind through 4.2 radians, about 240 degrees; the random term
            // spreads the dots sideways.
            const double t = rng.uni(), a = arm * 2 * M_PI / 3 + t * 4.2 + rng.range(-0.25, 0.25);
            const double rr = 20 + t * 300 + rng.range(-14, 14);
            // Flattening y to 0.55 tips the disc away from the viewer.
            const double x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr * 0.55;
            cairo_arc(cr, x, y, rng.range(0.5, 2.2), 0, 2 * M_PI);
            // Dots fade from 0.65 opacity near the core to 0.1 at the tip, so the arms dissolve
            // into the sky.
            c.source(mix(hex(0xe0a0ff), hex(0x6ad0ff), rng.uni()), (1 - t) * 0.55 + 0.1);
            cairo_fill(cr);
        }
    // The core goes on last, over the inner ends of the arms. Its opacity reaches 0 at radius 120,
    // the same radius as the filled circle, so no rim shows.
    radial(cr, cx, cy, 120, hex(0xfff4e8), hex(0x7a2a90), 0.85, 0);
    cairo_arc(cr, cx, cy, 120, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Paints back to front: sky, then galaxy or planet with its extras, then the veil. The index
// subscripts kChapters directly and must be 0 to 9; it also varies the seed so that chapters get
// different clouds and stars.
void chapterSky(const std::string& path, int index) {
    const Chapter& ch = kChapters[index];
    Canvas c(kW, kH);
    paintSky(c, ch, 300 + index * 17);
    if (ch.extra == 2) {
        paintGalaxy(c);
    } else {
        if (ch.extra == 1) paintRings(c, ch.px, ch.py, ch.pr, false);
        paintPlanet(c, ch.px, ch.py, ch.pr, ch.planet, -0.5, -0.6);
        if (ch.extra == 1) paintRings(c, ch.px, ch.py, ch.pr, true);
        if (ch.extra == 3) {
            cairo_t* cr = c.cr();
            // The gradient centre lies 4 pixels up and left of the disc centre at (94, 124), which
            // puts the bright spot off-centre and makes the disc look like a lit ball.
            radial(cr, 90, 120, 26, hex(0xc8ccd8), hex(0x24283a));
            cairo_arc(cr, 94, 124, 22, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    // A veil keeps the sky dark under the route and the stage markers.
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, kW, kH);
    // The veil is slightly stronger towards the bottom, 0.45 against 0.30. It covers the planet
    // and stars too, so colours in the chapter table come out darker in the saved picture.
    linearV(cr, 0, kH, hex(0x02040c), hex(0x02040c), 0.30, 0.45);
    cairo_fill(cr);
    c.savePng(path);
}

// ---- stage map pieces -------------------------------------------------------------------------

// A dotted glowing route through the page's nine stages (a Catmull-Rom curve through them).
void route(const std::string& path, const StageSpot (&spots)[9]) {
    Canvas c(kW, kH);
    cairo_t* cr = c.cr();
    std::vector<P> pts;
    // Flips the y-up stage positions into cairo's y-down space.
    for (const StageSpot& s : spots) pts.push_back({s.x, kH - s.y});
    std::vector<P> curve;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // The curve needs a neighbour on both sides of a segment. At the ends there is none, so
        // the end stage is used twice: the first segment has p0 = p1 and the last has p3 = p2.
        const P p0 = pts[i ? i - 1 : 0], p1 = pts[i], p2 = pts[i + 1], p3 = pts[std::min(i + 2, pts.size() - 1)];
        for (int k = 0; k < 40; ++k) {
            const double t = k / 40.0, t2 = t * t, t3 = t2 * t;
            // At t = 0 this yields p1 and at t = 1 it yields p2, so the curve passes exactly
            // through the stages and the markers sit on it.
            curve.push_back({0.5 * (2 * p1.x + (-p0.x + p2.x) * t + (2 * p0.x - 5 * p1.x + 4 * p2.x - p3.x) * t2 +
                                    (-p0.x + 3 * p1.x - 3 * p2.x + p3.x) * t3),
                             0.5 * (2 * p1.y + (-p0.y + p2.y) * t + (2 * p0.y - 5 * p1.y + 4 * p2.y - p3.y) * t2 +
                                    (-p0.y + 3 * p1.y - 3 * p2.y + p3.y) * t3)});
        }
    }
    // The loop stops at t = 39/40, since the next segment supplies its own start. The last stage
    // has no next segment and is added here, making 8 * 40 + 1 = 321 points.
    curve.push_back(pts.back());
    // The glow follows an unbroken line; the dots are drawn separately on top of it.
    glowBehind(c, kCyan, 6, 0.45, [&](cairo_t* g) {
        cairo_move_to(g, curve[0].x, curve[0].y);
        for (const P& p : curve) cairo_line_to(g, p.x, p.y);
        cairo_set_line_width(g, 6);
        cairo_stroke(g);
    });
    double walked = 0;
    for (size_t i = 1; i < curve.size(); ++i) {
        walked += std::hypot(curve[i].x - curve[i - 1].x, curve[i].y - curve[i - 1].y);
        // Dots are spaced by distance walked, not by sample, because samples lie further apart on
        // long segments. The overshoot is dropped on reset, so gaps are 13 pixels or slightly
        // more: with samples 3 pixels apart a dot falls on every fifth one, at 15.
        if (walked < 13) continue;
        walked = 0;
        cairo_arc(cr, curve[i].x, curve[i].y, 2.6, 0, 2 * M_PI);
        c.source(lighter(kCyan, 0.5), 0.9);
        cairo_fill(cr);
    }
    c.savePng(path);
}

// A hexagon of radius r centred at the origin.
void hexagon(cairo_t* cr, double r) {
    for (int i = 0; i < 6; ++i) {
        // Starting at 30 degrees puts corners at the top and bottom and upright edges at the
        // sides. This function just builds the path; filling or stroking is left to the caller.
        const double a = M_PI / 6 + i * M_PI / 3;
        if (i == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
        else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Draws around the current origin, with s as the width of the body, so the caller translates
// first.
void padlock(cairo_t* cr, double s, Rgb body) {
    // cairo_arc joins itself to a current point with a straight line, so any leftover path is
    // cleared first.
    cairo_new_path(cr);
    // With y pointing down, the angles from pi to 2 pi trace the upper half circle. The shackle
    // ends at -0.25s, exactly where the body begins.
    cairo_arc(cr, 0, -s * 0.25, s * 0.32, M_PI, 2 * M_PI);
    cairo_set_line_width(cr, s * 0.16);
    cairo_set_source_rgb(cr, 0.75, 0.78, 0.84);
    cairo_stroke(cr);
    roundRect(cr, -s * 0.5, -s * 0.25, s, s * 0.8, s * 0.12);
    fillOutlined(cr, lighter(body, 0.3), darker(body, 0.3), -s * 0.25, s * 0.55, kInk, 2);
    // Circle and slot go into one path and are filled together as a keyhole; both run in the same
    // direction, so their overlap stays solid.
    cairo_arc(cr, 0, s * 0.08, s * 0.1, 0, 2 * M_PI);
    cairo_rectangle(cr, -s * 0.04, s * 0.08, s * 0.08, s * 0.22);
    cairo_set_source_rgb(cr, 0.04, 0.05, 0.11);
    cairo_fill(cr);
}

// A stage marker: an open stage glows in the chapter colour, a locked one is grey and padlocked.
void stageButton(const std::string& path, int size, bool boss, bool locked) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The hexagon takes 80 percent of the picture, and the rest is room for the glow: a 72-pixel
    // marker has r = 28.8 and 7.2 pixels to spare above and below.
    const double r = size * 0.40;
    // Locked is tested before boss here and in the two fills, so a locked boss stage is grey and
    // differs from a plain locked one just by its size.
    const Rgb ring = locked ? hex(0x5a6070) : boss ? kRed : kCyan;
    const Rgb fillTop = locked ? hex(0x2a2e38) : boss ? hex(0x5a1a1a) : hex(0x16386a);
    const Rgb fillBottom = locked ? hex(0x14161c) : boss ? hex(0x240808) : hex(0x081630);
    if (!locked)
        glowBehind(c, ring, 6, 0.8, [&](cairo_t* g) {
            // The glow is drawn before cr is moved to the centre, so the callback does its own
            // translation.
            cairo_translate(g, size / 2.0, size / 2.0);
            hexagon(g, r);
        });
    cairo_save(cr);
    cairo_translate(cr, size / 2.0, size / 2.0);
    hexagon(cr, r);
    fillOutlined(cr, fillTop, fillBottom, -r, r, kInk, 3);
    hexagon(cr, r - 4);
    cairo_set_source_rgba(cr, ring.r, ring.g, ring.b, locked ? 0.6 : 1.0);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (locked) {
        padlock(cr, r * 0.8, hex(0x7a808c));
    } else if (boss) {
        // a warship's silhouette, nose down
        cairo_scale(cr, r / 30, r / 30);
        // The points describe one half of the hull, starting and ending on the axis x = 0. They
        // are laid out for a hexagon of radius 30; the scale above fits them to r, so at r = 40
        // the nose at y = 20 lands about 27 pixels below the centre.
        mirrored(cr, {{0, 20}, {6, 10}, {20, 4}, {24, -8}, {10, -4}, {8, -16}, {0, -12}});
        fillOutlined(cr, hex(0xffb08a), hex(0xc83a2a), -16, 20, kInk, 2);
    }
    cairo_restore(cr);
    c.savePng(path);
}

// The page-turn chevron, pointing left (the right one is the same picture mirrored).
void arrow(const std::string& path) {
    const int w = 60, h = 100;
    Canvas c(w, h);
    // One outline serves both the glow and the body, so the two cannot drift apart.
    auto shape = [&](cairo_t* g) {
        cairo_move_to(g, 42, 12);
        cairo_line_to(g, 14, 50);
        cairo_line_to(g, 42, 88);
        cairo_line_to(g, 50, 78);
        cairo_line_to(g, 30, 50);
        cairo_line_to(g, 50, 22);
        cairo_close_path(g);
    };
    glowBehind(c, kCyan, 6, 0.8, shape);
    shape(c.cr());
    fillOutlined(c.cr(), lighter(kCyan, 0.5), kCyan, 12, 88, kInk, 2.5);
    c.savePng(path);
}

// ---- captions, buttons and panels -------------------------------------------------------------

using kit::caption;
using kit::titleStyle;

// A screen's title, alone at the top: its English may take most of the width.
void title(const std::string& path, const char* text) {
    caption(path, text, 40, hex(0xfff8d0), kGold, hex(0x3a2000), 320);
}

// A big action button: its caption, and when `cost` is given a stamina badge with the cost.
void actionButton(const std::string& path, const char* text, Rgb col, const char* cost) {
    const int w = 228, h = 92;
    Canvas c(w, h);
    glowBehind(c, col, 6, 0.6, [&](cairo_t* g) { roundRect(g, 8, 8, w - 16, h - 16, (h - 16) / 2.4); });
    plate(c.cr(), 8, 8, w - 16, h - 16, (h - 16) / 2.4, col);
    const double textX = cost ? w / 2.0 - 22 : w / 2.0;
    TextStyle st = titleStyle(34, kWhite, hex(0xf2f6ff), darker(col, 0.7));
    st.maxWidth = cost ? 140 : 176;   // inside the plate's rounded ends, clear of the badge
    st.oneLine = true;                // a big button reads at a glance
    drawTextCentered(c, text, textX, h / 2.0, st);
    if (cost) {
        cairo_t* cr = c.cr();
        cairo_save(cr);
        cairo_translate(cr, w - 52, h / 2.0 - 4);
        drawEmblem(cr, Emblem::Stamina, 15);
        cairo_restore(cr);
        drawTextCentered(c, cost, w - 52, h / 2.0 + 22, titleStyle(16, kWhite, hex(0xd8ffd8), kInk));
    }
    c.savePng(path);
}

// A boost card: emblem, name and what it does; the price label sits on its lower right.
void boostCard(const std::string& path, Emblem emblem, const char* name, const char* effect, Rgb col) {
    const int w = 214, h = 118;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    glowBehind(c, col, 5, 0.5, [&](cairo_t* g) { roundRect(g, 6, 6, w - 12, h - 12, 16); });
    roundRect(cr, 6, 6, w - 12, h - 12, 16);
    linearV(cr, 6, h - 6, hex(0x15305c), hex(0x07102a), 0.96, 0.96);
    // The path is kept through the fill and the first stroke so that one outline is used three
    // times. The 2-pixel coloured line then covers the middle of the 3-pixel ink line, leaving a
    // thin dark edge on both sides.
    cairo_fill_preserve(cr);
    c.source(kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    c.source(col);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 46, 50);
    drawEmblem(cr, emblem, 28);
    cairo_restore(cr);
    // x = 142 is about the middle of the space between the emblem, which is centred at 46, and the
    // card's right edge.
    drawTextCentered(c, name, 142, 34, titleStyle(22, kWhite, hex(0xc8e6ff), kInk));
    drawTextCentered(c, effect, 142, 62, titleStyle(22, lighter(col, 0.4), col, kInk));
    // the price well: a diamond, then the label the screen fills
    roundRect(cr, 92, 80, 110, 28, 12);
    c.source(hex(0x02060f), 0.7);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 108, 94);
    drawEmblem(cr, Emblem::Diamond, 11);
    cairo_restore(cr);
    c.savePng(path);
}

// The preparation screen's hologram pedestal under the boss.
void pedestal(const std::string& path) {
    const int w = 380, h = 140;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w / 2.0, h / 2.0);
        cairo_scale(cr, 1, 0.28);
        cairo_arc(cr, 0, 0, 170 - i * 34, 0, 2 * M_PI);
        // The squash is undone before stroking, so the ellipse keeps an even 3-pixel line all
        // round, unlike the rings in paintRings.
        cairo_restore(cr);
        c.source(kCyan, 0.5 - i * 0.08);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Cairo fixes a gradient to the transform in force when it is set. Setting it before the
    // squash keeps the glow circular, and the flat ellipse below then cuts a slice out of it.
    radial(cr, w / 2.0, h / 2.0, 150, kCyan, hex(0x000000), 0.35, 0);
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, 170, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    c.savePng(path);
}

// A warning strip: "not enough stamina".
void notice(const std::string& path, const char* text) {
    const int w = 320, h = 72;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    glowBehind(c, kRed, 6, 0.7, [&](cairo_t* g) { roundRect(g, 8, 8, w - 16, h - 16, 14); });
    roundRect(cr, 8, 8, w - 16, h - 16, 14);
    fillOutlined(cr, hex(0x7a1a1a), hex(0x3a0808), 8, h - 8, kInk, 3);
    if (!text) {   // the bare plate, for notices whose text is set at run time
        c.savePng(path);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, 44, h / 2.0);
    drawEmblem(cr, Emblem::Stamina, 18);
    cairo_restore(cr);
    drawTextCentered(c, text, w / 2.0 + 18, h / 2.0, titleStyle(28, kWhite, hex(0xffd0c8), hex(0x2a0000)));
    c.savePng(path);
}

// A dark row plate for one leaderboard line.
void rowPlate(const std::string& path, Rgb accent) {
    const int w = 400, h = 46;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundRect(cr, 2, 2, w - 4, h - 4, 10);
    linearV(cr, 2, h - 2, hex(0x13284e), hex(0x081228), 0.85, 0.85);
    cairo_fill_preserve(cr);
    c.source(accent, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A solid 5-pixel bar inside the left edge repeats the accent colour; the rest of the plate
    // stays blank.
    cairo_rectangle(cr, 6, 8, 5, h - 16);
    c.source(accent);
    cairo_fill(cr);
    c.savePng(path);
}

} // namespace

void makeEntryArt(const std::string& root) {
    const std::string m = root + "/cgz/";
    for (int i = 0; i < 10; ++i) chapterSky(m + "map_" + std::to_string(i) + ".png", i);
    for (int p = 0; p < 3; ++p) route(m + "route_" + std::to_string(p) + ".png", kStageSpots[p]);
    stageButton(m + "gq_open.png", 72, false, false);
    stageButton(m + "gq_lock.png", 72, false, true);
    stageButton(m + "gq_boss.png", 100, true, false);
    stageButton(m + "gq_boss_lock.png", 100, true, true);
    arrow(m + "arrow.png");
    pedestal(m + "zb_pedestal.png");
    notice(m + "ps_low.png", "体力不足");
    notice(root + "/UI/notice_plate.png", nullptr);
    actionButton(m + "btn_go.png", "出击", hex(0xe07a1a), "-6");
    caption(m + "cap_stars.png", "星级条件", 24);
    caption(m + "cap_life.png", "剩余血量", 22);
    caption(m + "cap_score.png", "得分达到", 22);
    caption(m + "cap_rewards.png", "关卡奖励", 24);
    caption(m + "cap_extra.png", "额外掉落", 24);
    caption(m + "cap_chests.png", "章节宝箱", 20);

    const std::string w = root + "/wjzb/";
    title(w + "title.png", "无尽模式");
    boostCard(w + "boost_attack.png", Emblem::Strike, "攻击提升", "攻击 ×1.5", kRed);
    boostCard(w + "boost_score.png", Emblem::Star, "分数加成", "得分 ×2", kGold);
    actionButton(w + "btn_go.png", "出击", hex(0xe07a1a), "-6");
    caption(w + "cap_board.png", "排行榜", 26, kWhite, hex(0xc8e6ff), hex(0x0b1630), 180);   // alone on its line
    caption(w + "cap_first.png", "第一名", 22, hex(0xfff0b0), kGold);
    caption(w + "cap_second.png", "第二名", 22, hex(0xf0f4ff), hex(0xb8c4d8));
    caption(w + "cap_third.png", "第三名", 22, hex(0xffd8b0), hex(0xd08a4a));
    caption(w + "cap_mine.png", "我的分数", 22);
    caption(w + "cap_rank.png", "我的排名", 22);
    caption(w + "cap_total.png", "累计获得", 24, kWhite, hex(0xc8e6ff), hex(0x0b1630), 180);
    caption(w + "cap_boosts.png", "战前加成", 24);
    rowPlate(w + "row_gold.png", kGold);
    rowPlate(w + "row_cyan.png", kCyan);

    const std::string l = root + "/lbc/";
    title(l + "title.png", "练兵场");
    actionButton(l + "btn_go.png", "开始训练", hex(0x2fa05a), nullptr);
    caption(l + "cap_hits.png", "可承受攻击次数", 24);
    caption(l + "cap_medals.png", "累计获得勋章", 22);
    caption(l + "cap_free.png", "训练不消耗体力", 18, hex(0xd8ffd8), hex(0x8ae0a0));
}

} // namespace assetgen
