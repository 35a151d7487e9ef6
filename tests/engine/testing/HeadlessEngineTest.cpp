#include "engine/testing/HeadlessEngine.h"

#include "engine/core/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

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

} // namespace
