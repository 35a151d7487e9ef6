// The stage map as a player meets it: which stages open, where the stars and the next-stage marker
// stand, page turns (and the wrapped pages beyond the ends), the chests and the tutorial's hands.
#include "game/ui/CGScene.h"
#include "tests/game/ui/EntryScreenFixture.h"

#include "game/support/ToolFun.h"
#include "game/data/GameTexts.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/NewHandTip.h"

#include "engine/scene/Director.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

std::string page(int p) { return "cgz_1_" + std::to_string(p) + ".csb"; }
// Slots count from 1 while stages count from 0: on the page showing chapter c, slot n is stage c *
// 9 + n - 1. Slot 5 of chapter 0 is therefore stage 4.
std::string stageButton(int p, int n) { return page(p) + "/cgz_gq" + std::to_string(n); }

} // namespace

// The map takes its opening chapter from the current level, so a test sets the player's progress
// before it calls open().
class CGSceneTest : public EntryScreenFixture {
protected:
    // Unlocks stages up to `maxUnlocked` with `stars(stage)` stars each, and stands on `current`.
    void progress(int maxUnlocked, int current, const std::function<int(int)>& stars = [](int) { return 0; })
    {
        // The star count goes to whichever stage is current, so each stage is made current before
        // it is given stars and counted as cleared. progress(3, 0) clears stages 0 to 2 and leaves
        // stage 3 as the highest unlocked; with 0 the loop does nothing, as for a new player.
        for (int s = 0; s < maxUnlocked; ++s) {
            data->setCurLevel(s);
            data->setCurLevelStar(stars(s));
            data->setMaxUnLockLevel();
        }
        // Comes last because the loop above has moved the current level.
        data->setCurLevel(current);
    }
    // Each call puts up a new scene, so a pointer from an earlier call must be replaced by the one
    // returned here.
    CGScene* open()
    {
        show(CGScene::createScene());
        return dynamic_cast<CGScene*>(engine.runningScene()->getChildren()[0]);
    }
    engine::Vec2 positionOf(const std::string& path) { return engine.findNode(path)->getPosition(); }
};

TEST_F(CGSceneTest, OnlyReachedStagesOpenTheirPreparationAndTheChoiceIsSaved)
{
    progress(3, 0);
    open();
    EXPECT_TRUE(endsWith(pictureOf(engine.findNode(stageButton(0, 5))), "cgz/gq_lock.png"));
    EXPECT_TRUE(endsWith(pictureOf(engine.findNode(stageButton(0, 4))), "cgz/gq_open.png"));

    // tapNode() succeeding says only that the tap was made. The refusal shows in the preparation
    // screen staying away and the current level staying 0.
    ASSERT_TRUE(engine.tapNode(stageButton(0, 5)));   // stage 4, one past the highest unlocked
    EXPECT_FALSE(shows("GKZBLayer"));
    EXPECT_EQ(data->getCurLevel(), 0);
    EXPECT_FLOAT_EQ(engine.findNode(stageButton(0, 5))->getScale(), 1.0f) << "the refused button lets go";

    ASSERT_TRUE(engine.tapNode(stageButton(0, 4)));   // stage 3, the highest unlocked
    EXPECT_TRUE(shows("GKZBLayer"));
    EXPECT_EQ(data->getCurLevel(), 3);
    // Read from the saved profile as well, so a choice kept only in memory would fail here.
    EXPECT_EQ(savedProfile()->getCurLevel(), 3);
    EXPECT_EQ(warnings(), 0u) << logText();
}

// The marker goes to the highest unlocked stage: with 3 unlocked, that is page 0, slot 4. Once all
// 90 are cleared there is no stage 90, and it stays on the last one, slot 9 of chapter 9.
struct MarkerCase {
    const char* name;
    int maxUnlocked;
    int current;
    int markerPage, markerSlot;   // where the marker stands
    bool boss;                    // shifted 10 left and scaled 1.2
    std::size_t stars;            // star sprites on all three pages
};
// Lets GoogleTest print a failing case by its name instead of as raw bytes.
void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

class CGSceneMarkers : public CGSceneTest, public testing::WithParamInterface<MarkerCase> {};

TEST_P(CGSceneMarkers, TheNextStageCarriesTheMarkerAndClearedOnesTheirStars)
{
    const MarkerCase& c = GetParam();
    // Stages get 1, 2, 3, 1, 2, 3 stars in turn, so a star count read from a neighbouring stage is
    // likely to change the total.
    progress(c.maxUnlocked, c.current, [](int s) { return s % 3 + 1; });
    CGScene* map = open();
    ASSERT_EQ(map->getMarkers().size(), 1u);
    engine::Node* marker = map->getMarkers()[0].get();
    EXPECT_EQ(marker->getParent(), map->getPage(c.markerPage));
    const engine::Vec2 button = positionOf(stageButton(c.markerPage, c.markerSlot));
    EXPECT_FLOAT_EQ(marker->getPositionX(), button.x - (c.boss ? 10 : 0));
    EXPECT_FLOAT_EQ(marker->getPositionY(), button.y);
    EXPECT_FLOAT_EQ(marker->getScale(), c.boss ? 1.2f : 1.0f);
    EXPECT_EQ(map->getStars().size(), c.stars);
    EXPECT_EQ(warnings(), 0u) << logText();
}

// The star totals cover all three pages, not just the one on screen. With everything cleared, 27
// stages at an average of 2 stars make 54. The names become part of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Progress, CGSceneMarkers,
    testing::Values(MarkerCase{"NewPlayer", 0, 0, 0, 1, false, 0},
                    // stages 0-2 with 1, 2 and 3 stars
                    MarkerCase{"MidChapter", 3, 0, 0, 4, false, 6},
                    MarkerCase{"BossStageNext", 8, 0, 0, 9, true, 1 + 2 + 3 + 1 + 2 + 3 + 1 + 2},
                    // chapter 9 on page 0, its wrapped neighbours chapters 0 and 8: 27 stages,
                    // nine of each star count
                    MarkerCase{"EverythingCleared", 90, 81, 0, 9, true, 27 * 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CGSceneTest, StarGroupsStandBelowTheirStage)
{
    progress(3, 0, [](int s) { return s + 1; });
    CGScene* map = open();
    // Multisets make the comparison independent of the order in which the stars were created, yet
    // two stars on the same spot still count as two.
    std::multiset<std::pair<float, float>> shown;
    for (const auto& star : map->getStars())
        if (star->getParent() == map->getPage(0)) shown.insert({star->getPositionX(), star->getPositionY()});
    std::multiset<std::pair<float, float>> expected;
    // Slots 1 to 3 hold 1 to 3 stars. The first star stands 15 left of and 18 below the button,
    // the second 30 to the right of the first, and the third midway between them, 10 lower.
    for (int slot = 1; slot <= 3; ++slot) {
        const engine::Vec2 b = positionOf(stageButton(0, slot)) + engine::Vec2{-15, -18};
        expected.insert({b.x, b.y});
        if (slot >= 2) expected.insert({b.x + 30, b.y});
        if (slot == 3) expected.insert({b.x + 15, b.y - 10});
    }
    EXPECT_EQ(shown, expected);
}

TEST_F(CGSceneTest, PagesTurnOneAtATimeAndNeverPastTheEnds)
{
    const float w = engine::Director::getInstance()->getWinSize().width;
    CGScene* map = open();   // chapter 0
    ASSERT_TRUE(engine.tapNode("cgz_an"));
    // Longer than a page turn takes, so a turn started by mistake would have shown itself by now.
    engine.stepSeconds(0.6f);
    EXPECT_EQ(map->getCurChapter(), 0);
    EXPECT_EQ(map->getPage(0)->getPosition(), engine::Vec2(0, 0));

    data->setCurLevel(3 * 9);
    map = open();
    ASSERT_EQ(map->getCurChapter(), 3);
    ASSERT_TRUE(engine.tapNode("cgz_an_0"));
    // The second tap must be dropped, not queued: the turn ends on chapter 4, not 5.
    ASSERT_TRUE(engine.tapNode("cgz_an_0"));   // while the first turn slides
    EXPECT_TRUE(map->isBusy());
    // The title already names the new chapter while the pages are still sliding.
    EXPECT_EQ(text("zt_zhangJM"), ToolFun::GBKToUTF8String(BigCheckPoint_Name[4]));
    engine.stepSeconds(0.5f);
    engine.step(2);
    EXPECT_FALSE(map->isBusy());
    EXPECT_EQ(map->getCurChapter(), 4) << "two quick taps turn one page";
    // The three pages are reused in rotation. Chapter 4 is on page 1 (4 % 3), chapter 5 waits one
    // screen width to the right on page 2, and chapter 3 has moved to the left on page 0.
    EXPECT_EQ(map->getPage(1)->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(map->getPage(2)->getPosition(), engine::Vec2(w, 0));
    EXPECT_EQ(map->getPage(0)->getPosition(), engine::Vec2(-w, 0));
    // Labels count stages from 1 across the whole game: 4 * 9 + 1 = 37.
    EXPECT_EQ(text(stageButton(1, 1) + "/gq_num"), "37") << "the page now shows chapter 4";

    data->setCurLevel(9 * 9);
    map = open();
    ASSERT_TRUE(engine.tapNode("cgz_an_0"));
    engine.stepSeconds(0.6f);
    EXPECT_EQ(map->getCurChapter(), 9);
    EXPECT_EQ(map->getPage(0)->getPosition(), engine::Vec2(0, 0));
}

TEST_F(CGSceneTest, TheNeighboursOfTheEndChaptersAreDrawnAsTheWrappedChapter)
{
    // The first slot of chapter c is labelled c * 9 + 1, so 10 means chapter 1 and 82 means
    // chapter 9.
    open();   // chapter 0: page 1 the next chapter, page 2 chapter 9
    EXPECT_EQ(text(stageButton(1, 1) + "/gq_num"), "10");
    EXPECT_EQ(text(stageButton(2, 1) + "/gq_num"), "82");
    data->setCurLevel(89);
    open();   // chapter 9 on page 0: page 1 chapter 0, page 2 chapter 8
    EXPECT_EQ(text(stageButton(0, 9) + "/gq_num"), "90");
    EXPECT_EQ(text(stageButton(1, 1) + "/gq_num"), "1");
    EXPECT_EQ(text(stageButton(2, 1) + "/gq_num"), "73");
}

TEST_F(CGSceneTest, AFinishedGameOpensOnTheLastChapter)
{
    progress(90, 0);
    data->setCurLevel(90);   // past the last stage, as "next stage" on stage 89 leaves it
    // Makes sure the level was stored as 90. Had the setter lowered it to 89, the check below
    // would pass without trying the case: 90 / 9 is 10, one past the last chapter.
    ASSERT_EQ(data->getCurLevel(), 90);
    EXPECT_EQ(open()->getCurChapter(), 9);
    EXPECT_EQ(text("zt_zhangJM"), ToolFun::GBKToUTF8String(BigCheckPoint_Name[9]));
}

// `digit` is the chest's number on its page, from 1 to 3, and `index` its place among the chests
// of all chapters: chapter * 3 + digit - 1, so chapter 9, digit 3 is 9 * 3 + 2 = 29.
struct ChestCase {
    const char* name;
    int chapter, digit, index;
    int state;
    bool opens, credits;
};
void PrintTo(const ChestCase& c, std::ostream* os) { *os << c.name; }

class CGSceneChests : public CGSceneTest, public testing::WithParamInterface<ChestCase> {};

// An opened chest's button is disabled, so only the other two states reach the popup.
TEST_P(CGSceneChests, ChestsOpenTheirPopupAndOnlyAnEarnedOneCredits)
{
    const ChestCase& c = GetParam();
    data->setCurLevel(c.chapter * 9);
    GKBaoXiang* chest = data->getGKBaoXiang(c.index);
    // The pointer leads to chest data that outlives this body, so a copy is kept to put back at
    // the end.
    const GKBaoXiang before = *chest;
    // Coins are the only reward left, so the expected gain is exactly 500 whatever the chest
    // normally holds.
    chest->coin = 500;
    chest->stone = chest->medal = chest->ps = chest->pieces = 0;
    chest->state = c.state;
    const int coins = data->getCurCoin();
    open();

    ASSERT_TRUE(engine.tapNode(page(c.chapter % 3) + "/cgz_bx" + std::to_string(c.digit)));
    engine.stepSeconds(0.25f);
    // Checked while the popup is still up: an earned chest pays when it is tapped, not when the
    // popup is confirmed.
    EXPECT_EQ(data->getCurCoin(), coins + (c.credits ? 500 : 0));
    EXPECT_EQ(chest->state, c.credits ? int(GKBaoXiang::Opened) : c.state);
    if (c.opens) {
        ASSERT_NE(engine.findNode("ROOT"), nullptr) << "the reward popup is up";
        ASSERT_TRUE(engine.tapNode("an_queR"));
        engine.step();
    }
    // Holds for every case: the popup was either closed by its button just above or, for an opened
    // chest, never came up.
    EXPECT_EQ(engine.findNode("ROOT"), nullptr);
    auto* button = find<engine::ui::Button>(page(c.chapter % 3) + "/cgz_bx" + std::to_string(c.digit));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->isEnabled(), chest->state != GKBaoXiang::Opened) << "the map shows the chest's new state";
    EXPECT_TRUE(endsWith(pictureOf(button), "UI/baoXPT_" + std::to_string(chest->state + 1) + ".png"));
    EXPECT_EQ(savedProfile()->getCurCoin(), coins + (c.credits ? 500 : 0));
    *chest = before;
}

INSTANTIATE_TEST_SUITE_P(Chests, CGSceneChests,
                         testing::Values(ChestCase{"FirstOfChapter0", 0, 1, 0, GKBaoXiang::Earned, true, true},
                                         ChestCase{"LastOfChapter9", 9, 3, 29, GKBaoXiang::Earned, true, true},
                                         ChestCase{"NotEarnedShowsOnly", 0, 2, 1, GKBaoXiang::NotEarned, true, false},
                                         ChestCase{"OpenedTakesNoTap", 9, 1, 27, GKBaoXiang::Opened, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CGSceneTest, BackAndTheTutorialHandsLeadWhereTheySay)
{
    open();
    ASSERT_TRUE(engine.tapNode("back_all"));
    EXPECT_TRUE(shows("MainScene"));

    const struct {
        int step;
        const char* leadsTo;
    } hands[] = {{0, "GKZBLayer"}, {1, "MainScene"}};
    for (const auto& hand : hands) {
        SCOPED_TRACE(hand.step);
        data->setNewHandStep(hand.step);
        // Stage 5 is still in chapter 0 but is not the first stage, so the saved level of 0
        // checked below can only come from the tap.
        data->setCurLevel(5);
        open();
        NewHandTip* tip = nullptr;
        for (engine::Node* child : engine.runningScene()->getChildren()[0]->getChildren())
            if (auto* t = dynamic_cast<NewHandTip*>(child)) tip = t;
        ASSERT_NE(tip, nullptr);
        // The hand may not be visible at once, so frames are run until it is, 600 at most.
        ASSERT_TRUE(engine.stepUntil([&] { return tip->getHand()->isVisible(); }, 600));
        // Taps the spot the hand itself marks, its anchor point in world coordinates, and not a
        // button by name. The test therefore fails if the hand points at the wrong place.
        engine.tap(tip->getHand()->convertToWorldSpaceAR({0, 0}));
        EXPECT_TRUE(shows(hand.leadsTo));
        if (hand.step == 0) {
            EXPECT_EQ(savedProfile()->getCurLevel(), 0) << "the first stage is chosen and saved";
        }
    }
}
