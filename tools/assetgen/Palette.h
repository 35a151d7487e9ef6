#pragma once
// The studio palette: one identity colour set per fighter, shared ink and light colours.
#include "tools/assetgen/Canvas.h"

namespace assetgen {

// Outline ink used around every solid object.
inline const Rgb kInk = {0.04, 0.05, 0.11};
inline const Rgb kWhite = {1, 1, 1};

struct MechStyle {
    const char* name;
    Rgb hull;    // main armour
    Rgb trim;    // secondary armour
    Rgb accent;  // lights, core, thruster flame, bullets
    Rgb accent2; // maximum-power colour
    double shoulder; // shoulder pad width
    double wing;     // back fin span
    int guns;        // barrels per arm
    int fins;        // back-fin style 0..4
};

// Fighters 0..4 (layout role_1 .. role_5).
const MechStyle& mechStyle(int type);

} // namespace assetgen
