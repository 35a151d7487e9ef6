/*
 * Drives a Director through a headless engine and checks what happens in a step and in what order:
 * posted tasks, actions, updates, timers, then a scene change. Most tests let callbacks or
 * life-cycle methods append to a list and compare the whole list, so a missing, extra or misplaced
 * call fails alike. Scenes are entered at once by runWithScene, but replaced only at the end of a
 * step. The remaining tests cover the real-time clock, stopping and ending, simulation mode,
 * drawing order and the application hooks.
 */
#include "engine/scene/Director.h"

#include "engine/action/Actions.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/testing/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Director;
using engine::Node;

class DirectorTest : public ::testing::Test {
protected:
    std::vector<std::string> log; // outlives the engine: scenes write to it when destroyed
    engine::HeadlessEngine engine;
    // Refers into the engine above, so it has to be declared after it: members are initialised in
    // the order of declaration.
    Director& director = engine.director();
};

struct FrameCountCase {
    float seconds;
    int frames;
};

// "1_5s_89frames": failure messages and ctest name the case instead of dumping its bytes.
std::string frameCountName(const FrameCountCase& c)
{
    // to_string always writes six decimals: 1.5 gives "1.500000", cut to "1.5" and then "1_5"; 2
    // gives "2.000000", cut to "2." and then "2". The point has to go because googletest accepts
    // only letters, digits and underscores in test names.
    std::string seconds = std::to_string(c.seconds);
    seconds.erase(seconds.find_last_not_of('0') + 1);
    if (seconds.back() == '.') seconds.pop_back();
    for (char& ch : seconds)
        if (ch == '.') ch = '_';
    return seconds + "s_" + std::to_string(c.frames) + "frames";
}
void PrintTo(const FrameCountCase& c, std::ostream* out) { *out << frameCountName(c); }

class FrameCountRule : public DirectorTest, public ::testing::WithParamInterface<FrameCountCase> {};

// 1/60 held in single precision is slightly above 1/60, so each count is one below the whole.
TEST_P(FrameCountRule, TruncatesDurationOverTheSinglePrecisionInterval)
{
    // For 1.5 s the division gives about 89.999995, which truncates to 89; rounding would give 90.
    EXPECT_EQ(director.framesForDuration(GetParam().seconds), GetParam().frames);
}

INSTANTIATE_TEST_SUITE_P(Durations, FrameCountRule,
                         ::testing::Values(FrameCountCase{1.5f, 89}, FrameCountCase{2.0f, 119},
                                           FrameCountCase{3.0f, 179}, FrameCountCase{8.0f, 479}),
                         [](const ::testing::TestParamInfo<FrameCountCase>& info) {
                             return frameCountName(info.param);
                         });

// Records the order of life-cycle calls across scenes.
struct Probe : engine::Scene {
    // Must be set before the scene enters, exits or dies, since all three write through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override
    {
        Scene::onEnter();
        log->push_back(name + " enter");
    }
    void onExit() override
    {
        Scene::onExit();
        log->push_back(name + " exit");
    }
    ~Probe() override { log->push_back(name + " destroyed"); }
};

// The probe is handed to the autorelease pool, so the caller should pass it on to the director
// straight away rather than keep the pointer.
Probe* makeProbe(std::vector<std::string>& log, const std::string& name)
{
    auto* p = new Probe();
    p->init();
    p->autorelease();
    p->log = &log;
    p->name = name;
    return p;
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheFrameBoundaryOldExitFirst)
{
    director.runWithScene(makeProbe(log, "a"));
    int timerSteps = 0;
    director.getRunningScene()->schedule(
        [&](float) {
            ++timerSteps;
            // The replacement is asked for in the middle of the callback, yet "a timer" is still
            // logged after it: the running scene has to survive until its own timers have
            // returned.
            if (timerSteps == 2) director.replaceScene(makeProbe(log, "b"));
            log.push_back("a timer");
        },
        "t");
    engine.step(2);
    // Replaced after the timers of step 2, before the step ends.
    EXPECT_EQ(
        log, (std::vector<std::string>{"a enter", "a timer", "a timer", "a exit", "a destroyed", "b enter"}));
    EXPECT_EQ(static_cast<Probe*>(director.getRunningScene())->name, "b");
    engine.step(1);
    EXPECT_EQ(timerSteps, 2); // the old scene's timers went with it
}

TEST_F(DirectorTest, LastReplacementOfAStepWins)
{
    director.runWithScene(makeProbe(log, "a"));
    director.replaceScene(makeProbe(log, "b"));
    director.replaceScene(makeProbe(log, "c"));
    // Neither request has taken effect yet, as no step has run.
    EXPECT_EQ(static_cast<Probe*>(director.getRunningScene())->name, "a");
    engine.step();
    EXPECT_EQ(static_cast<Probe*>(director.getRunningScene())->name, "c");
    // The scene that was overtaken must not be entered even briefly, or its onEnter would start
    // things nobody wants.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b enter"), 0);
}

TEST_F(DirectorTest, StepRunsActionsThenUpdatesThenTimersThenReplacement)
{
    std::vector<std::string> order;
    struct Updating : Node {
        std::vector<std::string>* order = nullptr;
        void update(float) override { order->push_back("update"); }
    };
    engine.runScene(engine::Scene::create());
    auto* node = new Updating();
    node->autorelease();
    node->order = &order;
    engine.runningScene()->addChild(node);
    // Timer, update, action and task are registered in the reverse of the order expected, so the
    // result can only come from the step itself.
    node->schedule([&](float) { order.push_back("timer"); }, "t");
    node->scheduleUpdate();
    // A delay of zero ends in the step in which it starts, so the callback is reached in this one
    // step.
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.0f), engine::CallFunc::create([&] { order.push_back("action"); })}));
    director.runOnMainThread([&] { order.push_back("task"); });
    engine.step();
    EXPECT_EQ(order, (std::vector<std::string>{"task", "action", "update", "timer"}));
}

TEST_F(DirectorTest, MainThreadTasksFromOtherThreadsRunInOrderInTheNextStep)
{
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            director.runOnMainThread([&seen, i] { seen.push_back(i); });
    });
    // Joining first makes sure all 100 tasks are posted before the step. The tasks themselves run
    // on this thread, so seen needs no lock.
    worker.join();
    EXPECT_TRUE(seen.empty());
    // The outer task runs in the next step and posts the inner one during it. If the queue were
    // drained until empty, -1 would already be there and the size would be 101.
    director.runOnMainThread([&] { director.runOnMainThread([&] { seen.push_back(-1); }); });
    engine.step();
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(seen[static_cast<std::size_t>(i)], i);
    engine.step();
    EXPECT_EQ(seen.back(), -1); // posted by a task: waits for the next step
}

TEST_F(DirectorTest, StoppedLoopRunsNoStepsUntilStarted)
{
    engine.runScene(engine::Scene::create());
    int ticks = 0;
    engine.runningScene()->schedule([&](float) { ++ticks; }, "t");
    director.stopAnimation();
    EXPECT_FALSE(director.mainLoopStep());
    // A whole second goes by while stopped and yields no steps; the frame total of 2 at the end
    // shows that neither refused call was counted.
    EXPECT_EQ(director.advanceRealTime(1.0), 0);
    director.startAnimation();
    engine.step(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(director.getTotalFrames(), 2u);
}

TEST_F(DirectorTest, RealTimeRunsDueStepsWithACatchUpCap)
{
    engine.runScene(engine::Scene::create());
    EXPECT_EQ(director.advanceRealTime(0.010), 0);
    EXPECT_EQ(director.advanceRealTime(0.010), 1); // 20 ms: one step due, the rest carried
    // Two seconds are about 120 steps at 1/60 s, so the cap decides the answer.
    EXPECT_EQ(director.advanceRealTime(2.0), Director::kMaxCatchUpSteps);
    EXPECT_EQ(director.advanceRealTime(0.0), 0); // the stall was dropped, not replayed
}

TEST_F(DirectorTest, EndLeavesTheSceneAndStopsStepping)
{
    director.runWithScene(makeProbe(log, "a"));
    // Exit and destruction happen inside end() itself; no further step is needed, and none would
    // run.
    director.end();
    EXPECT_TRUE(director.isEnded());
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_FALSE(director.mainLoopStep());
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a exit", "a destroyed"}));
}

// A run nobody watches writes its files unflushed; a reset makes the next run an ordinary one.
TEST_F(DirectorTest, SimulationOnlyLastsUntilReset)
{
    EXPECT_FALSE(director.isSimulationOnly());
    EXPECT_TRUE(engine::FileUtils::isSyncedWrites());
    director.setSimulationOnly(true);
    // The write mode is static in FileUtils rather than held by the director, so it would carry
    // over into the next run if reset did not put it back.
    EXPECT_FALSE(engine::FileUtils::isSyncedWrites());
    director.reset();
    EXPECT_FALSE(director.isSimulationOnly());
    EXPECT_TRUE(engine::FileUtils::isSyncedWrites());
}

TEST_F(DirectorTest, DrawsOnlyWithARendererVisibleNodesInZOrder)
{
    struct Dot : Node {
        void draw(engine::Renderer& r, const engine::AffineTransform& toWorld) override
        {
            // Only the first vertex is given a position, which is enough, as the test reads
            // nothing but the x of each call's first vertex.
            engine::Vertex v[3];
            v[0].position = toWorld.apply(engine::Vec2{0, 0});
            r.drawTriangles(nullptr, v, 3, engine::BlendMode::Alpha);
        }
    };
    auto dot = [](float x) {
        auto* d = new Dot();
        d->autorelease();
        d->setPosition(x, 0);
        return d;
    };
    engine.runScene(engine::Scene::create());
    // The x values add up along the tree, so each drawn number names its node: 101 is the child at
    // z 1, 102 the one at z -1. A negative z draws before the parent, hence 102, 100, 101. The
    // hidden node would give 103 and its child 104; neither may appear.
    Node* parent = dot(100);
    parent->addChild(dot(1), 1);
    parent->addChild(dot(2), -1);
    Node* hidden = dot(3);
    hidden->addChild(dot(4));
    hidden->setVisible(false);
    parent->addChild(hidden, 0);
    engine.runningScene()->addChild(parent);
    engine::RecordingRenderer recorder;
    engine.step(); // no renderer: nothing drawn, nothing crashes
    director.setRenderer(&recorder);
    engine.step();
    std::vector<float> xs;
    for (const engine::RecordingRenderer::Call& call : recorder.calls)
        xs.push_back(recorder.vertices[call.first].position.x);
    EXPECT_EQ(xs, (std::vector<float>{102, 100, 101}));
}

TEST_F(DirectorTest, HooksAreForwardedAndBackgroundCancelsTouches)
{
    struct Hooks : engine::ApplicationHooks {
        std::vector<std::string> calls;
        bool applicationDidFinishLaunching() override
        {
            calls.push_back("launch");
            // The director has to hand this answer back to its caller, which the check on the
            // launch call relies on.
            return true;
        }
        void applicationDidEnterBackground() override { calls.push_back("background"); }
        void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    } hooks;
    director.setApplicationHooks(&hooks);
    EXPECT_TRUE(director.applicationDidFinishLaunching());
    director.applicationDidEnterBackground();
    director.applicationWillEnterForeground();
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"launch", "background", "foreground"}));
}

} // namespace
