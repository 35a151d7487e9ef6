// What a won stage stores: stars against the stage's thresholds, the best score and stars only
// upwards, and the next stage unlocked only from the last unlocked one.
#include "tests/game/battle/BattleFixture.h"

#include "game/battle/TGSLLayer.h"
#include "game/data/LevelData.h"

class Victory : public BattleFixture {
protected:
    // The tests rewrite thresholds of the shared table; the next test finds them as they were.
    void SetUp() override
    {
        BattleFixture::SetUp();
        for (int stage = 0; stage < GameConfigData::kLevelCount; ++stage) {
            data->setCurLevel(stage);
            thresholds.push_back(*data->getCurLevelStarScore());
        }
        data->setCurLevel(0);
    }

    void TearDown() override
    {
        for (int stage = 0; stage < GameConfigData::kLevelCount; ++stage) {
            data->setCurLevel(stage);
            *data->getCurLevelStarScore() = thresholds[stage];
        }
        BattleFixture::TearDown();
    }

    // Wins stage `stage` with `lifeLeft` of 10 lives and a score `scoreOverThreshold` above the
    // stage's score threshold; answers the stars won.
    int win(int stage, int lifeLeft, int scoreOverThreshold)
    {
        game = start(BattleSetup::forStage(stage));
        Fighter* fighter = game->getFighter();
        fighter->toAttackedTimesMode(10);
        for (int i = lifeLeft; i < 10; ++i) fighter->loseLife(1);
        fighter->addScore(1000);
        StarScore* limits = data->getCurLevelStarScore();
        limits->lifeRatio = 0.6f;
        limits->score = fighter->getScore() - scoreOverThreshold;
        game->victory(0);
        return game->getStars();
    }

    NewGame* game = nullptr;
    std::vector<StarScore> thresholds;
};

TEST_F(Victory, StarsAtTheThresholds)
{
    const struct {
        int lifeLeft;
        int scoreOver;
        int stars;
    } cases[] = {
        {6, 0, 3},    // exactly the life fraction and exactly the score
        {10, 500, 3},
        {6, -1, 2},   // one point short of the score
        {5, 500, 1},  // below the life fraction, whatever the score
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("life " + std::to_string(c.lifeLeft) + "/10, score over threshold " + std::to_string(c.scoreOver));
        EXPECT_EQ(win(7, c.lifeLeft, c.scoreOver), c.stars);
    }
}

TEST_F(Victory, TheBestScoreAndStarsOnlyGoUp)
{
    data->setCurLevel(3);
    data->setCurLevelStar(3);
    data->setCurLevelScore(1000000);
    // Two stars with a higher score change nothing.
    ASSERT_EQ(win(3, 10, -1), 2);
    EXPECT_EQ(saved()->getLevelStar(3), 3);
    EXPECT_EQ(saved()->getLevelScore(3), 1000000);

    data->setCurLevel(4);
    data->setCurLevelStar(1);
    data->setCurLevelScore(5);
    ASSERT_EQ(win(4, 10, 0), 3);
    EXPECT_EQ(saved()->getLevelStar(4), 3);
    EXPECT_EQ(saved()->getLevelScore(4), game->getFighter()->getScore());

    // Three stars again with a lower score keep the better score.
    data->setCurLevelScore(1000000);
    ASSERT_EQ(win(4, 10, 0), 3);
    EXPECT_EQ(saved()->getLevelScore(4), 1000000);
}

// The result goes to the stage the battle was started with, wherever the store's current stage went
// meanwhile, and that stage is current again afterwards.
TEST_F(Victory, IsBookedToTheBattlesStage)
{
    game = start(BattleSetup::forStage(5));
    data->setCurLevel(1);
    game->victory(0);
    ASSERT_EQ(game->getStars(), 2);   // full life, no score
    EXPECT_EQ(saved()->getLevelStar(5), 2);
    EXPECT_EQ(saved()->getLevelStar(1), 0);
    EXPECT_EQ(saved()->getCurLevel(), 5);
}

TEST_F(Victory, OnlyTheLastUnlockedStageUnlocksTheNext)
{
    const struct {
        int unlocked;
        int stage;
        int after;
    } cases[] = {{5, 3, 5}, {5, 5, 6}, {89, 89, 90}, {90, 89, 90}};   // the count only grows
    for (const auto& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", stage " + std::to_string(c.stage));
        while (data->getMaxUnLockLevel() < c.unlocked) data->setMaxUnLockLevel();
        ASSERT_EQ(data->getMaxUnLockLevel(), c.unlocked);
        win(c.stage, 10, 0);
        EXPECT_EQ(saved()->getMaxUnLockLevel(), c.after);
    }
    // Clearing the last stage unlocks the fifth fighter, and that is saved too.
    EXPECT_GT(saved()->getFighter(EFighter_Fifth)->mCurLevel, 0);
}

TEST_F(Victory, TheBannerComesAtOnceAndTheStageClearScreenOneSecondLater)
{
    win(0, 10, 0);
    bool banner = false;
    for (engine::Node* child : game->getChildren()) banner = banner || dynamic_cast<TGSLLayer*>(child);
    EXPECT_TRUE(banner);
    engine->stepSeconds(0.95f);
    EXPECT_EQ(battle(), game);
    engine->stepSeconds(0.1f);
    EXPECT_EQ(battle(), nullptr);
}
