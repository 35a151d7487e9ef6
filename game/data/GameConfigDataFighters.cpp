// Fighters, star grade, combat power, gems and medals.
#include "game/data/GameConfigData.h"

#include "game/data/GameTexts.h"

#include <algorithm>
#include <climits>

// Keeps the fighter records and works out what they are worth in combat. Levels, weapons and
// armour of one fighter give a raw power, the star grade shared by all fighters scales it, and the
// current stone and medal steps add a fixed bonus on top. buildStoneAndMedalTables must therefore
// run before a power is asked for. The int type of a fighter is its index in the table, and
// methods that take one check it, while curFighter is used unchecked and relies on its setters to
// stay valid.
std::vector<FighterData*> GameConfigData::getAllFighter()
{
    std::vector<FighterData*> all;
    for (FighterData& fighter : fighters) all.push_back(&fighter);
    return all;
}

FighterData* GameConfigData::getFighter(int type)
{
    return isFighterType(type) ? &fighters[type] : nullptr;
}

void GameConfigData::setFighter(FighterData* record)
{
    if (!record || !isFighterType(record->type)) return;
    fighters[record->type] = *record;
}

void GameConfigData::setCurFighter(int type)
{
    if (isFighterType(type)) curFighter = type;
}

void GameConfigData::setFighterUnlock(int type)
{
    if (!isFighterType(type)) return;
    FighterData& fighter = fighters[type];
    // Everything starts at 1, so calling this on a fighter already in use would throw its upgrades
    // away. Experience is left as it was.
    fighter.mCurLevel = fighter.mCurEMain = fighter.mCurESec = fighter.mCurEWM = fighter.mCurEBB = 1;
}

void GameConfigData::curFighterLevelUp()
{
    FighterData& fighter = fighters[curFighter];
    // A locked fighter needs nothing per level and would be raised for free.
    if (fighter.mCurLevel <= 0) return;
    // One call can climb several levels, and what is left over is kept. If two levels cost 100 and
    // 150, then 260 experience buys both and leaves 10.
    while (fighter.mCurLevel < Fighter_LEVEL_MAX[fighter.type]) {
        int need = getUpgradeEXPByLevel(fighter.mCurLevel);
        if (fighter.mCurEXP < need) break;
        fighter.mCurEXP -= need;
        ++fighter.mCurLevel;
    }
}

void GameConfigData::addCurFighterEXP(int n)
{
    FighterData& fighter = fighters[curFighter];
    // Experience stops at the top level, where nothing could spend it. Below it the points only
    // pile up; curFighterLevelUp turns them into levels.
    if (fighter.mCurLevel >= Fighter_LEVEL_MAX[fighter.type]) return;
    fighter.mCurEXP = saturatingAdd(fighter.mCurEXP, n);
}

// Bounded on read: a save file may hold any number.
int GameConfigData::getFighterStar() const { return std::clamp(fighterStar, 0, kFighterStarMax); }

void GameConfigData::setFighterStarUp()
{
    if (fighterStar < kFighterStarMax) fighterStar = std::max(fighterStar, 0) + 1;
}

int GameConfigData::getPiecesSX(int grade) const
{
    // The grade is the one being left, so the last cost belongs to the step just below the
    // maximum; a fighter already at the maximum reads that same cost.
    return piecesCost[std::clamp(grade, 0, kFighterStarMax - 1)];
}

namespace {

// Truncates toward zero, saturating at the int range (edited save files can hold anything).
int truncated(double value)
{
    // Written as a negated comparison so that NaN lands here too and becomes 0. Casting NaN or an
    // out-of-range double to int is undefined in C++.
    if (!(value > -2147483648.0)) return value != value ? 0 : INT_MIN;
    if (value >= 2147483647.0) return INT_MAX;
    return static_cast<int>(value);
}

} // namespace

int GameConfigData::fighterPower(const FighterData& fighter)
{
    int t = fighter.type;
    // Summed as double so that large weapon values cannot overflow an int.
    double weapons = static_cast<double>(fighter.mCurEMain) + fighter.mCurESec + fighter.mCurEWM;
    int raw = truncated(Fighter_AD[t] * weapons * 15 + static_cast<double>(Fighter_MP[t]) * fighter.mCurLevel +
                        static_cast<double>(Fighter_ARM[t]) * fighter.mCurEBB * 1.5);
    // The fraction is dropped before and after the star factor, so merging the two steps could
    // change the result by a point.
    int scaled = truncated(static_cast<float>(raw) * Fighter_Attr_Prom[getFighterStar()]);
    // The star factor does not touch this part: stone level 0 adds 15 * 15 = 225 and medal level 0
    // adds 300 at any grade.
    return truncated(static_cast<double>(scaled) + getCurStoneData()->value * 15 + getCurMedalData()->value);
}

int GameConfigData::getFighterPower(int type)
{
    return isFighterType(type) ? fighterPower(fighters[type]) : 0;
}

int GameConfigData::getCurFighterPower() { return fighterPower(fighters[curFighter]); }

int GameConfigData::getMAXFighterPower(int type)
{
    if (!isFighterType(type)) return 0;
    // 720 is three weapons at level 16 times the factor 15, and armour is taken at 16 as well.
    // Stones and medals below still count at their current level, so this maximum moves with them.
    int raw = truncated(Fighter_AD[type] * 720.0 + static_cast<double>(Fighter_LEVEL_MAX[type]) * Fighter_MP[type] +
                        Fighter_ARM[type] * 16 * 1.5);
    int scaled = truncated(static_cast<float>(raw) * Fighter_Attr_Prom[kFighterStarMax]);
    return scaled + getCurStoneData()->value * 15 + getCurMedalData()->value;
}

int GameConfigData::getCurMAXPower()
{
    int best = 0;
    for (int type = 0; type < kFighterTypeCount; ++type)
        best = std::max(best, getFighterPower(type));
    return best;
}

std::vector<EFighter_Type> GameConfigData::checkFighterUnlocks()
{
    std::vector<EFighter_Type> unlocked;
    auto unlock = [&](EFighter_Type type) {
        setFighterUnlock(type);
        unlocked.push_back(type);
    };
    // The test for level 0 makes each unlock happen once and protects a fighter that has been
    // upgraded since.
    if (cycDaily.index >= 30 && fighters[EFighter_Third].mCurLevel == 0) unlock(EFighter_Third);
    if (unLockMaxLevel >= kLevelCount && fighters[EFighter_Fifth].mCurLevel == 0) unlock(EFighter_Fifth);
    if (!unlocked.empty()) writeData();
    return unlocked;
}

// Gems and medals ------------------------------------------------------------------------------

void GameConfigData::buildStoneAndMedalTables()
{
    static const int stoneCosts[kStoneLevelCount] = {5,  10, 15, 15, 15, 15, 15, 15, 20, 25, 30, 30, 30, 30,
                                                     30, 30, 30, 40, 45, 50, 50, 50, 50, 50, 50, 50, 100};
    for (int level = 0; level < kStoneLevelCount; ++level) {
        // Values grow evenly while costs follow the list: level 0 gives stone value 15 for 5 and
        // medal value 300 for 50.
        stoneTable[level] = {level, kStoneNames[level], 15 * (level + 1), stoneCosts[level]};
        medalTable[level] = {level, kMedalNames[level], 300 * (level + 1), stoneCosts[level] * 10};
    }
    // One record stands for "no step yet" on both tracks, so writing through a pointer to it would
    // change both. Its value of 0 adds nothing to power.
    lockedTrack = {-1, kLockedTrackName, 0, 0};
}

namespace {

// Levels above the top (possible only from an edited save file) read as the top step.
StoneData* trackStep(StoneData* table, StoneData* locked, int level)
{
    if (level < 0) return locked;
    return &table[std::min(level, kStoneLevelMax)];
}

} // namespace

// Never null, which fighterPower relies on when it reads the value directly.
StoneData* GameConfigData::getCurStoneData() { return trackStep(stoneTable, &lockedTrack, curStoneLevel); }
MedalData* GameConfigData::getCurMedalData() { return trackStep(medalTable, &lockedTrack, curMedalLevel); }

StoneData* GameConfigData::getStoneData(int level)
{
    // Unlike the current step, a level above the top gives null here, so a caller looking for the
    // next step can tell that there is none.
    return level > kStoneLevelMax ? nullptr : trackStep(stoneTable, &lockedTrack, level);
}

MedalData* GameConfigData::getMedalData(int level)
{
    return level > kStoneLevelMax ? nullptr : trackStep(medalTable, &lockedTrack, level);
}

void GameConfigData::setStoneLevel(int level) { curStoneLevel = std::clamp(level, -1, kStoneLevelMax); }
void GameConfigData::setMedalLevel(int level) { curMedalLevel = std::clamp(level, -1, kStoneLevelMax); }
