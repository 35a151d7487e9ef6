/*
 * Feeds simulated key, controller and application events into a headless engine and checks which
 * listeners hear them and in what order. The fixture's helpers build listeners that append a line
 * to one shared log, so a single comparison covers order, payload and silence. A key or controller
 * event goes through the director's dispatcher to the callbacks, and the boolean result of the
 * engine helper tells whether a callback stopped it. SetUp runs a scene first, because node()
 * attaches its nodes to the running one.
 */
#include "engine/input/DeviceListeners.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Keyboard, controller and application listeners that write "<name> <what>" into a shared log.
class DeviceDispatchTest : public ::testing::Test {
protected:
    void SetUp() override { engine.runScene(Scene::create()); }

    // The lambdas copy name and stops, since they run after this call has returned. The stops flag
    // acts on presses alone: a release is logged and passed on.
    EventListenerKeyboard* keys(const std::string& name, bool stops)
    {
        auto* l = EventListenerKeyboard::create();
        l->onKeyPressed = [this, name, stops](KeyCode key, KeyEvent* e) {
            log.push_back(name + " down " + std::to_string(int(key)) + (e->isRepeat() ? " repeat" : ""));
            if (stops) e->stopPropagation();
        };
        l->onKeyReleased = [this, name](KeyCode key, KeyEvent*) { log.push_back(name + " up " + std::to_string(int(key))); };
        return l;
    }
    EventListenerApplication* application(const std::string& name)
    {
        auto* l = EventListenerApplication::create();
        l->onDidEnterBackground = [this, name] { log.push_back(name + " background"); };
        l->onWillEnterForeground = [this, name] { log.push_back(name + " foreground"); };
        return l;
    }
    Node* node(int z)
    {
        Node* n = Node::create();
        engine.runningScene()->addChild(n, z);
        return n;
    }
    EventDispatcher& dispatcher() { return engine.director().getEventDispatcher(); }

    // Declared before engine, so it is destroyed after it and outlives the engine whose listeners
    // write here.
    std::vector<std::string> log;
    HeadlessEngine engine;
};

TEST_F(DeviceDispatchTest, KeysFollowTheTouchOrderUntilOneListenerStopsThem)
{
    dispatcher().addEventListenerWithFixedPriority(keys("late", false), 10);
    dispatcher().addEventListenerWithFixedPriority(keys("early", false), -10);
    dispatcher().addEventListenerWithSceneGraphPriority(keys("below", false), node(0));
    dispatcher().addEventListenerWithSceneGraphPriority(keys("above", false), node(3));
    // No listener stops the event, hence false. Negative priorities come first, then nodes from z
    // 3 down to z 0, then positive priorities.
    EXPECT_FALSE(engine.keyDown(KeyCode::Z));
    EXPECT_EQ(log, (std::vector<std::string>{"early down 26", "above down 26", "below down 26", "late down 26"}));

    log.clear();
    dispatcher().addEventListenerWithSceneGraphPriority(keys("taker", true), node(2));
    // The taker at z 2 stops the press after priority -10 and z 3 have heard it, so z 0 and
    // priority 10 miss it. The release still goes to all five, because stopping a press gives the
    // taker no hold on the matching release.
    EXPECT_TRUE(engine.keyDown(KeyCode::Z, KeyModNone, true));
    EXPECT_FALSE(engine.keyUp(KeyCode::Z));
    EXPECT_EQ(log, (std::vector<std::string>{"early down 26 repeat", "above down 26 repeat", "taker down 26 repeat",
                                             "early up 26", "above up 26", "taker up 26", "below up 26", "late up 26"}));
}

TEST_F(DeviceDispatchTest, ListenersOfSleepingNodesHearNothing)
{
    struct Case {
        const char* name;
        std::function<void(Node*)> sendToSleep;
    };
    const Case cases[] = {
        {"paused", [](Node* n) { n->pause(); }},
        {"hidden", [](Node* n) { n->setVisible(false); }},
        {"parent hidden", [](Node* n) { n->getParent()->setVisible(false); }},
        {"off stage", [](Node* n) { n->onExit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = node(0);
        Node* n = Node::create();
        parent->addChild(n);
        dispatcher().addEventListenerWithSceneGraphPriority(keys("sleeper", false), n);
        dispatcher().addEventListenerWithSceneGraphPriority(application("sleeper"), n);
        auto* pads = EventListenerController::create();
        pads->onButtonPressed = [this](int, ControllerButton, ControllerEvent*) { log.push_back("pad"); };
        dispatcher().addEventListenerWithSceneGraphPriority(pads, n);
        // The node goes to sleep after its three listeners are registered, and the log is cleared
        // afterwards so that just the events below count.
        c.sendToSleep(n);
        log.clear();
        engine.pressKey(KeyCode::A);
        engine.controllerDown(ControllerButton::A);
        engine.enterBackground();
        engine.enterForeground();
        // log.front() is evaluated only when the check fails, and then the log has an entry.
        EXPECT_TRUE(log.empty()) << log.front();
        parent->removeFromParent();
    }
}

TEST_F(DeviceDispatchTest, ControllerChangesReachTheirOwnCallbacks)
{
    auto* pads = EventListenerController::create();
    pads->onConnected = [this](int c, ControllerEvent*) { log.push_back("connected " + std::to_string(c)); };
    pads->onDisconnected = [this](int c, ControllerEvent*) { log.push_back("disconnected " + std::to_string(c)); };
    pads->onButtonPressed = [this](int c, ControllerButton b, ControllerEvent*) {
        log.push_back("pressed " + std::to_string(c) + " " + std::to_string(int(b)));
    };
    pads->onButtonReleased = [this](int c, ControllerButton b, ControllerEvent* e) {
        log.push_back("released " + std::to_string(c) + " " + std::to_string(int(b)));
        e->stopPropagation();
    };
    pads->onAxisMoved = [this](int c, ControllerAxis a, float v, ControllerEvent*) {
        log.push_back("axis " + std::to_string(c) + " " + std::to_string(int(a)) + " " + std::to_string(v));
    };
    dispatcher().addEventListenerWithSceneGraphPriority(pads, node(0));
    // It sits higher and would stop a key press, yet controller events pass it by: it leaves no
    // line in the log and the press below returns false.
    dispatcher().addEventListenerWithSceneGraphPriority(keys("keys", true), node(1));   // another kind

    engine.connectController(1);
    EXPECT_FALSE(engine.controllerDown(ControllerButton::Start, 1));
    // True because the release callback stops the event; the press callback does not.
    EXPECT_TRUE(engine.controllerUp(ControllerButton::Start, 1));
    EXPECT_FALSE(engine.moveControllerAxis(ControllerAxis::LeftY, -0.5f, 1));
    engine.disconnectController(1);
    // std::to_string prints a float with six decimals, hence -0.500000.
    EXPECT_EQ(log, (std::vector<std::string>{"connected 1", "pressed 1 6", "released 1 6", "axis 1 1 -0.500000",
                                             "disconnected 1"}));
}

TEST_F(DeviceDispatchTest, AListenerRemovedByAnEarlierOneHearsNothingMore)
{
    Node* later = node(0);
    auto* remover = EventListenerKeyboard::create();
    // Runs first because z 1 is above z 0, so the removal happens while the same key event is
    // still being dispatched, and the removed listener must miss even that first press. On the
    // second press the target has no listeners left, and removing them again changes nothing.
    remover->onKeyPressed = [this, later](KeyCode, KeyEvent*) {
        log.push_back("remover");
        dispatcher().removeEventListenersForTarget(later);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(remover, node(1));
    dispatcher().addEventListenerWithSceneGraphPriority(keys("removed", false), later);
    engine.keyDown(KeyCode::Enter);
    engine.keyDown(KeyCode::Enter);
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "remover"}));
    EXPECT_EQ(dispatcher().listenerCount(), 1u);
}

// Going away: the screens hear it first, while the loop still runs, then the hooks decide.
TEST_F(DeviceDispatchTest, TheBackgroundReachesEveryScreenBeforeTheHooks)
{
    struct Hooks : ApplicationHooks {
        std::vector<std::string>* log;
        bool applicationDidFinishLaunching() override { return true; }
        void applicationDidEnterBackground() override { log->push_back("hooks background"); }
        void applicationWillEnterForeground() override { log->push_back("hooks foreground"); }
    } hooks;
    hooks.log = &log;
    engine.director().setApplicationHooks(&hooks);
    dispatcher().addEventListenerWithSceneGraphPriority(application("low"), node(0));
    dispatcher().addEventListenerWithSceneGraphPriority(application("high"), node(1));
    engine.enterBackground();
    engine.enterForeground();
    EXPECT_EQ(log, (std::vector<std::string>{"high background", "low background", "hooks background",
                                             "high foreground", "low foreground", "hooks foreground"}));
    // hooks is a local object, so the director must let go of it before the test returns.
    engine.director().setApplicationHooks(nullptr);
}

} // namespace
