// The task and treasure-hunt popups: what a claim or a draw pays, and that it pays only once.
#include "game/ui/RWJMLayer.h"
#include "game/ui/XBJMLayer.h"

#include "engine/ui/ScrollView.h"
#include "game/data/GameConfigData.h"
#include "tests/game/ui/DailyFixture.h"
#include "game/widgets/Notice.h"

#include <map>
#include <string>

namespace {

// Widget names such as an_lingQ recur from row to row, so the helpers first pick a row by its tag
// and then search only below it.
class RWJMLayerTest : public DailyFixture {
protected:
    // The list row of an achievement type (rows carry their type as tag).
    engine::Node* row(RWJMLayer* popup, int type) const
    {
        for (engine::Node* child : popup->getList()->getInnerContainer()->getChildren())
            if (child->getTag() == type) return child;
        return nullptr;
    }
    // Taps a widget of a row where it is on the screen, as a finger would.
    void tapIn(engine::Node* row, const std::string& name)
    {
        engine::Node* node = engine::HeadlessEngine::findNode(row, name);
        ASSERT_NE(node, nullptr);
        // A node's position is given in its parent's space, so the parent must do the conversion
        // to world space.
        engine.tap(node->getParent()->convertToWorldSpace(node->getPosition()));
        engine.step();
    }
    static bool shown(engine::Node* row, const std::string& name)
    {
        // A missing widget counts as not shown, so an EXPECT_FALSE on this also passes when the
        // node does not exist.
        engine::Node* node = engine::HeadlessEngine::findNode(row, name);
        return node && node->isVisible();
    }
    static std::string label(engine::Node* row, const std::string& name)
    {
        // The placeholder keeps a missing or differently typed label apart from an empty one and
        // shows up in the failure text.
        auto* text = dynamic_cast<engine::ui::TextBMFont*>(engine::HeadlessEngine::findNode(row, name));
        return text ? text->getString() : "<none>";
    }
};

TEST_F(RWJMLayerTest, AReachedStepIsClaimedOnceForItsPointsAndDiamondsAndTheRowMovesOn)
{
    // A new player has cleared nothing, yet "clear 1-1" counts the first stage as reached.
    RWJMLayer* popup = open(RWJMLayer::create());
    engine::Node* stage = row(popup, EA_GKLevel);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(label(stage, "zt_dangQ"), "1");
    EXPECT_EQ(label(stage, "zt_zongS"), "/1");   // progress equal to the target: claimable
    EXPECT_TRUE(shown(stage, "an_lingQ"));
    EXPECT_FALSE(shown(stage, "kj_yiLQ"));
    // Neither button nor mark is the third state of a row: a step still in progress.
    engine::Node* endless = row(popup, EA_EndlessNum);
    EXPECT_FALSE(shown(endless, "an_lingQ"));
    EXPECT_FALSE(shown(endless, "kj_yiLQ"));

    const int diamonds = data->getDiamond();
    tapIn(stage, "an_lingQ");
    EXPECT_EQ(data->getAchievement(), 100);
    const std::vector<AWardItem> shownReward = shownItems(rewardPopup());
    ASSERT_EQ(shownReward.size(), 1u);
    EXPECT_EQ(shownReward[0].kind, EAWard_Diamond);
    EXPECT_EQ(shownReward[0].amount, 10);
    EXPECT_EQ(data->getDiamond(), diamonds + 10);
    EXPECT_EQ(savedProfile()->getAchievement(), 100);
    EXPECT_EQ(saved->getDiamond(), diamonds + 10);

    // The row now shows the type's next step: "clear 1-3", not reached.
    stage = row(popup, EA_GKLevel);
    // The row is fetched again before this check because the claim redraws the list, and the old
    // pointer may no longer be the row on show.
    EXPECT_EQ(label(stage, "zt_zongS"), "/3");
    EXPECT_FALSE(shown(stage, "an_lingQ"));
    EXPECT_EQ(text("zt_chengJD"), "100");
    EXPECT_EQ(text("zt_leiJHD"), "10");
    dismissReward();
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(RWJMLayerTest, TheLastStepOfAChainStaysShownAsClaimed)
{
    for (int type = 1; type <= 5; ++type) data->setFighterUnlock(type - 1);
    for (int step = 0; step < 5; ++step) {
        // The steps are fetched again on each pass because an award moves the type on to its next
        // step. A list kept from before the loop would offer the first step every time.
        std::vector<AchievementStruct*> steps = data->getCurAchievements();
        data->awardAchievement(steps[EA_FighterNum]);
    }
    RWJMLayer* popup = open(RWJMLayer::create());
    engine::Node* fighters = row(popup, EA_FighterNum);
    EXPECT_EQ(label(fighters, "zt_zongS"), "/5");
    EXPECT_TRUE(shown(fighters, "kj_yiLQ"));
    EXPECT_FALSE(shown(fighters, "an_lingQ"));
    const int points = data->getAchievement();
    // The button is hidden on a claimed row, so it is handed to the callback directly to show that
    // the callback itself refuses a second payment.
    popup->LQCallback(engine::HeadlessEngine::findNode(fighters, "an_lingQ"));
    EXPECT_EQ(data->getAchievement(), points);   // a claimed step pays nothing more
    EXPECT_EQ(rewardPopup(), nullptr);
}

TEST_F(RWJMLayerTest, TheRankComesFromTimePlayedAndPoints)
{
    // Setting the clock from the first open time makes the time played exactly 1000 seconds.
    engine.setWallClock(data->getFirstOpenTime() + 1000);
    data->awardAchievement(data->getCurAchievements()[EA_GKLevel]);   // 100 points
    open(RWJMLayer::create());
    // The rank starts at 500000, rises by one for every two seconds and falls by nine for each
    // point: 500000 + 500 - 900 = 499600.
    EXPECT_EQ(text("zt_paiM"), std::to_string(500000 + 1000 / 2 - 9 * 100));
}

// A save may hold any int as its first open time and its points: the rank is worked out in 64 bits
// (`long` is 32 in the web build) and shown held inside the int range, never wrapped.
TEST_F(RWJMLayerTest, TheRankOfExtremeSavedValuesStopsAtTheEndsOfTheIntRange)
{
    // Points count nine times with their sign turned, so -2147483648 points add 19327352832, far
    // above the int range, and the rank stops at its top. The second case runs past the bottom in
    // the same way.
    const struct {
        const char *firstOpen, *points, *rank;
    } cases[] = {
        {"-2147483648", "-2147483648", "2147483647"},
        {"2147483647", "2147483647", "-2147483648"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstOpen);
        const std::string save = std::string("<config><firstOpenTime value=\"") + c.firstOpen +
                                 "\"/><curAchievement value=\"" + c.points + "\"/></config>";
        // The profile is replaced from a document that names only the two values under test, and
        // the load must succeed for the rank to mean anything.
        ASSERT_EQ(data->loadSaveDocument(save.data(), save.size()), GameConfigData::LoadResult::Loaded);
        RWJMLayer* popup = open(RWJMLayer::create());
        EXPECT_EQ(text("zt_paiM"), c.rank);
        popup->removeFromParent();
    }
}

TEST_F(RWJMLayerTest, EveryRowLiesInsideTheListSoEachCanBeScrolledTo)
{
    RWJMLayer* popup = open(RWJMLayer::create());
    // The rows are children of the inner container, so their boxes are in its space and must lie
    // between 0 and this height. A row beyond either end could not be scrolled into view.
    const float inner = popup->getList()->getInnerContainer()->getContentSize().height;
    int rows = 0;
    for (engine::Node* child : popup->getList()->getInnerContainer()->getChildren()) {
        const engine::Rect box = child->getBoundingBox();
        EXPECT_GE(box.origin.y, 0) << "row " << child->getTag();
        EXPECT_LE(box.origin.y + box.size.height, inner) << "row " << child->getTag();
        ++rows;
    }
    // Without the count an empty list would pass, since the loop would check nothing.
    EXPECT_EQ(rows, kAchievementTypeCount);
}

class XBJMLayerTest : public DailyFixture {
protected:
    void freeHuntsLeft(int left)
    {
        // Starts from a copy of the current record, so the date stays as it is and only the number
        // of hunts left changes. Here index counts down, unlike in the sign-in records.
        Daily hunts = *data->getCurLottery();
        hunts.index = left;
        data->setCurLottery(&hunts);
    }
    // Looks the button up at each call, so it gives the one now on show. The popup must be open,
    // as the result is used without a null check.
    engine::ui::Button* freeButton() const { return static_cast<engine::ui::Button*>(engine.findNode("an_xunB")); }
};

TEST_F(XBJMLayerTest, TheLastFreeHuntPaysWhatItShowsAndLeavesTheButtonDisabled)
{
    freeHuntsLeft(1);
    open(XBJMLayer::create());
    EXPECT_EQ(text("zt_jiangQSL"), "1/3");
    EXPECT_TRUE(freeButton()->isEnabled());
    const Holdings before = holdings();
    ASSERT_TRUE(engine.tapNode("an_xunB"));
    const std::vector<AWardItem> shown = shownItems(rewardPopup());
    ASSERT_EQ(shown.size(), 1u);
    // The prize is random, so the map leads from whichever kind was drawn to the holding that must
    // have grown.
    const std::map<std::uint32_t, int Holdings::*> fields = {
        {EAWard_Stone, &Holdings::stones},  {EAWard_Medal, &Holdings::medals},       {EAWard_Pieces, &Holdings::pieces},
        {EAWard_SecKill, &Holdings::kills}, {EAWard_Invincibility, &Holdings::shields}, {EAWard_Coin, &Holdings::coins}};
    // Checked before at(), which would throw for a kind missing from the map.
    ASSERT_EQ(fields.count(shown[0].kind), 1u);
    EXPECT_EQ(holdings().*fields.at(shown[0].kind), before.*fields.at(shown[0].kind) + shown[0].amount);
    EXPECT_EQ(savedProfile()->getCurLottery()->index, 0);
    dismissReward();
    EXPECT_EQ(text("zt_jiangQSL"), "0/3");
    EXPECT_FALSE(freeButton()->isEnabled());
    // tapNode also returns true for a disabled button, so the proof that nothing was drawn is the
    // missing reward popup.
    ASSERT_TRUE(engine.tapNode("an_xunB"));   // a disabled button takes no draw
    EXPECT_EQ(rewardPopup(), nullptr);
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(XBJMLayerTest, ThePremiumHuntCostsOneHundredAndFiftyDiamonds)
{
    struct Case {
        int diamonds;
        bool draws;
    };
    // The two cases stand on either side of the price: 149 is left untouched, and 150 is spent
    // down to 0.
    for (const Case c : {Case{149, false}, Case{150, true}}) {
        SCOPED_TRACE(c.diamonds);
        data->addDiamond(c.diamonds - data->getDiamond());
        const int made = data->getHTreasure();
        XBJMLayer* popup = open(XBJMLayer::create());
        ASSERT_TRUE(engine.tapNode("an_gaoJXB"));
        // No premium prize is paid in diamonds, so the balance after a draw is exactly 0.
        EXPECT_EQ(data->getDiamond(), c.draws ? 0 : c.diamonds);
        EXPECT_EQ(data->getHTreasure(), made + (c.draws ? 1 : 0));
        EXPECT_EQ(rewardPopup() != nullptr, c.draws);
        // Empty text stands for no notice, so this also checks that a paid draw does not complain.
        EXPECT_EQ(notice::shownText(popup), c.draws ? "" : "钻石不足");
        if (c.draws) {
            dismissReward();
            EXPECT_EQ(text("zt_"), std::to_string(made + 1));
        }
        popup->removeFromParent();
        engine.step();
    }
}

TEST_F(XBJMLayerTest, TheTenthPremiumHuntUnlocksTheFourthFighterAndSaysSo)
{
    data->addDiamond(150 * 10);
    // Counts nine hunts without drawing them, so the single tap below is the tenth.
    data->addHTreasure(9);
    XBJMLayer* popup = open(XBJMLayer::create());
    ASSERT_EQ(data->getFighter(EFighter_Forth)->mCurLevel, 0);
    ASSERT_TRUE(engine.tapNode("an_gaoJXB"));
    EXPECT_EQ(data->getFighter(EFighter_Forth)->mCurLevel, 1);
    EXPECT_EQ(savedProfile()->getFighter(EFighter_Forth)->mCurLevel, 1);
    EXPECT_NE(popup->getChildByName("fighter_unlock"), nullptr);
}

TEST_F(XBJMLayerTest, EverySlotComesUpAboutOnceInSixWithItsOwnAmounts)
{
    struct Range {
        int low, high;
    };
    // Equal ends mark a fixed amount, such as 888 coins; the other kinds may pay anything from low
    // to high, both included.
    const std::map<std::uint32_t, Range> freeAmounts = {{EAWard_Stone, {2, 5}},    {EAWard_Medal, {10, 50}},
                                                        {EAWard_Pieces, {1, 1}},   {EAWard_SecKill, {1, 1}},
                                                        {EAWard_Invincibility, {1, 1}}, {EAWard_Coin, {888, 888}}};
    const std::map<std::uint32_t, Range> premiumAmounts = {{EAWard_Stone, {30, 50}},  {EAWard_Medal, {300, 600}},
                                                           {EAWard_Pieces, {3, 5}},  {EAWard_SecKill, {3, 8}},
                                                           {EAWard_Invincibility, {3, 8}}, {EAWard_Coin, {38888, 38888}}};
    const int draws = 1200;
    for (bool premium : {false, true}) {
        SCOPED_TRACE(premium ? "premium" : "free");
        const auto& amounts = premium ? premiumAmounts : freeAmounts;
        std::map<std::uint32_t, int> seen;
        for (int i = 0; i < draws; ++i) {
            // Without this step, draws within the same millisecond would start from the same seed
            // and repeat one result.
            engine.advanceWallClock(0.007);   // each draw reseeds from the clock's milliseconds
            const AWardItem item = premium ? XBJMLayer::getGaoJXBAward() : XBJMLayer::getXunBaoAward();
            // An unknown kind must stop the test here, since at() below would throw for it.
            ASSERT_EQ(amounts.count(item.kind), 1u) << item.kind;
            EXPECT_GE(item.amount, amounts.at(item.kind).low);
            EXPECT_LE(item.amount, amounts.at(item.kind).high);
            ++seen[item.kind];
        }
        // 1200 draws over six slots give 200 each, and the margin of 80 accepts 120 to 280. That
        // is wide enough for chance and still catches a slot that is clearly favoured.
        for (const auto& [kind, count] : seen) EXPECT_NEAR(count, draws / 6, draws / 15) << "kind " << kind;
        // The loop above visits only kinds that came up, so a slot that is never drawn is caught
        // here.
        EXPECT_EQ(seen.size(), 6u);
    }
}

} // namespace
