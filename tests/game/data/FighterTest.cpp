// Experience, levels, star grade, unlocking, gem and medal steps and combat power.
#include "tests/game/data/DataFixture.h"

namespace {

using Fighters = DataFixture;

// The need is the level times a rate that falls by band: 100 up to level 10, 80 up to 30, 70 up to
// 60 and 60 up to 100. Level 11 therefore asks 11 * 80 = 880, less than level 10. The cases stand
// on both sides of each band's edge.
TEST_F(Fighters, ExperienceCurve)
{
    struct Case {
        int level, need;
    } cases[] = {{-1, 0}, {0, 0},     {1, 100},    {10, 1000},  {11, 880},  {30, 2400},
                 {31, 2170}, {60, 4200}, {61, 3660}, {100, 6000}, {101, 101}};
    for (const Case& c : cases) EXPECT_EQ(getUpgradeEXPByLevel(c.level), c.need) << c.level;
}

TEST_F(Fighters, LevelUpSpendsExperienceUpToTheCap)
{
    FighterData* fighter = data->getCurFighter();
    // Levels 1 and 2 cost 100 and 200, so 350 reaches level 3 and leaves 50, short of the 300 the
    // next level needs.
    data->addCurFighterEXP(350);
    data->curFighterLevelUp();
    EXPECT_EQ(fighter->mCurLevel, 3);
    EXPECT_EQ(fighter->mCurEXP, 50);

    fighter->mCurLevel = 29;
    fighter->mCurEXP = 0;
    // Level 29 costs 29 * 80 = 2320. What is left over when level 30 stops the climb stays on the
    // fighter.
    data->addCurFighterEXP(1000000);
    data->curFighterLevelUp();
    EXPECT_EQ(fighter->mCurLevel, 30);
    EXPECT_EQ(fighter->mCurEXP, 1000000 - 2320);
    data->addCurFighterEXP(500);   // at the cap nothing more is collected
    data->curFighterLevelUp();
    EXPECT_EQ(fighter->mCurLevel, 30);
    EXPECT_EQ(fighter->mCurEXP, 1000000 - 2320);

    // A locked fighter made current is not raised for free.
    data->setCurFighter(EFighter_Fifth);
    // Level 0 needs 0 experience, so a loop that merely compares held with needed would lift a
    // locked fighter to level 1.
    data->curFighterLevelUp();
    EXPECT_EQ(data->getFighter(EFighter_Fifth)->mCurLevel, 0);
}

TEST_F(Fighters, RecordsAreAddressedByType)
{
    EXPECT_EQ(data->getFighter(5), nullptr);
    EXPECT_EQ(data->getFighter(-1), nullptr);
    std::vector<FighterData*> all = data->getAllFighter();
    ASSERT_EQ(all.size(), 5u);
    for (int type = 0; type < 5; ++type) EXPECT_EQ(all[type]->type, type);

    FighterData changed = *data->getFighter(EFighter_Third);
    changed.mCurLevel = 12;
    // The type inside the given record picks the slot to write. The two later calls, with type 7
    // and with null, have no slot and must simply return.
    data->setFighter(&changed);
    EXPECT_EQ(data->getFighter(EFighter_Third)->mCurLevel, 12);
    changed.type = static_cast<EFighter_Type>(7);
    data->setFighter(&changed);
    data->setFighter(nullptr);

    data->setCurFighter(EFighter_Third);
    // An unknown number leaves the earlier choice standing instead of falling back to the first
    // fighter.
    data->setCurFighter(9);
    EXPECT_EQ(data->getCurFighter()->type, EFighter_Third);

    data->getFighter(EFighter_Third)->mCurEXP = 77;
    // The unlock writes level 1 even over the 12 set above, yet keeps the collected experience.
    // Code that must not lower a raised fighter has to check its level before calling this.
    data->setFighterUnlock(EFighter_Third);
    EXPECT_EQ(data->getFighter(EFighter_Third)->mCurLevel, 1);
    EXPECT_EQ(data->getFighter(EFighter_Third)->mCurEXP, 77);
}

// The screens pass fighter types as plain numbers: the sign-in's seventh reward unlocks
// "fighter 1", the carousel deploys the page it shows.
TEST_F(Fighters, TypesGivenAsNumbers)
{
    data->setFighterUnlock(1);
    EXPECT_EQ(data->getFighter(1)->mCurLevel, 1);
    // A freshly unlocked fighter has its level and its four parts at 1: 675 + 150 + 600 = 1425.
    EXPECT_EQ(data->getFighterPower(1), 15 * 3 * 15 + 150 + static_cast<int>(400 * 1.5));
    EXPECT_EQ(data->getMAXFighterPower(1), data->getMAXFighterPower(EFighter_Second));
    data->setCurFighter(1);
    EXPECT_EQ(data->getCurFighter()->type, EFighter_Second);

    // The last value is the smallest int, written as a subtraction because 2147483648 does not fit
    // an int. A range check that negates its argument would overflow on it.
    for (int type : {-1, 5, 8, 90, -2147483647 - 1}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(data->getFighter(type), nullptr);
        EXPECT_EQ(data->getFighterPower(type), 0);
        EXPECT_EQ(data->getMAXFighterPower(type), 0);
        data->setCurFighter(type);
        data->setFighterUnlock(type);
        EXPECT_EQ(data->getCurFighter()->type, EFighter_Second);
    }
    for (int type = 2; type < 5; ++type) EXPECT_EQ(data->getFighter(type)->mCurLevel, 0);
}

TEST_F(Fighters, StarGradeAndPieceCosts)
{
    // Eight calls for five grades: the extra three must leave the grade at its top.
    for (int i = 0; i < 8; ++i) data->setFighterStarUp();
    EXPECT_EQ(data->getFighterStar(), 5);
    EXPECT_EQ(data->getPiecesSX(0), 50);
    // Indexes outside the table still answer a usable price of 50, so a caller gets no error value
    // to test for.
    EXPECT_EQ(data->getPiecesSX(7), 50);
    EXPECT_EQ(data->getPiecesSX(-2), 50);
}

TEST_F(Fighters, CombatPower)
{
    EXPECT_EQ(data->getFighterPower(EFighter_First), 850);
    EXPECT_EQ(data->getCurFighterPower(), 850);
    EXPECT_EQ(data->getMAXFighterPower(EFighter_First), 18750);
    EXPECT_EQ(data->getFighterPower(EFighter_Second), 0);   // locked: every level 0
    EXPECT_EQ(data->getCurMAXPower(), 850);

    // Fighter 1 at level 10, weapons 3/2/4 and armour 5, grade 2, gem step 4, medal step 2:
    // raw = 15*9*15 + 150*10 + 400*5*1.5 = 6525; 6525 * 1.15f = 7503 (truncated);
    // + 75*15 + 900 = 9528.
    FighterData* second = data->getFighter(EFighter_Second);
    *second = {EFighter_Second, 10, 0, 3, 2, 4, 5};
    // Two steps give grade 2, the source of the 1.15 factor; the gem and medal amounts are added
    // after that factor and are not scaled by it.
    data->setFighterStarUp();
    data->setFighterStarUp();
    data->setStoneLevel(4);
    data->setMedalLevel(2);
    EXPECT_EQ(data->getFighterPower(EFighter_Second), 9528);
    // The first fighter is still the current one, so this answer is the best over the fighters and
    // not the current fighter's power.
    EXPECT_EQ(data->getCurMAXPower(), 9528);
    // The maximum grows by the gem and medal amounts alone, 1125 + 900. The two star grades gained
    // above do not move it.
    EXPECT_EQ(data->getMAXFighterPower(EFighter_First), 18750 + 75 * 15 + 900);
}

TEST_F(Fighters, MilestonesUnlockTheOtherFighters)
{
    data->initData();
    EXPECT_TRUE(data->checkFighterUnlocks().empty());

    data->getCycDaily()->index = 29;
    EXPECT_TRUE(data->checkFighterUnlocks().empty());
    // Day 30 is the first index that counts. The returned list names the fighters unlocked by this
    // very call, so a later call does not repeat them.
    data->getCycDaily()->index = 30;
    EXPECT_EQ(data->checkFighterUnlocks(), std::vector<EFighter_Type>{EFighter_Third});
    EXPECT_EQ(reload()->getFighter(EFighter_Third)->mCurLevel, 1) << "saved";

    data->getFighter(EFighter_Third)->mCurLevel = 9;
    // Each call opens one more stage, so 90 calls reach the second milestone.
    for (int i = 0; i < 90; ++i) data->setMaxUnLockLevel();
    EXPECT_EQ(data->checkFighterUnlocks(), std::vector<EFighter_Type>{EFighter_Fifth});
    // The milestone of the third fighter still holds here; unlocking it again would have thrown
    // level 9 back to 1.
    EXPECT_EQ(data->getFighter(EFighter_Third)->mCurLevel, 9);
    EXPECT_TRUE(data->checkFighterUnlocks().empty());
}

TEST_F(Fighters, OutOfRangeSavedValuesStayInsideTheTables)
{
    writeFile(savePath(), R"(<?xml version="1.0"?><config><fighterStar value="40"/><curStoneLevel value="99"/>
        <curMedalLevel value="-7"/><curDiamondGradeLevell value="-3"/><currentLevel value="-20"/>
        <EFighter_0><mCurLevel value="2147483647"/><mCurEMain value="2147483647"/><mCurEBB value="2147483647"/></EFighter_0>
        </config>)");
    data->initData();
    // Steps are pulled to the nearest end of their range: 40 becomes 5, 99 becomes 26 and -7
    // becomes -1, the value for no step yet. The negative diamond grade instead finds no table and
    // gives null.
    EXPECT_EQ(data->getFighterStar(), 5);
    EXPECT_EQ(data->getCurStoneData()->level, 26);
    EXPECT_EQ(data->getCurMedalData()->level, -1);
    EXPECT_EQ(data->getCurDiamondLotterys(), nullptr);
    EXPECT_EQ(data->getCurLevelScore(), 0);
    EXPECT_EQ(data->getCurLevel(), 0);
    // The level and two parts hold the largest int, so plain int arithmetic would wrap and could
    // turn the power negative.
    EXPECT_GT(data->getCurFighterPower(), 0);
}

TEST_F(Fighters, GemAndMedalSteps)
{
    EXPECT_EQ(data->getCurStoneData()->level, -1);
    EXPECT_EQ(data->getCurStoneData()->value, 0);
    EXPECT_EQ(data->getStoneData(0)->cost, 5);
    EXPECT_EQ(data->getMedalData(0)->cost, 50);
    EXPECT_EQ(data->getStoneData(26)->cost, 100);
    EXPECT_EQ(data->getMedalData(26)->cost, 1000);
    EXPECT_EQ(data->getStoneData(26)->value, 405);
    EXPECT_EQ(data->getMedalData(26)->value, 8100);
    // The pointers themselves are compared. Below step 0 both tables answer with the same record
    // of level -1 and value 0, while past step 26 they answer null, so callers need a null check
    // at the upper end.
    EXPECT_EQ(data->getStoneData(-3), data->getCurMedalData()) << "one shared locked record";
    EXPECT_EQ(data->getStoneData(27), nullptr);
    EXPECT_EQ(data->getMedalData(27), nullptr);
    data->setMedalLevel(40);
    EXPECT_EQ(data->getMedalLevel(), 26);
    data->setStoneLevel(-9);
    EXPECT_EQ(data->getStoneLevel(), -1);
    int medalCost = 0;
    for (int level = 0; level <= 26; ++level) medalCost += data->getMedalData(level)->cost;
    int stoneCost = 0;
    for (int level = 0; level <= 26; ++level) stoneCost += data->getStoneData(level)->cost;
    // The spot checks show the factor ten at both ends, 5 to 50 and 100 to 1000; the sums over the
    // 27 steps cover the prices between.
    EXPECT_EQ(medalCost, stoneCost * 10);
}

} // namespace
