#include "game/support/SceneFlow.h"
#include "game/battle/CGCGLayer.h"
#include "game/battle/CGSBLayer.h"
#include "game/battle/GameAwardShow.h"
#include "game/battle/RewardRows.h"
#include "game/battle/TGSBLayer.h"
#include "game/battle/TGSLLayer.h"
#include "game/widgets/FighterLVUp.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/NewHandTip.h"
#include "game/widgets/TopLayer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The names are markers that showsScreen() searches for, not layouts. Keep them distinct, or a
// button leading to the wrong screen could pass.
const std::map<FlowScreen, std::string> kStandIns = {
    {FlowScreen::MainMenu, "MainScene"},
    {FlowScreen::StageMap, "CGScene"},
    {FlowScreen::StagePreparation, "GKZBLayer"},
    {FlowScreen::EndlessPreparation, "WJZBLayer"},
    {FlowScreen::TrainingGround, "LBCLayer"},
    {FlowScreen::LoadingToBattle, "LoadingToBattle"},
    {FlowScreen::LoadingToStageMap, "LoadingToStageMap"},
};

struct Row {
    float iconX, y;
    std::string amount;
};

// Reads the reward lines back in slot order, from "row0" upward, and stops at the first number
// without both an icon and an amount. A gap therefore hides what follows it: row0, row1 and row3
// would give two rows. screenRoot must not be null.
std::vector<Row> rows(engine::Node* screenRoot)
{
    std::vector<Row> out;
    for (int k = 0;; ++k) {
        const std::string name = "row" + std::to_string(k);
        engine::Node* icon = screenRoot->getChildByName(name + "_icon");
        // The cast gives null for an absent node and for one of another type, so the single check
        // below covers both.
        auto* amount = dynamic_cast<engine::LabelBMFont*>(screenRoot->getChildByName(name + "_amount"));
        if (!icon || !amount) return out;
        out.push_back({icon->getPositionX(), icon->getPositionY(), amount->getString()});
    }
}

class ResultScreensTest : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        for (const auto& [screen, name] : kStandIns) {
            // A C++17 lambda cannot capture a structured binding, hence the plain copy. It is
            // captured by value because the factory is called long after this loop has ended.
            const std::string n = name;
            SceneFlow::registerScreen(screen, [n] {
                engine::Scene* s = engine::Scene::create();
                engine::Node* marker = engine::Node::create();
                marker->setName(n);
                s->addChild(marker);
                return s;
            });
        }
        // The tutorial test sets the step back to 0 itself to get the victory tip.
        data->setNewHandStep(2);
        data->setEffectEnable(true);
        // No level-up popup over the screen unless a test asks for one.
        data->getCurFighter()->mCurLevel = Fighter_LEVEL_MAX[data->getCurFighter()->type];
        // Stage 0 pays plain numbers so the ranges are easy to state (the next test's reset parses
        // the stage texts again).
        level = data->getLevelDataByLevel(0);
        // These two numbers are the base of the ranges in the payout test; change them and the
        // ranges there have to be worked out again.
        level->coin = 113;
        level->exp = 120;
        // The stage record owns its extra block, so it is freed here and the pointer cleared. With
        // no block, stage clear shows just the coin and experience rows.
        delete level->extra;
        level->extra = nullptr;
    }
    // The registrations are static and would otherwise outlast this test.
    void TearDown() override { SceneFlow::clear(); }

    // The screen as the battle hands over to it; answers its layer.
    CGCGLayer* stageClear(int stars, int score = 1234)
    {
        // The payout is made while the screen is built, so a test must set the stage record, level
        // and experience before it calls this. The step makes the scene the running one, whose
        // first child is then the layer; the cast answers null if it is something else.
        engine.runScene(CGCGLayer::createScene(0, stars, score));
        engine.step();
        return dynamic_cast<CGCGLayer*>(engine.runningScene()->getChildren()[0]);
    }
    // Looks only at direct children and answers null when the layout is not among them.
    engine::Node* layoutOf(engine::Node* screen)
    {
        for (engine::Node* child : screen->getChildren())
            if (child->getName() == "cgcg.csb") return child;
        return nullptr;
    }
    bool showsScreen(const std::string& name) { return engine.findNode(name) != nullptr; }
    // Finds the popup by type among the screen's direct children; it has to be asked before the
    // popup is removed.
    bool hasLevelUp(engine::Node* screen)
    {
        for (engine::Node* child : screen->getChildren())
            if (dynamic_cast<FighterLVUp*>(child)) return true;
        return false;
    }

    LevelData* level = nullptr;   // until a test resets the store
};

// The stars scale the listed reward: 90-100 %, 100-110 %, 110-120 % of it.
TEST_F(ResultScreensTest, StarsScaleThePayoutWithinTheirRange)
{
    struct Case {
        int stars;
        int coinLow, coinHigh, expLow, expHigh;
    };
    // The bounds are the percentages of 113 coins and 120 experience, cut down to whole numbers.
    // One star gives 101.7 to 113 coins, so 101 to 113; two stars reach 124.3, so 124; three reach
    // 135.6, so 135. Experience divides evenly: 108, 120, 132 and 144.
    const Case cases[] = {{1, 101, 113, 108, 120}, {2, 113, 124, 120, 132}, {3, 124, 135, 132, 144}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars");
        // The minima start above any payout and the maxima at 0, so the first draw replaces both.
        int coinMin = 1 << 30, coinMax = 0, expMin = 1 << 30, expMax = 0;
        for (long seed = 1; seed <= 60; ++seed) {
            // Fixed seeds make the sixty draws the same on every run, so a failure can be
            // repeated.
            engine::HeadlessEngine::seedRandom(seed);
            CGCGLayer* screen = CGCGLayer::create();
            // The screen never joins a scene, so this loop holds the reference until release().
            // Each seed needs a new screen, because filling the same one again pays nothing more.
            screen->retain();
            screen->initGKData(0, c.stars, 0);
            coinMin = std::min(coinMin, screen->getCoin());
            coinMax = std::max(coinMax, screen->getCoin());
            expMin = std::min(expMin, screen->getEXP());
            expMax = std::max(expMax, screen->getEXP());
            screen->release();
        }
        EXPECT_GE(coinMin, c.coinLow);
        EXPECT_LE(coinMax, c.coinHigh);
        EXPECT_GE(expMin, c.expLow);
        EXPECT_LE(expMax, c.expHigh);
        EXPECT_LT(coinMin, coinMax);   // drawn, not fixed
    }
}

TEST_F(ResultScreensTest, StageClearPaysOnceSavesAndShowsTheRowsInTheirSlots)
{
    // Read before the screen is made, since making it already pays.
    const int coins = data->getCurCoin();
    CGCGLayer* screen = stageClear(3, 4820);
    engine::Node* root = layoutOf(screen);
    ASSERT_NE(root, nullptr);
    const std::vector<Row> shown = rows(root);
    ASSERT_EQ(shown.size(), 2u);   // no extra block: two rows side by side
    EXPECT_FLOAT_EQ(shown[0].iconX, 119.5f);
    EXPECT_FLOAT_EQ(shown[1].iconX, 284.5f);
    EXPECT_FLOAT_EQ(shown[0].y, 377);
    EXPECT_FLOAT_EQ(shown[1].y, 377);
    EXPECT_EQ(shown[0].amount, std::to_string(screen->getCoin()));
    EXPECT_EQ(data->getCurCoin(), coins + screen->getCoin());
    // The saved profile must agree without any button being tapped: the payout is stored as the
    // screen opens, not on leaving it.
    EXPECT_EQ(savedProfile()->getCurCoin(), coins + screen->getCoin());
    auto* score = dynamic_cast<engine::ui::TextBMFont*>(engine.findNode("zt_fenS"));
    ASSERT_NE(score, nullptr);
    // The score is padded with zeros to seven digits.
    EXPECT_EQ(score->getString(), "0004820");
    auto* top = dynamic_cast<engine::ui::TextBMFont*>(engine.findNode("zt_jinB"));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getString(), std::to_string(data->getCurCoin()));   // the bar shows the payout

    screen->initGKData(0, 3, 4820);   // a second fill pays nothing more
    // This also needs getCoin() to still answer the amount first paid; a second draw would break
    // the sum even if nothing were added.
    EXPECT_EQ(data->getCurCoin(), coins + screen->getCoin());
}

TEST_F(ResultScreensTest, ExtrasFillTheNextLineAndAZeroLeavesItsSlotToTheNextReward)
{
    level->extra = new LevelExtra;   // the stage record owns it
    LevelExtra& extra = *level->extra;
    extra.coin = 0;   // no row: the extra experience takes slot 2
    extra.exp = 50;
    extra.stone = 4;
    extra.medal = 3;
    CGCGLayer* screen = stageClear(2);
    const std::vector<Row> shown = rows(layoutOf(screen));
    ASSERT_EQ(shown.size(), 5u);
    const float xs[] = {119.5f, 284.5f, 119.5f, 284.5f, 119.5f};
    const float ys[] = {377, 377, 307, 307, 237};
    for (int k = 0; k < 5; ++k) {
        EXPECT_FLOAT_EQ(shown[k].iconX, xs[k]) << "slot " << k;
        EXPECT_FLOAT_EQ(shown[k].y, ys[k]) << "slot " << k;
    }
    EXPECT_EQ(screen->getExtraCoin(), 0);
    EXPECT_EQ(shown[2].amount, std::to_string(screen->getExtraEXP()));
    EXPECT_EQ(shown[3].amount, std::to_string(screen->getExtraStone()));
}

TEST_F(ResultScreensTest, TheStarsPlayUpToTheFrameOfTheirCount)
{
    for (int stars : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(stars) + " stars");
        CGCGLayer* screen = stageClear(stars);
        engine::Node* starsNode = layoutOf(screen)->getChildByName("stars");
        ASSERT_NE(starsNode, nullptr);
        // Gives the star animation a second to run to the frame for its count before the opacities
        // are read.
        engine.step(60);
        std::vector<engine::Node*> full;
        for (int i = 1; i <= 3; ++i) full.push_back(engine::HeadlessEngine::findNode(starsNode, "star_" + std::to_string(i)));
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(full[i], nullptr);
            // With two stars, i = 0 and 1 must be visible and i = 2 must have opacity 0.
            EXPECT_EQ(full[i]->getOpacity() > 0, i < stars) << "star " << i + 1;
        }
    }
}

TEST_F(ResultScreensTest, StageClearButtonsLeadToTheMapOrTheNextStagesPreparation)
{
    stageClear(3);
    ASSERT_TRUE(engine.tapNode("back_all"));
    engine.step();
    EXPECT_TRUE(showsScreen("LoadingToStageMap"));

    // The next stage is counted from the current level in the profile, not from the stage 0 the
    // screen was made for: 4 becomes 5, and the change is saved too.
    data->setCurLevel(4);
    stageClear(3);
    ASSERT_TRUE(engine.tapNode("an_xiaYG"));
    engine.step();
    EXPECT_TRUE(showsScreen("GKZBLayer"));
    EXPECT_EQ(data->getCurLevel(), 5);
    EXPECT_EQ(savedProfile()->getCurLevel(), 5);
}

TEST_F(ResultScreensTest, TheTutorialVictoryTipLeadsToTheStageMapAndAdvancesTheStep)
{
    data->setNewHandStep(0);
    CGCGLayer* screen = stageClear(2);
    NewHandTip* tip = nullptr;
    for (engine::Node* child : screen->getChildren())
        if (auto* t = dynamic_cast<NewHandTip*>(child)) tip = t;
    ASSERT_NE(tip, nullptr);
    // The step moves on when the screen opens, before the hand is tapped, and is saved at once.
    EXPECT_EQ(data->getNewHandStep(), 1);
    EXPECT_EQ(savedProfile()->getNewHandStep(), 1);
    // A level-up popup would lie over the tip and could take the tap meant for the hand.
    for (engine::Node* child : screen->getChildren())
        if (dynamic_cast<FighterLVUp*>(child)) child->removeFromParent();
    engine.stepSeconds(3.0f);
    ASSERT_TRUE(tip->getHand()->isVisible());
    // The hand's own anchor point is turned into screen coordinates, so the tap follows the hand
    // wherever the tip puts it.
    engine.tap(tip->getHand()->convertToWorldSpaceAR({0, 0}));
    engine.step();
    EXPECT_TRUE(showsScreen("LoadingToStageMap"));
}

TEST_F(ResultScreensTest, TheLevelUpPopupComesOnlyWhenThePaidExperienceIsEnoughBelowTheMaximum)
{
    struct Case {
        const char* name;
        int level;
        int expShort;   // experience below the next level's need before the payout
        bool shown;
    };
    const int max = Fighter_LEVEL_MAX[data->getCurFighter()->type];
    // One star pays at least 108 experience, which covers a shortfall of 100. A shortfall of
    // 100000 is far beyond the 120 it can pay at most. At the maximum level the fighter starts
    // with the full need, so only the level itself can hold the popup back.
    for (const Case& c : {Case{"the payout crosses a level", 3, 100, true}, Case{"far from a level", 3, 100000, false},
                          Case{"at the maximum level", max, 0, false}}) {
        SCOPED_TRACE(c.name);
        FighterData* fighter = data->getCurFighter();
        // Set anew for each case, as the payout of the case before has changed the fighter. The
        // experience is kept from going below 0 when the shortfall is larger than the need.
        fighter->mCurLevel = c.level;
        fighter->mCurEXP = std::max(0, getUpgradeEXPByLevel(c.level) - c.expShort);
        EXPECT_EQ(hasLevelUp(stageClear(1)), c.shown);
    }
}

TEST_F(ResultScreensTest, StageFailedLeadsBackToTheMapOrAgainToTheSameStage)
{
    data->setCurLevel(7);
    engine.runScene(CGSBLayer::createScene());
    engine.step();
    ASSERT_TRUE(engine.tapNode("an_zaiLYC"));
    engine.step();
    EXPECT_TRUE(showsScreen("GKZBLayer"));
    // Trying again keeps the stage at 7, unlike the next-stage button on the stage-clear screen,
    // which moves it on by one.
    EXPECT_EQ(data->getCurLevel(), 7);
    // The first tap left the screen, so the back button needs a new one. It leads straight to the
    // map, while stage clear goes there by way of the loading screen.
    engine.runScene(CGSBLayer::createScene());
    engine.step();
    ASSERT_TRUE(engine.tapNode("back_all"));
    engine.step();
    EXPECT_TRUE(showsScreen("CGScene"));
}

// The wait is bracketed: at 0.9 s the failed screen's layout must not be there yet, and at 1.1 s
// plus one frame for the scene change it must be.
TEST_F(ResultScreensTest, TheDefeatBannerGivesWayToTheStageFailedScreenAfterOneSecond)
{
    TGSBLayer* banner = TGSBLayer::create();
    scene->addChild(banner, 99);
    banner->TOCGSB();
    engine.stepSeconds(0.9f);
    EXPECT_EQ(engine.findNode("cgsb.csb"), nullptr);
    engine.stepSeconds(0.2f);
    engine.step();
    EXPECT_NE(engine.findNode("cgsb.csb"), nullptr);
}

TEST_F(ResultScreensTest, TheVictoryBannerPlaysItsFanfareWhenSoundIsOnAndSwallowsTouches)
{
    for (bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "sound on" : "sound off");
        data->setEffectEnable(sound);
        // Drops the first pass's fanfare, which would otherwise be counted in the pass with sound
        // off.
        engine.audio().clear();
        auto* under = engine::ui::Button::create("UI/kit/button_blue.png");
        under->setPosition(240, 100);
        int presses = 0;
        under->addClickEventListener([&](engine::Ref*) { ++presses; });
        scene->addChild(under);
        TGSLLayer* banner = TGSLLayer::create();
        scene->addChild(banner, 99);
        const std::vector<std::string> played = engine.audio().playedEffects();
        EXPECT_EQ(std::count(played.begin(), played.end(), "music/win.mp3"), sound ? 1 : 0);
        // The tap hits the middle of the button, which lies below the banner's order of 99. No
        // press may be counted, so the banner must take the touch.
        engine.tap({240, 100});
        EXPECT_EQ(presses, 0);
        // Both go before the next pass, so that each pass has one banner and one button and no
        // listener outlives the counter it refers to.
        banner->removeFromParent();
        under->removeFromParent();
    }
}

TEST_F(ResultScreensTest, EndlessAndTrainingResultsShowTheirTotalsInOrderAndLeadBackToTheirMode)
{
    struct Case {
        const char* name;
        GAMETPYE mode;
        int experience, coins, diamonds, gems, medals;
        std::vector<std::string> amounts;
        const char* back;
    };
    // The amounts are listed as the rows show them, which is not the order they are passed in:
    // endless shows coins, experience, gems, diamonds, and training shows medals, then diamonds. A
    // total of 0 gets no row, so an endless run with nothing earned expects an empty list.
    const Case cases[] = {
        {"endless before the first wave", GAMETPYE_WJ, 0, 0, 0, 0, 0, {}, "WJZBLayer"},
        {"endless", GAMETPYE_WJ, 300, 1200, 20, 5, 0, {"1200", "300", "5", "20"}, "WJZBLayer"},
        {"training, medals only", GAMETPYE_LBC, 0, 0, 0, 0, 8, {"8"}, "LBCLayer"},
        {"training", GAMETPYE_LBC, 0, 0, 3, 0, 8, {"8", "3"}, "LBCLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* button : {"back_all", "an_xiaYG"}) {
            // The two modes use different overloads: endless takes experience, coins, diamonds and
            // gems, training only medals and diamonds. Both buttons must lead back to the same
            // place, and each gets its own screen because a tap leaves it.
            engine.runScene(c.mode == GAMETPYE_WJ
                                ? GameAwardShow::createScene(c.mode, 4321, c.experience, c.coins, c.diamonds, c.gems)
                                : GameAwardShow::createScene(c.mode, 4321, c.medals, c.diamonds));
            engine.step();
            auto* screen = dynamic_cast<GameAwardShow*>(engine.runningScene()->getChildren()[0]);
            ASSERT_NE(screen, nullptr);
            const std::vector<Row> shown = rows(layoutOf(screen));
            ASSERT_EQ(shown.size(), c.amounts.size());
            for (std::size_t k = 0; k < shown.size(); ++k) {
                EXPECT_EQ(shown[k].amount, c.amounts[k]);
                // An icon sits 119.5 to the right of its slot's x, the same offset the stage-clear
                // rows have.
                EXPECT_FLOAT_EQ(shown[k].iconX, RewardRows::slot(int(k)).x + 119.5f);
            }
            auto* score = dynamic_cast<engine::ui::TextBMFont*>(engine.findNode("zt_fenS"));
            ASSERT_NE(score, nullptr);
            EXPECT_EQ(score->getString(), "0004321");
            ASSERT_TRUE(engine.tapNode(button));
            engine.step();
            EXPECT_TRUE(showsScreen(c.back)) << button;
        }
    }
}

// Every screen of the battle's end and every shared popup finds each widget it looks up, for a
// new player and for a seasoned one.
TEST_F(ResultScreensTest, EveryScreenFindsAllItsWidgets)
{
    for (bool rich : {false, true}) {
        SCOPED_TRACE(rich ? "rich profile" : "fresh profile");
        // This resets the store, so the fixture's level pointer must not be used from here on.
        freshProfile();
        if (rich) richProfile();
        // Cleared after the profile is set up, so that the count at the end covers just the
        // screens opened in this pass.
        engine.clearLog();
        engine::Scene* battle = engine::Scene::create();
        engine.runScene(battle);
        engine.step();
        battle->addChild(TGSLLayer::create(), 99);
        battle->addChild(TGSBLayer::create(), 99);
        engine.step(30);
        engine.runScene(CGCGLayer::createScene(0, 3, 100));
        engine.step(30);
        engine.runScene(CGSBLayer::createScene());
        engine.step(30);
        engine.runScene(GameAwardShow::createScene(GAMETPYE_WJ, 10, 1, 2, 3, 4));
        engine.step(30);
        engine.runScene(GameAwardShow::createScene(GAMETPYE_LBC, 10, 1, 2));
        engine.step(30);
        engine::Scene* popups = engine::Scene::create();
        engine.runScene(popups);
        engine.step();
        JLTCLayer* reward = JLTCLayer::create();
        reward->addAWardItem({EAWard_Coin, 5}, {EAWard_Medal, 2});
        popups->addChild(reward, 99);
        JLTCLayer* chest = JLTCLayer::create();
        chest->addGKBaoXiang(data->getGKBaoXiang(1));
        popups->addChild(chest, 99);
        // Gives the fighter the full experience its level needs, the state in which the popup
        // normally comes.
        data->getCurFighter()->mCurEXP = getUpgradeEXPByLevel(data->getCurFighter()->mCurLevel);
        popups->addChild(FighterLVUp::create(), 99);
        popups->addChild(TopLayer::create(), 10);
        engine.step(30);
        EXPECT_EQ(warnings(), 0u) << logText();
    }
}

// A layout that lacks a widget still gives a working screen, and the log says which layout lacks
// which widget, once.
TEST_F(ResultScreensTest, AMissingWidgetIsSkippedWithOneWarningNamingLayoutAndWidget)
{
    // Replaces the layout before the screen is made, keeping the back button and leaving out
    // an_zaiLYC. That one gap must give exactly one warning.
    ASSERT_TRUE(assets.write("cgsb.csb", R"({ "version": 1, "root": { "type": "node", "name": "cgsb.csb",
        "size": [480, 800], "children": [ { "type": "button", "name": "back_all",
        "normal": "UI/result/btn_back.png", "position": [130, 96] } ] } })"));
    engine.runScene(CGSBLayer::createScene());
    engine.step();
    ASSERT_EQ(warnings(), 1u) << logText();
    EXPECT_NE(logText().find("cgsb.csb"), std::string::npos) << logText();
    EXPECT_NE(logText().find("an_zaiLYC"), std::string::npos) << logText();
    // The remaining button must still work, which shows that the failed lookup did not stop the
    // rest of the screen from being set up.
    ASSERT_TRUE(engine.tapNode("back_all"));
    engine.step();
    EXPECT_TRUE(showsScreen("CGScene"));
}

} // namespace
