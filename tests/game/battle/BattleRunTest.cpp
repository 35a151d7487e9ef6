// Whole stage battles, start to result screen, as the player would have them.
#include "tests/game/battle/BattleFixture.h"

#include "game/battle/CGCGLayer.h"
#include "game/battle/CGSBLayer.h"
#include "game/battle/GameAwardShow.h"
#include "game/battle/TGSBLayer.h"
#include "game/battle/TGSLLayer.h"

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace {

// Whether `parent` has a child of kind T.
template <typename T> bool hasChild(engine::Node* parent)
{
    // Looks at direct children only, not deeper nodes. A class derived from T matches too, since
    // dynamic_cast accepts it.
    for (engine::Node* child : parent->getChildren())
        if (dynamic_cast<T*>(child)) return true;
    return false;
}

// At 60 steps a second this is 28,800 steps. It bounds each stepUntil, so a battle that never
// reaches its condition fails the test instead of running on.
constexpr int kBattleFrames = 60 * 60 * 8;   // eight minutes of game time at most

} // namespace

using BattleRun = BattleFixture;

TEST_F(BattleRun, StageZeroWonEndsOnTheStageClearScreenWithStarsUnlockAndSave)
{
    NewGame* game = start();
    ASSERT_NE(game, nullptr);
    // The fighter belongs to the battle, so this can only come after start(). Without it the craft
    // could die before the waves are beaten.
    makeDurable(game->getFighter());
    EnemyFactory* waves = game->getEnemyFactory();

    int frames = 0;
    ASSERT_TRUE(engine->stepUntil([&] { return waves->IsSucceed(); }, kBattleFrames, &frames))
        << "stage 0 not won in " << kBattleFrames << " frames";
    EXPECT_NE(game->getBoss(), nullptr) << "the boss bar was never shown";

    // The battle goes on for 3 s under no banner, then the banner, then the stage-clear screen 1 s later.
    engine->step(2);
    EXPECT_TRUE(game->isScheduled(NewGame::kVictoryKey));
    // The two steps above add about 0.03 s, so this check falls near 2.93 s, just short of the 3
    // s. The 0.2 s that follow carry it past.
    engine->stepSeconds(2.9f);
    EXPECT_FALSE(hasChild<TGSLLayer>(game));
    // The unlock is stored together with the banner, not when the last wave falls.
    EXPECT_EQ(data->getMaxUnLockLevel(), 0);
    engine->stepSeconds(0.2f);
    ASSERT_TRUE(hasChild<TGSLLayer>(game));
    EXPECT_EQ(game->getStars(), 3) << "a durable craft keeps all its life, and stage 0 asks a low score";
    EXPECT_EQ(data->getMaxUnLockLevel(), 1);
    // saved() reads the file into a store of its own, so this shows that the result was written
    // out and not just set in memory.
    EXPECT_EQ(saved()->getLevelStar(0), 3);
    EXPECT_EQ(saved()->getLevelScore(0), game->getVictoryScore());
    EXPECT_GT(game->getVictoryScore(), 0);
    EXPECT_EQ(saved()->getMaxUnLockLevel(), 1);

    engine->stepSeconds(0.9f);
    EXPECT_EQ(onTop<CGCGLayer>(), nullptr);
    // Copied before the screen changes, so the comparison below needs nothing more from the
    // battle.
    const int score = game->getVictoryScore();
    engine->stepSeconds(0.2f);
    EXPECT_NE(onTop<CGCGLayer>(), nullptr);
    auto* shown = dynamic_cast<engine::ui::TextBMFont*>(engine->findNode("zt_fenS"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(std::stoi(shown->getString()), score) << "the stage-clear screen shows the stored score";
    EXPECT_GT(frames, 60 * 30) << "stage 0 has groups and a boss to get through";
}

TEST_F(BattleRun, StageZeroLostShowsTheDefeatBannerThenTheStageFailedScreen)
{
    NewGame* game = start();
    ASSERT_NE(game, nullptr);
    Fighter* fighter = game->getFighter();
    // An allowance of one hit: the first that counts takes life from 1 to 0, which is what the
    // condition below waits for.
    fighter->toAttackedTimesMode(1);
    const int unlocked = data->getMaxUnLockLevel();

    // It rams the first enemy on screen; the first contact ends it (a shield prop it picks up only
    // puts that off).
    ASSERT_TRUE(engine->stepUntil(
        [&] {
            // Has to come first: once another scene runs, `game` may be gone, and only its address
            // is compared here. The assertion after the loop then tells this exit from a real hit.
            if (battle() != game) return true;
            // Where the craft waits while no enemy is low enough.
            engine::Vec2 target(240, 300);
            for (const auto& enemy : game->getEnemyFactory()->getAllEnemies()) {
                // Takes the first enemy in list order below y 760, not the nearest one.
                if (enemy->getSprite()->getPositionY() >= 760) continue;
                target = enemy->getSprite()->getPosition();
                break;
            }
            // Set again on each check, because the enemies keep moving between steps.
            fighter->getCraftLayout()->setPosition(target);
            return fighter->getLife() < 1;
        },
        kBattleFrames));
    ASSERT_EQ(battle(), game) << "the stage was won before the craft was hit";
    engine->step(2);
    EXPECT_FALSE(game->isRunning()) << "a lost battle is paused under the banner";
    // The defeat banner is looked up on the scene, while the victory banner is a child of the
    // battle node itself.
    EXPECT_NE(onTop<TGSBLayer>(), nullptr);
    engine->stepSeconds(1.1f);
    EXPECT_NE(onTop<CGSBLayer>(), nullptr);
    EXPECT_EQ(data->getMaxUnLockLevel(), unlocked);
    EXPECT_EQ(data->getLevelStar(0), 0);
}

TEST_F(BattleRun, DeathWhileTheVictoryIsPendingLosesTheStage)
{
    NewGame* game = start();
    ASSERT_NE(game, nullptr);
    Fighter* fighter = game->getFighter();
    makeDurable(fighter);
    ASSERT_TRUE(engine->stepUntil([&] { return game->getEnemyFactory()->IsSucceed(); }, kBattleFrames));
    // One second into the 3 s wait, so the victory is still pending when the craft dies.
    engine->stepSeconds(1.0f);
    kill(fighter);
    engine->step(2);
    EXPECT_FALSE(game->isRunning());
    EXPECT_NE(onTop<TGSBLayer>(), nullptr);
    // Past the moment the victory was due: the defeat screen, and nothing of a victory stored.
    engine->stepSeconds(2.5f);
    // About 3.5 s have passed since the waves were beaten (1 s, two steps, 2.5 s), so a victory
    // timer still running would have fired by now.
    EXPECT_NE(onTop<CGSBLayer>(), nullptr);
    EXPECT_EQ(data->getLevelStar(0), 0);
    EXPECT_EQ(data->getMaxUnLockLevel(), 0);
}

TEST_F(BattleRun, EndlessAndTrainingEndAtOnceOnTheResultScreenWithTheirScoreAddedUp)
{
    for (GAMETPYE mode : {GAMETPYE_WJ, GAMETPYE_LBC}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        // The fields are mode, stage, attack factor, score factor and hits. The 5 hits matter to
        // GAMETPYE_LBC only, and makeDurable replaces them at once.
        NewGame* game = start({mode, 0, 1.0f, 1.0f, 5});
        ASSERT_NE(game, nullptr);
        makeDurable(game->getFighter());
        // Waits for a score above zero, as adding zero to the total would prove nothing.
        ASSERT_TRUE(engine->stepUntil([&] { return game->getFighter()->getScore() > 0; }, kBattleFrames));
        ASSERT_EQ(battle(), game);
        // The totals add up over battles, so the test compares the growth and not the total. This
        // has to be read before the kill, which stores the score.
        const int before = mode == GAMETPYE_WJ ? data->getAccEndlessScore() : data->getAccTrainingScore();
        const int score = game->getFighter()->getScore();
        kill(game->getFighter());
        engine->step(2);
        EXPECT_NE(onTop<GameAwardShow>(), nullptr);
        const int after = mode == GAMETPYE_WJ ? saved()->getAccEndlessScore() : saved()->getAccTrainingScore();
        EXPECT_EQ(after - before, score);
    }
}
