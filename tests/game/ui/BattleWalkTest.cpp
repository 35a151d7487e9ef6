// The way into a stage battle and on to the next one, with the game's own screens and taps on
// their real buttons: main menu, stage map, preparation, loading, battle, victory, stage clear and
// the next stage's preparation.
#include "game/app/ScreenRegistry.h"
#include "game/battle/CGCGLayer.h"
#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"
#include "game/ui/CGScene.h"
#include "game/ui/GKZBLayer.h"
#include "game/ui/MainScene.h"
#include "tests/game/ui/EntryScreenFixture.h"

namespace {

constexpr int kLoadingFrames = 60 * 10;
constexpr int kBattleFrames = 60 * 60 * 8;   // eight minutes of game time at most

} // namespace

class BattleWalk : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        registerScreens();
        data->setNewHandStep(2);
        // At the top level: the stage-clear screen shows no level-up popup over its buttons.
        data->getCurFighter()->mCurLevel = Fighter_LEVEL_MAX[data->getCurFighter()->type];
        // Today's sign-ins are done, so the main menu opens on its own buttons.
        Daily today{GameConfigData::getSystemMonth(), GameConfigData::getSystemDay(), 7};
        data->setNovDaily(&today);
        data->setCycDaily(&today);
        engine::HeadlessEngine::seedRandom(11);
    }
    void TearDown() override { SceneFlow::clear(); }

    template <typename T> T* onTop()
    {
        engine::Scene* scene = engine.runningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(scene->getChildren()[0]);
    }
    template <typename T> bool reaches(int frames)
    {
        return engine.stepUntil([&] { return onTop<T>() != nullptr; }, frames);
    }
};

TEST_F(BattleWalk, FromTheMainMenuThroughAWonStageToTheNextStagesPreparation)
{
    const int stamina = data->getCurPS();
    engine.runScene(MainScene::createScene());
    ASSERT_TRUE(reaches<MainScene>(2));

    ASSERT_TRUE(engine.tapNode("zjm_cg"));
    ASSERT_TRUE(reaches<CGScene>(2));
    ASSERT_TRUE(engine.tapNode("cgz_1_0.csb/cgz_gq1"));   // the first stage, on the page on screen
    ASSERT_TRUE(reaches<GKZBLayer>(2));
    EXPECT_EQ(data->getCurLevel(), 0);

    ASSERT_TRUE(engine.tapNode("an_chuJ"));
    EXPECT_EQ(data->getCurPS(), stamina - 6);
    engine.step();
    ASSERT_EQ(onTop<GKZBLayer>(), nullptr) << "the loading scene comes first";
    ASSERT_TRUE(engine.stepUntil(
        [&] {
            engine.waitForTextureDecoder();
            return onTop<NewGame>() != nullptr;
        },
        kLoadingFrames));
    NewGame* battle = onTop<NewGame>();
    EXPECT_EQ(battle->getMode(), GAMETPYE_CG);

    // The fighter fires by itself; made durable, it wins by staying put.
    battle->getFighter()->toAttackedTimesMode(1 << 28);
    ASSERT_TRUE(reaches<CGCGLayer>(kBattleFrames)) << "stage 0 not won";
    EXPECT_EQ(savedProfile()->getMaxUnLockLevel(), 1);
    EXPECT_EQ(savedProfile()->getLevelStar(0), 3);

    ASSERT_TRUE(engine.tapNode("an_xiaYG"));
    ASSERT_TRUE(reaches<GKZBLayer>(2));
    EXPECT_EQ(data->getCurLevel(), 1);
    auto* stage = dynamic_cast<engine::ui::TextBMFont*>(engine.findNode("zt_guanQS"));
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getString(), "关卡-1");
}
