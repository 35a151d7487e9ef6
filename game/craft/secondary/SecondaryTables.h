#pragma once

#include "game/data/FighterData.h"

// How a missile flies after it is placed.
enum class MissileMotion {
    Up,     // a window height straight up
    Slant,  // a window width outwards (the side it leans to) and `value` widths up
    Swerve, // 100 up and 50 outwards (left for the first missile) in `value` s, then a window height up
};

struct MissileShot {
    float dx;       // from the craft's centre
    float rotation; // degrees clockwise; negative leans the top to the left
    MissileMotion motion;
    float value; // slant: widths up per width across; swerve: seconds
};

constexpr int kMaxMissilesPerVolley = 6;

struct SecondaryVolley {
    const char* image;
    int count;
    MissileShot missiles[kMaxMissilesPerVolley];
};

// One row per fighter type; volleys by stage index 0-3 (fire stage 1-4).
struct SecondaryRow {
    float noseFactor; // missiles start at the craft's centre plus this part of its height
    SecondaryVolley volleys[4];
};

extern const SecondaryRow Secondaries[kFighterTypeCount];

constexpr float kSwerveSide = 50.0f;
constexpr float kSwerveRise = 100.0f;
