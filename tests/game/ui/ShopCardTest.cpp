// The diamond shop and the bronze card.
#include "game/ui/YHBJLayer.h"
#include "game/ui/YKJMLayer.h"

#include "game/data/GameConfigData.h"
#include "tests/game/ui/DailyFixture.h"
#include "game/widgets/Notice.h"

namespace {

// Adds 1000 diamonds to the daily fixture's profile, so that price matters only in the test that
// lowers the balance itself.
class YHBJLayerTest : public DailyFixture {
protected:
    void SetUp() override
    {
        DailyFixture::SetUp();
        data->addDiamond(1000);
    }
    // Buys the good of a slot through its price button, then dismisses what it shows (and the
    // level-up popup experience may bring after it).
    void buy(int slot)
    {
        // A fatal assertion in a helper leaves only the helper; the calling test goes on and fails
        // at its own later checks.
        ASSERT_TRUE(engine.tapNode("yhbj_an_" + std::to_string(slot)));
        if (rewardPopup()) dismissReward();
        // Gives a level-up popup time to appear before it is looked for. Left open, it would lie
        // over the shop when the next good is tapped.
        engine.step(15);
        if (engine.findNode("an_queD")) {
            ASSERT_TRUE(engine.tapNode("an_queD"));
        }
        engine.step();
    }
    // The cast is unchecked, so the name must belong to a button; a slot without one gives null.
    engine::ui::Button* priceButton(int slot) const
    {
        return static_cast<engine::ui::Button*>(engine.findNode("yhbj_an_" + std::to_string(slot)));
    }
};

TEST_F(YHBJLayerTest, EachGoodPaysWhatItSaysForItsPrice)
{
    // `field` is a pointer to member that picks the holding a good should raise, so one loop can
    // check stones, medals and coins. Slot 1, for example, must add 50 medals and take 30
    // diamonds. Slot 4 is checked after the loop, and slot 2 in the stamina test.
    struct Good {
        int slot;
        int Holdings::*field;
        int gain;
        int price;
    };
    const Good goods[] = {{0, &Holdings::stones, 5, 30}, {1, &Holdings::medals, 50, 30}, {3, &Holdings::coins, 8888, 30},
                          {5, &Holdings::coins, 5000, 50}};
    open(YHBJLayer::create());
    for (const Good& good : goods) {
        SCOPED_TRACE(good.slot);
        // Taken anew for each good, since slots 3 and 5 both raise coins and every purchase lowers
        // the diamonds.
        const Holdings before = holdings();
        ASSERT_TRUE(engine.tapNode("yhbj_dk_" + std::to_string(good.slot)));   // the tile buys too
        EXPECT_EQ(holdings().*good.field, before.*good.field + good.gain);
        EXPECT_EQ(holdings().diamonds, before.diamonds - good.price);
        EXPECT_EQ(savedProfile()->getDiamond(), before.diamonds - good.price);
        dismissReward();
    }
    // Experience: the fighter ends where 800 more experience takes it.
    GameConfigData twin;
    // The twin is copied through the save document before the purchase, then given the same 800
    // experience. Comparing with it covers any number of level-ups without writing out the
    // expected level and remainder.
    const std::string document = data->buildSaveDocument();
    twin.loadSaveDocument(document.data(), document.size());
    twin.addCurFighterEXP(800);
    ASSERT_TRUE(engine.tapNode("yhbj_an_4"));
    ASSERT_EQ(shownItems(rewardPopup()).size(), 1u);
    EXPECT_EQ(shownItems(rewardPopup())[0].kind, EAWard_EXP);
    EXPECT_EQ(shownItems(rewardPopup())[0].amount, 800);
    EXPECT_EQ(data->getCurFighter()->mCurLevel, twin.getCurFighter()->mCurLevel);
    EXPECT_EQ(data->getCurFighter()->mCurEXP, twin.getCurFighter()->mCurEXP);
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(YHBJLayerTest, StaminaBoughtGoesPastTheCap)
{
    // Adding the difference sets stamina to exactly 70 whatever the profile started with; the
    // purchase then brings 60, which makes 130.
    data->addCurPS(70 - data->getCurPS(), false);
    open(YHBJLayer::create());
    buy(2);
    EXPECT_EQ(data->getCurPS(), 130);
    EXPECT_EQ(savedProfile()->getCurPS(), 130);
}

TEST_F(YHBJLayerTest, LimitedGoodsSellOutForTheDayAndComeBackTheNext)
{
    YHBJLayer* shop = open(YHBJLayer::create());
    // Buying in slot order lets the marks below be compared by index, with mark 3 belonging to
    // slot 3.
    for (int slot = 0; slot < YHBJLayer::kLimitedCount; ++slot) buy(slot);
    ASSERT_EQ(shop->getSoldOutMarks().size(), 5u);
    // The marks stand three to a row, 140 apart, with the second row 200 lower. Slot 4 is the
    // second in its row, hence (240, 400).
    const engine::Vec2 expected[5] = {{100, 600}, {240, 600}, {380, 600}, {100, 400}, {240, 400}};
    for (int slot = 0; slot < 5; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(shop->getSoldOutMarks()[slot]->getPosition(), expected[slot]);
        EXPECT_FALSE(priceButton(slot)->isEnabled());
    }
    // A second purchase the same day is refused; the unlimited pack is never sold out.
    const int diamonds = data->getDiamond();
    // Calls the handler directly because the button is already disabled; the refusal has to come
    // from the purchase code too. The saved count for slot 3 is still 1 afterwards.
    shop->DiamondPurchaseCallback(priceButton(3));
    EXPECT_EQ(data->getDiamond(), diamonds);
    buy(5);
    buy(5);
    // Two packs at 50 each; the refused purchase before them must have cost nothing.
    EXPECT_EQ(data->getDiamond(), diamonds - 100);
    EXPECT_TRUE(priceButton(5)->isEnabled());
    EXPECT_EQ(shop->getSoldOutMarks().size(), 5u);

    // A restart the same day remembers the counts; the next day they start again.
    EXPECT_EQ(savedProfile()->getLimitPurchase(3), 1);
    // The old shop has to leave before the next opens, or searches by name could find its widgets
    // instead of the new ones.
    shop->removeFromParent();
    engine.step();
    shop = open(YHBJLayer::create());
    EXPECT_EQ(shop->getSoldOutMarks().size(), 5u);
    shop->removeFromParent();
    engine.step();
    // The day changes while no shop is open, so the next one is built from the new day's counts.
    nextDay();
    shop = open(YHBJLayer::create());
    EXPECT_TRUE(shop->getSoldOutMarks().empty());
    const int coins = data->getCurCoin();
    buy(3);
    EXPECT_EQ(data->getCurCoin(), coins + 8888);
}

TEST_F(YHBJLayerTest, APurchaseBeyondTheDiamondsHeldDoesNothing)
{
    // Adds a negative amount to leave exactly 29 diamonds, one short of slot 0's price of 30.
    data->addDiamond(29 - data->getDiamond());
    YHBJLayer* shop = open(YHBJLayer::create());
    const Holdings before = holdings();
    ASSERT_TRUE(engine.tapNode("yhbj_an_0"));
    EXPECT_EQ(rewardPopup(), nullptr);
    EXPECT_EQ(holdings().stones, before.stones);
    EXPECT_EQ(holdings().diamonds, 29);
    EXPECT_TRUE(shop->getSoldOutMarks().empty());
    // A refused purchase must not use up the day's allowance for that good.
    EXPECT_EQ(data->getLimitPurchase(0), 0);
    EXPECT_EQ(notice::shownText(shop), "钻石不足");
}

TEST_F(YHBJLayerTest, TheTopBarsPlusButtonsOpenTheShop)
{
    // The opener is held by the class, not by one top bar, so the end of the test sets it back to
    // null to keep it from later tests.
    TopLayer::setDiamondShopOpener([] { return YHBJLayer::create(); });
    ASSERT_TRUE(engine.tapNode("tjz_jh3"));
    engine.step(15);
    YHBJLayer* shop = nullptr;
    // The shop opens as a child of the top bar, so it is looked for there.
    for (engine::Node* child : top->getChildren())
        if (auto* found = dynamic_cast<YHBJLayer*>(child)) shop = found;
    ASSERT_NE(shop, nullptr);
    // Without this reference the shop could be destroyed on closing, and reading its parent
    // afterwards would touch freed memory.
    const engine::RefPtr<YHBJLayer> held(shop);   // to see it leave
    const int diamonds = data->getDiamond();
    buy(0);
    EXPECT_EQ(text("zt_zuanS"), std::to_string(diamonds - 30));   // the bar shows what is left
    // The path picks the close button under the shop's own layout, in case another popup has one
    // of the same name.
    ASSERT_TRUE(engine.tapNode("yhbj.csb/close_all"));
    engine.step();
    EXPECT_EQ(shop->getParent(), nullptr);
    TopLayer::setDiamondShopOpener(nullptr);
}

class YKJMLayerTest : public DailyFixture {
protected:
    // Prepares the two records the card's state depends on. The novice record keeps its date and
    // changes only its count, while the bronze record is replaced whole, with the claims left in
    // `index`. Call it before opening the popup, which is built from these records.
    void card(int noviceCount, int lastMonth, int lastDay, int daysLeft)
    {
        Daily novice = *data->getNovDaily();
        novice.index = noviceCount;
        data->setNovDaily(&novice);
        Daily record{lastMonth, lastDay, daysLeft};
        data->setBronzeCardDaily(&record);
    }
    engine::ui::Button* claimButton() const { return static_cast<engine::ui::Button*>(engine.findNode("an_yueK_0")); }
};

TEST_F(YKJMLayerTest, TheCardShowsItsStateAndOnlyAClaimableCardPays)
{
    struct Case {
        const char* name;
        int noviceCount, lastMonth, lastDay, daysLeft;
        YKJMLayer::CardStatus status;
        const char* label;
    };
    // Today is 5 March in these cases. The rows also fix which rule wins: a novice count of 1
    // gives NotGranted even with no days left, and no days left gives Finished even when the last
    // claim was made today.
    const Case cases[] = {
        {"granted tomorrow", 1, 0, 0, 0, YKJMLayer::NotGranted, "明日解锁"},
        {"granted today", 2, 0, 0, 30, YKJMLayer::Claimable, "领取"},
        {"claimed yesterday", 7, 3, 4, 12, YKJMLayer::Claimable, "领取"},
        {"claimed today", 7, 3, 5, 12, YKJMLayer::ClaimedToday, "明日领取"},
        {"thirty days used", 7, 3, 1, 0, YKJMLayer::Finished, "已领完"},
        {"its last day claimed today", 7, 3, 5, 0, YKJMLayer::Finished, "已领完"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        card(c.noviceCount, c.lastMonth, c.lastDay, c.daysLeft);
        YKJMLayer* popup = open(YKJMLayer::create());
        EXPECT_EQ(YKJMLayer::getbronzeCardStatus(), c.status);
        EXPECT_EQ(text("an_yueK_0/zt_yueK_0"), c.label);
        const bool claimable = c.status == YKJMLayer::Claimable;
        EXPECT_EQ(claimButton()->isEnabled(), claimable);
        EXPECT_EQ(claimButton()->isBright(), claimable);
        EXPECT_EQ(engine.findNode("kj_tiS_bc") != nullptr, claimable);

        const Holdings before = holdings();
        // Called directly so that a disabled button does not hide the handler: in the states that
        // are not claimable, the handler itself must pay nothing.
        popup->bronzeCardLQ(claimButton());
        // Used as a factor of 0 or 1, so the same lines check payment and refusal. Claimed
        // yesterday with 12 left gives 1888 coins and leaves 11; claimed today gives none and
        // leaves 12.
        const int paid = claimable ? 1 : 0;
        EXPECT_EQ(holdings().coins, before.coins + 1888 * paid);
        EXPECT_EQ(holdings().medals, before.medals + 30 * paid);
        EXPECT_EQ(holdings().stones, before.stones + 3 * paid);
        EXPECT_EQ(data->getBronzeCardDaily()->index, c.daysLeft - paid);
        if (claimable) {
            EXPECT_EQ(shownItems(rewardPopup()).size(), 3u);
            EXPECT_EQ(savedProfile()->getBronzeCardDaily()->index, c.daysLeft - 1);
            EXPECT_EQ(text("an_yueK_0/zt_yueK_0"), c.daysLeft == 1 ? "已领完" : "明日领取");
            EXPECT_EQ(engine.findNode("kj_tiS_bc"), nullptr);
        }
        // Removed before the next case, so that the lookups by name find the next popup's button
        // and label.
        popup->removeFromParent();
        engine.step();
    }
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(YKJMLayerTest, TheThirtiethClaimIsTheLast)
{
    // One claim is left and the last was on 1 January, so the card can be claimed today.
    card(7, 1, 1, 1);
    open(YKJMLayer::create());
    ASSERT_TRUE(engine.tapNode("an_yueK_0"));
    dismissReward();
    EXPECT_EQ(data->getBronzeCardDaily()->index, 0);
    // On a new day the claim date no longer blocks the card, so only the count of 0 can refuse the
    // next claim.
    nextDay();
    const Holdings before = holdings();
    YKJMLayer* popup = open(YKJMLayer::create());
    EXPECT_EQ(text("an_yueK_0/zt_yueK_0"), "已领完");
    popup->bronzeCardLQ(nullptr);
    EXPECT_EQ(holdings().coins, before.coins);
    EXPECT_EQ(data->getBronzeCardDaily()->index, 0);   // never below nothing
}

} // namespace
