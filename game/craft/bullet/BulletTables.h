#pragma once

#include "game/data/FighterData.h"

// The main guns' numbers, one row per fighter type; stage index 0-3 is fire stage 1-4.
struct BulletGunRow {
    const char* images[4];
    // The bullet starts at the craft's centre plus this part of the craft's height.
    float noseFactor;
    // Rising guns first move 100 points up in riseSeconds[stage], then climb a window height.
    bool rising;
    float riseSeconds[4];
};

extern const BulletGunRow BulletGuns[kFighterTypeCount];

extern const char* const kBulletShotSound; // "music/planeshoot0.mp3"
constexpr float kBulletRiseDistance = 100.0f;
