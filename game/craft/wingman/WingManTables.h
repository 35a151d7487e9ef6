#pragma once

#include "game/data/FighterData.h"

// The wingmen's pictures, one row per fighter type.
struct WingManRow {
    const char* wingman; // both sides
    const char* bullet;
};

extern const WingManRow WingMen[kFighterTypeCount];

constexpr float kWingManGap = 20.0f;      // between a wingman's width and the craft's
constexpr float kWingManSideStep = 50.0f; // each bullet first steps this far outwards
constexpr float kWingManStepSeconds = 0.8f;
constexpr float kWingManTurnSeconds = 0.5f;
