/*
 * Checks the main menu: its fighter carousel, red dots, tutorial tips, sign-in popup and buttons.
 * SetUp() registers marker nodes for the screens and popups, so a test recognises a destination by
 * its name alone. baseline() then gives a profile in which nothing asks for attention, and each
 * test adds the one condition it is about. The menu is built by open() into the fixture's scene;
 * after a screen has replaced that scene, a test must run a new one and assign it to scene before
 * it calls open() again.
 */
#include "game/ui/MainScene.h"

#include "game/support/SceneFlow.h"
#include "game/data/AchievementStruct.h"
#include "game/data/CalendarRecords.h"
#include "game/data/StoneData.h"
#include "game/widgets/NewHandTip.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"
#include "game/widgets/Notice.h"

#include <cmath>
#include <functional>
#include <string>

namespace {

// A scene or popup standing in for one that lives elsewhere: a node named after it.
engine::Node* marker(const std::string& name)
{
    engine::Node* node = engine::Node::create();
    node->setName(name);
    return node;
}

// A screen replaces the running scene, so its marker needs a scene around it; a popup's marker is
// added to the menu as it is.
engine::Scene* markedScene(const std::string& name)
{
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(marker(name));
    return scene;
}

} // namespace

// The main menu on the game's art; the screens and popups it leads to are stand-ins named after
// them, and nobody has signed in today yet unless a test says so.
class MainSceneTest : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        const std::pair<FlowScreen, const char*> screens[] = {
            {FlowScreen::StageMap, "CGScene"},
            {FlowScreen::EndlessPreparation, "WJZBLayer"},
            {FlowScreen::TrainingGround, "LBCLayer"},
            {FlowScreen::MechUpgrade, "JJSJLayer"},
        };
        for (const auto& [screen, name] : screens) {
            // Copied into a string that the lambda captures by value, because the lambda is called
            // long after this loop has ended.
            const std::string n = name;
            SceneFlow::registerScreen(screen, [n] { return markedScene(n); });
        }
        // The sign-in popup has two names, one for the button and one for opening by itself, so a
        // test can tell which way it came.
        const std::pair<FlowPopup, const char*> popups[] = {
            {FlowPopup::StarUp, "JJSXLayer"},         {FlowPopup::Gems, "GEMLayer"},
            {FlowPopup::Medals, "XZXTLayer"},         {FlowPopup::Tasks, "RWJMLayer"},
            {FlowPopup::TreasureHunt, "XBJMLayer"},   {FlowPopup::DiamondWishing, "ZSXYLayer"},
            {FlowPopup::NebulaRewards, "XYJLScene"},  {FlowPopup::Settings, "SettingLayer"},
            {FlowPopup::SignIn, "QDJMLayer"},         {FlowPopup::SignInDue, "QDJMLayerDue"},
            {FlowPopup::DiamondShop, "YHBJLayer"},
        };
        for (const auto& [popup, name] : popups) {
            const std::string n = name;
            SceneFlow::registerPopup(popup, [n] { return marker(n); });
        }
        // Last, so that a test starts from the quiet profile whatever the fixture set up before.
        baseline();
    }

    // A player past the tutorial, signed in today, with no free treasure hunt left: no red-dot
    // rule holds and no popup opens by itself.
    void baseline()
    {
        freshProfile();
        // Steps 0 and 1 bring up a tutorial tip on the menu; step 2 is past both.
        data->setNewHandStep(2);
        signedInToday(true);
        // Today's date with an index of 0. The treasure hunt rule below sets the index to 1 to get
        // its dot.
        Daily hunts{GameConfigData::getSystemMonth(), GameConfigData::getSystemDay(), 0};
        data->setCurLottery(&hunts);
        // A new player has reached a task or two already.
        claimReachedTasks();
    }

    // Every reached task claimed, and its diamonds spent.
    void claimReachedTasks()
    {
        // Repeated because claiming a step can leave a further one that is already reached. The 50
        // rounds are only an upper limit; a round with nothing to claim changes nothing.
        for (int round = 0; round < 50; ++round)
            for (AchievementStruct* step : data->getCurAchievements())
                if (step->progress >= step->target && !step->awarded) data->awardAchievement(step);
        // The diamonds go too, since enough of them would put a dot on the wishing button.
        data->addDiamond(-data->getDiamond());
    }
    void TearDown() override { SceneFlow::clear(); }

    // Month 0 and day 0 match no real date, so both sign-ins are then due. The indices 3 and 5
    // stand for tracks under way; a novice index of 9 would mean a finished track.
    void signedInToday(bool yes)
    {
        const int month = GameConfigData::getSystemMonth(), day = GameConfigData::getSystemDay();
        Daily novice{yes ? month : 0, yes ? day : 0, 3};
        Daily cycle{yes ? month : 0, yes ? day : 0, 5};
        data->setNovDaily(&novice);
        data->setCycDaily(&cycle);
    }

    // Replaces the menu pointer without removing an earlier menu, so a test that opens twice in
    // one scene has to remove the first one itself.
    MainScene* open()
    {
        menu = MainScene::create();
        scene->addChild(menu);
        return menu;
    }

    // Lets a carousel scroll finish.
    void settle() { engine.stepSeconds(MainScene::kScrollSeconds + 0.1f); }

    int carouselPage() const
    {
        const float x = menu->getCarousel()->getInnerContainerPosition().x;
        // The inner container moves left as the pages go on, so its x is zero or negative: at
        // minus two window widths this gives page 2. Rounding hides small float errors, but the
        // answer means something only when the scroll has ended, hence settle().
        return int(std::lround(std::fabs(x) / engine::Director::getInstance()->getWinSize().width));
    }

    std::string text(const char* name) const
    {
        auto* label = dynamic_cast<engine::ui::TextBMFont*>(engine.findNode(name));
        // A text no label would hold, so a missing label is not mistaken for an empty one.
        return label ? label->getString() : "<none>";
    }
    bool visible(const char* name) const
    {
        engine::Node* node = engine.findNode(name);
        return node && node->isVisible();
    }
    // Looks in the running scene, not in the fixture's own, so it sees a screen that has replaced
    // the menu. Such a change needs one engine step first.
    bool shows(const std::string& name) const
    {
        engine::Scene* running = engine.runningScene();
        return running && engine::HeadlessEngine::findNode(running, name) != nullptr;
    }

    MainScene* menu = nullptr;
};

TEST_F(MainSceneTest, ArrowsWrapTheCarouselBothWays)
{
    open();
    settle();
    ASSERT_EQ(carouselPage(), 0);

    // Going back from page 0 must land on the last of the five pages, index 4, and not stop at the
    // edge.
    ASSERT_TRUE(engine.tapNode("zjm_qh"));   // back from the first page
    settle();
    EXPECT_EQ(menu->getShownFighter(), EFighter_Fifth);
    EXPECT_EQ(carouselPage(), 4);

    ASSERT_TRUE(engine.tapNode("zjm_qh_0"));   // on from the last page
    settle();
    EXPECT_EQ(menu->getShownFighter(), EFighter_First);
    EXPECT_EQ(carouselPage(), 0);

    // Pages and fighter types use the same numbers, so one counter checks both.
    for (int page = 1; page <= 2; ++page) {
        ASSERT_TRUE(engine.tapNode("zjm_qh_0"));
        settle();
        EXPECT_EQ(menu->getShownFighter(), page);
        EXPECT_EQ(carouselPage(), page);
    }
    // A step back from page 2 that does not wrap, which leads to page 1.
    ASSERT_TRUE(engine.tapNode("zjm_qh"));
    settle();
    EXPECT_EQ(menu->getShownFighter(), EFighter_Second);
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(MainSceneTest, LockedPageShowsFullLevelPowerAndThePulsingUnlockButton)
{
    open();
    // Shows the page directly, without a scroll. The fighter was never unlocked, so the power
    // expected below is the one at full level.
    menu->updateData(EFighter_Third);
    EXPECT_EQ(text("zt_dengJ"), "060");   // its top level, in three digits
    EXPECT_EQ(text("zt_zhanDL"), std::to_string(data->getMAXFighterPower(EFighter_Third)));
    EXPECT_TRUE(visible("kj_jieS"));
    EXPECT_FALSE(visible("kj_shangZ"));
    EXPECT_FALSE(visible("kj_yiSZ"));
    // Exactly one fighter mark may be visible, the one at index 2 for the third fighter.
    for (int i = 0; i < MainScene::kFighterCount; ++i)
        EXPECT_EQ(visible(("kj_role_" + std::to_string(i)).c_str()), i == 2) << i;
    // By now the pulse must have carried the button above 1.2 times its size.
    engine.stepSeconds(0.4f);
    EXPECT_GT(engine.findNode("kj_jieS")->getScaleX(), 1.2f);

    // The hint fades in and out, and the veil goes with it.
    ASSERT_TRUE(engine.tapNode("kj_jieS"));
    EXPECT_TRUE(visible("kj_leiJ"));
    EXPECT_TRUE(visible("kj_zheZ"));
    // Just past the whole run of the hint. The veil is hidden at the end, while the hint picture
    // is only faded to opacity 0, so the two are checked in different ways.
    engine.stepSeconds(4.1f);
    EXPECT_FALSE(visible("kj_zheZ"));
    EXPECT_EQ(engine.findNode("kj_leiJ")->getOpacity(), 0);
    EXPECT_FALSE(visible("kj_gaoJ"));
    EXPECT_EQ(notice::shownText(menu), "") << "the hint picture says it";

    // The fighters with no hint picture are told by a notice.
    const std::pair<EFighter_Type, const char*> told[] = {{EFighter_Second, "新手签到第7天即可解锁"},
                                                          {EFighter_Fifth, "通关全部关卡即可解锁"}};
    for (const auto& [type, says] : told) {
        menu->updateData(type);
        ASSERT_TRUE(engine.tapNode("kj_jieS"));
        EXPECT_EQ(notice::shownText(menu), says);
        // A locked fighter has level 0, so this shows that the tap only told the player how to get
        // it.
        EXPECT_EQ(data->getFighter(type)->mCurLevel, 0) << "nothing is unlocked";
    }
}

TEST_F(MainSceneTest, DeployingSwapsTheButtonForTheMarkAndHoldsWhenTheMenuIsEnteredAgain)
{
    // Unlocked but not made current, so its page must offer the deploy button at first.
    data->setFighterUnlock(EFighter_Second);
    open();
    settle();
    ASSERT_TRUE(engine.tapNode("zjm_qh_0"));
    settle();
    EXPECT_TRUE(visible("kj_shangZ"));
    EXPECT_FALSE(visible("kj_yiSZ"));
    EXPECT_EQ(text("zt_dengJ"), "001");

    ASSERT_TRUE(engine.tapNode("kj_shangZ"));
    EXPECT_EQ(data->getCurFighter()->type, EFighter_Second);
    EXPECT_FALSE(visible("kj_shangZ"));
    EXPECT_TRUE(visible("kj_yiSZ"));

    // A second menu is built from the profile alone, so it can open on the second fighter only if
    // the choice was stored there.
    menu->removeFromParent();
    open();
    settle();
    EXPECT_EQ(menu->getShownFighter(), EFighter_Second);
    EXPECT_EQ(carouselPage(), 1);
    EXPECT_TRUE(visible("kj_yiSZ"));
}

// Each rule alone puts one dot beside its button, at the button's own offset.
TEST_F(MainSceneTest, EachRedDotRuleMarksItsButton)
{
    // A button, the change that makes its rule hold, and where its dot belongs. The place is a
    // share of the button's size plus a fixed shift: for "zjm_star" it is x - 0.5 * w + 5 and y +
    // 0.25 * h.
    struct Rule {
        const char* button;
        std::function<void(GameConfigData*)> make;
        float fx, dx, fy, dy;   // the dot at (x + fx * w + dx, y + fy * h + dy)
    };
    const Rule rules[] = {
        {"zjm_xyc", [](GameConfigData* d) { d->addDiamond(d->getCurDiamondLotterys()->cost); }, 3.0f / 8, 0, 3.0f / 8, 0},
        {"zjm_gem", [](GameConfigData* d) { d->addCurStone(d->getStoneData(d->getStoneLevel() + 1)->cost); }, -0.2f, 0, 0.5f, -5},
        {"zjm_xz", [](GameConfigData* d) { d->addCurMedal(d->getMedalData(d->getMedalLevel() + 1)->cost); }, 0.2f, 0, 0.5f, -5},
        {"zjm_xb", [](GameConfigData* d) { d->getCurLottery()->index = 1; }, 0.2f, 0, 0.5f, -5},
        {"zjm_xyjl",
         [this](GameConfigData* d) {
             // Nine stages are enough for the nebula rewards to have something to give.
             for (int i = 0; i < 9; ++i) d->setMaxUnLockLevel();
             claimReachedTasks();   // the stages cleared are a task of their own
         },
         0.2f, 0, 0.5f, -10},
        {"zjm_cj", [](GameConfigData* d) { d->addAccEndlessNum(1000000); }, 0.75f, 0, 0, -10},
        {"zjm_zbsj",
         [this](GameConfigData* d) {
             // Enough coins for an upgrade of the current fighter; the task they complete is
             // claimed next, or the task button would get a dot as well.
             d->addCoin(1000000);
             claimReachedTasks();   // so are the coins earned
         },
         0.25f, 0, 0.5f, -10},
        {"zjm_star", [](GameConfigData* d) { d->addCurfighterPieces(d->getPiecesSX(d->getFighterStar())); }, -0.5f, 5, 0.25f, 0},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(rule.button);
        // Every rule starts from the quiet profile, so a dot left over from the rule before cannot
        // be counted.
        baseline();
        open();
        ASSERT_EQ(menu->getRedDots().size(), 0u);
        // The menu is already open without dots, so this also shows that updateData() notices a
        // change in the profile.
        rule.make(data);
        menu->updateData();
        ASSERT_EQ(menu->getRedDots().size(), 1u);
        engine::Node* button = engine.findNode(rule.button);
        // The bounding box includes the button's scale, so the offsets follow its size on screen.
        const engine::Size box = button->getBoundingBox().size;
        const engine::Vec2 dot = menu->getRedDots()[0]->getPosition();
        EXPECT_NEAR(dot.x, button->getPositionX() + rule.fx * box.width + rule.dx, 0.01f);
        EXPECT_NEAR(dot.y, button->getPositionY() + rule.fy * box.height + rule.dy, 0.01f);
        menu->removeFromParent();
    }
}

TEST_F(MainSceneTest, UpgradeAndNebulaButtonsCarryOneDotHoweverManyReasons)
{
    // Five owned fighters and plenty of coins give the upgrade button many reasons at once, yet it
    // may carry one dot only.
    for (int t = 0; t < 5; ++t) data->setFighterUnlock(t);
    for (int i = 0; i < 90; ++i) data->setMaxUnLockLevel();   // every nebula award open, none taken
    data->addCoin(10000000);
    // Removes the dots of the task and wishing buttons, so only the upgrade and nebula buttons are
    // left, which makes 2.
    claimReachedTasks();
    open();
    ASSERT_EQ(menu->getRedDots().size(), 2u);
    // A refresh replaces the dots rather than adding to them.
    menu->updateData();
    menu->updateData();
    EXPECT_EQ(menu->getRedDots().size(), 2u);
    // Counts the nodes on the layout itself by their z-order of 98. Dots dropped from the menu's
    // list but left on screen would be missed by getRedDots() and are caught here.
    std::size_t onRoot = 0;
    for (engine::Node* child : menu->getLayoutRoot()->getChildren())
        if (child->getLocalZOrder() == 98) ++onRoot;
    EXPECT_EQ(onRoot, 2u);
}

TEST_F(MainSceneTest, TutorialStepsShowTheirTipAndNoSignInPopup)
{
    const struct {
        int step;
        const char* leadsTo;
        const char* button;
    } cases[] = {{0, "CGScene", "zjm_cg"}, {1, "JJSJLayer", "zjm_zbsj"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // A sign-in is due on purpose, so it is the tutorial alone that keeps the popup away.
        signedInToday(false);
        data->setNewHandStep(c.step);
        open();
        EXPECT_EQ(engine.findNode("QDJMLayerDue"), nullptr);
        NewHandTip* tip = nullptr;
        for (engine::Node* child : menu->getChildren())
            if (auto* t = dynamic_cast<NewHandTip*>(child)) tip = t;
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->getLocalZOrder(), 99);
        // The hand is used only when the tip's text has been typed out, with 600 steps as the
        // limit.
        engine.stepUntil([&] { return tip->isPageTyped(); }, 600);
        tip->getHand()->activate();
        engine.step();
        EXPECT_TRUE(shows(c.leadsTo));
        // The destination has replaced the scene, and open() adds to scene, so a new one is made
        // and run before the menu is opened again.
        engine.runScene(scene = engine::Scene::create());
        engine.step();

        // A new player taps the button the hand points at, not the hand.
        open();
        // A fixed wait this time, giving the tip time to finish before the button beneath the hand
        // is tapped.
        engine.stepSeconds(6.0f);
        ASSERT_TRUE(engine.tapNode(c.button));
        engine.step();
        EXPECT_TRUE(shows(c.leadsTo)) << "a tap on " << c.button;
        engine.runScene(scene = engine::Scene::create());
        engine.step();
    }
}

TEST_F(MainSceneTest, SignInPopupOpensByItselfOnlyWhenASignInIsDue)
{
    // Today's date, taken once for the whole table, so a track with this date counts as signed.
    const int month = GameConfigData::getSystemMonth(), day = GameConfigData::getSystemDay();
    const struct {
        Daily novice, cycle;
        bool opens;
    } cases[] = {
        {{month, day, 3}, {month, day, 5}, false},   // both signed today
        {{1, 1, 9}, {month, day, 5}, false},         // the novice track is done
        {{month, day, 3}, {1, 1, 5}, true},          // the cycle is due
        {{1, 1, 3}, {month, day, 5}, true},          // the novice track is due
    };
    for (const auto& c : cases) {
        // The setters take a pointer to a Daily that may be changed, and the cases are const, so
        // copies are passed.
        Daily novice = c.novice, cycle = c.cycle;
        data->setNovDaily(&novice);
        data->setCycDaily(&cycle);
        open();
        engine::Node* popup = engine.findNode("QDJMLayerDue");
        EXPECT_EQ(popup != nullptr, c.opens) << novice.day << "/" << cycle.day;
        if (popup) {
            EXPECT_EQ(popup->getLocalZOrder(), 99);
        }
        // Each case needs a new menu, because the decision to open the popup is made when the menu
        // is entered.
        menu->removeFromParent();
    }
}

TEST_F(MainSceneTest, ButtonsLeadToTheirScreensAndOpenTheirPopups)
{
    const struct {
        const char* button;
        const char* target;
        int zOrder;   // 0: a screen replaces the menu
    } cases[] = {
        {"zjm_cg", "CGScene", 0},        {"zjm_wj", "WJZBLayer", 0},     {"zjm_lbc", "LBCLayer", 0},
        {"zjm_zbsj", "JJSJLayer", 0},    {"zjm_star", "JJSXLayer", 99},  {"zjm_gem", "GEMLayer", 99},
        {"zjm_xz", "XZXTLayer", 99},     {"zjm_cj", "RWJMLayer", 99},    {"zjm_xb", "XBJMLayer", 99},
        {"zjm_xyc", "ZSXYLayer", 99},    {"zjm_xyjl", "XYJLScene", 99},  {"zjm_setup", "SettingLayer", 99},
        {"zjm_qd", "QDJMLayer", 98},     {"zjm_sd", "YHBJLayer", 99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // A new scene for every button, since the last one may have replaced the menu or left its
        // popup open.
        engine.runScene(scene = engine::Scene::create());
        engine.step();
        open();
        // Read before the tap, because a button grows while it is pressed and must return to this
        // size.
        const float scale = engine.findNode(c.button)->getScaleX();
        ASSERT_TRUE(engine.tapNode(c.button));
        // A screen is checked one step later and has no popup to measure, so the loop moves on to
        // the next button.
        if (c.zOrder == 0) {
            engine.step();
            EXPECT_TRUE(shows(c.target));
            continue;
        }
        // Unlike a screen, a popup is there at once, as a child of the menu.
        engine::Node* popup = engine.findNode(c.target);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getParent(), menu);
        EXPECT_EQ(popup->getLocalZOrder(), c.zOrder);
        // The popup opens with a bounce: about 1.25 times its size after 0.1 seconds, and exactly
        // its own size again by 0.25 seconds.
        engine.stepSeconds(0.1f);
        EXPECT_NEAR(popup->getScaleX(), 1.25f, 0.02f);
        engine.stepSeconds(0.15f);
        EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(engine.findNode(c.button)->getScaleX(), scale);   // back from its 1.2 on release
    }
    EXPECT_EQ(warnings(), 0u) << logText();
}
