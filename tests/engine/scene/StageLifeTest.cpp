/*
 * Checks that timers, updates, actions and touch listeners follow a node on and off the stage.
 * SetUp builds one running tree with a counter for each kind of activity, and expectFrozen()
 * measures how far the counters move over some steps and one tap. The tests then exit, enter,
 * remove or destroy parts of the tree. The overlay stands outside the battle subtree, so it shows
 * whether a freeze spreads too far.
 */
#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::Node;
using engine::Vec2;

// A battle-like tree: a layer with an update, a child with a timer, a grandchild moving, and a
// full-screen touch listener on the child; an overlay beside the layer has its own timer.
class StageLifeTest : public ::testing::Test {
protected:
    // Starts its update on entering and stops it on leaving. Two enters in a row must still give
    // one update per step, which the twice-in-a-row test checks by exact count.
    struct Battle : engine::Layer {
        int updates = 0;
        void update(float) override { ++updates; }
        void onEnter() override
        {
            Layer::onEnter();
            scheduleUpdate();
        }
        void onExit() override
        {
            Layer::onExit();
            unscheduleUpdate();
        }
    };

    void SetUp() override
    {
        engine.runScene(engine::Scene::create());
        battle = new Battle();
        battle->init();
        battle->autorelease();
        child = Node::create();
        child->setContentSize({480, 800});
        grandchild = Node::create();
        overlay = Node::create();
        // The child joins before the battle is on stage, so both enter together when the battle is
        // added to the running scene below.
        battle->addChild(child);
        child->addChild(grandchild);
        engine.runningScene()->addChild(battle, 0, 1);
        engine.runningScene()->addChild(overlay, 99);

        child->schedule([this](float) { ++childTicks; }, "tick");
        overlay->schedule([this](float) { ++overlayTicks; }, "tick");
        // The move covers 600 units in 10 s, about one per step, so it is still under way at the
        // end of the short runs in these tests.
        grandchild->runAction(engine::MoveBy::create(10.0f, {600, 0}));
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touches;
            return true;
        };
        engine.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, child);
    }

    void expectFrozen(bool frozen, int steps)
    {
        // Differences are measured rather than totals, so a test can call this several times in a
        // row.
        int u = battle->updates, c = childTicks, o = overlayTicks, t = touches;
        float x = grandchild->getPositionX();
        engine.step(steps);
        engine.tap({240, 400});
        int expected = frozen ? 0 : steps;
        EXPECT_EQ(battle->updates - u, expected);
        EXPECT_EQ(childTicks - c, expected);
        EXPECT_EQ(overlayTicks - o, steps); // the overlay lives outside and keeps running
        EXPECT_EQ(touches - t, frozen ? 0 : 1);
        if (frozen)
            EXPECT_EQ(grandchild->getPositionX(), x);
        else
            EXPECT_GT(grandchild->getPositionX(), x);
    }

    engine::HeadlessEngine engine;
    // Plain pointers: the tree owns these nodes. A test that takes one out and goes on using it
    // must hold it in a RefPtr.
    Battle* battle = nullptr;
    Node* child = nullptr;
    Node* grandchild = nullptr;
    Node* overlay = nullptr;
    int childTicks = 0, overlayTicks = 0, touches = 0;
};

TEST_F(StageLifeTest, OnExitFreezesTheWholeSubtreeAndOnEnterThawsIt)
{
    expectFrozen(false, 5);
    // Called directly, so the battle stays a child of the scene and just its running state
    // changes.
    battle->onExit();
    expectFrozen(true, 5);
    battle->onEnter();
    expectFrozen(false, 5);
}

TEST_F(StageLifeTest, EnterAndExitAreHarmlessTwiceInARow)
{
    battle->onExit();
    battle->onExit();
    expectFrozen(true, 3);
    battle->onEnter();
    battle->onEnter();
    expectFrozen(false, 3);
    EXPECT_TRUE(grandchild->isRunning());
}

TEST_F(StageLifeTest, NodeBuiltOffStageWaitsUntilItEnters)
{
    int ticks = 0;
    engine::RefPtr<Node> bullet = Node::create(); // off stage, nobody else owns it yet
    bullet->schedule([&](float) { ++ticks; }, "fly");
    bullet->runAction(engine::MoveBy::create(1.0f, {0, 100}));
    engine.step(3);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(bullet->getPositionY(), 0.0f);
    child->addChild(bullet.get());
    engine.step(3);
    // Exactly 3: the steps spent off stage are not made up for after entering.
    EXPECT_EQ(ticks, 3);
    EXPECT_GT(bullet->getPositionY(), 0.0f);
}

TEST_F(StageLifeTest, RemovalWithCleanupStopsForGoodWithoutCleanupOnlyPauses)
{
    // Keeps the child alive while it has no parent, since the pool is drained during the steps.
    engine::RefPtr<Node> kept = child;
    battle->removeChild(child, false);
    engine.step(2);
    EXPECT_EQ(childTicks, 0);
    EXPECT_TRUE(child->isScheduled("tick"));
    battle->addChild(child); // re-parented: resumes
    engine.step(2);
    EXPECT_EQ(childTicks, 2);

    // Without the false argument, removal also cleans up: timers, actions and listeners of the
    // subtree are gone. Adding the child back therefore restarts nothing, and childTicks stays at
    // 2.
    child->removeFromParent();
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(engine.director().getEventDispatcher().hasListenersForTarget(child));
    battle->addChild(child);
    engine.step(2);
    EXPECT_EQ(childTicks, 2);
}

TEST_F(StageLifeTest, TimerThatDestroysAnotherNodeStopsThatNodesTimersInTheSameStep)
{
    // The overlay's timer runs after the child's in each step; make one that runs before.
    int victimTicks = 0;
    Node* victim = Node::create();
    engine.runningScene()->addChild(victim);
    // Repeat 0 means a single call. A repeating timer would use the victim's pointer again after
    // the removal, when this test no longer keeps the node alive.
    engine.runningScene()->schedule([&](float) { victim->removeFromParent(); }, 0.05f, 0, 0.0f, "kill");
    victim->schedule([&](float) { ++victimTicks; }, 0.05f, "tick");
    engine.step(10); // both due in step 3; the killer was scheduled first
    EXPECT_EQ(victimTicks, 0);
}

TEST_F(StageLifeTest, DestroyedNodeLeavesNoTimersActionsOrListenersBehind)
{
    engine::Scheduler& scheduler = engine.director().getScheduler();
    std::size_t timersBefore = scheduler.timerCount();
    engine::EventDispatcher& dispatcher = engine.director().getEventDispatcher();
    std::size_t listenersBefore = dispatcher.listenerCount();
    battle->removeAllChildrenWithCleanup(false); // no clean-up: the destructor must do it
    // The step drains the pool, which still held references from creation, so the removed nodes
    // are really destroyed before the counts are read.
    engine.step();
    // One timer less: just the child's "tick" goes. The grandchild had an action but no timer, and
    // the overlay keeps its own.
    EXPECT_EQ(scheduler.timerCount(), timersBefore - 1);
    EXPECT_EQ(dispatcher.listenerCount(), listenersBefore - 1);
}

} // namespace
