/*
 * Frees the records a stage owns through raw pointers and rates a victory in stars.
 */
#include "game/data/LevelData.h"

LevelData::~LevelData()
{
    delete extra;
    for (SoldierData* group : groups) delete group;
    delete boss;
}

int StarScore::rate(float remainingLifeRatio, int battleScore) const
{
    if (remainingLifeRatio < lifeRatio) return 1;
    return battleScore >= score ? 3 : 2;
}
