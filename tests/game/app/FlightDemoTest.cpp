#include "game/app/FlightDemo.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace engine;

class FlightDemoTest : public testing::Test {
protected:
    void SetUp() override
    {
        // ctest names the asset tree in the environment; run by hand, the build's own tree is used.
        const char* root = std::getenv("NG_ASSET_ROOT");
        if (!root || !*root) root = NG_ASSET_ROOT_DEFAULT;
        _savedPaths = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({root});
        HeadlessEngine::seedRandom(7);
    }
    void TearDown() override { FileUtils::getInstance().setSearchPaths(_savedPaths); }

    std::vector<std::string> _savedPaths;
};

// The whole engine together on the game's own art: layouts with timelines, bitmap fonts,
// particles and sounds, with nothing missing and nothing piling up.
TEST_F(FlightDemoTest, FliesFightsAndCleansUpWithTheGameArt)
{
    HeadlessEngine engine;
    Scene* scene = FlightDemo::createScene();
    engine.runScene(scene);
    auto* demo = static_cast<FlightDemo*>(scene->getChildren().front());
    ASSERT_NE(demo, nullptr);

    const Vec2 start = demo->getFighter()->getPosition();
    engine.touchDown({100, 100});
    engine.touchMove({60, 130});
    engine.touchUp({60, 130});
    EXPECT_EQ(demo->getFighter()->getPosition(), start + Vec2(-40, 30));

    engine.step(60 * 30);
    EXPECT_GT(demo->getScore(), 0);
    EXPECT_LT(demo->liveShotCount(), 12u);     // shots leave the screen and are dropped
    EXPECT_LT(demo->liveEnemyCount(), 40u);
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 0u);
    EXPECT_EQ(engine.countLog(LogLevel::Error), 0u);
    EXPECT_EQ(engine.audio().currentMusic(), "music/gamebg0.mp3");
    auto effects = engine.audio().playedEffects();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "music/blast0.mp3"), effects.end());
}

} // namespace
