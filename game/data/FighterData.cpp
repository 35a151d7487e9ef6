/*
 * Holds the number tables per fighter type and star grade, and computes the experience a level-up
 * needs.
 */
#include "game/data/FighterData.h"

const int Fighter_LEVEL_MAX[kFighterTypeCount] = {30, 50, 60, 80, 100};
const int Fighter_AD[kFighterTypeCount] = {10, 15, 20, 20, 30};
const int Fighter_MP[kFighterTypeCount] = {100, 150, 180, 300, 300};
const int Fighter_ARM[kFighterTypeCount] = {200, 400, 360, 600, 600};
const int EMain_Cion[kFighterTypeCount] = {500, 800, 1000, 1200, 1500};
const int EASS_Cion[kFighterTypeCount] = {300, 400, 500, 800, 1000};

const float Fighter_Attr_Prom[kFighterStarMax + 1] = {1.0f, 1.1f, 1.15f, 1.15f, 1.2f, 1.25f};
const float Fighter_Score[kFighterStarMax + 1] = {1.0f, 1.1f, 1.15f, 1.15f, 1.2f, 1.25f};

int getUpgradeEXPByLevel(int level)
{
    if (level <= 0) return 0;
    // The rate multiplies the whole level, so the need drops just past a band's end: level 10
    // needs 1000, level 11 only 880.
    if (level <= 10) return 100 * level;
    if (level <= 30) return 80 * level;
    if (level <= 60) return 70 * level;
    if (level <= 100) return 60 * level;
    return level;
}
