/*
 * Checks that the settings popup switches music and effects independently, saves each change at
 * once and keeps touches from what lies beneath it. Setup turns both on and puts the popup high in
 * the scene; the tests then tap its buttons and read the live data, the saved profile and which
 * button of each pair is visible.
 */
#include "game/ui/SettingLayer.h"

#include "tests/game/widgets/ScreenTestFixture.h"

#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

class SettingLayerTest : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        // The base setup comes first, since the lines below use its data and scene.
        ScreenTestFixture::SetUp();
        // Both switches are set before the popup is created, so its first drawing has a known
        // state.
        data->setMusicEnable(true);
        data->setEffectEnable(true);
        popup = SettingLayer::create();
        scene->addChild(popup, 99);
    }
    bool visible(const char* name) const
    {
        engine::Node* node = engine.findNode(name);
        return node && node->isVisible();
    }
    SettingLayer* popup = nullptr;
};

TEST_F(SettingLayerTest, EachSwitchSwapsItsOwnPairAndIsSavedAtOnce)
{
    EXPECT_FALSE(visible("szjm_dkyy"));
    EXPECT_TRUE(visible("szjm_gbyy"));
    EXPECT_FALSE(visible("szjm_dkyx"));
    EXPECT_TRUE(visible("szjm_gbyx"));

    ASSERT_TRUE(engine.tapNode("szjm_gbyy"));
    EXPECT_FALSE(data->getMusicEnable());
    EXPECT_TRUE(visible("szjm_dkyy"));
    EXPECT_FALSE(visible("szjm_gbyy"));
    EXPECT_TRUE(visible("szjm_gbyx"));   // the effects pair is left alone
    EXPECT_FALSE(savedProfile()->getMusicEnable());
    EXPECT_TRUE(saved->getEffectEnable());

    ASSERT_TRUE(engine.tapNode("szjm_gbyx"));
    EXPECT_FALSE(savedProfile()->getEffectEnable());
    ASSERT_TRUE(engine.tapNode("szjm_dkyy"));   // the same place, now the other button
    EXPECT_TRUE(savedProfile()->getMusicEnable());
    EXPECT_FALSE(saved->getEffectEnable());
    EXPECT_TRUE(popup->getParent());   // saved before it was ever closed

    ASSERT_TRUE(engine.tapNode("close_all"));
    EXPECT_EQ(engine.findNode("szjm_dkyy"), nullptr);
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(SettingLayerTest, NothingBeneathTheOpenPopupTakesATouch)
{
    bool reached = false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The assignment is also the return value: it records the touch and claims it.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return reached = true; };
    engine::Node* below = engine::Node::create();
    scene->addChild(below, 0);
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below);
    engine.tap({30, 30});   // where the popup has no widget
    EXPECT_FALSE(reached);
    popup->removeFromParent();
    // The same tap now arrives, which proves that the listener worked and the popup had held the
    // first one back.
    engine.tap({30, 30});
    EXPECT_TRUE(reached);
}
