/*
 * Paints a shaded sphere straight into the canvas pixels. Each pixel near the disc is turned into
 * a point on the sphere, coloured from tileNoise, then covered with cloud, darkened away from the
 * light and tinted at the rim. Pixels just outside the disc get a faint halo blended over what was
 * there.
 */
#include "tools/assetgen/Planet.h"

#include "tools/assetgen/Noise.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

void paintPlanet(Canvas& c, double cx, double cy, double r, const PlanetLook& look, double lx, double ly) {
    cairo_surface_t* s = c.surface();
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    // The tiny addend avoids a division by zero when no light direction is given.
    const double ln = std::hypot(lx, ly) + 1e-9;
    const double glowR = r * 1.08;
    for (int y = std::max(0, int(cy - glowR)); y < std::min(c.height(), int(cy + glowR) + 1); ++y)
        for (int x = std::max(0, int(cx - glowR)); x < std::min(c.width(), int(cx + glowR) + 1); ++x) {
            const double dx = (x - cx) / r, dy = (y - cy) / r, r2 = dx * dx + dy * dy;
            unsigned char* px = d + y * stride + x * 4;
            // Bytes lie in blue, green, red, alpha order. Alpha is never written, so the planet
            // expects an opaque sky beneath it.
            Rgb under{px[2] / 255.0, px[1] / 255.0, px[0] / 255.0};
            Rgb col = under;
            const double facing = std::clamp((dx * lx + dy * ly) / ln, -1.0, 1.0);
            if (r2 < 1) {
                const double nz = std::sqrt(1 - r2);
                const double light = std::clamp(0.55 * nz + 0.75 * facing, 0.0, 1.0);
                // Both values stay positive and well under the noise period of 64, so no repeat
                // shows on the disc.
                const double u = std::atan2(dx, nz) * 3 + 10, v = std::asin(std::clamp(dy, -1.0, 1.0)) * 6 + 10;
                Rgb g;
                if (look.banded) {
                    const double band = 0.5 + 0.5 * std::sin(v * 2.6 + tileNoise(u, v, 64, 64, 3, look.seed) * 3);
                    g = mix(mix(look.deep, look.shallow, band), mix(look.land, look.highland, band), band * band);
                } else {
                    const double land = tileNoise(u, v, 64, 64, 5, look.seed);
                    g = land > 0.55 ? mix(look.land, look.highland, (land - 0.55) * 3) : mix(look.deep, look.shallow, land);
                }
                const double cloud = tileNoise(u * 1.7 + 4, v * 2.5, 64, 64, 4, look.seed + 4);
                // Cover sets the threshold: at clouds 0.5, noise of 0.5 gives no cloud and 0.7
                // gives 0.48. At 0 there is none.
                g = mix(g, look.cloud, std::clamp((cloud - 1 + look.clouds) * 2.4, 0.0, 0.85));
                g = mix(hex(0x02040a), g, (0.12 + 0.88 * light) * look.brightness);
                const double rim = std::pow(1 - nz, 3);
                col = mix(g, look.air, std::clamp(rim * 1.6, 0.0, 0.8) * (0.3 + 0.7 * std::max(0.0, facing)) * look.brightness);
            } else {
                // atmosphere halo outside the limb, on the lit side
                const double t = (std::sqrt(r2) - 1) / 0.08;
                col = mix(under, look.air, std::clamp(1 - t, 0.0, 1.0) * 0.5 * std::max(0.0, facing + 0.3) * look.brightness);
            }
            px[0] = (unsigned char)std::lround(col.b * 255);
            px[1] = (unsigned char)std::lround(col.g * 255);
            px[2] = (unsigned char)std::lround(col.r * 255);
        }
    // Cairo must be told that the pixels changed behind its back, to match the flush above.
    cairo_surface_mark_dirty(s);
}

} // namespace assetgen
