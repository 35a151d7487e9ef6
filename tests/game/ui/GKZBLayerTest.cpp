// The stage preparation screen: what it shows of the current stage, the extra-drop slot, the
// start's stamina price and the two ways out, both through the loading scene.
#include "game/ui/GKZBLayer.h"
#include "tests/game/ui/EntryScreenFixture.h"

#include "game/support/ToolFun.h"
#include "game/data/GameTexts.h"
#include "game/widgets/NewHandTip.h"

#include "engine/layout/Timeline.h"

class GKZBLayerTest : public EntryScreenFixture {
protected:
    void SetUp() override
    {
        EntryScreenFixture::SetUp();
        // Stage 10 stands in for any stage (the next test's reset parses the stage texts again).
        level = data->getLevelDataByLevel(kStage);
        // The record owns its extra drops, so they are freed here and the pointer cleared, which
        // leaves a test free to attach its own.
        delete level->extra;
        level->extra = nullptr;
        data->setCurLevel(kStage);
    }
    void open() { show(GKZBLayer::createScene()); }
    bool visible(const std::string& path)
    {
        // A node that does not exist counts as not visible, so false alone does not tell a hidden
        // node from an absent one.
        engine::Node* node = engine.findNode(path);
        return node && node->isVisible();
    }

    // A chapter has nine stages and both are counted from 0, so 10 = 1 * 9 + 1, and the last stage
    // is 89 = 9 * 9 + 8.
    static constexpr int kStage = 10;   // chapter 1, position 1
    LevelData* level = nullptr;   // until a test resets the store
};

TEST_F(GKZBLayerTest, ShowsTheStagesBossNamesConditionsAndRewards)
{
    level->coin = 113;
    level->exp = 120;
    // The pointer leads to the shared conditions themselves, not a copy, so the old values are
    // kept and put back at the end.
    StarScore* need = data->getCurLevelStarScore();
    const StarScore keptNeed = *need;
    need->lifeRatio = 0.75f;
    need->score = 4321;
    data->setCurLevelStar(2);
    open();

    // The stage and chapter names are held in GBK while labels hold UTF-8, so the expected text
    // goes through the same conversion.
    EXPECT_EQ(text("zt_bossM"), ToolFun::GBKToUTF8String(level->showname.c_str()));
    EXPECT_EQ(text("zt_zhangJM"), ToolFun::GBKToUTF8String(BigCheckPoint_Name[1]));
    EXPECT_EQ(text("zt_guanQS"), "关卡-1") << "the position in the chapter, counted from 0";
    EXPECT_EQ(text("zt_xueLTJ"), "75%");
    EXPECT_EQ(text("zt_fenSTJ"), "4321");
    EXPECT_EQ(text("zt_jinB"), "113");
    EXPECT_EQ(text("zt_jingY"), "120");
    engine::Node* piece = engine.findNode("showPiece");
    ASSERT_NE(piece, nullptr) << "the boss stands over the panel";
    EXPECT_EQ(piece->getPosition(), engine::Vec2(240, 620));
    EXPECT_FALSE(piece->getChildren().empty());
    EXPECT_FALSE(visible("kj_tiLBZ"));
    *need = keptNeed;
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(GKZBLayerTest, StarImagesFollowTheStarsWon)
{
    // One row for each number of stars won, one column for each of the images kj_jinX_0 to
    // kj_jinX_5. The first star shows images 0, 1 and 3, the second adds 2 and 4, and the third
    // adds 5.
    const bool expected[4][6] = {
        {false, false, false, false, false, false},
        {true, true, false, true, false, false},
        {true, true, true, true, true, false},
        {true, true, true, true, true, true},
    };
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        // Clears the stars of the previous round. The reset also parses the stages again, so level
        // must not be used after it, and the current stage has to be chosen anew.
        freshProfile();
        data->setCurLevel(kStage);
        data->setCurLevelStar(stars);
        open();
        for (int i = 0; i < 6; ++i) EXPECT_EQ(visible("kj_jinX_" + std::to_string(i)), expected[stars][i]) << i;
    }
}

struct ExtraCase {
    const char* name;
    // In the order coins, experience, gems, medals, as the rows below fill it.
    LevelExtra extra;
    const char* secondIcon;   // the second slot's picture; null: the layout's own
    const char* secondAmount;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const ExtraCase& c, std::ostream* os) { *os << c.name; }

class GKZBLayerExtras : public GKZBLayerTest, public testing::WithParamInterface<ExtraCase> {};

TEST_P(GKZBLayerExtras, TheSecondSlotShowsTheFirstDropTheStageGives)
{
    const ExtraCase& c = GetParam();
    // SetUp left the pointer null, so nothing is lost by assigning it. The record gets a copy
    // because the parameter is const and outlives this test.
    level->extra = new LevelExtra(c.extra);   // the stage record owns it
    const LevelExtra& extra = *level->extra;
    open();
    EXPECT_EQ(text("zt_eWDL_0"), std::to_string(extra.coin)) << "coins show even when 0";
    const std::string layoutDefault = "UI/jingY_all.png";
    // Experience has the same picture as the layout's default, so for those cases the amount below
    // is what tells them apart: "5" for a drop, "0" for none.
    EXPECT_TRUE(endsWith(pictureOf(engine.findNode("kj_eWDL_1")), c.secondIcon ? c.secondIcon : layoutDefault.c_str()));
    EXPECT_EQ(text("zt_eWDL_1"), c.secondAmount);
    EXPECT_EQ(engine.findNode("noExtraDrop"), nullptr);
}

// The rows drop one kind after another from the front: {200, 5, 7, 9} shows the experience, {0, 0,
// 7, 9} the gems and {50, 0, 0, 9} the medals. Coins have the first slot to themselves and never
// compete for the second.
INSTANTIATE_TEST_SUITE_P(
    Drops, GKZBLayerExtras,
    testing::Values(ExtraCase{"ExperienceFirst", {200, 5, 7, 9}, "UI/jingY_all.png", "5"},
                    ExtraCase{"GemsWithoutExperience", {0, 0, 7, 9}, "UI/zuanS_all.png", "7"},
                    ExtraCase{"MedalsLast", {50, 0, 0, 9}, "UI/xunZ_all.png", "9"},
                    // nothing for the second slot: it keeps what the layout draws
                    ExtraCase{"CoinsOnly", {80, 0, 0, 0}, nullptr, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GKZBLayerTest, AStageWithoutExtrasSaysSoInPlaceOfTheSlots)
{
    // SetUp has already removed the extra drops, so the stage is opened as it stands.
    open();
    for (const char* slot : {"kj_eWDL_0", "x_2", "zt_eWDL_0", "kj_eWDL_1", "x_3", "zt_eWDL_1"})
        EXPECT_FALSE(visible(slot)) << slot;
    auto* none = find<engine::ui::TextBMFont>("noExtraDrop");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getString(), "无");
    EXPECT_EQ(none->getPosition(), engine.findNode("x_2")->getPosition());
}

TEST_F(GKZBLayerTest, StartSpendsExactlySixStaminaThroughTheLoadingScene)
{
    // Exactly the price, one below it, and plenty: 80 - 6 = 74.
    const struct {
        int stamina;
        bool starts;
        int left;
    } cases[] = {{6, true, 0}, {5, false, 5}, {80, true, 74}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamina);
        data->addCurPS(c.stamina - data->getCurPS(), false);
        // Puts the starting stamina in the save, so that a refused start can be checked there too;
        // without it the save would still hold the 0 left by the first row.
        data->writeData();
        open();
        ASSERT_TRUE(engine.tapNode("an_chuJ"));
        EXPECT_EQ(data->getCurPS(), c.left);
        EXPECT_EQ(savedProfile()->getCurPS(), c.left);
        // Asked before shows(), which steps a frame and so applies a pending scene change, after
        // which this screen's nodes can no longer be found.
        EXPECT_EQ(visible("kj_tiLBZ"), !c.starts) << "the notice says why nothing happened";
        EXPECT_EQ(shows("LoadingToBattle"), c.starts);
    }
}

TEST_F(GKZBLayerTest, BackGoesThroughTheLoadingSceneToTheMap)
{
    open();
    ASSERT_TRUE(engine.tapNode("back_all"));
    EXPECT_TRUE(shows("LoadingToStageMap"));
}

TEST_F(GKZBLayerTest, TheTutorialsHandStartsTheFirstBattleForFree)
{
    // The base fixture sets this step to 2, with the tutorial over; 0 together with the first
    // stage brings up the tip.
    data->setNewHandStep(0);
    data->setCurLevel(0);
    const int stamina = data->getCurPS();
    open();
    NewHandTip* tip = nullptr;
    for (engine::Node* child : engine.runningScene()->getChildren()[0]->getChildren())
        if (auto* t = dynamic_cast<NewHandTip*>(child)) tip = t;
    ASSERT_NE(tip, nullptr);
    // Two pages: the first leads on with its "NEXT" hand, the second has the start hand.
    ASSERT_TRUE(engine.stepUntil([&] { return engine.findNode("NEXT") != nullptr; }, 900));
    engine::Node* next = engine.findNode("NEXT")->getChildren().at(0);
    engine.tap(next->convertToWorldSpaceAR({0, 0}));
    // Pages are counted from 0, so this is the second one.
    EXPECT_EQ(tip->getPage(), 1u);
    ASSERT_TRUE(engine.stepUntil([&] { return tip->getHand()->isVisible(); }, 900));
    engine.tap(tip->getHand()->convertToWorldSpaceAR({0, 0}));
    EXPECT_TRUE(shows("LoadingToBattle"));
    // The same start costs 6 stamina outside the tutorial; here the amount read before opening
    // must be untouched.
    EXPECT_EQ(data->getCurPS(), stamina);
}

TEST_F(GKZBLayerTest, PastTheLastStageShowsTheLastStage)
{
    // One past the last stage, 89, so the screen has to fall back to chapter 9, position 8.
    data->setCurLevel(90);
    open();
    EXPECT_EQ(text("zt_guanQS"), "关卡-8");
    EXPECT_EQ(text("zt_zhangJM"), ToolFun::GBKToUTF8String(BigCheckPoint_Name[9]));
    EXPECT_EQ(text("zt_bossM"), ToolFun::GBKToUTF8String(data->getLevelDataByLevel(89)->showname.c_str()));
}
