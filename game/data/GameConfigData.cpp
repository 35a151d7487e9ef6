#include "game/data/GameConfigData.h"

#include "engine/core/Clock.h"
#include "game/data/LevelTexts.h"

#include <algorithm>
#include <climits>
#include <iterator>

const char* const GameConfigData::kSaveFileName = "667788995511223344.xml";

GameConfigData* GameConfigData::sharedGameConfigData()
{
    // Lives until the process ends; screens keep pointers into it.
    static GameConfigData* instance = new GameConfigData();
    return instance;
}

GameConfigData::GameConfigData()
{
    timePS = getCurrentTime();
    for (int type = 0; type < kFighterTypeCount; ++type) fighters[type].type = static_cast<EFighter_Type>(type);
    FighterData& first = fighters[EFighter_First];
    first.mCurLevel = first.mCurEMain = first.mCurESec = first.mCurEWM = first.mCurEBB = 1;
    curFighter = EFighter_First;

    // The fixed tables exist from the start, so every lookup is answered even before initData.
    buildTables();
}

void GameConfigData::buildTables()
{
    buildBossFileAndAni();
    buildStarScores();
    buildAchievements();
    buildNebulaAwards();
    buildGKBaoXiang();
    buildStoneAndMedalTables();
    buildDiamondLotterys();
    std::fill(std::begin(piecesCost), std::end(piecesCost), 50);
}

void GameConfigData::initData() { startSequence(false); }

void GameConfigData::initDataReadOnly() { startSequence(true); }

void GameConfigData::startSequence(bool readOnly)
{
    loadLevels();
    // Built afresh before loading: the save file only holds marks (claimed steps, opened chests,
    // taken awards) and writes them into the tables as built.
    buildTables();
    if (readOnly)
        readDataReadOnly();
    else
        readData();
    if (regainPSWhileClosed()) writeData();   // refused when saving is held back
}

void GameConfigData::loadLevels()
{
    levels.clear();
    for (int stage = 0; stage < kLevelCount; ++stage)
        levels.emplace_back(readLevelDataStr(kLevelTexts[stage], stage));
}

// A first start with no save file: the start sequence builds the tables and, finding no file,
// saves the new profile (which stamps it); stamina is full, so nothing is regained.
void GameConfigData::resetToNewProfile(const std::string& savePath)
{
    *this = GameConfigData();
    _savePath = savePath;
    loadLevels();
    stampForSave();
}

bool GameConfigData::regainPSWhileClosed()
{
    if (curPS > kPSCap - 1) return false;
    long long elapsed = static_cast<long long>(getCurrentTime()) - timePS;
    if (elapsed <= kPSInterval - 1) return false;
    long long regained = std::min<long long>(elapsed / kPSInterval, kPSCap - static_cast<long long>(curPS));
    addCurPS(static_cast<int>(std::min<long long>(regained, INT_MAX)), false);
    return true;
}

int GameConfigData::getCurrentTime()
{
    return static_cast<int>(engine::WallClock::now().seconds);
}

// Stages ---------------------------------------------------------------------------------------

int GameConfigData::stageSlot(int stage) const
{
    return std::clamp(stage, 0, kLevelCount - 1);
}

void GameConfigData::setCurLevel(int level) { currentLevel = std::clamp(level, 0, kLevelCount); }

void GameConfigData::setMaxUnLockLevel()
{
    if (unLockMaxLevel + 1 <= kLevelCount) ++unLockMaxLevel;
}

// The current stage may be 90 (past the last) or anything a save file held; scores and stars
// are kept for stages 0-89 only.
void GameConfigData::setCurLevelScore(int score)
{
    int& best = maxScore[stageSlot(currentLevel)];
    if (score >= best) best = score;
}

int GameConfigData::getCurLevelScore()
{
    currentLevel = stageSlot(currentLevel);
    return maxScore[currentLevel];
}

void GameConfigData::setCurLevelStar(int star)
{
    int& best = levelStar[stageSlot(currentLevel)];
    if (star >= best) best = star;
}

int GameConfigData::getCurLevelStar()
{
    currentLevel = stageSlot(currentLevel);
    return levelStar[currentLevel];
}

int GameConfigData::getLevelStar(int stage) const
{
    return stage >= 0 && stage < kLevelCount ? levelStar[stage] : -1;
}

int GameConfigData::getLevelScore(int stage) const
{
    return stage >= 0 && stage < kLevelCount ? maxScore[stage] : -1;
}

// Currencies and counters ----------------------------------------------------------------------

namespace {

int& capped(int& value)
{
    value = std::clamp(value, 0, GameConfigData::kCurrencyCap);
    return value;
}

} // namespace

void GameConfigData::addCoin(int n)
{
    curCoin = saturatingAdd(curCoin, n);
    if (n > 0) accCoin = saturatingAdd(accCoin, n);
}

int GameConfigData::getCurCoin() { return capped(curCoin); }
int GameConfigData::getAccCoin() { return capped(accCoin); }
int GameConfigData::getDiamond() { return capped(diamond); }

void GameConfigData::addHTreasure(int n)
{
    accTreasure = saturatingAdd(accTreasure, n);
    accHTreasure = saturatingAdd(accHTreasure, n);
    if (accHTreasure > 9 && fighters[EFighter_Forth].mCurLevel == 0) {
        setFighterUnlock(EFighter_Forth);
        setFighter(&fighters[EFighter_Forth]);
    }
}

// Stamina --------------------------------------------------------------------------------------

void GameConfigData::addCurPS(int n, bool overCap)
{
    timePS = getCurrentTime();
    int before = curPS;
    curPS = saturatingAdd(curPS, n);
    // A value already above the cap (from a reward) is never cut by a later small gain.
    if (!overCap && curPS > kPSCap) curPS = std::max(kPSCap, std::min(curPS, before));
}

// Diamond shop ---------------------------------------------------------------------------------

int GameConfigData::getLimitPurchase(int slot) const
{
    return slot >= 0 && slot < 5 ? limitedPrud[slot] : 0;
}

void GameConfigData::setLimitPurchase(int slot, int count)
{
    if (slot >= 0 && slot < 5) limitedPrud[slot] = count;
}

void GameConfigData::setLimitPurchase(int count0, int count1, int count2, int count3, int count4)
{
    int counts[5] = {count0, count1, count2, count3, count4};
    std::copy(counts, counts + 5, limitedPrud);
}
