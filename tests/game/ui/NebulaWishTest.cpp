// The nebula chests and the diamond wishing.
#include "game/ui/XYJLScene.h"
#include "game/ui/XYJTCLayer.h"
#include "game/ui/ZSXYLayer.h"

#include "game/data/GameConfigData.h"
#include "tests/game/ui/DailyFixture.h"
#include "game/widgets/Notice.h"

namespace {

// The helpers set progress through the profile and read back what the list really drew. The tests
// can then compare the buttons on screen with the static rules chestState and chestPicture.
class NebulaTest : public DailyFixture {
protected:
    // Clears stages up to `count` in all (the cases below ask in rising order).
    void clearStages(int count)
    {
        // Counting starts from the present unlock level, so a later call adds only the difference,
        // and a count at or below that level changes nothing. setMaxUnLockLevel takes no argument,
        // so the stage and its stars are set before it.
        for (int stage = data->getMaxUnLockLevel(); stage < count; ++stage) {
            data->setCurLevel(stage);
            data->setCurLevelStar(3);
            data->setMaxUnLockLevel();
        }
    }
    std::string chestPicture(int chest) const
    {
        // A chest without a node or a texture gives an empty string, so the comparison fails in
        // the test instead of crashing.
        auto* button = static_cast<engine::ui::Button*>(engine.findNode("an_" + std::to_string(chest)));
        return button && button->getNormalTexture() ? button->getNormalTexture()->getPath() : "";
    }
    static bool endsWith(const std::string& s, const std::string& tail)
    {
        // The size test must come first: the sizes are unsigned, so for a tail longer than s the
        // difference would wrap and compare would throw.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
};

// A chapter is nine stages. 8 cleared open nothing, 9 open chest 0, 40 hold four whole chapters
// (36) and open chests 0 to 3, and 90 open all ten.
TEST_F(NebulaTest, AChestOpensWithItsWholeChapterCleared)
{
    struct Case {
        int stagesCleared;
        int firstLocked;   // chests below it are claimable
    };
    for (const Case c : {Case{0, 0}, Case{8, 0}, Case{9, 1}, Case{40, 4}, Case{90, 10}}) {
        SCOPED_TRACE(c.stagesCleared);
        clearStages(c.stagesCleared);
        XYJLScene* popup = open(XYJLScene::create());
        for (int chest = 0; chest < XYJLScene::kChestCount; ++chest) {
            const XYJLScene::ChestState expected = chest < c.firstLocked ? XYJLScene::Claimable : XYJLScene::Locked;
            EXPECT_EQ(XYJLScene::chestState(chest), expected) << "chest " << chest;
            // Only the end of the path is compared, so a directory put in front of the picture
            // name does not matter.
            EXPECT_TRUE(endsWith(chestPicture(chest), XYJLScene::chestPicture(chest, expected))) << chestPicture(chest);
        }
        popup->removeFromParent();
        engine.step();
    }
    // The digit at the end is the state: 0 locked, 1 claimable, 2 claimed. The letters before it
    // change with the chest, and these four rows cover four different ones.
    EXPECT_EQ(XYJLScene::chestPicture(2, XYJLScene::Locked), "UI/baoXPT_0.png");
    EXPECT_EQ(XYJLScene::chestPicture(5, XYJLScene::Claimable), "UI/baoXGJ_1.png");
    EXPECT_EQ(XYJLScene::chestPicture(8, XYJLScene::Claimed), "UI/baoXTJ_2.png");
    EXPECT_EQ(XYJLScene::chestPicture(9, XYJLScene::Claimed), "UI/baoXZJ_2.png");
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(NebulaTest, ClaimingTheLastChestPaysItsRecordOnceAndMarksItClaimed)
{
    // Chest 9 needs all ten chapters, 10 * 9 = 90 stages.
    clearStages(90);
    XYJLScene* nebula = open(XYJLScene::create());
    ASSERT_TRUE(engine.tapNode("an_9"));
    engine.step(15);
    ASSERT_TRUE(visible("xyjl_tc.csb/an_lingQ"));
    EXPECT_FALSE(visible("xyjl_tc.csb/kj_meiZSX"));
    EXPECT_EQ(text("xyjl_tc.csb/zt_zuanS"), "50");
    // Taken after the popup is up and before the tap, so the differences below belong to this one
    // claim.
    const Holdings before = holdings();
    ASSERT_TRUE(engine.tapNode("xyjl_tc.csb/an_lingQ"));
    EXPECT_EQ(holdings().diamonds, before.diamonds + 50);
    EXPECT_EQ(holdings().stones, before.stones + 50);
    EXPECT_EQ(holdings().medals, before.medals + 500);
    // The saved profile is read as well as the live one, so a claim held only in memory would fail
    // here.
    EXPECT_TRUE(savedProfile()->getNebulaAward(9)->taken);
    EXPECT_FALSE(visible("xyjl_tc.csb/an_lingQ"));
    EXPECT_TRUE(visible("xyjl_tc.csb/kj_meiZSX"));
    // The layer is the parent of its layout root. It is kept here because the callback is called
    // on it directly further down.
    engine::Node* detail = engine.findNode("xyjl_tc.csb")->getParent();
    engine::Node* root = engine.findNode("xyjl_tc.csb");
    EXPECT_EQ(root->getChildByName("gongXHD"), nullptr);
    EXPECT_NE(root->getChildByTag(XYJTCLayer::kClaimedMarkTag), nullptr);
    EXPECT_TRUE(endsWith(chestPicture(9), "UI/baoXZJ_2.png"));   // the list beneath was redrawn

    // The button is gone; a claim by any other way still pays nothing more.
    static_cast<XYJTCLayer*>(detail)->LingQuCallback(nullptr);
    EXPECT_EQ(holdings().diamonds, before.diamonds + 50);
    EXPECT_EQ(nebula->getChildren().size(), 2u);   // the list and the one detail popup
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(NebulaTest, ALockedChestShowsWhatItWillPayAndHowToEarnIt)
{
    XYJTCLayer* detail = open(XYJTCLayer::create(3));
    EXPECT_EQ(detail->getState(), XYJLScene::Locked);
    EXPECT_FALSE(visible("an_lingQ"));
    EXPECT_TRUE(visible("kj_xingYJL"));
    EXPECT_TRUE(visible("kj_tongGHLQ"));
    EXPECT_EQ(text("zt_baoS"), "20");
    // Valid chests are 0 to 9, so 10 is the first index past the end, and create answers it with
    // null.
    EXPECT_EQ(XYJTCLayer::create(10), nullptr);   // there are ten chests
}

class ZSXYLayerTest : public DailyFixture {
protected:
    // Taps the wish and plays its animation to the end.
    void wish()
    {
        // ASSERT in a helper leaves only the helper, so the calling test goes on after a failed
        // tap.
        ASSERT_TRUE(engine.tapNode("an_xuY"));
        // The steps cover the span from first to last frame plus two more, so the end of the
        // animation has been handled on return.
        engine.step(ZSXYLayer::kWishLastFrame - ZSXYLayer::kWishFirstFrame + 2);
    }
};

TEST_F(ZSXYLayerTest, TheFirstWishCosts88AndPaysBetween106And160AfterItsAnimation)
{
    // Adding the difference sets the balance to exactly 88, whatever the profile started with.
    data->addDiamond(88 - data->getDiamond());
    ZSXYLayer* popup = open(ZSXYLayer::create());
    EXPECT_EQ(text("zt_zuiDHD"), "176");
    EXPECT_EQ(text("zt_benCXH"), "88");
    EXPECT_NE(engine.findNode("kj_tiS"), nullptr);   // affordable: the hint ring
    ASSERT_TRUE(engine.tapNode("an_xuY"));
    // The price is taken and saved at the tap, while the payout comes only after the last frame.
    EXPECT_EQ(data->getDiamond(), 0);
    EXPECT_EQ(savedProfile()->getDiamond(), 0);
    EXPECT_TRUE(popup->isBusy());
    EXPECT_EQ(rewardPopup(), nullptr);   // the payout waits for the animation
    popup->CloseCallback(nullptr);       // and the popup cannot be left meanwhile
    EXPECT_NE(popup->getParent(), nullptr);
    engine.step(ZSXYLayer::kWishLastFrame - ZSXYLayer::kWishFirstFrame + 2);
    const std::vector<AWardItem> shown = shownItems(rewardPopup());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, EAWard_Diamond);
    EXPECT_GE(shown[0].amount, 106);
    EXPECT_LE(shown[0].amount, 160);
    // The balance was 0 after paying, so it must now equal the amount shown.
    EXPECT_EQ(data->getDiamond(), shown[0].amount);
    EXPECT_EQ(data->getCurDiamondGradeLevell(), 1);
    // The end of the animation does not free the popup; dismissing the reward does.
    EXPECT_TRUE(popup->isBusy());
    dismissReward();
    EXPECT_FALSE(popup->isBusy());
    EXPECT_EQ(text("zt_benCXH"), "388");
    EXPECT_EQ(engine.findNode("kj_tiS"), nullptr);   // 388 is out of reach now
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(ZSXYLayerTest, AWishBelowThePriceDoesNothing)
{
    // One diamond below the first price of 88.
    data->addDiamond(87 - data->getDiamond());
    ZSXYLayer* popup = open(ZSXYLayer::create());
    EXPECT_EQ(engine.findNode("kj_tiS"), nullptr);
    // The full animation time is stepped even though no wish should start, so a payout begun by
    // mistake would have shown up by the checks below.
    wish();
    EXPECT_EQ(data->getDiamond(), 87);
    EXPECT_EQ(rewardPopup(), nullptr);
    EXPECT_FALSE(popup->isBusy());
    EXPECT_EQ(data->getCurDiamondGradeLevell(), 0);
    EXPECT_EQ(notice::shownText(popup), "钻石不足");
}

TEST_F(ZSXYLayerTest, AfterTheFifthWishNoneIsLeft)
{
    // The five prices come to 7140. Having them all at the start means that no wish depends on the
    // random payout of an earlier one.
    data->addDiamond(88 + 388 + 888 + 1888 + 3888);
    open(ZSXYLayer::create());
    for (int grade = 0; grade < 5; ++grade) {
        SCOPED_TRACE(grade);
        EXPECT_TRUE(visible("an_xuY"));
        wish();
        // The popup stays busy until the reward is dismissed, so the next wish needs this.
        dismissReward();
    }
    EXPECT_EQ(data->getCurDiamondGradeLevell(), 5);
    EXPECT_FALSE(visible("an_xuY"));
    EXPECT_TRUE(visible("kj_huiG"));
    const int diamonds = data->getDiamond();
    // The wish button is hidden by now, so the callback is called directly to show that it checks
    // the grade itself.
    static_cast<ZSXYLayer*>(engine.findNode("zsxy.csb")->getParent())->XYCallback(nullptr);
    engine.step(20);
    EXPECT_EQ(data->getDiamond(), diamonds);   // the sixth pays nothing and costs nothing
    EXPECT_EQ(rewardPopup(), nullptr);
}

} // namespace
