/*
 * Taps the settings popup's buttons in a headless scene and checks three things after a tap: the
 * live profile, the profile as saved, and which button of a pair is shown. The fixture fixes the
 * starting values before it creates the popup, so the first tap's direction is known. One test
 * follows two switches by hand, the next runs the same checks over a table of rows and then
 * rebuilds the popup, and the last checks that touches are kept from nodes below.
 */
#include "game/ui/SettingLayer.h"

#include "tests/game/widgets/ScreenTestFixture.h"

#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/support/Texts.h"

#include <vector>

class SettingLayerTest : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        data->setMusicEnable(true);
        data->setEffectEnable(true);
        data->setControlScheme(ControlScheme::TouchCraft);
        popup = SettingLayer::create();
        scene->addChild(popup, 99);
    }
    // A missing node and a hidden one both give false, so only a true result proves that the
    // widget exists.
    bool visible(const char* name) const
    {
        engine::Node* node = engine.findNode(name);
        return node && node->isVisible();
    }
    SettingLayer* popup = nullptr;
};

TEST_F(SettingLayerTest, EachSwitchSwapsItsOwnPairAndIsSavedAtOnce)
{
    // The button on show is the one for the opposite state: with music on, szjm_gbyy is offered
    // for turning it off and szjm_dkyy stays hidden.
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

// Every row, the steering row too: its pair swaps, the others stay, and the choice is read back
// by a restart.
TEST_F(SettingLayerTest, EveryRowSwitchesAloneAndSurvivesARestart)
{
    // A row's `on` button turns the setting on, so it is visible while the setting is off; `isOn`
    // reads the setting from whichever profile it is given.
    struct Case {
        const char* on;
        const char* off;
        bool (*isOn)(const GameConfigData&);
    } rows[] = {
        {"szjm_dkyy", "szjm_gbyy", [](const GameConfigData& d) { return d.getMusicEnable(); }},
        {"szjm_dkyx", "szjm_gbyx", [](const GameConfigData& d) { return d.getEffectEnable(); }},
        {"szjm_xdtd", "szjm_azjs",
         [](const GameConfigData& d) { return d.getControlScheme() == ControlScheme::RelativeDrag; }},
        {"szjm_zhongw", "szjm_english",
         [](const GameConfigData& d) { return d.getLanguageChoice() == LanguageChoice::English; }},
    };
    // Ties the table to the popup's own rows, so a row added there fails here until it is listed.
    ASSERT_EQ(SettingLayer::kRows.size(), std::size(rows));
    EXPECT_FALSE(rows[2].isOn(*data)) << "the steering row starts on the craft-holding rule";
    auto state = [&](const GameConfigData& d) {
        std::vector<bool> on;
        for (const Case& row : rows) on.push_back(row.isOn(d));
        return on;
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.on);
        const bool was = row.isOn(*data);
        std::vector<bool> expected = state(*data);
        // The subtraction gives the row's index only because the loop binds `row` by reference to
        // the array element; a copy would have an unrelated address. For the first row, true
        // becomes false at index 0 and the other entries stay.
        expected[&row - rows] = !was;
        ASSERT_TRUE(engine.tapNode(was ? row.off : row.on));
        EXPECT_EQ(state(*data), expected);
        EXPECT_EQ(state(*savedProfile()), expected);
        EXPECT_EQ(visible(row.on), was);
        EXPECT_EQ(visible(row.off), !was);
    }
    // The loop compares only stored choices; this checks that the language in use changed with the
    // row.
    EXPECT_EQ(Texts::language(), Language::English);
    // A restart: a new popup shows what was saved.
    GameConfigData& restarted = *savedProfile();
    EXPECT_EQ(restarted.getControlScheme(), ControlScheme::RelativeDrag);
    EXPECT_EQ(restarted.getLanguageChoice(), LanguageChoice::English);
    // Loops over a copy of the child list, because removing a popup changes the scene's own list.
    for (engine::Node* child : std::vector<engine::Node*>(scene->getChildren()))
        if (dynamic_cast<SettingLayer*>(child)) child->removeFromParent();
    data->setControlScheme(restarted.getControlScheme());
    scene->addChild(SettingLayer::create(), 99);
    EXPECT_FALSE(visible("szjm_xdtd"));
    EXPECT_TRUE(visible("szjm_azjs"));
    ASSERT_TRUE(engine.tapNode("szjm_azjs"));
    EXPECT_EQ(savedProfile()->getControlScheme(), ControlScheme::TouchCraft);
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(SettingLayerTest, NothingBeneathTheOpenPopupTakesATouch)
{
    bool reached = false;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // The assignment is also the return value, so the listener both records the touch and claims
    // it.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return reached = true; };
    engine::Node* below = engine::Node::create();
    scene->addChild(below, 0);
    // With scene graph priority the node drawn on top is asked first, so the popup at 99 comes
    // before this node at 0.
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, below);
    engine.tap({30, 30});   // where the popup has no widget
    EXPECT_FALSE(reached);
    // The same tap without the popup must arrive; otherwise the first check would also pass with a
    // listener that never worked.
    popup->removeFromParent();
    engine.tap({30, 30});
    EXPECT_TRUE(reached);
}
