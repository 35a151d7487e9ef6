/*
 * Checks the loading screen's progress, its end and where it leads. Progress depends on two
 * things, a clock counted in frames and the share of pictures loaded, and the screen ends only
 * when both are complete. The tests separate the two by caching the pictures beforehand or by
 * holding back their completions. The last tests check that a callback takes precedence over a
 * destination and that a battle set-up reaches the battle unchanged.
 */
#include "game/app/LoadingScene.h"
#include "game/battle/NewGame.h"

#include "tests/game/app/ShellFixture.h"

#include "engine/media/TextureCache.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <cstdio>

class LoadingSceneTest : public ShellFixture {
protected:
    void show(engine::Scene* loadingScene)
    {
        engine.runScene(loadingScene);
        bar = dynamic_cast<engine::ui::LoadingBar*>(engine.findNode("Loading_tt"));
        label = dynamic_cast<engine::ui::TextBMFont*>(engine.findNode("zt_loading"));
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(label, nullptr);
    }
    // Reads the bar and checks on the way that the label shows the same number. The cast drops the
    // fraction, so 98.9 reads "98%". EXPECT is used because a fatal ASSERT cannot stand in a
    // function that returns a value.
    int shown() const
    {
        char text[16];
        std::snprintf(text, sizeof text, "%d%%", int(bar->getPercent()));
        EXPECT_EQ(label->getString(), text);
        return int(bar->getPercent());
    }

    engine::ui::LoadingBar* bar = nullptr;
    engine::ui::TextBMFont* label = nullptr;
    int finished = 0;
};

TEST_F(LoadingSceneTest, WithEverythingCachedTheBarFollowsTheClockForEightyNineFrames)
{
    // Loading the six backgrounds beforehand takes the load share out of play, so only the clock
    // moves the bar.
    for (int i = 1; i <= 6; ++i)
        engine::TextureCache::getInstance().addImage("bg/hxzd_bg" + std::to_string(i) + ".jpg");
    show(LoadingScene::createScene([this] { ++finished; }));
    // Cached pictures still complete through the loader: let it post them before the first step.
    ASSERT_TRUE(engine.waitForTextureDecoder());
    ASSERT_EQ(runningLayer<LoadingScene>()->getFramesNeeded(), 89);
    int frame = 0;
    while (frame < 88) {
        engine.step();
        ++frame;
        // Frame 45 gives 45 / 89 * 100 = 50.56, shown as 50; frame 88 gives 98.88, shown as 98.
        // The 89th step reaches 100 and calls the callback in that same step.
        EXPECT_EQ(shown(), int(float(frame) / 89.0f * 100.0f)) << frame;
    }
    EXPECT_EQ(finished, 0);
    engine.step();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(shown(), 100);
    engine.step(10);
    EXPECT_EQ(finished, 1);   // done once, its update gone
}

TEST_F(LoadingSceneTest, SlowLoadsShowTheLoadShareAndHoldTheSceneAfterTheClock)
{
    engine.holdTextureCompletions(true);
    show(LoadingScene::createScene([this] { ++finished; }));
    ASSERT_TRUE(engine.waitForTextureDecoder());
    // 120 steps are well past the 89 the clock needs, yet with no picture delivered the bar still
    // shows 0.
    engine.step(120);
    EXPECT_EQ(shown(), 0);
    // Shares of six pictures with the fraction dropped: 1 / 6 is 16.67 and shows 16, 5 / 6 is
    // 83.33 and shows 83.
    const int steps[] = {16, 33, 50, 66, 83, 100};
    for (int expected : steps) {
        EXPECT_EQ(finished, 0);
        ASSERT_TRUE(engine.releaseTextureCompletion());
        engine.step();
        EXPECT_EQ(shown(), expected);
    }
    EXPECT_EQ(finished, 1);
}

TEST_F(LoadingSceneTest, DestinationsLeadOnAndACallbackNeverLooksAtOne)
{
    show(LoadingScene::createScene(ToCGScene));
    engine.waitForTextureDecoder();
    engine.step(90);
    EXPECT_TRUE(shows("CGScene"));

    // This layer has both a callback and a destination; only the callback may run, so the scene
    // must not change by itself.
    LoadingScene* layer = LoadingScene::create([this] { ++finished; });
    layer->setDestination(ToCGScene);
    engine::Scene* withCallback = engine::Scene::create();
    withCallback->addChild(layer);
    show(withCallback);
    engine.waitForTextureDecoder();
    engine.step(90);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(runningLayer<LoadingScene>(), layer);   // it stays until the callback moves on

    EXPECT_EQ(warnings(), 0u) << logText();
}

// The stage preparation's destination takes the store's current stage when the scene is built;
// any set-up given is carried through to the battle, which starts from it.
TEST_F(LoadingSceneTest, ABattleSetUpIsCarriedToTheBattle)
{
    data->setCurLevel(4);
    LoadingScene* preparation = LoadingScene::create(ToNewGame);
    EXPECT_EQ(preparation->getBattleSetup().mode, GAMETPYE_CG);
    EXPECT_EQ(preparation->getBattleSetup().stage, 4);

    // The store still holds stage 4 while the set-up asks for 6, so the 6 read from the store at
    // the end shows that the battle's set-up replaced it.
    show(LoadingScene::createScene(BattleSetup::endless(6, 1.5f, 2.0f)));
    EXPECT_EQ(runningLayer<LoadingScene>()->getDestination(), ToNewGame);
    engine.waitForTextureDecoder();
    // The limit of 200 steps makes a battle that never opens fail the test instead of hanging it.
    ASSERT_TRUE(engine.stepUntil([this] { return runningLayer<NewGame>() != nullptr; }, 200));
    const BattleSetup& setup = runningLayer<NewGame>()->getSetup();
    EXPECT_EQ(setup.mode, GAMETPYE_WJ);
    EXPECT_EQ(setup.stage, 6);
    EXPECT_FLOAT_EQ(setup.attackFactor, 1.5f);
    EXPECT_FLOAT_EQ(setup.scoreFactor, 2.0f);
    EXPECT_EQ(data->getCurLevel(), 6);
}
