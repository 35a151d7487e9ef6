/*
 * Stresses the scene tree by letting nodes change it at random from their own timers, actions and
 * touch listeners. Spawned nodes are armed with a timer and an endless action, both of which lead
 * back to one function that picks the next change, so the churn feeds itself while the test steps
 * frames and taps. One random generator, seeded by the test parameter, drives the choices. At the
 * end the scene is replaced, and the counts of timers, listeners and live objects must return to
 * where they began.
 */
#include "engine/action/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace engine;

// A battle's worth of churn: nodes that spawn children, remove each other, restart and cancel
// timers, run and stop actions, pause and resume subtrees and take touches, all from inside
// call-backs. The sanitizer build turns any dangling pointer or leak into a failure; the checks
// here make sure the work really happened and that everything is gone afterwards.
class Churn : public ::testing::TestWithParam<unsigned> {
protected:
    Node* randomNode()
    {
        std::vector<Node*> all;
        engine.runningScene()->walkInDrawOrder([&](Node& n) { all.push_back(&n); });
        return all[pick(all.size())];
    }
    // n must be at least 1: for 0 the upper bound n - 1 would wrap to the largest size_t. The
    // result runs from 0 to n - 1 and can serve as an index.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); }
    float seconds() { return std::uniform_real_distribution<float>(0.0f, 0.3f)(rng); }

    void act(Node* self)
    {
        Scene* scene = engine.runningScene();
        switch (pick(10)) {
        case 0:
            spawn(self);
            break;
        case 1:
            // The victim may be self or one of its ancestors, so nothing after this touches self.
            // The scene is spared because the whole churn hangs from it.
            if (Node* victim = randomNode(); victim != scene) victim->removeFromParent();
            break;
        case 2:
            self->unscheduleAllCallbacks();
            break;
        case 3:
            arm(self, "t" + std::to_string(pick(3)));
            break;
        case 4:
            self->stopAllActions();
            break;
        case 5:
            // The callback may itself stop the node's actions or remove the node, so RemoveSelf is
            // not certain to be reached.
            self->runAction(Sequence::create(MoveBy::create(seconds(), {1, 1}),
                                             CallFuncN::create([this](Node* n) { act(n); }),
                                             RemoveSelf::create()));
            break;
        case 6:
            // Calling onExit or onEnter directly pauses or resumes the node while it stays
            // attached to its parent.
            if (Node* other = randomNode(); other != scene)
                other->isRunning() ? other->onExit() : other->onEnter();
            break;
        case 7:
            self->unschedule("t" + std::to_string(pick(3)));
            break;
        case 8: {
            auto* l = EventListenerTouchOneByOne::create();
            l->setSwallowTouches(pick(2) == 0);
            // self is captured as a raw pointer, so the listener must not fire once its node is
            // gone; the listener count of 0 at the end checks that listeners leave with their
            // nodes.
            l->onTouchBegan = [this, self](Touch*, Event*) {
                act(self);
                return pick(2) == 0;
            };
            l->onTouchEnded = [this, self](Touch*, Event*) { act(self); };
            engine.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, self);
            break;
        }
        default:
            self->setLocalZOrder(static_cast<int>(pick(5)) - 2);
            break;
        }
        ++actions;
    }
    // Callers use only the keys t0 to t2, so new timers often meet a key already in use on the
    // same node, and cancelling by key often finds a running timer.
    void arm(Node* node, const std::string& key)
    {
        node->schedule([this, node](float) { act(node); }, seconds(), static_cast<unsigned>(pick(3)),
                       seconds(), key);
    }
    void spawn(Node* parent)
    {
        // The count includes the scene. At exactly 200 one more child is still added, so the tree
        // can reach 201 nodes and no more.
        if (live() > 200) return;
        Node* child = Node::create();
        parent->addChild(child, static_cast<int>(pick(5)) - 2);
        arm(child, "t0");
        // The endless action keeps a node active after its timers have run out, until something
        // stops its actions or removes it.
        child->runAction(RepeatForever::create(
            Sequence::create(DelayTime::create(seconds()), CallFuncN::create([this](Node* n) { act(n); }))));
    }
    std::size_t live()
    {
        std::size_t n = 0;
        engine.runningScene()->walkInDrawOrder([&](Node&) { ++n; });
        return n;
    }

    HeadlessEngine engine;
    std::mt19937 rng{GetParam()};
    long actions = 0;
};

TEST_P(Churn, EverythingMayChangeFromInsideCallbacks)
{
    // The fixture's engine already exists here, so its own objects are part of the starting count
    // and do not look like leaks later.
    std::size_t before = Ref::liveCount();
    engine.runScene(Scene::create());
    for (int i = 0; i < 20; ++i)
        spawn(engine.runningScene());
    for (int frame = 0; frame < 600; ++frame) {
        engine.step();
        // Taps fall on frames 0, 7, 14 and so on up to 595, 86 in all, at whole design points
        // within 480 × 800.
        if (frame % 7 == 0) engine.tap({static_cast<float>(pick(480)), static_cast<float>(pick(800))});
        if (live() < 5) spawn(engine.runningScene());
    }
    EXPECT_GT(actions, 100); // the churn really ran
    // Replacement waits for the frame boundary, so the step below is needed before the old tree is
    // gone. The new empty scene is still alive then, and reset has to drop it before live objects
    // are counted.
    engine.director().replaceScene(Scene::create());
    engine.step();
    EXPECT_EQ(engine.director().getScheduler().timerCount(), 0u);
    EXPECT_EQ(engine.director().getEventDispatcher().listenerCount(), 0u);
    engine.director().reset();
    EXPECT_EQ(Ref::liveCount(), before);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Churn, ::testing::Values(1u, 2u, 3u, 42u),
                         [](const ::testing::TestParamInfo<unsigned>& info) {
                             return "seed" + std::to_string(info.param);
                         });

} // namespace
