/*
 * Runs the same purchase scenarios on the gem popup and the medal popup. Each case supplies a
 * Track, whose member pointers reach the level, the currency and the price records in the shared
 * game data, and whose names locate the popup's labels. A test sets the level and the currency
 * first, then opens the popup, taps the strengthen button and compares the data, the labels and
 * the timeline. Levels run from -1, a track not opened yet, to 26, the top.
 */
#include "game/ui/BonusTrackLayer.h"

#include "engine/layout/Timeline.h"
#include "game/data/GameConfigData.h"
#include "game/data/StoneData.h"
#include "game/ui/GEMLayer.h"
#include "game/ui/XZXTLayer.h"
#include "tests/game/ui/UpgradeFixture.h"

#include <functional>
#include <ostream>
#include <string>

namespace {

// The gem and the medal popup are one design; each case runs on both.
struct TrackCase {
    const char* name;
    // The two create() functions may return different types; std::function converts both results
    // to the common base pointer.
    std::function<BonusTrackLayer*()> create;
    const BonusTrackLayer::Track* track;
    // Written out as a number, so the test of the first step does not take its expected price from
    // the records.
    int firstPrice;   // level 0's price
};
void PrintTo(const TrackCase& c, std::ostream* os) { *os << c.name; }

const TrackCase kTracks[] = {
    {"Gems", [] { return GEMLayer::create(); }, &GEMLayer::kTrack, 5},
    {"Medals", [] { return XZXTLayer::create(); }, &XZXTLayer::kTrack, 50},
};

class BonusTrackLayerTest : public UpgradeFixture, public ::testing::WithParamInterface<TrackCase> {
protected:
    const BonusTrackLayer::Track& track() const { return *GetParam().track; }
    // The store by reference: GCC's null check misreads a member-function pointer called through a member.
    GameConfigData& store() const { return *GameConfigData::sharedGameConfigData(); }
    int level() { return (store().*track().level)(); }
    void setLevel(int level) { (store().*track().setLevel)(level); }
    int held() { return (store().*track().held)(); }
    // The track's spend function takes a signed change, so the difference is passed: holding 3 and
    // wanting 10 passes 7, holding 10 and wanting 3 passes -7.
    void setHeld(int amount) { (store().*track().spend)(amount - held()); }
    // A record's cost is the price of reaching that level, so the step up from level n costs
    // priceOf(n + 1).
    int priceOf(int level) { return (store().*track().record)(level)->cost; }

    BonusTrackLayer* open()
    {
        popup = GetParam().create();
        scene->addChild(popup, 99);
        return popup;
    }
    engine::Timeline* timeline() const
    {
        return dynamic_cast<engine::Timeline*>(popup->getActionByTag(BonusTrackLayer::kTimelineTag));
    }
    // Null when the popup shows no hint, which the tests read as no step to buy, either for lack
    // of currency or at the top level. It is also null if the layout is not found.
    engine::Node* hint() const
    {
        engine::Node* root = engine.findNode(track().layout);
        return root ? root->getChildByName(BonusTrackLayer::kHintName) : nullptr;
    }
    // The assertion ends only this helper when it fails; the calling test is marked failed but
    // runs on.
    void strengthen() { ASSERT_TRUE(engine.tapNode("an_qiangH")); }

    BonusTrackLayer* popup = nullptr;
};

TEST_P(BonusTrackLayerTest, ExactlyThePriceBuysOneStepPlaysItAndRestsOnTheNewLevel)
{
    struct Case {
        int from;
        int playedFirst, playedLast, restAfter;
    };
    // The long segment plays when the level enters the next group of three.
    const Case cases[] = {{0, 0, 16, 0}, {1, 0, 16, 0}, {2, 17, 57, 60}, {4, 60, 76, 60}, {25, 480, 496, 480}};
    for (const Case& c : cases) {
        SCOPED_TRACE("from level " + std::to_string(c.from));
        // Each case starts from a new profile, so levels and currency bought in the previous one
        // do not carry over.
        freshProfile();
        setLevel(c.from);
        setHeld(priceOf(c.from + 1));
        const int before = data->getCurFighterPower();
        open();
        ASSERT_NE(hint(), nullptr);   // affordable
        strengthen();
        strengthen();   // during the animation: ignored
        EXPECT_EQ(level(), c.from + 1);
        EXPECT_EQ(held(), 0);
        // Checked before the wait for the animation: the step is paid for and saved on the tap,
        // not when the timeline ends.
        EXPECT_EQ((savedProfile()->*track().level)(), c.from + 1);
        ASSERT_NE(timeline(), nullptr);
        EXPECT_EQ(timeline()->getStartFrame(), c.playedFirst);
        EXPECT_EQ(timeline()->getEndFrame(), c.playedLast);
        EXPECT_FALSE(timeline()->isLooping());

        ASSERT_TRUE(engine.stepUntil([&] { return find<ZLTSLayer>() != nullptr; }, 120));
        EXPECT_FALSE(popup->isBusy());
        EXPECT_EQ(timeline()->getStartFrame(), c.restAfter);
        // Resting is a looping timeline whose start and end are the same frame.
        EXPECT_EQ(timeline()->getEndFrame(), timeline()->getStartFrame());
        EXPECT_TRUE(timeline()->isLooping());
        EXPECT_EQ(hint(), nullptr);   // nothing left to pay the next step with
        // The power popup starts from the combat power held before the purchase, which is why that
        // was read before the tap.
        EXPECT_EQ(text("zt_zhanDL", find<ZLTSLayer>()), std::to_string(before));
        EXPECT_EQ(text(track().heldLabel), "0");
        ASSERT_TRUE(waitOutPowerPopup());
        EXPECT_EQ(level(), c.from + 1);
        // The old popup has to leave the scene, or the next case's lookups by name could find its
        // nodes.
        popup->removeFromParent();
    }
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_P(BonusTrackLayerTest, TooLittleCurrencyShowsTheShortNoticeAndKeepsTheLevel)
{
    setLevel(5);
    // One short of the price, the largest amount that must still be refused.
    setHeld(priceOf(6) - 1);
    open();
    engine::Node* notice = engine.findNode(track().notice);
    ASSERT_NE(notice, nullptr);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(hint(), nullptr);
    strengthen();
    EXPECT_EQ(level(), 5);
    EXPECT_EQ(held(), priceOf(6) - 1);
    EXPECT_FALSE(popup->isBusy());
    EXPECT_TRUE(notice->isVisible());
    // The two designs differ here: one notice fades in over the first half second, the other is
    // fully opaque at once. Both have faded out again after the next 2.1 seconds.
    if (track().noticeFadesIn) {
        EXPECT_LT(notice->getOpacity(), 40);
        engine.stepSeconds(0.5f);
        EXPECT_GT(notice->getOpacity(), 200);
    } else {
        EXPECT_EQ(notice->getOpacity(), 255);
    }
    engine.stepSeconds(2.1f);
    EXPECT_EQ(notice->getOpacity(), 0);
    EXPECT_EQ(find<ZLTSLayer>(), nullptr);
}

TEST_P(BonusTrackLayerTest, TheTopLevelOffersNothingAndKeepsTheLastPriceShown)
{
    setLevel(25);
    // Far more than the last step costs, so only the top level can stop the second purchase.
    setHeld(1000000);
    open();
    EXPECT_EQ(text(track().priceLabel), std::to_string(priceOf(26)));
    strengthen();
    ASSERT_TRUE(waitOutPowerPopup());
    EXPECT_EQ(level(), 26);
    // There is no next step to price at level 26, so the label keeps the cost of the step just
    // bought.
    EXPECT_EQ(text(track().priceLabel), std::to_string(priceOf(26)));
    EXPECT_EQ(hint(), nullptr);
    EXPECT_EQ(timeline()->getStartFrame(), 480);
    const int left = held();
    strengthen();
    EXPECT_FALSE(popup->isBusy());
    // The same 120 frames within which a real purchase brings up the power popup, so its absence
    // afterwards means that nothing was bought.
    engine.step(120);
    EXPECT_EQ(level(), 26);
    EXPECT_EQ(held(), left);
    EXPECT_EQ(find<ZLTSLayer>(), nullptr);
}

TEST_P(BonusTrackLayerTest, AClosedTrackOpensWithItsFirstStep)
{
    // The level comes from the fresh profile and is not set here: a new player's track is closed.
    ASSERT_EQ(level(), -1);
    setHeld(GetParam().firstPrice);
    open();
    EXPECT_EQ(text(track().nameLabel), "未开启");
    EXPECT_EQ(text(track().bonusLabel), "0");
    EXPECT_EQ(text(track().priceLabel), std::to_string(GetParam().firstPrice));
    EXPECT_EQ(timeline()->getStartFrame(), 0);
    strengthen();
    EXPECT_EQ(timeline()->getStartFrame(), 0);
    // Opening the track plays the short segment of group 0, the same frames as the step from level
    // 0 to 1.
    EXPECT_EQ(timeline()->getEndFrame(), 16);
    EXPECT_EQ(level(), 0);
    EXPECT_EQ(held(), 0);
    ASSERT_TRUE(waitOutPowerPopup());
    EXPECT_EQ(text(track().bonusLabel), std::to_string((store().*track().current)()->value));
    EXPECT_NE(text(track().nameLabel), "未开启");
}

TEST_P(BonusTrackLayerTest, TheStepRaisesTheCombatPowerAndTheCloseButtonCloses)
{
    setLevel(2);
    setHeld(priceOf(3));
    const int power = data->getCurFighterPower();
    open();
    strengthen();
    ASSERT_TRUE(waitOutPowerPopup());
    // The gem adds 15 x its value to the power, the medal its value.
    const int gain = (store().*track().current)()->value - (store().*track().record)(2)->value;
    // The gain is the value at level 3 less the value at level 2, since the current record is read
    // after the purchase. A difference of 4 means 60 more power for the gem and 4 for the medal.
    // The layout name tells which popup is running, compared by its text.
    EXPECT_EQ(data->getCurFighterPower() - power, track().layout == std::string(GEMLayer::kLayout) ? gain * 15 : gain);
    EXPECT_EQ(text("zt_zhanDL"), std::to_string(data->getCurFighterPower()));
    ASSERT_TRUE(engine.tapNode("close_all"));
    engine.step();
    EXPECT_EQ(find<BonusTrackLayer>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tracks, BonusTrackLayerTest, ::testing::ValuesIn(kTracks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
