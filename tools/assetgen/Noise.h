#pragma once
// Deterministic value noise that wraps in both directions, so backgrounds tile seamlessly.
#include <cstdint>

namespace assetgen {

// Small fixed-seed generator so every run draws the same pictures.
struct Rng {
    uint64_t s;
    explicit Rng(uint64_t seed) : s(seed * 2654435761u + 1) {}
    uint32_t next() {
        s ^= s << 13; s ^= s >> 7; s ^= s << 17;
        return uint32_t(s >> 11);
    }
    double uni() { return (next() & 0xffffff) / double(0x1000000); }
    double range(double a, double b) { return a + (b - a) * uni(); }
};

// Fractal noise in [0, 1]; periodic with periods (px, py) in lattice cells of the first octave.
double tileNoise(double x, double y, int px, int py, int octaves, uint32_t seed);

} // namespace assetgen
