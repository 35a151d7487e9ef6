// The six battle backgrounds: places on the journey from Earth to the galaxy's core.
// 480 x 960 JPEGs that tile top to bottom; kept dark so bright bullets read on all of them.
#include "tools/assetgen/Generators.h"

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/Noise.h"
#include "tools/assetgen/Planet.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace assetgen {

namespace {

constexpr int kW = 480, kH = 960;

struct Place {
    uint32_t deep, mid, glow; // sky colours: base, nebula body, nebula highlight
    double nebula;            // nebula strength
    int feature;              // 0 planet limb, 1 asteroids, 2 bands, 3 rings, 4 ice shards, 5 galaxy arms
    uint32_t featureColour;
};

const Place kPlaces[6] = {
    {0x03081a, 0x0c2a5c, 0x3f8fd8, 0.55, 0, 0x2f7fd0}, // Earth orbit
    {0x06070f, 0x25283a, 0x7d86a8, 0.40, 1, 0x6c6f80}, // Moon and Venus: rock fields
    {0x0d0506, 0x4a1a14, 0xc8603a, 0.50, 2, 0x8a3a22}, // Mars: rust haze
    {0x0a0805, 0x3b2c18, 0xb08850, 0.45, 3, 0x9a7a4e}, // Jupiter and Saturn: bands and rings
    {0x020b10, 0x0b3a44, 0x38c8c8, 0.50, 4, 0x5ad6e0}, // Uranus and Neptune: ice
    {0x07030f, 0x3a1050, 0xc050d0, 0.70, 5, 0xe0a0ff}, // the galaxy
};

void sky(Canvas& c, const Place& p, uint32_t seed) {
    cairo_surface_t* s = c.surface();
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const Rgb deep = hex(p.deep), mid = hex(p.mid), glow = hex(p.glow);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // x wraps too, so nothing shows a seam when the picture is mirrored or shifted
            const double u = x / double(kW) * 3, v = y / double(kH) * 6;
            double n = tileNoise(u, v, 3, 6, 6, seed);
            double m = tileNoise(u * 0.7 + 5, v * 0.7, 3, 6, 4, seed + 7);
            n = std::clamp((n - 0.45) * 2.2 * p.nebula + m * 0.25, 0.0, 1.0);
            const double hl = std::pow(std::clamp((n - 0.45) * 2, 0.0, 1.0), 2) * 0.55;
            Rgb col = mix(deep, mid, n);
            col = mix(col, glow, hl * p.nebula);
            if (p.feature == 2 || p.feature == 3) {
                // dust lanes: soft bands broken up by noise, periodic in y like everything else
                double band = 0;
                for (int b = 0; b < 3; ++b) {
                    double dy = std::fmod(y - (b * kH / 3.0 + 90 * b), double(kH));
                    if (dy < 0) dy += kH;
                    dy = std::min(dy, kH - dy);
                    band += std::exp(-dy * dy / (2 * 38.0 * 38.0));
                }
                const double broken = tileNoise(x / 60.0, y / 60.0, 8, 16, 3, seed + 3);
                col = mix(col, hex(p.featureColour), std::clamp(band * (broken - 0.3) * 0.55, 0.0, 0.4));
            }
            unsigned char* px = d + y * stride + x * 4;
            px[0] = (unsigned char)std::lround(col.b * 255);
            px[1] = (unsigned char)std::lround(col.g * 255);
            px[2] = (unsigned char)std::lround(col.r * 255);
            px[3] = 255;
        }
    cairo_surface_mark_dirty(s);
}

// Draws f at y and, when it crosses an edge, again one period away: keeps the tile seamless.
template <class F>
void wrapped(double y, double r, F f) {
    f(y);
    if (y - r < 0) f(y + kH);
    if (y + r > kH) f(y - kH);
}

void stars(Canvas& c, Rng& rng, int count, double maxR) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, kW), y = rng.range(0, kH);
        const double r = std::pow(rng.uni(), 3) * maxR + 0.4;
        const double a = rng.range(0.35, 0.95);
        const double tint = rng.uni();
        const Rgb col = tint < 0.2 ? hex(0xbcd4ff) : tint < 0.3 ? hex(0xffe2b8) : hex(0xffffff);
        wrapped(y, r * 4, [&](double yy) {
            if (r > 1.4) {
                radial(cr, x, yy, r * 4, col, col, a * 0.4, 0);
                cairo_arc(cr, x, yy, r * 4, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            cairo_set_source_rgba(cr, col.r, col.g, col.b, a);
            cairo_arc(cr, x, yy, r, 0, 2 * M_PI);
            cairo_fill(cr);
        });
    }
}

void rock(cairo_t* cr, Rng& rng, double x, double y, double r, Rgb col) {
    const int n = 9;
    double rr[n];
    for (double& v : rr) v = r * rng.range(0.7, 1.1);
    wrapped(y, r, [&](double yy) {
        cairo_new_path(cr);
        for (int i = 0; i < n; ++i) {
            const double a = i * 2 * M_PI / n;
            cairo_line_to(cr, x + rr[i] * std::cos(a), yy + rr[i] * std::sin(a));
        }
        cairo_close_path(cr);
        radial(cr, x - r * 0.4, yy - r * 0.4, r * 1.6, lighter(col, 0.25), darker(col, 0.75));
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // craters
        cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
        cairo_arc(cr, x + r * 0.2, yy + r * 0.1, r * 0.22, 0, 2 * M_PI);
        cairo_fill(cr);
    });
}

void feature(Canvas& c, const Place& p, Rng& rng) {
    cairo_t* cr = c.cr();
    const Rgb col = hex(p.featureColour);
    switch (p.feature) {
    case 0: { // Earth's limb along the left edge, lit from the right
        const PlanetLook earth{hex(0x062050), hex(0x1a5aa8), hex(0x2f6a3a), hex(0x8a7a4a), hex(0xe8f0ff), hex(0x6fc8ff), 0.5, false, 0.7, 21};
        paintPlanet(c, -250, 480, 330, earth, 1, -0.3);
        break;
    }
    case 1:
    case 4:
        for (int i = 0; i < 26; ++i) {
            const double r = std::pow(rng.uni(), 2) * 16 + 3;
            const double x = rng.uni() < 0.5 ? rng.range(0, 110) : rng.range(370, 480);
            rock(cr, rng, x, rng.range(0, kH), r, p.feature == 4 ? lighter(col, 0.1) : col);
        }
        break;
    case 2: { // Mars along the right edge, lit from the left
        const PlanetLook mars{hex(0x5a1c0e), hex(0x8a3418), hex(0xb0542a), hex(0xd08a5a), hex(0xf0d0c0), hex(0xff9a6a), 0.2, false, 0.7, 33};
        paintPlanet(c, 760, 520, 360, mars, -1, -0.2);
        break;
    }
    case 3: { // a ringed giant at the right edge
        cairo_save(cr);
        cairo_translate(cr, 560, 300);
        cairo_rotate(cr, -0.25);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, 200, M_PI, 2 * M_PI); // the far half of the ring, behind the planet
        cairo_restore(cr);
        cairo_set_source_rgba(cr, col.r, col.g, col.b, 0.45);
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
        const PlanetLook giant{hex(0x5a3a1e), hex(0x8a6a3e), hex(0xc8a26a), hex(0xe8d0a0), hex(0xfff0d0), hex(0xffe0a0), 0.1, true, 0.75, 45};
        paintPlanet(c, 560, 300, 120, giant, -1, -0.4);
        cairo_save(cr);
        cairo_translate(cr, 560, 300);
        cairo_rotate(cr, -0.25);
        cairo_scale(cr, 1, 0.3);
        cairo_arc(cr, 0, 0, 200, 0, M_PI); // the near half, in front
        cairo_restore(cr);
        cairo_set_source_rgba(cr, col.r, col.g, col.b, 0.55);
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
        break;
    }
    default: // galaxy: bright core glow on one side and dense dust lanes
        for (double y : {240.0, 720.0}) {
            const double x = y < 400 ? 400 : 80;
            wrapped(y, 260, [&](double yy) {
                radial(cr, x, yy, 260, hex(0xffd0ff), col, 0.28, 0);
                cairo_arc(cr, x, yy, 260, 0, 2 * M_PI);
                cairo_fill(cr);
            });
        }
        break;
    }
}

} // namespace

void makeBackgrounds(const std::string& root) {
    for (int i = 0; i < 6; ++i) {
        Canvas c(kW, kH);
        Rng rng(100 + i);
        sky(c, kPlaces[i], 17 + i * 31);
        stars(c, rng, 260, 1.2);
        feature(c, kPlaces[i], rng);
        stars(c, rng, 50, 2.4);
        c.saveJpeg(root + "/bg/hxzd_bg" + std::to_string(i + 1) + ".jpg", 88);
    }
}

} // namespace assetgen
