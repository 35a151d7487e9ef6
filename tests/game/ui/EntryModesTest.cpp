// The endless and training entry screens: the boosts and their price, the leaderboard, the hit
// allowance, and the battles their starts build once loading is done.
#include "game/ui/LBCLayer.h"
#include "game/ui/Leaderboard.h"
#include "game/ui/WJZBLayer.h"
#include "tests/game/ui/EntryScreenFixture.h"

#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"

#include "engine/scene/Director.h"
#include "game/widgets/Notice.h"

#include <climits>
#include <cstdint>

// Drives the endless screen (WJZBLayer), the training screen (LBCLayer) and the leaderboard
// calculation they show. A test sets stamina or diamonds, opens a screen, taps nodes by name and
// compares the live profile, the saved one and the labels. A successful start asks for the loading
// scene, whose callback the base fixture keeps in loadingFinished; battleAfterLoading runs it and
// finds the battle. Leaderboard results depend on random draws, so exact comparisons seed the
// generator first, while the other checks use ranges or the values on show.
class EntryModesTest : public EntryScreenFixture {
protected:
    // Shows a new scene of T and returns the layer, which has to be the scene's first child; the
    // cast gives null if that child is of another type.
    template <typename T> T* open()
    {
        show(T::createScene());
        return dynamic_cast<T*>(engine.runningScene()->getChildren()[0]);
    }
    // addDiamond takes a difference, so with 30 held and n = 9 it is given -21. The write keeps
    // the save in step, which the tests compare through savedProfile().
    void setDiamonds(int n)
    {
        data->addDiamond(n - data->getDiamond());
        data->writeData();
    }
    // Runs the loading scene's start action and answers the battle it built.
    NewGame* battleAfterLoading()
    {
        // An empty callback means that no start has asked for the loading scene, so there is no
        // battle to answer.
        if (!loadingFinished) return nullptr;
        loadingFinished();
        // The scene change takes effect with the next frame; before this step the running scene
        // would still be the loading one.
        engine.step();
        return dynamic_cast<NewGame*>(engine.runningScene()->getChildByTag(NewGame::kTag));
    }
};

TEST_F(EntryModesTest, BoostsCostTheirDiamondsOnceAndNeverWithTooFew)
{
    // Two rows for each boost, one with exactly its price and one a diamond short. A bought row
    // therefore spends all it has, which is why the cost below can be taken from c.diamonds.
    const struct {
        const char* button;
        const char* label;
        int diamonds;
        bool bought;
    } cases[] = {
        {"an_gongJTS", "an_gongJTS/gongJTS", 10, true},
        {"an_gongJTS", "an_gongJTS/gongJTS", 9, false},
        {"an_fenSTS", "an_fenSTS/fenSTS", 30, true},
        {"an_fenSTS", "an_fenSTS/fenSTS", 29, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.diamonds));
        setDiamonds(c.diamonds);
        WJZBLayer* screen = open<WJZBLayer>();
        // Read before the taps, because buying replaces the price on the label, while a refusal
        // has to leave it as it was.
        const std::string price = text(c.label);
        ASSERT_TRUE(engine.tapNode(c.button));
        ASSERT_TRUE(engine.tapNode(c.button));   // a second tap never costs again
        const int cost = c.bought ? c.diamonds : 0;
        EXPECT_EQ(data->getDiamond(), c.diamonds - cost);
        EXPECT_EQ(savedProfile()->getDiamond(), c.diamonds - cost);
        EXPECT_EQ(text("zt_zuanS"), std::to_string(c.diamonds - cost)) << "the top bar follows";
        EXPECT_EQ(text(c.label), c.bought ? "已装备" : price);
        // The button decides which factor may change: the attack boost gives 1.5 and leaves the
        // score at 1, the score boost gives 2 and leaves the attack at 1.
        const bool attack = std::string(c.button) == "an_gongJTS";
        EXPECT_FLOAT_EQ(screen->getAttackFactor(), attack && c.bought ? 1.5f : 1.0f);
        EXPECT_FLOAT_EQ(screen->getScoreFactor(), !attack && c.bought ? 2.0f : 1.0f);
        // A bought row has 0 diamonds left at the second tap, so an empty notice also shows that
        // this tap was not handled as another purchase.
        EXPECT_EQ(notice::shownText(screen), c.bought ? "" : "钻石不足");
    }
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(EntryModesTest, EndlessStartSpendsSixStaminaAndHandsTheBoostsToTheBattle)
{
    // addCurPS adds a difference, so this leaves 5 stamina, one less than a start costs. The
    // refused start must neither spend it nor count a run.
    data->addCurPS(5 - data->getCurPS(), false);
    open<WJZBLayer>();
    ASSERT_TRUE(engine.tapNode("an_chuJ"));
    EXPECT_FALSE(shows("LoadingWithCallback"));
    EXPECT_EQ(data->getCurPS(), 5);
    EXPECT_EQ(data->getAccEndlessNum(), 0);
    EXPECT_TRUE(engine.findNode("kj_tiLBZ")->isVisible());

    data->addCurPS(6 - data->getCurPS(), false);
    // 40 pays for both boosts, 10 + 30. setDiamonds also writes the profile, so the 0 stamina and
    // 0 diamonds read from the save below come from what the screen wrote later.
    setDiamonds(40);
    open<WJZBLayer>();
    ASSERT_TRUE(engine.tapNode("an_gongJTS"));
    ASSERT_TRUE(engine.tapNode("an_fenSTS"));
    ASSERT_TRUE(engine.tapNode("an_chuJ"));
    EXPECT_TRUE(shows("LoadingWithCallback"));
    EXPECT_EQ(data->getCurPS(), 0);
    EXPECT_EQ(savedProfile()->getCurPS(), 0);
    EXPECT_EQ(savedProfile()->getAccEndlessNum(), 1);
    EXPECT_EQ(savedProfile()->getDiamond(), 0);

    // The boosts were bought on a screen that has since been replaced; the factors checked here
    // show that they travelled with the loading callback into the battle's fighter.
    NewGame* battle = battleAfterLoading();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getMode(), GAMETPYE_WJ);
    EXPECT_FLOAT_EQ(battle->getFighter()->getAttackFactor(), 1.5f);
    EXPECT_FLOAT_EQ(battle->getFighter()->getScoreFactor(), 2.0f);
}

TEST_F(EntryModesTest, LeavingForfeitsABoughtBoost)
{
    setDiamonds(10);
    open<WJZBLayer>();
    ASSERT_TRUE(engine.tapNode("an_gongJTS"));
    ASSERT_TRUE(engine.tapNode("back_all"));
    EXPECT_TRUE(shows("MainScene"));
    // Nothing is bought on the second screen, so a factor of 1 means that the earlier 1.5 was kept
    // neither in the profile nor anywhere else the new screen reads.
    setDiamonds(0);
    EXPECT_FLOAT_EQ(open<WJZBLayer>()->getAttackFactor(), 1.0f);
}

// A first-time player: no time since the first start, no score.
TEST_F(EntryModesTest, AFirstLeaderboardRanksANewPlayerAtTheThirdScore)
{
    for (long seed : {1L, 7L, 12345L}) {
        SCOPED_TRACE(seed);
        engine::HeadlessEngine::seedRandom(seed);
        // The arguments are the seconds since the first start, the screen's divisor and the
        // player's score. With no time passed the first score is its base of 500000, and the two
        // gaps below it are drawn at random, hence the ranges.
        const Leaderboard board = Leaderboard::compute(0, 2, 0);
        EXPECT_EQ(board.first, 500000);
        EXPECT_GE(board.first - board.second, 10000);
        EXPECT_LE(board.first - board.second, 30000);
        EXPECT_GE(board.second - board.third, 50000);
        EXPECT_LE(board.second - board.third, 150000);
        // Below the board the rank is third - score + share / 3, where share is the time divided
        // by the divisor; here both score and share are 0.
        EXPECT_EQ(board.rank, board.third);
    }
}

TEST_F(EntryModesTest, AScoreOnTheBoardTakesItsPlaceAndPushesTheOthersDown)
{
    engine::HeadlessEngine::seedRandom(3);
    const Leaderboard drawn = Leaderboard::compute(9000, 5, 0);   // the same draws for every case
    // 500000 + 9000 / 5 = 501800. The expected rows below are built from this board.
    ASSERT_EQ(drawn.first, 501800);
    // A tie goes to the player: a score equal to the first takes rank 1 and the drawn first
    // becomes second. Ten points below the third, the rank is 10 + 1800 / 3 = 610.
    const struct {
        const char* name;
        int score;
        int rank, first, second, third;
    } cases[] = {
        {"EqualToTheFirst", drawn.first, 1, drawn.first, drawn.first, drawn.second},
        {"AboveTheFirst", drawn.first + 7, 1, drawn.first + 7, drawn.first, drawn.second},
        {"EqualToTheSecond", drawn.second, 2, drawn.first, drawn.second, drawn.second},
        {"EqualToTheThird", drawn.third, 3, drawn.first, drawn.second, drawn.third},
        {"BelowTheThird", drawn.third - 10, 10 + 1800 / 3, drawn.first, drawn.second, drawn.third},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Seeding again before each call repeats the same gaps; otherwise the second and third
        // scores would differ from those in drawn.
        engine::HeadlessEngine::seedRandom(3);
        const Leaderboard board = Leaderboard::compute(9000, 5, c.score);
        EXPECT_EQ(board.rank, c.rank);
        EXPECT_EQ(board.first, c.first);
        EXPECT_EQ(board.second, c.second);
        EXPECT_EQ(board.third, c.third);
        EXPECT_EQ(board.score, c.score);
    }
}

// A save may hold any int as its first open time and its scores: the board is worked out in 64 bits
// and shows values held inside the int range, never wrapped.
TEST_F(EntryModesTest, ExtremeSavedTimesAndScoresStopAtTheEndsOfTheIntRange)
{
    engine::HeadlessEngine::seedRandom(3);
    // The time is 4294967295, and half of it, 2147483647, is already INT_MAX before the base of
    // 500000 is added. The gaps are too small to bring the second score back into range.
    const Leaderboard far = Leaderboard::compute(std::int64_t{INT_MAX} - INT_MIN, 2, INT_MIN);
    EXPECT_EQ(far.first, INT_MAX);
    EXPECT_EQ(far.second, INT_MAX);
    EXPECT_EQ(far.rank, INT_MAX);
    EXPECT_EQ(far.score, INT_MIN);
    // A first start later than now gives a negative time, which pulls the drawn scores far below
    // zero, so the player's INT_MAX leads.
    const Leaderboard before = Leaderboard::compute(std::int64_t{0} - INT_MAX, 5, INT_MAX);
    EXPECT_EQ(before.rank, 1);
    EXPECT_EQ(before.first, INT_MAX);

    const std::string save = "<config><firstOpenTime value=\"-2147483648\"/><accEndlessScore "
                             "value=\"-2147483648\"/><accTrainingScore value=\"-2147483648\"/></config>";
    ASSERT_EQ(data->loadSaveDocument(save.data(), save.size()), GameConfigData::LoadResult::Loaded);
    // The time since the saved first start is 2000000000 + 2147483648 = 4147483648, more than an
    // int holds. The rank also subtracts a score of -2147483648, so it passes INT_MAX on both
    // screens.
    engine.setWallClock(2000000000);
    open<WJZBLayer>();
    EXPECT_EQ(text("zt_paiM"), "2147483647");
    EXPECT_EQ(text("zt_woDFS"), "-2147483648");
    open<LBCLayer>();
    EXPECT_EQ(text("zt_paiM"), "2147483647");
}

TEST_F(EntryModesTest, EachScreenDividesTheTimeSinceTheFirstStartByItsOwnDivisor)
{
    // 1000 seconds give 1000 / 2 = 500 on the endless board and 1000 / 5 = 200 on the training
    // board, each added to 500000.
    engine.setWallClock(data->getFirstOpenTime() + 1000);
    open<WJZBLayer>();
    EXPECT_EQ(text("zt_diYM"), "500500");
    EXPECT_EQ(text("zt_woDFS"), "0");
    open<LBCLayer>();
    EXPECT_EQ(text("zt_diYM"), "500200");
    EXPECT_EQ(std::stoi(text("zt_paiM")), std::stoi(text("zt_diSM")) + 200 / 3)
        << "no score yet: the third score, and a third of the time share further down";
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(EntryModesTest, HitAllowanceGrowsWithLevelProgressAndTheThirdFighter)
{
    // The allowance starts at 5; level 30 and 28 unlocked stages add 1 each and the third fighter
    // adds 2, so all together give 9. The false cases stop one short, at level 29 and 27 stages.
    const struct {
        bool level30, stage28, fighter2;
        int hits;
    } cases[] = {
        {false, false, false, 5}, {true, false, false, 6}, {false, true, false, 6},
        {false, false, true, 7},  {true, true, true, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hits);
        // Unlocks would otherwise carry over from the row before and raise its successor's count.
        freshProfile();
        data->getCurFighter()->mCurLevel = c.level30 ? 30 : 29;
        for (int s = 0; s < (c.stage28 ? 28 : 27); ++s) data->setMaxUnLockLevel();
        if (c.fighter2) data->setFighterUnlock(2);
        LBCLayer* screen = open<LBCLayer>();
        EXPECT_EQ(screen->getAttackedMAX(), c.hits);
        EXPECT_EQ(text("zt_jiZSX"), std::to_string(c.hits));
    }
}

TEST_F(EntryModesTest, TrainingStartsForFreeWithTheHitAllowance)
{
    // With no stamina at all, a start that asked for any would be refused.
    data->addCurPS(0 - data->getCurPS(), false);
    data->addAccTrainingMedal(42);
    LBCLayer* screen = open<LBCLayer>();
    EXPECT_EQ(text("zt_leiJHD"), "42");
    // Kept now, because the screen is replaced before the battle's fighter can be compared with
    // it.
    const int hits = screen->getAttackedMAX();
    ASSERT_TRUE(engine.tapNode("an_chuJ"));
    EXPECT_TRUE(shows("LoadingWithCallback"));
    EXPECT_EQ(savedProfile()->getAccTrainingNum(), 1);
    EXPECT_EQ(data->getCurPS(), 0);
    NewGame* battle = battleAfterLoading();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getMode(), GAMETPYE_LBC);
    EXPECT_TRUE(battle->getFighter()->isAttackedTimesMode());
    // In this mode the fighter's life is a number of hits, so its maximum equals the allowance
    // shown on the entry screen.
    EXPECT_EQ(battle->getFighter()->getMaxLife(), hits);
}
