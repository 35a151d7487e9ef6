// A player's way through the upgrades from the main menu, on the real screens: the upgrade screen
// and back, then the gem popup over the menu, whose combat power popup refreshes the menu.
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/support/SceneFlow.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
#include "game/ui/GEMLayer.h"
#include "game/ui/JJSJLayer.h"
#include "game/ui/JJSXLayer.h"
#include "game/ui/MainScene.h"
#include "game/ui/XZXTLayer.h"
#include "tests/game/ui/UpgradeFixture.h"

#include <string>

namespace {

// Registers the real screens and popups with SceneFlow, so that a tap on a menu button leads where
// it does in the game.
class UpgradeWalkTest : public UpgradeFixture {
protected:
    void SetUp() override
    {
        UpgradeFixture::SetUp();
        SceneFlow::registerScreen(FlowScreen::MainMenu, [] { return MainScene::createScene(); });
        SceneFlow::registerScreen(FlowScreen::MechUpgrade, [] { return JJSJLayer::createScene(); });
        SceneFlow::registerPopup(FlowPopup::StarUp, [] { return JJSXLayer::create(); });
        SceneFlow::registerPopup(FlowPopup::Gems, [] { return GEMLayer::create(); });
        SceneFlow::registerPopup(FlowPopup::Medals, [] { return XZXTLayer::create(); });
        data->setNewHandStep(2);
        // Signed in today, so no sign-in popup covers the menu.
        const int month = GameConfigData::getSystemMonth(), day = GameConfigData::getSystemDay();
        Daily today{month, day, 1};
        data->setNovDaily(&today);
        data->setCycDaily(&today);
    }
    // The registrations belong to SceneFlow rather than to the fixture, so they would outlast the
    // test if they were not cleared.
    void TearDown() override { SceneFlow::clear(); }

    // The step lets the replacement take over; `find` searches the running scene and could
    // otherwise still see the old one.
    void go(FlowScreen screen)
    {
        SceneFlow::replaceWith(screen);
        engine.step();
    }
};

TEST_F(UpgradeWalkTest, FromTheMenuToTheUpgradeScreenAndBack)
{
    // The coins are there before the menu is built, to pay for the upgrade tapped further on.
    data->addCoin(500);
    go(FlowScreen::MainMenu);
    ASSERT_NE(find<MainScene>(), nullptr);
    ASSERT_TRUE(engine.tapNode("zjm_zbsj"));
    engine.step();
    ASSERT_NE(find<JJSJLayer>(), nullptr);
    ASSERT_TRUE(engine.tapNode("an_zhuWQQH"));
    // The back button is tapped only after the power popup has gone, since until then the popup
    // lies over the screen.
    ASSERT_TRUE(waitOutPowerPopup());
    ASSERT_TRUE(engine.tapNode("back_all"));
    engine.step();
    // Going back builds a new menu scene, so the menu is looked up afresh and its label must
    // already show the upgraded power.
    MainScene* menu = find<MainScene>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(text("zt_zhanDL", menu->getLayoutRoot()), std::to_string(data->getCurFighterPower()));
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(UpgradeWalkTest, TheGemPopupOverTheMenuRefreshesItWhenThePowerPopupLeaves)
{
    // Pays for one gem step. It comes before the menu is built, so that the menu opens with the
    // gem dot counted below.
    data->addCurStone(5);
    go(FlowScreen::MainMenu);
    MainScene* menu = find<MainScene>();
    ASSERT_NE(menu, nullptr);
    const std::size_t dots = menu->getRedDots().size();   // one of them: a gem step is affordable
    const std::string before = text("zt_zhanDL", menu->getLayoutRoot());
    ASSERT_TRUE(engine.tapNode("zjm_gem"));
    engine.step(15);   // the scale-in
    GEMLayer* gems = find<GEMLayer>();
    ASSERT_NE(gems, nullptr);
    // The popup hangs on the menu instead of replacing the scene, which is why `menu` can still be
    // used after it closes.
    EXPECT_EQ(gems->getParent(), menu);
    ASSERT_TRUE(engine.tapNode("an_qiangH"));
    ASSERT_TRUE(waitOutPowerPopup());
    // Level 0 is what one paid step leaves, so it does not stand for an untouched gem.
    EXPECT_EQ(data->getStoneLevel(), 0);
    EXPECT_EQ(menu->getRedDots().size(), dots - 1);
    // The label must first differ from the old text; matching the current power alone would not
    // show that the step had changed anything.
    EXPECT_NE(text("zt_zhanDL", menu->getLayoutRoot()), before);
    EXPECT_EQ(text("zt_zhanDL", menu->getLayoutRoot()), std::to_string(data->getCurFighterPower()));
    ASSERT_TRUE(engine.tapNode("close_all"));
    engine.step();
    EXPECT_EQ(find<GEMLayer>(), nullptr);
    EXPECT_EQ(warnings(), 0u) << logText();
}

} // namespace
