/*
 * Drives touches through a headless engine and checks which listeners hear them, in what order and
 * with what data. Listeners write to a shared log, and a test compares that log with the expected
 * sequence. A touch is offered to listeners in priority order; one that returns true from began
 * claims it and gets its later phases, and a swallowing claimer keeps it from those asked after
 * it.
 */
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Listeners that write "<name> <phase>" into a shared log.
class TouchTest : public ::testing::Test {
protected:
    void SetUp() override { engine.runScene(Scene::create()); }

    // Makes a listener that is not yet registered; the caller picks fixed or scene graph priority.
    // The lambdas copy name because they run long after this call returns, but they write to the
    // log through this.
    EventListenerTouchOneByOne* listener(const std::string& name, bool claims, bool swallows)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log.push_back(name + " began");
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
        return l;
    }
    // Adds a node under parent, or under the running scene when parent is null, and ties a logging
    // listener to it. The z given here therefore decides when the listener is asked.
    Node* bound(const std::string& name, int z, bool claims, bool swallows, Node* parent = nullptr)
    {
        Node* n = Node::create();
        (parent ? parent : engine.runningScene())->addChild(n, z);
        dispatcher().addEventListenerWithSceneGraphPriority(listener(name, claims, swallows), n);
        return n;
    }
    EventDispatcher& dispatcher() { return engine.director().getEventDispatcher(); }

    // Declared before engine so that it is destroyed after it: a callback fired while the engine
    // shuts down still has a log to write to.
    std::vector<std::string> log;
    HeadlessEngine engine;
};

TEST_F(TouchTest, NodeBoundListenersAreAskedTopmostFirstAndSwallowStopsTheRest)
{
    Node* back = bound("back", 0, true, false);
    bound("front", 5, true, true, back); // child drawn over its parent
    bound("middle", 1, true, false);
    engine.tap({10, 10});
    // front is a child of back (z 0) and so sits below middle (z 1); front swallows.
    EXPECT_EQ(log, (std::vector<std::string>{"middle began", "front began", "middle ended", "front ended"}));
}

TEST_F(TouchTest, NegativeZChildIsBelowItsParentAndEqualZFollowsArrival)
{
    Node* parent = bound("parent", 0, false, false);
    bound("under", -1, false, false, parent);
    bound("first", 2, false, false);
    bound("second", 2, false, false);
    // Everyone declines, so the touch travels the whole way and the log shows the full order.
    // Drawing order is under, parent, first, second, and the asking order is its reverse.
    engine.touchDown({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"second began", "first began", "parent began", "under began"}));
}

TEST_F(TouchTest, FixedPrioritiesBracketTheSceneGraph)
{
    // Registered from highest to lowest number so that arrival order cannot pass for priority
    // order. Negative values come before the node listeners, lowest first, and positive ones after
    // them.
    dispatcher().addEventListenerWithFixedPriority(listener("late", false, false), 10);
    dispatcher().addEventListenerWithFixedPriority(listener("early", false, false), -10);
    dispatcher().addEventListenerWithFixedPriority(listener("earlier", false, false), -20);
    bound("node", 0, false, false);
    engine.touchDown({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"earlier began", "early began", "node began", "late began"}));
}

TEST_F(TouchTest, MovedAndEndedGoOnlyToTheClaimers)
{
    bound("claims", 1, true, false);
    bound("declines", 0, false, false);
    engine.touchDown({1, 1});
    engine.touchMove({2, 2});
    engine.touchMove({3, 3});
    engine.touchUp({3, 3});
    engine.touchMove({4, 4}); // the touch is over
    EXPECT_EQ(log, (std::vector<std::string>{"claims began", "declines began", "claims moved", "claims moved",
                                             "claims ended"}));
}

TEST_F(TouchTest, DisabledListenersHearNothingButStayRegistered)
{
    auto* l = listener("fixed", true, true);
    dispatcher().addEventListenerWithFixedPriority(l, -1);
    bound("node", 0, true, false);
    // While enabled, this listener would claim and swallow at priority -1, ahead of the node. The
    // first tap reaching the node thus shows it was skipped, and the second tap, which the node
    // never hears, shows it kept its place without being registered again.
    l->setEnabled(false);
    engine.tap({0, 0});
    l->setEnabled(true);
    engine.tap({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"node began", "node ended", "fixed began", "fixed ended"}));
}

TEST_F(TouchTest, TouchCarriesDesignLocationPreviousLocationAndId)
{
    auto* l = EventListenerTouchOneByOne::create();
    std::vector<Vec2> seen;
    int id = -1;
    l->onTouchBegan = [&](Touch* t, Event*) {
        id = t->getId();
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) {
        seen.push_back(t->getPreviousLocation());
        seen.push_back(t->getLocation());
    };
    dispatcher().addEventListenerWithFixedPriority(l, 1);
    engine.touchDown({100, 200}, 3);
    // The finger id must match the one that went down, or the move would belong to another touch.
    // The previous location is then the down point, (100, 200).
    engine.touchMove({110, 190}, 3);
    EXPECT_EQ(id, 3);
    EXPECT_EQ(seen, (std::vector<Vec2>{{100, 200}, {110, 190}}));
    // Window points go through the view: bottom of an 800-high window is design y 0.
    engine.director().handleTouch(TouchPhase::Moved, 3, {50, 800});
    EXPECT_EQ(seen.back(), (Vec2{50, 0}));
}

TEST_F(TouchTest, PausedOffStageAndHiddenNodesSleep)
{
    Node* a = bound("a", 0, true, false);
    engine.touchDown({0, 0});
    engine.touchUp({0, 0});
    // Called directly, so the node stays a child of the scene but is no longer running.
    a->onExit(); // as a paused battle
    engine.tap({0, 0});
    a->onEnter();
    a->setVisible(false);
    engine.tap({0, 0});
    a->setVisible(true);
    Node* offStage = Node::create();
    // The node has no parent to hold it, so this reference keeps it alive through the tap.
    engine::RefPtr<Node> keep = offStage;
    dispatcher().addEventListenerWithSceneGraphPriority(listener("off", true, false), offStage);
    engine.tap({0, 0});
    // Only the first touch and the tap after a is shown again are heard. The taps while a was
    // exited and while it was hidden leave no trace, and neither does the off-stage listener.
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a ended", "a began", "a ended"}));
}

TEST_F(TouchTest, ClaimerPausedMidTouchGetsNoMoreOfIt)
{
    Node* a = bound("a", 0, true, false);
    engine.touchDown({0, 0});
    a->onExit();
    engine.touchMove({1, 1});
    engine.touchUp({1, 1});
    a->onEnter();
    engine.touchMove({2, 2}); // that touch ended; nothing is delivered
    // Leaving the stage ends the claim silently: there is no cancelled entry, and returning does
    // not bring the claim back.
    EXPECT_EQ(log, (std::vector<std::string>{"a began"}));
}

TEST_F(TouchTest, ListenersRemovedOrAddedInsideCallbacksAreSafe)
{
    Node* popup = Node::create();
    engine.runningScene()->addChild(popup, 99);
    auto* closer = EventListenerTouchOneByOne::create();
    closer->setSwallowTouches(true);
    closer->onTouchBegan = [](Touch*, Event*) { return true; };
    // The listener is removed while its own callback is running, and the callback still uses its
    // captures afterwards. The node added here must not be offered the touch that is just ending,
    // so "new began" comes only from the second tap.
    closer->onTouchEnded = [&](Touch*, Event*) {
        log.push_back("closing");
        popup->removeFromParent(); // takes its listener with it
        bound("new", 0, true, false);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(closer, popup);
    bound("under", 0, true, false);
    engine.tap({0, 0});
    engine.tap({0, 0});
    EXPECT_EQ(log,
              (std::vector<std::string>{"closing", "new began", "under began", "new ended", "under ended"}));
}

// A screen that wakes under fingers already down: each starts over where it is now.
TEST_F(TouchTest, RestartedTouchesAreCancelledForTheirClaimersAndOfferedAgain)
{
    // The overlay swallows both fingers, so field has claimed nothing when the first restart
    // comes. After it, field holds both touches, which is why the second restart cancels it twice.
    Node* overlay = bound("overlay", 5, true, true);
    Node* field = bound("field", 0, true, false);
    field->pause();
    engine.touchDown({10, 10}, 1);
    engine.touchMove({20, 30}, 1);
    engine.touchDown({50, 50}, 2);
    overlay->removeFromParent();
    field->resume();
    log.clear();
    dispatcher().restartTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"field began", "field began"}))
        << "the overlay is gone, so its cancel reaches no one";
    log.clear();
    Vec2 start;
    auto* probe = EventListenerTouchOneByOne::create();
    probe->setSwallowTouches(true);
    probe->onTouchBegan = [](Touch*, Event*) { return true; };
    probe->onTouchMoved = [&](Touch* t, Event*) { start = t->getStartLocation(); };
    // Priority -1 puts the probe ahead of field, so after the second restart field is cancelled
    // but never offered the touches again.
    dispatcher().addEventListenerWithFixedPriority(probe, -1);
    dispatcher().restartTouches();
    EXPECT_EQ(log, (std::vector<std::string>{"field cancelled", "field cancelled"}))
        << "the probe, asked first, claims both again and swallows";
    // Finger 1 went down at (10, 10) and moved to (20, 30) before the restart. Its start must now
    // be the latter, not the original down point.
    engine.touchMove({25, 35}, 1);
    EXPECT_EQ(start, Vec2(20, 30)) << "the touch begins where the finger was at the restart";
}

TEST_F(TouchTest, MultipleFingersAreTrackedApart)
{
    bound("a", 0, true, false);
    engine.touchDown({0, 0}, 1);
    engine.touchDown({5, 5}, 2);
    // Lifting finger 1 must leave the claim on finger 2 alone. Going to the background then
    // cancels finger 2 only, hence a single cancelled entry.
    engine.touchUp({0, 0}, 1);
    engine.touchMove({6, 6}, 2);
    engine.director().applicationDidEnterBackground(); // cancels what is still down
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "a began", "a ended", "a moved", "a cancelled"}));
}

TEST_F(TouchTest, LayerTouchHandlersClaimAndSwallowByDefault)
{
    struct Popup : Layer {
        int began = 0;
        // Counts the calls and claims each time, since the incremented count is above zero.
        bool onTouchBegan(Touch*, Event*) override { return ++began > 0; }
    };
    bound("under", 0, true, false);
    // Popup has no create() of its own, so the usual steps are done by hand: construct, init, then
    // hand the first reference to the pool. The scene keeps it from addChild on.
    auto* popup = new Popup();
    popup->init();
    popup->autorelease();
    engine.runningScene()->addChild(popup, 99);
    popup->setTouchEnabled(true);
    engine.tap({240, 400});
    EXPECT_EQ(popup->began, 1);
    EXPECT_TRUE(log.empty());
    popup->setTouchEnabled(false);
    engine.tap({240, 400});
    EXPECT_EQ(popup->began, 1);
    // With the popup's touch handling off, the same tap falls through to "under", which logs began
    // and ended.
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
