/*
 * Paints the fighters and their wingmen as Cairo vector shapes, with colours and proportions taken
 * from a MechStyle. drawMechPart paints one part, and drawMech stacks the parts into a whole
 * craft. All parts share one coordinate system with the origin near the craft's middle, y pointing
 * down and the nose up, so they fit together when painted over each other. The flame and the core
 * are drawn around their own origin and moved to the point mechPivot gives. Most shapes follow one
 * sequence: build a path, fill it with shade, which keeps the path, then outline it with ink,
 * which clears it.
 */
#include "tools/assetgen/Mech.h"

#include "tools/assetgen/Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace assetgen {

namespace {


// Drops any leftover path first, so a shape never joins the previous one. A negative sx mirrors
// the shape: with -1 the point (26, -34) lands at (-26, -34). The list needs at least one point.
void poly(cairo_t* cr, const std::vector<P>& pts, double sx = 1) {
    cairo_new_path(cr);
    cairo_move_to(cr, pts[0].x * sx, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x * sx, pts[i].y);
    cairo_close_path(cr);
}

// The stroke is centred on the edge, so half of w lies outside the shape. It also uses up the
// path, which is why it comes after shade.
void ink(cairo_t* cr, double w = 2.4) {
    cairo_set_source_rgb(cr, kInk.r, kInk.g, kInk.b);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// y0 and y1 are the gradient's ends in craft coordinates, light at the top and dark at the bottom.
// The path survives for the outline, so a stroke or fill that clears it has to follow.
void shade(cairo_t* cr, Rgb c, double y0, double y1) {
    linearV(cr, y0, y1, lighter(c, 0.35), darker(c, 0.35));
    cairo_fill_preserve(cr);
}

// Expects an empty path, as ink leaves it; a leftover shape would be stroked along with the line.
void panelLine(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_source_rgba(cr, darker(c, 0.55).r, darker(c, 0.55).g, darker(c, 0.55).b, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A halo 2.2 times as wide as the lamp fades to nothing, then the solid lamp goes on top. A radius
// of 3.6 gives a halo of 7.92. Both fills clear the path, so lamps can follow one another without
// connecting lines.
void light(cairo_t* cr, double x, double y, double r, Rgb c) {
    radial(cr, x, y, r * 2.2, lighter(c, 0.3), c, 0.9, 0.0);
    cairo_arc(cr, x, y, r * 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
    radial(cr, x, y, r, kWhite, c, 1, 1);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

void thrust(cairo_t* cr, const MechStyle& s) {
    // Flame hangs below its pivot (0, 0).
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 34);
    // White at the nozzle, the accent colour from 30% on, then fading out. The gradient ends at
    // 34, just short of the tip at 36, so the flame has no hard point.
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.3, s.accent.r, s.accent.g, s.accent.b, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 1, s.accent.r, s.accent.g, s.accent.b, 0);
    cairo_move_to(cr, -7, 0);
    cairo_curve_to(cr, -7, 14, -2, 26, 0, 36);
    cairo_curve_to(cr, 2, 26, 7, 14, 7, 0);
    cairo_close_path(cr);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this gives up ours. Every pattern
    // created here needs such a call, or it leaks.
    cairo_pattern_destroy(p);
    radial(cr, 0, 3, 9, kWhite, s.accent, 0.9, 0);
    cairo_arc(cr, 0, 3, 9, 0, 2 * M_PI);
    cairo_fill(cr);
}

void back(cairo_t* cr, const MechStyle& s) {
    const double w = s.wing;
    // Calling the lambda on the spot lets the outline stay const although a switch picks it. The
    // points describe the right half, from the centre line out and back, and the outer ones move
    // with the wing span: for style 0 and a span of 50 the tip is at (50, 10) and (44, 22).
    const std::vector<P> fin = [&]() -> std::vector<P> {
    switch (s.fins) {
    case 0: return {{0, -6}, {20, -14}, {w, 10}, {w - 6, 22}, {24, 20}, {14, 34}, {0, 30}};
    case 1: return {{0, -10}, {26, -18}, {w, -30}, {w - 8, 4}, {w - 14, 24}, {20, 22}, {10, 36}, {0, 30}};
    case 2: return {{0, -4}, {28, -10}, {w, 0}, {w, 26}, {30, 30}, {16, 38}, {0, 34}};
    case 3: return {{0, -8}, {16, -12}, {w, -26}, {w - 20, 10}, {w - 4, 28}, {18, 24}, {8, 38}, {0, 32}};
    default: return {{0, -12}, {24, -20}, {w, -14}, {w - 4, 6}, {w + 2, 22}, {28, 26}, {14, 38}, {0, 34}};
    }
    }();
    mirrored(cr, fin);
    // The range covers the highest and lowest points of all fin outlines, so one gradient serves
    // every style.
    shade(cr, darker(s.hull, 0.15), -30, 38);
    ink(cr);
    // fin panel lines and tip lights
    panelLine(cr, 12, -4, w - 8, 12, s.hull);
    panelLine(cr, -12, -4, -(w - 8), 12, s.hull);
    light(cr, w - 6, 12, 2.2, s.accent);
    light(cr, -(w - 6), 12, 2.2, s.accent);
    // twin nozzles
    for (int side : {-1, 1}) {
        // The nozzles are centred at x = -12 and 12 and end at y = 36. The flame's pivot height
        // and the side offsets used for the flames rely on these numbers, so move them together.
        cairo_rectangle(cr, side * 12 - 6, 26, 12, 10);
        shade(cr, s.trim, 26, 36);
        ink(cr, 2);
    }
}

// Everything is laid out for the right arm, and side, -1 or 1, mirrors x. The arm starts 24 from
// the centre line and widens with the shoulder.
void arm(cairo_t* cr, const MechStyle& s, int side) {
    const double sx = side;
    const double x0 = 24, sw = s.shoulder;
    // gun barrels first so the pad covers their base
    for (int g = 0; g < s.guns; ++g) {
        // Spreads the barrels 7 apart around the middle of the shoulder: two guns sit at -3.5 and
        // 3.5, three at -7, 0 and 7. No guns means no pass through the loop.
        const double gx = x0 + sw * 0.5 + (g - (s.guns - 1) / 2.0) * 7;
        // Only the barrel's centre is mirrored; the width stays positive, with half of it taken
        // off on the left for both arms.
        cairo_rectangle(cr, sx * gx - 3, -56, 6, 48);
        shade(cr, s.trim, -56, -8);
        ink(cr, 1.8);
        cairo_rectangle(cr, sx * gx - 4, -58, 8, 6);
        cairo_set_source_rgb(cr, darker(s.trim, 0.5).r, darker(s.trim, 0.5).g, darker(s.trim, 0.5).b);
        cairo_fill_preserve(cr);
        ink(cr, 1.5);
    }
    // forearm
    poly(cr, {{x0 + 2, -34}, {x0 + sw - 2, -34}, {x0 + sw + 2, -6}, {x0 - 2, -6}}, sx);
    shade(cr, s.hull, -34, -6);
    ink(cr, 2);
    // shoulder pad: rounded for some fighters, spiked or squared for others
    switch (s.fins) {
    case 1: poly(cr, {{x0 - 4, -8}, {x0 + sw, -14}, {x0 + sw + 12, -18}, {x0 + sw + 4, 6}, {x0 + sw, 18}, {x0 - 2, 16}}, sx); break;
    case 2: poly(cr, {{x0 - 4, -10}, {x0 + sw + 4, -10}, {x0 + sw + 6, 18}, {x0 - 2, 18}}, sx); break;
    case 3: poly(cr, {{x0 - 4, -6}, {x0 + sw, -16}, {x0 + sw + 2, 0}, {x0 + sw - 2, 14}, {x0 - 2, 14}}, sx); break;
    case 4: poly(cr, {{x0 - 4, -8}, {x0 + sw * 0.5, -16}, {x0 + sw + 6, -8}, {x0 + sw + 8, 8}, {x0 + sw, 18}, {x0 - 2, 16}}, sx); break;
    default: poly(cr, {{x0 - 4, -8}, {x0 + sw, -12}, {x0 + sw + 6, 4}, {x0 + sw, 18}, {x0 - 2, 16}}, sx); break;
    }
    shade(cr, s.trim, -12, 18);
    ink(cr);
    panelLine(cr, sx * (x0 + 2), 2, sx * (x0 + sw), 2, s.trim);
    // A hull-coloured inlay without an outline. The fill clears the path before the shoulder lamp
    // is drawn.
    poly(cr, {{x0 + 4, 6}, {x0 + sw - 2, 5}, {x0 + sw, 12}, {x0 + 4, 12}}, sx);
    cairo_set_source_rgb(cr, s.hull.r, s.hull.g, s.hull.b);
    cairo_fill(cr);
    light(cr, sx * (x0 + sw * 0.5), -2, 1.8, s.accent);
}

void head(cairo_t* cr, const MechStyle& s) {
    switch (s.fins) {
    case 1: // beaked helmet
        mirrored(cr, {{0, -56}, {5, -46}, {10, -36}, {8, -26}, {0, -24}});
        break;
    case 2: // square heavy helmet
        mirrored(cr, {{0, -46}, {10, -46}, {12, -34}, {10, -26}, {0, -25}});
        break;
    case 3: // slim dome under a halo
        cairo_save(cr);
        // Squashing a circle of radius 15 by 0.42 gives a flat ring 6.3 high to either side of its
        // centre. The scale is undone before the stroke, so the path stays an ellipse while the
        // line keeps an even width.
        cairo_translate(cr, 0, -38);
        cairo_scale(cr, 1, 0.42);
        cairo_arc(cr, 0, 0, 15, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, s.accent.r, s.accent.g, s.accent.b, 0.9);
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        // Painted after the ring, so the helmet covers the ring's middle and appears to stand
        // inside it.
        mirrored(cr, {{0, -47}, {6, -45}, {8, -34}, {7, -26}, {0, -24}});
        break;
    case 4: // crowned helmet with two horns
        mirrored(cr, {{0, -48}, {4, -44}, {9, -54}, {11, -40}, {10, -30}, {8, -26}, {0, -24}});
        break;
    default:
        mirrored(cr, {{0, -46}, {7, -44}, {10, -34}, {8, -26}, {0, -24}});
        break;
    }
    // The gradient starts at the tip of the tallest helmet, the beaked one at -56, and is shared
    // by all five.
    shade(cr, s.hull, -56, -24);
    ink(cr, 2.2);
    // visor
    mirrored(cr, {{0, -42}, {5, -40}, {7, -34}, {0, -32}});
    radial(cr, 0, -37, 8, kWhite, s.accent, 1, 1);
    cairo_fill(cr);
}

void body(cairo_t* cr, const MechStyle& s) {
    // torso width and waist differ per fighter so the silhouettes read apart
    const double wide[5] = {26, 22, 30, 20, 25};
    // The table holds half widths and 26 is the one the outline was drawn for. Style 2 gets 30 /
    // 26, so its widest point moves from 26 to 30, while style 3 narrows to 20. The clamp keeps
    // the index inside the table; heights do not change.
    const double k = wide[std::clamp(s.fins, 0, 4)] / 26.0;
    auto X = [k](double x) { return x * k; };
    mirrored(cr, {{0, -34}, {X(12), -32}, {X(24), -18}, {X(26), 8}, {X(18), 26}, {X(8), 32}, {0, 32}});
    shade(cr, s.hull, -34, 32);
    ink(cr, 2.6);
    // chest plates in a toned-down trim so the core light reads on them
    const Rgb plate = mix(s.trim, s.hull, 0.45);
    mirrored(cr, {{0, -22}, {X(10), -22}, {X(18), -10}, {X(16), 6}, {X(6), 10}, {0, 10}});
    shade(cr, plate, -22, 10);
    ink(cr, 1.6);
    // a stripe of the fighter's light colour down the belly
    cairo_rectangle(cr, -2, 12, 4, 16);
    cairo_set_source_rgb(cr, s.accent.r, s.accent.g, s.accent.b);
    cairo_fill(cr);
    panelLine(cr, X(8), 16, X(16), 22, s.hull);
    panelLine(cr, -X(8), 16, -X(16), 22, s.hull);
    panelLine(cr, X(20), -14, X(22), 6, s.hull);
    panelLine(cr, -X(20), -14, -X(22), 6, s.hull);
    // The head follows the torso so that the helmet's lower edge overlaps the collar.
    head(cr, s);
    // antenna
    cairo_move_to(cr, 0, s.fins == 1 ? -56 : -46);
    // The antenna starts at the helmet's tip, which is higher for the beaked style. Both ends test
    // the same style, so a change to that helmet's height concerns both.
    cairo_line_to(cr, 0, s.fins == 1 ? -60 : -52);
    cairo_set_source_rgb(cr, s.trim.r, s.trim.g, s.trim.b);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void core(cairo_t* cr, const MechStyle& s) { light(cr, 0, 0, 3.6, s.accent); }

void aura(cairo_t* cr, const MechStyle& s) {
    // The stops run from radius 30 to 78, so stop s lies at 30 + 48 * s. White peaks at 63.6, and
    // the middle stays clear so the ring does not wash out the craft.
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 30, 0, 0, 78);
    cairo_pattern_add_color_stop_rgba(p, 0, s.accent.r, s.accent.g, s.accent.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.55, s.accent.r, s.accent.g, s.accent.b, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 0.7, 1, 1, 1, 0.7);
    cairo_pattern_add_color_stop_rgba(p, 0.8, s.accent.r, s.accent.g, s.accent.b, 0.4);
    cairo_pattern_add_color_stop_rgba(p, 1, s.accent.r, s.accent.g, s.accent.b, 0);
    cairo_arc(cr, 0, 0, 78, 0, 2 * M_PI);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void maxWings(cairo_t* cr, const MechStyle& s) {
    for (int side : {-1, 1}) {
        for (int i = 0; i < 3; ++i) {
            // The angle is the feather's rise above the horizontal: -20, 2 and 24 degrees.
            // Feathers are drawn pointing up, so turning them by 90 minus that angle lays them out
            // sideways, and side picks the direction. The lowest is the longest, with lengths of
            // 70, 60 and 50.
            const double a = (-20 + i * 22) * M_PI / 180;
            // Saved for each feather; otherwise the shifts and turns would add up from one to the
            // next.
            cairo_save(cr);
            cairo_translate(cr, side * 20, 4);
            cairo_rotate(cr, side * (M_PI / 2 - a));
            // The gradient lives in the turned coordinates and ends at the feather's tip, so its
            // length has to match len below.
            cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, -70 + i * 10);
            cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
            cairo_pattern_add_color_stop_rgba(p, 0.4, s.accent2.r, s.accent2.g, s.accent2.b, 0.8);
            cairo_pattern_add_color_stop_rgba(p, 1, s.accent.r, s.accent.g, s.accent.b, 0);
            const double len = 70 - i * 10;
            cairo_move_to(cr, -5, 0);
            cairo_curve_to(cr, -6, -len * 0.5, -2, -len * 0.9, 0, -len);
            cairo_curve_to(cr, 2, -len * 0.9, 6, -len * 0.5, 5, 0);
            cairo_close_path(cr);
            cairo_set_source(cr, p);
            cairo_fill(cr);
            cairo_pattern_destroy(p);
            cairo_restore(cr);
        }
    }
}

} // namespace

// Gives the point a part hangs from or turns around, in craft coordinates. The arms turn near the
// inner side of the shoulder: a shoulder of 20 gives x = -30 and 30. Parts not listed use the
// origin.
void mechPivot(int type, MechPart part, double& x, double& y) {
    const MechStyle& s = mechStyle(type);
    x = 0;
    y = 0;
    switch (part) {
    case MechPart::Thrust: y = 36; break;
    case MechPart::ArmLeft: x = -(24 + s.shoulder * 0.3); y = 2; break;
    case MechPart::ArmRight: x = 24 + s.shoulder * 0.3; y = 2; break;
    case MechPart::Core: y = -4; break;
    default: break;
    }
}

// Flame and core are shifted to their pivot because they are drawn around zero. The arms are
// already in craft coordinates, so shifting them too would place them twice. Save and restore
// leave the caller's transform as it was.
void drawMechPart(cairo_t* cr, int type, MechPart part) {
    const MechStyle& s = mechStyle(type);
    cairo_save(cr);
    double px, py;
    mechPivot(type, part, px, py);
    switch (part) {
    case MechPart::Thrust: cairo_translate(cr, px, py); thrust(cr, s); break;
    case MechPart::Back: back(cr, s); break;
    case MechPart::ArmLeft: arm(cr, s, -1); break;
    case MechPart::ArmRight: arm(cr, s, 1); break;
    case MechPart::Body: body(cr, s); break;
    case MechPart::Core: cairo_translate(cr, px, py); core(cr, s); break;
    case MechPart::Aura: aura(cr, s); break;
    case MechPart::MaxWings: maxWings(cr, s); break;
    }
    cairo_restore(cr);
}

// Painted from back to front: glow, flames and energy wings go under the hull, and the core light
// goes on top. Without powered, the aura and the energy wings are left out.
void drawMech(cairo_t* cr, int type, bool powered) {
    if (powered) drawMechPart(cr, type, MechPart::Aura);
    for (int side : {-1, 1}) {
        cairo_save(cr);
        // Shifts sideways only; drawMechPart adds the height of 36, which puts the flames at the
        // nozzles.
        cairo_translate(cr, side * 12, 0);
        drawMechPart(cr, type, MechPart::Thrust);
        cairo_restore(cr);
    }
    if (powered) drawMechPart(cr, type, MechPart::MaxWings);
    drawMechPart(cr, type, MechPart::Back);
    drawMechPart(cr, type, MechPart::ArmLeft);
    drawMechPart(cr, type, MechPart::ArmRight);
    drawMechPart(cr, type, MechPart::Body);
    drawMechPart(cr, type, MechPart::Core);
}

void drawWingman(cairo_t* cr, int type) {
    const MechStyle& s = mechStyle(type);
    // flame
    cairo_save(cr);
    // Shifting before scaling keeps the 12 unscaled, so the flame runs from y = 12 to 12 + 36 *
    // 0.6 = 33.6. It is painted first so the hull hides its root, and the scale is undone so that
    // the outlines keep their width.
    cairo_translate(cr, 0, 12);
    cairo_scale(cr, 0.7, 0.6);
    thrust(cr, s);
    cairo_restore(cr);
    // small delta drone with a pod
    mirrored(cr, {{0, -20}, {6, -12}, {18, 6}, {16, 12}, {6, 10}, {0, 14}});
    shade(cr, s.hull, -20, 14);
    ink(cr, 2);
    mirrored(cr, {{0, -14}, {4, -8}, {4, 4}, {0, 6}});
    shade(cr, s.trim, -14, 6);
    ink(cr, 1.2);
    // The lamps come last, on top of hull and pod; the outer pair sits at the wing tips.
    light(cr, 0, -4, 2.4, s.accent);
    light(cr, 15, 8, 1.4, s.accent);
    light(cr, -15, 8, 1.4, s.accent);
}

} // namespace assetgen
