/*
 * Plays the combat power popup frame by frame and checks the numbers it counts through, its sound,
 * its hold on touches and the tutorial reward it leaves behind. The counting and reward tests go
 * through countShown(), which adds a popup and normally returns once it has removed itself, so
 * their later checks see what it left in the scene and the profile. The reward depends on the
 * profile's tutorial step: a popup at step 1 pays and moves the step to 2, after which further
 * popups pay nothing.
 */
#include "game/ui/ZLTSLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/text/LabelBMFont.h"
#include "game/data/GameConfigData.h"
#include "game/widgets/JLTCLayer.h"
#include "tests/game/ui/UpgradeFixture.h"

#include <algorithm>
#include <vector>

namespace {

class ZLTSLayerTest : public UpgradeFixture {
protected:
    // Every value the popup's number shows, in order, until it removes itself.
    std::vector<std::string> countShown(int oldPower, int newPower)
    {
        scene->addChild(ZLTSLayer::create(oldPower, newPower), 99);
        std::vector<std::string> shown;
        // The limit of 400 frames ends the loop even if the popup never leaves; a test that cares
        // checks for that itself.
        for (int frame = 0; frame < 400 && find<ZLTSLayer>(); ++frame) {
            const std::string now = text("zt_zhanDL");
            // Reading before the step catches the number shown before the first frame. Frames that
            // repeat a number are folded into one entry, so the result does not depend on how long
            // each number stays.
            if (shown.empty() || shown.back() != now) shown.push_back(now);
            engine.step();
        }
        return shown;
    }
};

TEST_F(ZLTSLayerTest, CountsUpInTenIntegerStepsThenShowsTheNewPowerAndLeaves)
{
    // The difference of 25 in ten integer steps gives 2 a step. The count therefore reaches 100 +
    // 9 * 2 = 118, and the last change jumps to the exact target of 125.
    const std::vector<std::string> expected = {"100", "102", "104", "106", "108", "110",
                                               "112", "114", "116", "118", "125"};
    EXPECT_EQ(countShown(100, 125), expected);
    EXPECT_EQ(find<ZLTSLayer>(), nullptr);
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(ZLTSLayerTest, AnUnchangedPowerStaysPut)
{
    // A single entry means that the number never changed while the popup was up.
    EXPECT_EQ(countShown(850, 850), std::vector<std::string>{"850"});
}

TEST_F(ZLTSLayerTest, PlaysTheUpgradeSoundOnlyWithEffectsOn)
{
    for (bool effects : {true, false}) {
        // Drops the sound of the round before, which would otherwise be counted in the round with
        // effects off.
        engine.audio().clear();
        data->setEffectEnable(effects);
        scene->addChild(ZLTSLayer::create(1, 2), 99);
        // No frame is stepped before this, so the sound has to start by the time the popup is in
        // the scene.
        const std::vector<std::string> played = engine.audio().playedEffects();
        EXPECT_EQ(std::count(played.begin(), played.end(), ZLTSLayer::kSound), effects ? 1 : 0) << effects;
    }
}

TEST_F(ZLTSLayerTest, SwallowsTouchesWhileCounting)
{
    bool reached = false;
    auto* below = engine::Layer::create();
    below->setTouchEnabled(true);
    scene->addChild(below, 1);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The assignment is also the return value, so the listener would claim the touch if it ever
    // got it.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return reached = true; };
    below->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below);
    scene->addChild(ZLTSLayer::create(1, 2), 99);
    // Puts the tap in the middle of the popup's life, while it is still counting.
    engine.step(20);
    engine.tap({240, 100});
    EXPECT_FALSE(reached);
    EXPECT_NE(find<ZLTSLayer>(), nullptr);   // a tap does not dismiss it either
}

TEST_F(ZLTSLayerTest, EndsTheTutorialWithItsRewardOnlyOnce)
{
    data->setNewHandStep(1);
    const int coins = data->getCurCoin(), diamonds = data->getDiamond();
    const int gems = data->getCurStone(), medals = data->getCurMedal();
    countShown(850, 900);
    JLTCLayer* reward = find<JLTCLayer>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(data->getNewHandStep(), 2);
    EXPECT_EQ(data->getCurCoin(), coins + 5888);
    EXPECT_EQ(data->getDiamond(), diamonds + 28);
    EXPECT_EQ(data->getCurStone(), gems + 28);
    EXPECT_EQ(data->getCurMedal(), medals + 288);
    // The saved profile is read apart from the live one, to show that the new step and the reward
    // were also written out.
    EXPECT_EQ(savedProfile()->getNewHandStep(), 2);
    EXPECT_EQ(savedProfile()->getCurCoin(), coins + 5888);
    bool announced = false;
    if (engine::Node* root = reward->getChildByName("ROOT"))
        for (engine::Node* child : root->getChildren())
            if (auto* label = dynamic_cast<engine::LabelBMFont*>(child))
                announced = announced || label->getString() == "新手教学完毕！";
    EXPECT_TRUE(announced);

    // Its OK button closes it; a later popup grants nothing more.
    ASSERT_TRUE(engine.tapNode("an_queR"));
    engine.step();
    EXPECT_EQ(find<JLTCLayer>(), nullptr);
    countShown(900, 950);
    EXPECT_EQ(find<JLTCLayer>(), nullptr);
    EXPECT_EQ(data->getCurCoin(), coins + 5888);
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(ZLTSLayerTest, GrantsNothingOutsideTutorialStepOne)
{
    // The values lie on both sides of step 1. The step must also stay as it was, so a popup cannot
    // move the tutorial on from anywhere else.
    for (int step : {-1, 0, 2}) {
        data->setNewHandStep(step);
        const int coins = data->getCurCoin();
        countShown(10, 20);
        EXPECT_EQ(find<JLTCLayer>(), nullptr) << step;
        EXPECT_EQ(data->getCurCoin(), coins) << step;
        EXPECT_EQ(data->getNewHandStep(), step);
    }
}

} // namespace
