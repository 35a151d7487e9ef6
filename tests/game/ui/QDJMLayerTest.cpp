/*
 * Drives the daily sign-in popup with taps and a settable calendar. One button serves two tracks,
 * a novice week that is taken once and a cycle of seven rewards. A tap claims the track on show if
 * its day is still open; otherwise it moves from the novice tab to the cyclic one, or closes the
 * popup once both are claimed. Each track keeps a Daily record with the month and day of the last
 * claim and an index that counts claims, so tests reach a given state by writing that record
 * before the popup opens.
 */
#include "game/ui/QDJMLayer.h"

#include "game/data/GameConfigData.h"
#include "game/ui/YKJMLayer.h"
#include "tests/game/ui/DailyFixture.h"

#include <functional>

namespace {

class QDJMLayerTest : public DailyFixture {
protected:
    // Counts the stamps really drawn directly under the layout root, not the index in the record,
    // so a popup that saves a claim without redrawing is caught.
    int stamps(QDJMLayer* popup) const
    {
        int count = 0;
        for (engine::Node* child : popup->getLayoutRoot()->getChildren()) count += child->getName() == "qdjm_stamp";
        return count;
    }
    std::string claimLabel() const { return text("an_lingQ/lingQ"); }
    // The date is that of the last claim and index is the number of claims made. setNovice(1, 1,
    // 7) therefore means a finished week, and the popup then opens on the cyclic tab.
    void setNovice(int month, int day, int index)
    {
        Daily record{month, day, index};
        data->setNovDaily(&record);
    }
    void setCycle(int month, int day, int index)
    {
        Daily record{month, day, index};
        data->setCycDaily(&record);
    }
};

TEST_F(QDJMLayerTest, TheNoviceWeekPaysOnceADayAndItsSeventhDayUnlocksTheSecondFighter)
{
    // measure takes the profile as a parameter, so the same function reads both the live and the
    // saved one, and the two are compared with the same earlier value.
    struct Day {
        const char* reward;
        std::function<int(GameConfigData&)> measure;
        int gain;
    };
    // The rows stand in the order of the week, since the loop uses the day number both as index
    // here and as the expected number of stamps.
    const Day week[7] = {
        {"5 gems", [](GameConfigData& d) { return d.getCurStone(); }, 5},
        {"the bronze card", [](GameConfigData& d) { return d.getBronzeCardDaily()->index; }, 30},
        {"1 piece", [](GameConfigData& d) { return d.GetCurfighterPieces(); }, 1},
        {"15 gems", [](GameConfigData& d) { return d.getCurStone(); }, 15},
        {"2 pieces", [](GameConfigData& d) { return d.GetCurfighterPieces(); }, 2},
        {"20 gems", [](GameConfigData& d) { return d.getCurStone(); }, 20},
        {"the second fighter", [](GameConfigData& d) { return d.getFighter(1)->mCurLevel; }, 1},
    };
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(week[day].reward);
        QDJMLayer* popup = open(QDJMLayer::create());
        ASSERT_EQ(popup->getShownTab(), QDTYPE_NOV);
        EXPECT_EQ(stamps(popup), day);
        EXPECT_EQ(claimLabel(), "领取");
        const int before = week[day].measure(*data);
        ASSERT_TRUE(engine.tapNode("an_lingQ"));
        EXPECT_EQ(week[day].measure(*data), before + week[day].gain);
        EXPECT_EQ(week[day].measure(*savedProfile()), before + week[day].gain);
        EXPECT_EQ(stamps(popup), day + 1);
        EXPECT_EQ(claimLabel(), "已领取");

        // Again the same day: nothing more, and the cyclic tab comes up to be claimed.
        const Holdings held = holdings();
        // On a claimed day the tap only switches tabs. The cyclic reward is left unclaimed here on
        // every day of the week, so the novice gains are not mixed with it.
        ASSERT_TRUE(engine.tapNode("an_lingQ"));
        EXPECT_EQ(popup->getShownTab(), QDTYPE_CYC);
        EXPECT_EQ(holdings().stones, held.stones);
        EXPECT_EQ(data->getNovDaily()->index, day + 1);
        popup->removeFromParent();
        engine.step();
        // The date moves on only after the old popup has gone, so the next one is built on the new
        // day with its claim open.
        nextDay();
    }
    // Complete: the popup opens on the cyclic tab, whose button takes the novice tab's place.
    QDJMLayer* popup = open(QDJMLayer::create());
    EXPECT_EQ(popup->getShownTab(), QDTYPE_CYC);
    EXPECT_FALSE(visible("an_xinSQD"));
    // The hidden novice button still has its position, which is where the cyclic one must have
    // moved.
    EXPECT_EQ(engine.findNode("an_xunHQD")->getPosition().x, engine.findNode("an_xinSQD")->getPosition().x);
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(QDJMLayerTest, TheCycleOfSevenShowsItsLastDayAsSevenStampsThenStartsOver)
{
    // The finished novice week sends the popup straight to the cyclic tab, and six cyclic claims
    // leave the seventh reward, one piece, as the next.
    setNovice(1, 1, 7);
    setCycle(1, 1, 6);
    QDJMLayer* popup = open(QDJMLayer::create());
    ASSERT_EQ(popup->getShownTab(), QDTYPE_CYC);
    EXPECT_EQ(stamps(popup), 6);
    const Holdings before = holdings();
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    EXPECT_EQ(holdings().pieces, before.pieces + 1);
    // The index is now 7, and 7 % 7 is 0, yet on the day of the claim the full row of seven must
    // show.
    EXPECT_EQ(stamps(popup), 7);
    EXPECT_EQ(claimLabel(), "已领取");
    // The second claim of the day closes the popup.
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    engine.step();
    EXPECT_EQ(popup->getParent(), nullptr);

    nextDay();
    popup = open(QDJMLayer::create());
    // The same index of 7 now draws no stamps because the day is open again. The next claim pays
    // the first reward, 1888 coins, and draws one stamp.
    EXPECT_EQ(stamps(popup), 0);
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    EXPECT_EQ(holdings().coins, before.coins + 1888);
    EXPECT_EQ(stamps(popup), 1);
}

TEST_F(QDJMLayerTest, CyclicRewardsFollowTheDayOfTheCycle)
{
    setNovice(1, 1, 7);
    data->addCurPS(-60, false);
    struct Row {
        int count;
        // A pointer to member lets each row name the holding it changes, so one loop checks all
        // seven rewards.
        int Holdings::*field;
        int gain;
    };
    // The count is the number of claims already made, and count % 7 picks the reward: 7 gives 0
    // and the coins, 13 gives 6 and the piece. Starting at 7 also shows that a second round pays
    // like the first.
    const Row rows[] = {{7, &Holdings::coins, 1888}, {8, &Holdings::stamina, 50}, {9, &Holdings::stones, 10},
                        {10, &Holdings::medals, 100}, {11, &Holdings::shields, 3}, {12, &Holdings::kills, 3},
                        {13, &Holdings::pieces, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        setCycle(1, 1, row.count);
        // Brings stamina to 10, whatever it was before, so the gain of 50 is measured from a known
        // low value.
        if (row.field == &Holdings::stamina) data->addCurPS(-data->getCurPS() + 10, false);
        const Holdings before = holdings();
        // Pays straight from the count, with no popup and no tap.
        QDJMLayer::cycSign(row.count);
        EXPECT_EQ(holdings().*row.field, before.*row.field + row.gain);
    }
}

TEST_F(QDJMLayerTest, TheThirtiethCyclicClaimUnlocksTheThirdFighterOnceAndShowsIt)
{
    setNovice(1, 1, 7);
    // With 29 claims made, the tap below is the thirtieth.
    setCycle(1, 1, 29);
    ASSERT_EQ(data->getFighter(2)->mCurLevel, 0);
    QDJMLayer* popup = open(QDJMLayer::create());
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    EXPECT_EQ(data->getFighter(2)->mCurLevel, 1);
    EXPECT_EQ(savedProfile()->getFighter(2)->mCurLevel, 1);
    EXPECT_NE(popup->getChildByName("fighter_unlock"), nullptr);
    engine.stepSeconds(4);
    EXPECT_EQ(popup->getChildByName("fighter_unlock"), nullptr);   // the notice goes by itself

    // A second unlock that set the level to 1 again would lose these levels, so 5 must survive the
    // claim after the thirtieth.
    data->getFighter(2)->mCurLevel = 5;   // levelled since
    nextDay();
    // The popup has stayed open across the change of day, and its button must take the new day's
    // claim without being opened again.
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    EXPECT_EQ(data->getFighter(2)->mCurLevel, 5);
    EXPECT_EQ(popup->getChildByName("fighter_unlock"), nullptr);
    EXPECT_EQ(warnings(), 0u) << logText();
}

// The record holds no year, so 5 March 2027 matches a claim made on 5 March 2026. Month and day
// must both match: day 5 of another month is open.
TEST_F(QDJMLayerTest, ADayCountsAsClaimedByMonthAndDayOnly)
{
    struct Case {
        const char* name;
        int lastMonth, lastDay;   // the last claim
        int year, month, day;     // today
        bool claimed;
    };
    const Case cases[] = {
        {"the same day", 3, 5, 2026, 3, 5, true},
        {"the next day", 3, 5, 2026, 3, 6, false},
        {"the same date a year on", 3, 5, 2027, 3, 5, true},
        {"the first of the next month", 1, 31, 2026, 2, 1, false},
        {"the same day of another month", 2, 5, 2026, 3, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setDay(c.year, c.month, c.day);
        // Three claims made leave the fourth novice reward as the next, which is the 15 gems
        // counted below.
        setNovice(c.lastMonth, c.lastDay, 3);
        QDJMLayer* popup = open(QDJMLayer::create());
        EXPECT_EQ(claimLabel(), c.claimed ? "已领取" : "领取");
        const int stones = data->getCurStone();
        ASSERT_TRUE(engine.tapNode("an_lingQ"));
        EXPECT_EQ(data->getCurStone(), stones + (c.claimed ? 0 : 15));
        popup->removeFromParent();
        engine.step();
    }
}

// The way out takes four taps on the same button: novice claim, change of tab, cyclic claim,
// close. The tap that makes the last claim does not close the popup as well.
TEST_F(QDJMLayerTest, WithTheCloseButtonHiddenOnlyClaimingBothTracksLeaves)
{
    QDJMLayer* popup = open(QDJMLayer::create());
    popup->hideClose();
    EXPECT_FALSE(visible("close_all"));
    ASSERT_TRUE(engine.tapNode("an_lingQ"));   // the novice claim
    EXPECT_FALSE(visible("close_all"));        // redraws keep it hidden
    ASSERT_TRUE(engine.tapNode("an_lingQ"));   // on to the cyclic tab
    ASSERT_EQ(popup->getShownTab(), QDTYPE_CYC);
    EXPECT_FALSE(visible("close_all"));
    ASSERT_TRUE(engine.tapNode("an_lingQ"));   // the cyclic claim
    EXPECT_NE(popup->getParent(), nullptr);
    ASSERT_TRUE(engine.tapNode("an_lingQ"));   // both done: away
    engine.step();
    EXPECT_EQ(popup->getParent(), nullptr);
}

// The auto-opened popup (close hidden) is left by claiming; once nothing is left to claim, the
// claimed button pulses and Escape leaves as a tap on it does.
TEST_F(QDJMLayerTest, WithNothingLeftToClaimTheClaimedButtonPulsesAndEscapeLeaves)
{
    QDJMLayer* popup = open(QDJMLayer::create());
    popup->hideClose();
    engine::Node* claim = engine.findNode("an_lingQ");
    EXPECT_TRUE(engine.pressKey(engine::KeyCode::Escape)) << "taken, so nothing beneath hears it";
    EXPECT_NE(popup->getParent(), nullptr) << "something is still to claim";
    ASSERT_TRUE(engine.tapNode("an_lingQ"));   // the novice claim
    engine.pressKey(engine::KeyCode::Escape);
    EXPECT_NE(popup->getParent(), nullptr) << "the cyclic claim is still to come";
    // The novice claim alone is not enough; the way out shows only when neither track has a claim
    // left.
    EXPECT_FALSE(popup->isWayOutShown());
    ASSERT_TRUE(engine.tapNode("an_lingQ"));   // on to the cyclic tab
    ASSERT_TRUE(engine.tapNode("an_lingQ"));   // the cyclic claim
    ASSERT_EQ(popup->getShownTab(), QDTYPE_CYC);
    EXPECT_TRUE(popup->isWayOutShown());
    // Looked up again after taps that redraw the popup, so the scale is read from the button now
    // on show.
    claim = engine.findNode("an_lingQ");
    const float rest = claim->getScale();
    engine.stepSeconds(0.3f);
    EXPECT_GT(claim->getScale(), rest) << "the pulse";
    EXPECT_FALSE(visible("close_all")) << "the close button stays hidden";
    EXPECT_TRUE(engine.pressKey(engine::KeyCode::Escape));
    engine.step();
    EXPECT_EQ(popup->getParent(), nullptr);
    // The index of 1 comes from the single cyclic tap above; Escape closed the popup without
    // adding to it.
    EXPECT_EQ(data->getCycDaily()->index, 1) << "Escape claims nothing";

    // Opened again on a day already claimed, on either tab's button: Escape leaves at once.
    for (bool novice : {true, false}) {
        SCOPED_TRACE(novice ? "novice tab" : "cyclic tab");
        // The first pass finds a novice week begun and claimed today. Finishing it here moves the
        // second pass to the cyclic tab, whose claim was also made today.
        if (!novice) setNovice(1, 1, kNoviceSignInDays);   // the novice track complete
        popup = open(QDJMLayer::create());
        popup->hideClose();
        EXPECT_EQ(popup->getShownTab(), novice ? QDTYPE_NOV : QDTYPE_CYC);
        EXPECT_TRUE(popup->isWayOutShown());
        EXPECT_TRUE(engine.pressKey(engine::KeyCode::Escape));
        engine.step();
        EXPECT_EQ(popup->getParent(), nullptr);
    }
}

// Opened from the menu's button the close button shows: Escape is its tap, not the popup's.
TEST_F(QDJMLayerTest, WithTheCloseButtonShownEscapeIsLeftToTheBackKey)
{
    // The three taps claim both tracks, so the visible close button is all that differs from the
    // case above.
    QDJMLayer* popup = open(QDJMLayer::create());
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    EXPECT_FALSE(popup->isWayOutShown());
    // False means the popup did not take the key, so it stays for another listener.
    EXPECT_FALSE(engine.pressKey(engine::KeyCode::Escape));
    EXPECT_NE(popup->getParent(), nullptr);
}

TEST_F(QDJMLayerTest, TheBronzeCardIsGrantedByTheSecondNoviceDay)
{
    QDJMLayer* popup = open(QDJMLayer::create());
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    // The first novice day pays gems, so the card must still be missing.
    EXPECT_EQ(YKJMLayer::getbronzeCardStatus(), YKJMLayer::NotGranted);   // the first day only
    popup->removeFromParent();
    engine.step();
    nextDay();
    open(QDJMLayer::create());
    ASSERT_TRUE(engine.tapNode("an_lingQ"));
    // The index of this record holds the days of the card, not a count of claims as in the sign-in
    // records.
    EXPECT_EQ(data->getBronzeCardDaily()->index, QDJMLayer::kBronzeCardDays);
    EXPECT_EQ(YKJMLayer::getbronzeCardStatus(), YKJMLayer::Claimable);   // from the day of its grant
}

} // namespace
