// Every stage text against the stage table of the game design.
#include "game/support/ToolFun.h"
#include "game/data/GameConfigData.h"
#include "game/data/LevelTexts.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// One expected stage, written as a flat aggregate so that a row reads like a line of the design
// table. EveryStageMatchesTheTable compares it field by field with the LevelData that the loader
// produced for the same stage number.
struct StageRow {
    int stage, coin, exp;
    // Read just for stages that must have an extra. For the others the test demands a null pointer
    // in the loaded data, so the zeros of the row are never compared with anything.
    LevelExtra extra;   // coin, exp, stone, medal; all 0 = no extra
    // One set of four numbers serves the whole stage: the test holds each group of the stage
    // against it, so groups that differ in life or damage within a stage cannot be expressed here.
    int group[4];       // life, bullet damage, score, prop chance %
    // The entry is compared with the boss's index, the other three with nLife, attackPower and
    // score.
    int boss[4];        // entry, life, bullet damage, score
};

// Stages are looked up by the first number of the row, not by its place in the array. The size is
// fixed, so a row too many does not compile, while a row too few leaves a zero-filled one at the
// end; that one is checked as stage 0 and fails, because stage 0 gives 113 coins and not 0.
const StageRow kStages[90] = {
    {0, 113, 120, {0, 0, 0, 0}, {120, 10, 60, 80}, {12, 600, 10, 100}},
    {1, 136, 140, {0, 0, 0, 0}, {240, 20, 120, 80}, {11, 1200, 20, 200}},
    {2, 159, 160, {100, 0, 1, 0}, {360, 30, 180, 80}, {13, 1000, 10, 400}},
    {3, 182, 180, {0, 0, 0, 0}, {480, 60, 120, 50}, {14, 2400, 180, 180}},
    {4, 205, 200, {0, 0, 0, 0}, {600, 80, 150, 50}, {15, 3000, 225, 225}},
    {5, 228, 220, {200, 0, 0, 15}, {900, 110, 225, 50}, {13, 5400, 360, 360}},
    {6, 251, 240, {0, 0, 0, 0}, {840, 150, 210, 40}, {11, 4200, 315, 315}},
    {7, 274, 260, {0, 0, 0, 0}, {960, 180, 240, 40}, {14, 4800, 360, 360}},
    {8, 297, 280, {300, 220, 0, 0}, {1620, 210, 500, 30}, {16, 15000, 675, 675}},
    {9, 170, 169, {0, 0, 0, 0}, {1200, 300, 300, 80}, {11, 6000, 450, 450}},
    {10, 190, 193, {0, 0, 0, 0}, {1320, 330, 330, 80}, {12, 6600, 495, 495}},
    {11, 210, 217, {200, 0, 2, 0}, {1800, 450, 450, 50}, {13, 10800, 720, 720}},
    {12, 230, 240, {0, 0, 0, 0}, {1560, 390, 390, 50}, {13, 7800, 540, 540}},
    {13, 250, 265, {0, 0, 0, 0}, {1680, 420, 420, 50}, {15, 8400, 585, 585}},
    {14, 270, 289, {300, 0, 0, 25}, {2250, 550, 550, 50}, {6, 13500, 900, 900}},
    {15, 290, 313, {0, 0, 0, 0}, {1920, 480, 480, 40}, {7, 9600, 720, 720}},
    {16, 310, 337, {0, 0, 0, 0}, {2040, 510, 510, 40}, {4, 10200, 750, 750}},
    {17, 330, 361, {400, 320, 0, 0}, {3240, 810, 810, 30}, {15, 21600, 1350, 1350}},
    {18, 220, 220, {0, 0, 0, 0}, {2280, 570, 570, 80}, {4, 11400, 855, 855}},
    {19, 240, 245, {0, 0, 0, 0}, {2400, 600, 600, 80}, {4, 12000, 900, 900}},
    {20, 260, 270, {300, 0, 2, 0}, {3150, 788, 788, 50}, {11, 18900, 1260, 1260}},
    {21, 280, 295, {0, 0, 0, 0}, {2640, 660, 660, 50}, {6, 13200, 990, 990}},
    {22, 300, 320, {0, 0, 0, 0}, {2760, 690, 690, 50}, {7, 13800, 1035, 1035}},
    {23, 320, 345, {350, 0, 0, 25}, {3600, 900, 900, 50}, {12, 21600, 1440, 1440}},
    {24, 340, 365, {0, 0, 0, 0}, {3000, 750, 750, 40}, {8, 15000, 1125, 1125}},
    {25, 360, 384, {0, 0, 0, 0}, {3120, 780, 780, 40}, {9, 15000, 1125, 1125}},
    {26, 380, 420, {500, 420, 0, 0}, {4860, 1215, 1215, 30}, {15, 32400, 2025, 2025}},
    {27, 225, 240, {0, 0, 0, 0}, {3360, 840, 840, 80}, {2, 16800, 1260, 1260}},
    {28, 250, 274, {0, 0, 0, 0}, {3480, 870, 500, 80}, {2, 16800, 1260, 1260}},
    {29, 275, 299, {300, 0, 2, 0}, {4500, 1125, 1125, 50}, {13, 27000, 1800, 1800}},
    {30, 300, 312, {0, 0, 0, 0}, {3720, 930, 930, 50}, {3, 18600, 1395, 1395}},
    {31, 325, 346, {0, 0, 0, 0}, {3720, 930, 930, 50}, {4, 18600, 1395, 1395}},
    {32, 350, 378, {400, 0, 0, 23}, {4950, 1238, 1238, 50}, {13, 29700, 1980, 1980}},
    {33, 375, 388, {0, 0, 0, 0}, {4080, 1020, 1020, 40}, {6, 20400, 1530, 1530}},
    {34, 400, 425, {0, 0, 0, 0}, {4080, 1020, 1020, 40}, {1, 20400, 1530, 1530}},
    {35, 425, 466, {420, 666, 0, 0}, {6480, 1620, 1620, 30}, {16, 43200, 2700, 2700}},
    {36, 275, 285, {0, 0, 0, 0}, {4440, 1110, 1110, 80}, {3, 22200, 1665, 1665}},
    {37, 300, 310, {0, 0, 0, 0}, {4440, 1110, 1110, 80}, {2, 22200, 1665, 1665}},
    {38, 325, 345, {300, 0, 2, 0}, {5850, 1465, 1465, 50}, {16, 35100, 2340, 2340}},
    {39, 350, 360, {0, 0, 0, 0}, {4800, 1200, 1200, 50}, {3, 24000, 1800, 1800}},
    {40, 375, 378, {0, 0, 0, 0}, {4800, 1200, 1200, 50}, {4, 24000, 1800, 1800}},
    {41, 400, 405, {350, 0, 0, 25}, {6300, 1575, 1575, 50}, {12, 37800, 2520, 2520}},
    {42, 425, 430, {0, 0, 0, 0}, {5160, 1290, 1290, 40}, {11, 25800, 1935, 1935}},
    {43, 450, 466, {0, 0, 0, 0}, {5160, 1290, 1290, 40}, {2, 25800, 1935, 1935}},
    {44, 475, 488, {688, 688, 0, 0}, {8100, 2025, 2025, 30}, {13, 54000, 3375, 3375}},
    {45, 325, 325, {0, 0, 0, 0}, {5520, 1380, 1380, 80}, {3, 27600, 2070, 2070}},
    {46, 350, 355, {0, 0, 0, 0}, {5520, 1380, 1380, 80}, {6, 27600, 2070, 2070}},
    {47, 375, 376, {300, 0, 2, 0}, {7200, 1800, 1800, 50}, {8, 43200, 2880, 2880}},
    {48, 400, 405, {0, 0, 0, 0}, {5880, 1470, 1470, 50}, {9, 29400, 2205, 2205}},
    {49, 425, 433, {0, 0, 0, 0}, {5880, 1470, 1470, 50}, {4, 29400, 2205, 2205}},
    {50, 450, 455, {400, 0, 0, 26}, {7650, 1910, 1910, 50}, {14, 45900, 3060, 3060}},
    {51, 475, 488, {0, 0, 0, 0}, {6240, 1560, 1560, 40}, {7, 31200, 2340, 2340}},
    {52, 500, 521, {0, 0, 0, 0}, {6240, 1560, 1560, 40}, {5, 31200, 2340, 2340}},
    {53, 525, 528, {888, 688, 0, 0}, {9720, 2430, 2430, 30}, {14, 64800, 4050, 4050}},
    {54, 375, 376, {0, 0, 0, 0}, {6600, 1650, 1650, 80}, {5, 33000, 3475, 3475}},
    {55, 400, 402, {0, 0, 0, 0}, {6600, 1650, 1650, 80}, {3, 33000, 3475, 3475}},
    {56, 425, 435, {400, 0, 3, 0}, {8550, 2140, 2140, 50}, {8, 51300, 3420, 3420}},
    {57, 450, 455, {0, 0, 0, 0}, {7000, 1770, 1770, 50}, {9, 34800, 2610, 2610}},
    {58, 475, 488, {0, 0, 0, 0}, {7000, 1770, 1770, 50}, {10, 34800, 2610, 2610}},
    {59, 500, 512, {500, 0, 0, 28}, {9000, 2250, 2250, 50}, {13, 54000, 3600, 3600}},
    {60, 525, 530, {0, 0, 0, 0}, {7320, 1830, 1830, 40}, {10, 36600, 2745, 2745}},
    {61, 550, 555, {0, 0, 0, 0}, {7320, 1830, 1830, 40}, {9, 36600, 2745, 2745}},
    {62, 575, 590, {400, 501, 0, 0}, {11340, 2835, 2835, 30}, {13, 75600, 4725, 4725}},
    {63, 425, 455, {0, 0, 0, 0}, {7680, 1920, 1920, 80}, {2, 38400, 2880, 2880}},
    {64, 450, 458, {0, 0, 0, 0}, {7680, 1920, 2010, 80}, {3, 38400, 2880, 2880}},
    {65, 475, 488, {400, 0, 3, 0}, {9900, 2250, 2250, 50}, {4, 59400, 3960, 3960}},
    {66, 500, 511, {0, 0, 0, 0}, {8040, 2010, 2010, 50}, {5, 40200, 3015, 3015}},
    {67, 525, 528, {0, 0, 0, 0}, {8040, 2010, 2010, 50}, {6, 40200, 3015, 3015}},
    {68, 550, 566, {500, 0, 0, 30}, {10350, 2590, 500, 50}, {7, 62100, 4140, 4140}},
    {69, 575, 588, {0, 0, 0, 0}, {8400, 2100, 2100, 40}, {8, 42000, 3150, 3150}},
    {70, 600, 622, {0, 0, 0, 0}, {8400, 2100, 2100, 40}, {9, 42000, 3150, 3150}},
    {71, 625, 633, {500, 766, 0, 0}, {12960, 3240, 3240, 30}, {12, 86400, 5400, 5400}},
    {72, 475, 488, {0, 0, 0, 0}, {8760, 2200, 2200, 80}, {4, 43800, 3150, 3150}},
    {73, 500, 512, {0, 0, 0, 0}, {8760, 2200, 2200, 80}, {5, 43800, 3150, 3150}},
    {74, 525, 533, {400, 0, 3, 0}, {11250, 2800, 2800, 50}, {6, 67500, 4500, 4500}},
    {75, 550, 566, {0, 0, 0, 0}, {9120, 2280, 2280, 50}, {7, 45600, 3420, 3420}},
    {76, 575, 588, {0, 0, 0, 0}, {9120, 2280, 2280, 50}, {8, 45600, 3420, 3420}},
    {77, 600, 625, {600, 0, 0, 35}, {11700, 2925, 2925, 50}, {9, 70200, 10, 4680}},
    {78, 625, 650, {0, 0, 0, 0}, {9480, 2370, 2370, 40}, {10, 47400, 3555, 3555}},
    {79, 650, 666, {0, 0, 0, 0}, {9480, 2370, 2370, 40}, {11, 47400, 3555, 3555}},
    {80, 675, 688, {500, 678, 0, 0}, {14580, 3645, 3645, 30}, {12, 97200, 6075, 6075}},
    {81, 525, 525, {0, 0, 0, 0}, {9800, 2500, 2500, 80}, {6, 49200, 3690, 3690}},
    {82, 550, 555, {0, 0, 0, 0}, {9800, 2500, 2500, 80}, {4, 49200, 3690, 3690}},
    {83, 575, 588, {600, 0, 3, 0}, {12600, 3150, 3150, 50}, {3, 75600, 5040, 5040}},
    {84, 600, 623, {0, 0, 0, 0}, {10400, 2610, 2610, 50}, {4, 51000, 3850, 3850}},
    {85, 625, 633, {0, 0, 0, 0}, {10400, 2610, 2610, 50}, {2, 51000, 3850, 3850}},
    {86, 650, 675, {400, 0, 0, 30}, {13050, 3250, 3250, 50}, {8, 78300, 5220, 5220}},
    {87, 675, 688, {0, 0, 0, 0}, {10800, 2700, 2700, 40}, {9, 52800, 3960, 3960}},
    {88, 700, 711, {0, 0, 0, 0}, {10800, 2700, 2700, 40}, {12, 52800, 3960, 3960}},
    {89, 725, 749, {888, 888, 0, 0}, {16200, 4050, 4050, 30}, {13, 108000, 6750, 6750}},
};

// What tells the groups of one stage apart: how many soldiers come and the two speeds. The speeds
// are floats because they are compared exactly with the loaded ones.
struct Formation {
    int num;
    float movingSpeed, launchSpeed;
};

// Chapters 1-9: the groups depend only on the position in the chapter.
std::vector<Formation> formationFor(int position)
{
    // The length of the list is part of the expectation: four groups for position 3, five for 6,
    // six for 9 and three for the rest. In each list the last group is the one with speed 250 and
    // 1.5.
    switch (position) {
    case 3: return {{3, 220, 2}, {3, 220, 1.8f}, {3, 220, 1.8f}, {3, 250, 1.5f}};
    case 6: return {{3, 220, 2}, {3, 220, 1.8f}, {3, 220, 1.8f}, {3, 220, 1.5f}, {3, 250, 1.5f}};
    case 9: return {{3, 220, 2}, {3, 220, 1.8f}, {3, 220, 1.8f}, {3, 220, 1.5f}, {3, 220, 1.5f}, {3, 250, 1.5f}};
    // Positions 1, 2, 4, 5, 7 and 8 end up here, which are the stages without an extra.
    default: return {{3, 200, 2}, {3, 200, 2}, {3, 250, 1.5f}};
    }
}

// The levels are loaded once and shared by the tests of this suite, so a test must only read them;
// a change made in one would show up in those that run after it.
class StageTable : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, not before each test. The
    // object is created here, apart from any shared configuration, and only its levels are loaded.
    static void SetUpTestSuite()
    {
        data = new GameConfigData();
        data->loadLevels();
    }
    static void TearDownTestSuite() { delete data; }
    // Static because the two suite functions are static and run without a test object.
    static GameConfigData* data;
};

// A static data member that is not inline needs this one definition outside the class, or the
// program does not link.
GameConfigData* StageTable::data = nullptr;

TEST_F(StageTable, EveryStageMatchesTheTable)
{
    // The indexes a group may use. 10, 12 and 13 are left out, although bosses in the table do use
    // them.
    const std::set<int> groupEntries = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 14};
    for (const StageRow& row : kStages) {
        // The same checks run for 90 stages, so the trace puts the stage number into each failure
        // message of this round.
        SCOPED_TRACE("stage " + std::to_string(row.stage));
        const LevelData* level = data->getLevelDataByLevel(row.stage);
        // An ASSERT leaves the whole test function, so the stages after a missing one are not
        // checked. It has to come before the pointer is followed below.
        ASSERT_NE(level, nullptr);
        // Chapters are nine stages long and positions count from 1. Stage 0 gives 1, stage 8 gives
        // 9, and stage 77 gives 77 % 9 + 1 = 6.
        int position = row.stage % 9 + 1;
        EXPECT_EQ(level->level, row.stage);
        EXPECT_EQ(level->coin, row.coin);
        EXPECT_EQ(level->exp, row.exp);
        EXPECT_EQ(level->propTime, position == 9 ? 10 : 15);
        // Name and file need only be filled in here; FirstStageIsTheTutorialStage compares the
        // actual strings for stage 0.
        EXPECT_FALSE(level->showname.empty());
        EXPECT_FALSE(level->showfile.empty());

        bool hasExtra = position == 3 || position == 6 || position == 9;
        // Checks both directions: an extra must exist at positions 3, 6 and 9 and must be null
        // elsewhere. It is an ASSERT because the block below follows the pointer.
        ASSERT_EQ(level->extra != nullptr, hasExtra);
        if (hasExtra) {
            // These four compare the loaded extra with the row. The three after them test the rule
            // behind the rows, so a wrong kind of reward fails even if table and data agree on it.
            // Coins have no such rule, since each kind of extra includes them.
            EXPECT_EQ(level->extra->coin, row.extra.coin);
            EXPECT_EQ(level->extra->exp, row.extra.exp);
            EXPECT_EQ(level->extra->stone, row.extra.stone);
            EXPECT_EQ(level->extra->medal, row.extra.medal);
            // Third stage: gems, sixth: medals, ninth: experience.
            EXPECT_EQ(level->extra->stone > 0, position == 3);
            EXPECT_EQ(level->extra->medal > 0, position == 6);
            EXPECT_EQ(level->extra->exp > 0, position == 9);
        }

        // These limits matter most for stages 0 to 8, which are not held against formationFor;
        // from stage 9 on the exact count is checked as well.
        ASSERT_GE(level->groups.size(), 3u);
        ASSERT_LE(level->groups.size(), 6u);
        // The first chapter has its own smaller formations. Stage 9 is the first stage of the
        // second chapter, at position 1.
        if (row.stage >= 9) {
            std::vector<Formation> formation = formationFor(position);
            // Must stop the test on a mismatch, because the loop below indexes the loaded groups
            // by the length of the expected list.
            ASSERT_EQ(level->groups.size(), formation.size());
            for (std::size_t g = 0; g < formation.size(); ++g) {
                EXPECT_EQ(level->groups[g]->soldier.num, formation[g].num) << "group " << g;
                EXPECT_EQ(level->groups[g]->soldier.movingSpeed, formation[g].movingSpeed) << "group " << g;
                EXPECT_EQ(level->groups[g]->soldier.launchSpeed, formation[g].launchSpeed) << "group " << g;
            }
        }
        for (const SoldierData* group : level->groups) {
            const Soldier& s = group->soldier;
            EXPECT_EQ(s.nLife, row.group[0]);
            EXPECT_EQ(s.attackPower, row.group[1]);
            EXPECT_EQ(s.score, row.group[2]);
            EXPECT_EQ(s.propChance, row.group[3]);
            EXPECT_EQ(s.leaveTime, 15);
            // The index is streamed into the message because the check itself would report just
            // true or false.
            EXPECT_TRUE(groupEntries.count(s.index)) << s.index;
            // One to three soldiers are the sizes for which the enemy factory tests expect a
            // formation; there a group of five adds no enemy at all.
            EXPECT_GE(s.num, 1);
            EXPECT_LE(s.num, 3);
            EXPECT_GE(group->soldier_type, 1);
            EXPECT_LE(group->soldier_type, 3);
            EXPECT_FALSE(s.ballistic.empty());
        }

        ASSERT_NE(level->boss, nullptr);
        const Boss& boss = *level->boss;
        EXPECT_EQ(boss.index, row.boss[0]);
        EXPECT_EQ(boss.nLife, row.boss[1]);
        EXPECT_EQ(boss.attackPower, row.boss[2]);
        EXPECT_EQ(boss.score, row.boss[3]);
        // An exact comparison, so the literal must be a float: 0.2 as a double is a different
        // number and would not equal a float holding 0.2f.
        EXPECT_EQ(boss.launchSpeed, 0.2f);
        EXPECT_EQ(boss.movingSpeed, row.stage == 0 ? 300.0f : row.stage == 77 ? 4680.0f : 500.0f);
        EXPECT_FALSE(boss.ballistic.empty());
    }
}

TEST_F(StageTable, FirstStageIsTheTutorialStage)
{
    const LevelData* level = data->getLevelDataByLevel(0);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->groups.size(), 3u);
    // The speeds are those of an ordinary stage in formationFor, but the groups are 1, 2 and 2
    // strong instead of three times 3. The enemy factory tests play stage 0 and count on these
    // same sizes.
    const Formation expected[3] = {{1, 200, 2}, {2, 200, 2}, {2, 250, 1.5f}};
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(level->groups[g]->soldier.num, expected[g].num);
        EXPECT_EQ(level->groups[g]->soldier.movingSpeed, expected[g].movingSpeed);
        EXPECT_EQ(level->groups[g]->soldier.launchSpeed, expected[g].launchSpeed);
    }
    // The loaded bytes are converted before comparing, since the same characters have different
    // bytes in GB2312 and in UTF-8.
    EXPECT_EQ(ToolFun::GBKToUTF8String(level->showname.c_str()), "星际掠夺者");   // held as GB2312
    EXPECT_EQ(level->showfile, "smallboos_12.csb");
    const std::vector<SBallistic>& patterns = level->boss->ballistic;
    // Stops the test before the loop indexes four entries of a shorter list.
    ASSERT_EQ(patterns.size(), 4u);
    // Each triple is pattern number, bullets per volley and number of volleys: {3, 2, 5} is
    // pattern 3 with two bullets, fired five times. Order counts, because the entries are compared
    // place by place.
    const int expectedPatterns[4][3] = {{3, 2, 5}, {1, 5, 2}, {0, 3, 4}, {0, 4, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(patterns[i].index, expectedPatterns[i][0]);
        EXPECT_EQ(patterns[i].num, expectedPatterns[i][1]);
        EXPECT_EQ(patterns[i].waveNum, expectedPatterns[i][2]);
    }
}

// Later chapters fire more: the heaviest volley and the longest burst never shrink from one
// chapter to the next, and the last chapter adds aimed fans and rings to the groups.
TEST_F(StageTable, ChaptersGrowHarder)
{
    // Starting from zero lets the first chapter pass the comparison and become the measure for the
    // second.
    int previousBullets = 0, previousVolleys = 0;
    for (int chapter = 0; chapter < 10; ++chapter) {
        int bullets = 0, volleys = 0;
        std::set<int> patterns;
        // Chapter 0 covers stages 0 to 8, chapter 9 covers 81 to 89.
        for (int stage = chapter * 9; stage < chapter * 9 + 9; ++stage) {
            for (const SoldierData* group : data->getLevelDataByLevel(stage)->groups) {
                for (const SBallistic& b : group->soldier.ballistic) {
                    // The largest single value in the chapter counts, not a sum, so more groups or
                    // more soldiers do not make a chapter harder in this sense.
                    bullets = std::max(bullets, b.num);
                    volleys = std::max(volleys, b.waveNum);
                    patterns.insert(b.index);
                }
            }
        }
        // Equal is enough: a chapter may stay level with the one before it.
        EXPECT_GE(bullets, previousBullets) << "chapter " << chapter;
        EXPECT_GE(volleys, previousVolleys) << "chapter " << chapter;
        if (chapter == 0) {
            // Both patterns must occur and no other may. The extra parentheses keep the
            // preprocessor from taking the comma inside the braces as a separator between macro
            // arguments.
            EXPECT_EQ(patterns, (std::set<int>{0, 2}));
        }
        if (chapter == 9) {
            // Unlike the first chapter, this asks just for the presence of 3 and 4; other patterns
            // may occur beside them.
            EXPECT_TRUE(patterns.count(3) && patterns.count(4));
        }
        previousBullets = bullets;
        previousVolleys = volleys;
    }
}

TEST_F(StageTable, NamedConstantsAreTheStagesInOrder)
{
    // The index is nine times the chapter, counted from 0, plus the place in it: 27 = 3 * 9 + 0 is
    // the first stage of the fourth chapter, 89 = 9 * 9 + 8 the ninth of the tenth.
    EXPECT_EQ(kLevelTexts[0], LevelDataFirst1);
    EXPECT_EQ(kLevelTexts[27], LevelDataForth1);
    EXPECT_EQ(kLevelTexts[89], LevelDataTenth9);
}

} // namespace
