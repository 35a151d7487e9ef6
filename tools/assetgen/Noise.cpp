/*
 * Gives repeatable noise that tiles: tileNoise sums octaves of valueNoise, which blends four
 * hashed corner values from lattice. No state is kept, so equal arguments give equal results.
 */
#include "tools/assetgen/Noise.h"

#include <cmath>

namespace assetgen {

static double lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xffff) / 65535.0;
}

static double smooth(double t) { return t * t * (3 - 2 * t); }

static double valueNoise(double x, double y, int px, int py, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = smooth(x - x0), fy = smooth(y - y0);
    // The second modulo lifts negative cells into range: with px 4, cell -1 becomes 3, so opposite
    // edges share corners.
    auto at = [&](int ix, int iy) { return lattice(((ix % px) + px) % px, ((iy % py) + py) % py, seed); };
    const double a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
    return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

double tileNoise(double x, double y, int px, int py, int octaves, uint32_t seed) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(x, y, px, py, seed + o * 101);
        norm += amp;
        // Periods double along with the coordinates, so each octave repeats over the same width as
        // the first.
        x *= 2; y *= 2; px *= 2; py *= 2; amp *= 0.5;
    }
    return sum / norm;
}

} // namespace assetgen
