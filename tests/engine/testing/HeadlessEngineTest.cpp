#include "engine/testing/HeadlessEngine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

TEST(HeadlessEngine, StartsAtTheDesignSizeAndTearsDownWithoutLeaks)
{
    std::size_t before = Ref::liveCount();
    {
        HeadlessEngine engine;
        EXPECT_EQ(engine.director().getWinSize(), (Size{480, 800}));
        EXPECT_EQ(engine.director().getVisibleSize(), (Size{480, 800}));
        EXPECT_EQ(engine.director().getAnimationInterval(), 1.0f / 60.0f);
        engine.runScene(Scene::create());
        Node* n = Node::create();
        engine.runningScene()->addChild(n);
        n->schedule([](float) {}, "t");
        engine.step(3);
        EXPECT_EQ(engine.director().getTotalFrames(), 3u);
    }
    EXPECT_EQ(Ref::liveCount(), before);
    EXPECT_EQ(Director::getInstance()->getScheduler().timerCount(), 0u);
}

TEST(HeadlessEngine, FindsNodesByNamePathThroughUnnamedWrappers)
{
    HeadlessEngine engine;
    engine.runScene(Scene::create());
    Node* layout = Node::create();
    Node* wrapper = Node::create();
    Node* button = Node::create();
    Node* decoy = Node::create();
    layout->setName("hxzd.csb");
    button->setName("hxzd_zt");
    decoy->setName("hxzd_zt");
    engine.runningScene()->addChild(decoy); // same name outside the layout
    engine.runningScene()->addChild(layout);
    layout->addChild(wrapper);
    wrapper->addChild(button);
    EXPECT_EQ(engine.findNode("hxzd.csb/hxzd_zt"), button);
    EXPECT_EQ(engine.findNode("hxzd_zt"), decoy);
    EXPECT_EQ(engine.findNode("hxzd.csb/missing"), nullptr);
    EXPECT_EQ(engine.findNode(""), nullptr);
}

TEST(HeadlessEngine, StepsUntilAConditionOrTheLimit)
{
    HeadlessEngine engine;
    engine.runScene(Scene::create());
    int steps = 0;
    EXPECT_TRUE(engine.stepUntil([&] { return engine.director().getTotalFrames() == 10; }, 100, &steps));
    EXPECT_EQ(steps, 10);
    EXPECT_FALSE(engine.stepUntil([] { return false; }, 5, &steps));
    EXPECT_EQ(steps, 5);
    engine.stepSeconds(1.5f);
    EXPECT_EQ(engine.director().getTotalFrames(), 15u + 89u);
}

TEST(HeadlessEngine, CapturesLogLinesAndFixesTheWallClock)
{
    {
        HeadlessEngine engine;
        NG_LOG_WARN("missing widget %s", "zt_lv");
        NG_LOG_INFO("hello");
        EXPECT_TRUE(engine.logContains("missing widget zt_lv"));
        EXPECT_EQ(engine.countLog(LogLevel::Warning), 1u);
        ASSERT_EQ(engine.logLines().size(), 2u);
        EXPECT_EQ(engine.logLines()[1].level, LogLevel::Info);

        engine.setWallClock(1700000000, 250000);
        engine.advanceWallClock(1.5);
        EXPECT_EQ(WallClock::now().seconds, 1700000001);
        EXPECT_EQ(WallClock::now().microseconds, 750000);
    }
    EXPECT_FALSE(WallClock::isFixed());
}

TEST(HeadlessEngine, HeldTextureLoadsCompleteOneByOneInRequestOrder)
{
    HeadlessEngine engine;
    engine.holdTextureCompletions(true);
    std::vector<std::string> completed;
    for (const char* name : {"missing/a.png", "missing/b.png", "missing/c.png"})
        TextureCache::getInstance().addImageAsync(name, [&completed, name](Texture* texture) {
            completed.push_back(texture ? "texture" : name);
        });
    ASSERT_TRUE(engine.waitForTextureDecoder());
    engine.step(3);
    EXPECT_TRUE(completed.empty());

    ASSERT_TRUE(engine.releaseTextureCompletion());
    EXPECT_EQ(completed, std::vector<std::string>{"missing/a.png"});
    ASSERT_TRUE(engine.releaseTextureCompletion());
    ASSERT_TRUE(engine.releaseTextureCompletion());
    EXPECT_EQ(completed, (std::vector<std::string>{"missing/a.png", "missing/b.png", "missing/c.png"}));
    EXPECT_FALSE(engine.releaseTextureCompletion());
}

TEST(HeadlessEngine, LoadsLeftOverByOneEngineNeverCallIntoTheNext)
{
    int staleCalls = 0;
    {
        HeadlessEngine engine;
        engine.holdTextureCompletions(true);
        TextureCache::getInstance().addImageAsync("missing/left-over.png", [&](Texture*) { ++staleCalls; });
    }
    HeadlessEngine engine;
    bool fresh = false;
    TextureCache::getInstance().addImageAsync("missing/fresh.png", [&](Texture*) { fresh = true; });
    ASSERT_TRUE(engine.waitForTextureDecoder());
    EXPECT_TRUE(engine.stepUntil([&] { return fresh; }, 10));
    EXPECT_EQ(staleCalls, 0);
}

TEST(HeadlessEngine, EachEngineRecordsItsOwnAudio)
{
    {
        HeadlessEngine engine;
        AudioEngine::getInstance().playEffect("music/blast0.mp3");
        EXPECT_EQ(engine.audio().playedEffects(), std::vector<std::string>{"music/blast0.mp3"});
    }
    HeadlessEngine engine;
    AudioEngine::getInstance().playBackgroundMusic("music/gamebg0.mp3", true);
    EXPECT_TRUE(engine.audio().playedEffects().empty());
    ASSERT_EQ(engine.audio().calls().size(), 1u);
    EXPECT_EQ(engine.audio().calls()[0].kind, AudioCall::Kind::PlayMusic);
    EXPECT_EQ(engine.audio().calls()[0].file, "music/gamebg0.mp3");
}

} // namespace
