#pragma once
// Lit planets painted per pixel (land, clouds, bands, atmosphere) for the menu and battle skies.
#include "tools/assetgen/Canvas.h"

namespace assetgen {

struct PlanetLook {
    Rgb deep, shallow;    // oceans (or the darker bands of a gas giant)
    Rgb land, highland;   // continents (or the lighter bands)
    Rgb cloud, air;       // cloud tops and the atmosphere's glow
    double clouds;        // 0..1 cloud cover
    bool banded;          // gas giant: latitude bands instead of continents
    double brightness;    // overall light, keeps battle skies dark
    unsigned seed;
};

// Paints the planet of centre (cx, cy) and radius r over what the canvas holds, lit from (lx, ly)
// (a direction in the picture, y down).
void paintPlanet(Canvas& c, double cx, double cy, double r, const PlanetLook& look, double lx, double ly);

} // namespace assetgen
