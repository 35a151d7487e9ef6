/*
 * Checks the timing and the end values of mostly single actions, stepping a headless engine at
 * 1/60 s per step. A parameterised test runs a table of half-second actions, each with an optional
 * start state and a check of its exact end. The remaining tests look at values halfway, at moves
 * that overlap, and at when an action starts, pauses, is dropped or is refused. They share a
 * fixture that puts one node under a running scene, and some count steps until that node is idle.
 */
#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace {

using namespace engine;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.runScene(Scene::create());
        node = Node::create();
        engine.runningScene()->addChild(node);
    }
    // Steps until the node has no running action; answers the step count.
    int stepsUntilIdle(int limit = 1000)
    {
        // Filled in by stepUntil through the pointer; limit bounds the wait if the node never
        // becomes idle.
        int steps = 0;
        engine.stepUntil([&] { return node->getNumberOfRunningActions() == 0; }, limit, &steps);
        return steps;
    }

    HeadlessEngine engine;
    Node* node = nullptr;
};

// One row of the table. make and expectEnd are called unconditionally and must be set; prepare may
// be null.
struct EndCase {
    // Also serves as the name of the generated test, so it has to be unique and free of spaces.
    const char* name;
    std::function<FiniteTimeAction*()> make;
    // Sets the start state before the action is made and run. With nullptr the node keeps its
    // defaults.
    std::function<void(Node*)> prepare;
    std::function<void(Node*)> expectEnd; // exact, not approximate
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

// Joins the fixture with the parameter interface, so the test body can use engine and node as well
// as GetParam().
class ActionEnds : public ActionTest, public ::testing::WithParamInterface<EndCase> {};

// Half a second is reached on step 30 of 1/60 s; the end lands exactly on the target value.
TEST_P(ActionEnds, LandsExactlyOnTheTargetInTheStepTheDurationIsReached)
{
    const EndCase& c = GetParam();
    if (c.prepare) c.prepare(node);
    node->runAction(c.make());
    // Checking at 29 and again at 30 pins the end from both sides: an action that finishes a step
    // early fails the first count, one that finishes late fails the second.
    engine.step(29);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    engine.step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    // The last step has to set the target itself, not the sum of the small advances. RotateTo
    // shows the difference: from 170 the short way to -170 is +20, which would come out as 190,
    // yet the node must read -170.
    c.expectEnd(node);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionEnds,
    ::testing::Values(EndCase{"MoveTo",
                              [] {
                                  return MoveTo::create(0.5f, {123.4f, -56.7f});
                              },
                              [](Node* n) { n->setPosition(3.3f, 9.1f); },
                              [](Node* n) {
                                  EXPECT_EQ(n->getPosition(), (Vec2{123.4f, -56.7f}));
                              }},
                      EndCase{"MoveBy",
                              [] {
                                  return MoveBy::create(0.5f, {0.0f, -800.0f});
                              },
                              [](Node* n) { n->setPosition(48.0f, 800.0f); },
                              [](Node* n) {
                                  // 800 - 800 = 0 on y, while x keeps its start value because its
                                  // offset is 0.
                                  EXPECT_EQ(n->getPosition(), (Vec2{48.0f, 0.0f}));
                              }},
                      EndCase{"ScaleTo", [] { return ScaleTo::create(0.5f, 1.25f); }, nullptr,
                              [](Node* n) {
                                  EXPECT_EQ(n->getScaleX(), 1.25f);
                                  EXPECT_EQ(n->getScaleY(), 1.25f);
                              }},
                      EndCase{"ScaleBy", [] { return ScaleBy::create(0.5f, 2.0f, 3.0f); },
                              [](Node* n) { n->setScale(0.67f); },
                              [](Node* n) {
                                  // Written as the same float product the action has to form,
                                  // since the comparison is exact and a rounded literal such as
                                  // 1.34f might differ in the last bit.
                                  EXPECT_EQ(n->getScaleX(), 0.67f * 2.0f);
                                  EXPECT_EQ(n->getScaleY(), 0.67f * 3.0f);
                              }},
                      EndCase{"RotateTo", [] { return RotateTo::create(0.5f, -170.0f); },
                              [](Node* n) { n->setRotation(170.0f); },
                              [](Node* n) { EXPECT_EQ(n->getRotation(), -170.0f); }},
                      EndCase{"RotateBy", [] { return RotateBy::create(0.5f, 720.0f); },
                              [](Node* n) { n->setRotation(10.0f); },
                              [](Node* n) { EXPECT_EQ(n->getRotation(), 730.0f); }},
                      EndCase{"FadeOut", [] { return FadeOut::create(0.5f); }, nullptr,
                              [](Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
                      EndCase{"FadeTo", [] { return FadeTo::create(0.5f, 77); }, nullptr,
                              [](Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
                      EndCase{"FadeIn", [] { return FadeIn::create(0.5f); },
                              [](Node* n) { n->setOpacity(0); },
                              [](Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
                      EndCase{"TintTo",
                              [] {
                                  return TintTo::create(0.5f, {10, 20, 30});
                              },
                              nullptr,
                              [](Node* n) {
                                  EXPECT_EQ(n->getColor(), (Color3B{10, 20, 30}));
                              }},
                      EndCase{"EaseOut",
                              [] {
                                  // The easing curve has to give exactly 1 at the end, or the
                                  // inner move would stop beside its target.
                                  return EaseOut::create(MoveTo::create(0.5f, {7.7f, 8.8f}), 2.0f);
                              },
                              nullptr,
                              [](Node* n) {
                                  EXPECT_EQ(n->getPosition(), (Vec2{7.7f, 8.8f}));
                              }},
                      EndCase{"EaseSineInOut",
                              [] {
                                  return EaseSineInOut::create(MoveBy::create(0.5f, {100, 0}));
                              },
                              nullptr,
                              [](Node* n) {
                                  // No prepare step, so the move starts from (0, 0) and its offset
                                  // is also its end position.
                                  EXPECT_EQ(n->getPosition(), (Vec2{100, 0}));
                              }},
                      EndCase{"Delay", [] { return DelayTime::create(0.5f); }, nullptr, [](Node*) {}}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(ActionTest, MoveProgressesLinearlyAndEaseReshapesIt)
{
    Node* eased = Node::create();
    engine.runningScene()->addChild(eased);
    node->runAction(MoveTo::create(1.0f, {100, 0}));
    eased->runAction(EaseIn::create(MoveTo::create(1.0f, {100, 0}), 2.0f));
    engine.step(30);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
    // EaseIn with rate 2 squares the progress: halfway, 0.5 becomes 0.25, and 0.25 × 100 = 25,
    // while the plain move stands at 50.
    EXPECT_NEAR(eased->getPositionX(), 25.0f, 0.01f);
}

TEST_F(ActionTest, RotateToTurnsTheShortWay)
{
    node->setRotation(350.0f);
    node->runAction(RotateTo::create(1.0f, 10.0f));
    engine.step(30);
    // The plain difference from 350 to 10 is -340; the short way is +20. Half of that is 10, so
    // the node reads 350 + 10 = 360.
    EXPECT_NEAR(node->getRotation(), 360.0f, 0.01f); // through 0, not back through 180
}

TEST_F(ActionTest, RelativeMovesAddUpWithOtherMotion)
{
    node->runAction(MoveBy::create(1.0f, {100, 0}));
    node->runAction(MoveBy::create(1.0f, {0, 50}));
    engine.step(30);
    // Moves x from about 50 to about 1050. The running move must add its remaining 50 to that, not
    // write back a position worked out from its own start, so x ends at 1100.
    node->setPositionX(node->getPositionX() + 1000.0f); // a drag while moving
    stepsUntilIdle();
    EXPECT_NEAR(node->getPositionX(), 1100.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 50.0f, 1e-3f);
}

TEST_F(ActionTest, ActionStartedInsideAStepFirstAdvancesInTheNextStep)
{
    // 0.05 s is three steps of 1/60 s, so the move is started in the middle of step 3.
    node->scheduleOnce([&](float) { node->runAction(MoveBy::create(0.5f, {30, 0})); }, 0.05f, "start");
    engine.step(3); // the timer fires in step 3, after the actions of step 3
    EXPECT_EQ(node->getPositionX(), 0.0f);
    // A full 30 steps are still needed, which shows that step 3 did not count towards the move.
    EXPECT_EQ(stepsUntilIdle(), 30);
}

TEST_F(ActionTest, PausedActionNeitherAdvancesNorAccumulates)
{
    node->runAction(MoveTo::create(0.5f, {30, 0}));
    engine.step(10);
    // About 10 here: a third of the half second has passed, so a third of the 30 units is done.
    float x = node->getPositionX();
    // Leaving the stage pauses the node's actions, and onEnter() below resumes them. The 100 steps
    // in between are far more than the 20 still needed, so a clock that kept running would end the
    // move early.
    node->onExit();
    engine.step(100);
    EXPECT_EQ(node->getPositionX(), x);
    node->onEnter();
    EXPECT_EQ(stepsUntilIdle(), 20); // 10 + 20 counted steps: half a second
    EXPECT_EQ(node->getPositionX(), 30.0f);
}

TEST_F(ActionTest, ActionsOfANodeDestroyedEarlierInTheStepDoNotRun)
{
    Node* victim = Node::create();
    engine.runningScene()->addChild(victim);
    int victimCalls = 0;
    // Both sequences come due in the same step. This one was started first, so its call-back runs
    // first and destroys the victim before the victim's own call-back gets its turn.
    node->runAction(
        Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { victim->removeFromParent(); })}));
    victim->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create([&] { ++victimCalls; })}));
    // Taken while both nodes and both sequences are alive. The victim pointer must not be used
    // after the steps below.
    std::size_t before = Ref::liveCount();
    engine.step(20);
    EXPECT_EQ(victimCalls, 0);
    EXPECT_LT(Ref::liveCount(), before);
}

TEST_F(ActionTest, RunningTheSameActionTwiceIsRefused)
{
    auto* move = MoveBy::create(1.0f, {10, 0});
    node->runAction(move);
    Node* other = Node::create();
    engine.runningScene()->addChild(other);
    // The action is already bound to the first node, so this call only logs a message and leaves
    // other with nothing to run. A clone is the way to run the same motion on a second node.
    other->runAction(move);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    other->runAction(move->clone());
    EXPECT_EQ(other->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(engine.logContains("already running"));
}

} // namespace
