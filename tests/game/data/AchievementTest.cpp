// Achievement chains: the front step, progress, claims and the diamonds earned.
#include "tests/game/data/DataFixture.h"

namespace {

using Achievements = DataFixture;

// The tables pin the length and the last target of each of the 11 chains, while the loop checks
// what all steps share: 100 points, 10 diamonds and a position that matches their type and index.
TEST_F(Achievements, ChainsAreBuiltAsDesigned)
{
    const int sizes[11] = {20, 5, 16, 19, 10, 20, 20, 10, 10, 10, 10};
    const int lastTargets[11] = {80, 5, 200000, 54, 70, 1000000, 50000, 27, 27, 100, 70};
    int steps = 0;
    for (int type = 0; type < 11; ++type) {
        const auto& group = data->getAchievementGroup(type);
        ASSERT_EQ(static_cast<int>(group.size()), sizes[type]) << type;
        EXPECT_EQ(group.back().target, lastTargets[type]) << type;
        for (std::size_t i = 0; i < group.size(); ++i) {
            EXPECT_EQ(group[i].type, type);
            EXPECT_EQ(group[i].index, static_cast<int>(i));
            EXPECT_EQ(group[i].points, 100);
            EXPECT_EQ(group[i].diamonds, 10);
            // Targets must rise strictly within a chain; the first step has nothing before it to
            // compare with.
            if (i > 0) {
                EXPECT_GT(group[i].target, group[i - 1].target);
            }
        }
        steps += static_cast<int>(group.size());
    }
    EXPECT_EQ(steps, 150);
    // Samples from the middle of chains, where a wrong target could still rise and leave the
    // length and last target correct.
    EXPECT_EQ(data->getAchievementGroup(3)[5].target, 15);
    EXPECT_EQ(data->getAchievementGroup(5)[7].target, 250000);
    EXPECT_EQ(data->getAchievementGroup(5)[18].target, 800000);
}

TEST_F(Achievements, NewProfileFrontSteps)
{
    // The answer has one pointer per chain in order of type, which is why the EA_ values can index
    // it directly.
    std::vector<AchievementStruct*> front = data->getCurAchievements();
    ASSERT_EQ(front.size(), 11u);
    for (int type = 0; type < 11; ++type) {
        EXPECT_EQ(front[type]->type, type);
        EXPECT_EQ(front[type]->index, 0);
    }
    EXPECT_TRUE(front[EA_GKLevel]->reached);   // stage progress 0 + 1 meets target 1
    EXPECT_EQ(front[EA_FighterLevel]->progress, 2);
    EXPECT_FALSE(front[EA_FighterLevel]->reached);
    EXPECT_TRUE(front[EA_FighterNum]->reached);
    EXPECT_EQ(front[EA_Power]->progress, 850);

    // The level is written straight into the fighter with no call to tell the achievements, so the
    // next getCurAchievements has to measure it afresh.
    data->getCurFighter()->mCurLevel = 2;
    EXPECT_TRUE(data->getCurAchievements()[EA_FighterLevel]->reached);
}

TEST_F(Achievements, ProgressMeasures)
{
    // Spending does not undo progress: after +600 and -600 the coin chain still counts 600 earned.
    data->addCoin(600);
    data->addCoin(-600);
    data->addAccEndlessNum(3);
    data->addAccEndlessScore(12000);
    data->addHTreasure(2);
    data->addAccTrainingNum(1);
    // Stone and medal levels count from 0 and progress from 1, so level 0 gives progress 1 and
    // level 2 gives 3.
    data->setStoneLevel(0);
    data->setMedalLevel(2);
    data->setFighterUnlock(EFighter_Fifth);
    // Fetched only after all the changes above, since progress is brought up to date by this call.
    std::vector<AchievementStruct*> front = data->getCurAchievements();
    struct Case {
        int type, progress;
        bool reached;
    } cases[] = {{EA_AccCoin, 600, true},     {EA_EndlessNum, 3, true},  {EA_EndlessScore, 12000, true},
                 {EA_Treasure, 2, true},      {EA_Training, 1, true},    {EA_Stone, 1, true},
                 {EA_Medal, 3, true},         {EA_FighterNum, 2, true},  {EA_GKLevel, 1, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(front[c.type]->progress, c.progress) << c.type;
        EXPECT_EQ(front[c.type]->reached, c.reached) << c.type;
    }
}

TEST_F(Achievements, ClaimsMoveTheLineOn)
{
    AchievementStruct* fighterLevel = data->getCurAchievements()[EA_FighterLevel];
    data->awardAchievement(fighterLevel);   // not reached: nothing happens
    EXPECT_FALSE(fighterLevel->awarded);
    EXPECT_EQ(data->getAchievement(), 0);

    AchievementStruct* stage = data->getCurAchievements()[EA_GKLevel];
    data->awardAchievement(stage);
    data->awardAchievement(stage);   // a second claim of the same step pays nothing
    EXPECT_EQ(data->getAchievement(), 100);
    // The claim makes step 1 the front of the chain. The measured progress carries over, but 1
    // falls short of the higher target.
    AchievementStruct* next = data->getCurAchievements()[EA_GKLevel];
    EXPECT_EQ(next->index, 1);
    EXPECT_EQ(next->progress, 1);
    EXPECT_FALSE(next->reached);

    // Type 11 is one past the last chain, and index 20 is one past the end of chain 0, which has
    // 20 steps. These and null must be ignored, so the points stay at 100.
    AchievementStruct bogus;
    bogus.type = 11;
    data->awardAchievement(&bogus);
    bogus.type = 0;
    bogus.index = 20;
    data->awardAchievement(&bogus);
    data->awardAchievement(nullptr);
    EXPECT_EQ(data->getAchievement(), 100);
}

TEST_F(Achievements, FullyClaimedChainKeepsItsLastStep)
{
    // A count of 100 reaches every target in this chain, so ten claims in a row pay 10 * 100 =
    // 1000 points.
    data->addAccTrainingNum(100);
    // The front is fetched again for each claim, because the previous claim has moved it to the
    // next step.
    for (int i = 0; i < 10; ++i) data->awardAchievement(data->getCurAchievements()[EA_Training]);
    AchievementStruct* last = data->getCurAchievements()[EA_Training];
    EXPECT_EQ(last->index, 9);
    EXPECT_TRUE(last->awarded);
    int progress = last->progress;
    // A claimed last step is frozen: even an explicit update leaves its progress as it was,
    // although the training count has grown by 5.
    data->addAccTrainingNum(5);
    data->UpdataAchievements();
    EXPECT_EQ(last->progress, progress);
    EXPECT_EQ(data->getAchievement(), 1000);
}

TEST_F(Achievements, DiamondsEarnedCountEachChainsClaimedStart)
{
    // Five endless runs are enough for the first three steps, which pay 10 diamonds each. The
    // later claim in another chain adds 10 to the same sum.
    data->addAccEndlessNum(5);
    for (int i = 0; i < 3; ++i) data->awardAchievement(data->getCurAchievements()[EA_EndlessNum]);
    EXPECT_EQ(data->getAccAwardDiamond(), 30);
    data->awardAchievement(data->getCurAchievements()[EA_GKLevel]);
    EXPECT_EQ(data->getAccAwardDiamond(), 40);
}

} // namespace
