/*
 * Runs trees of combined actions on a headless engine and checks in which step their parts end,
 * what state they leave on the node and which objects stay alive. The fixture starts a scene and
 * hangs one node under it; a test gives that node actions, advances the engine by a fixed number
 * of 1/60 s steps and reads the node back. Call-backs made by mark() turn timing into lists of
 * step numbers. The expected numbers rest on accumulated float time: 0.5 s ends on step 30, but
 * 1.0 s on step 61 and 1.5 s on step 91.
 */
#include "engine/action/Actions.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace engine;

class CompositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The scene has to run first, because runningScene() is what the node is attached to.
        engine.runScene(Scene::create());
        node = Node::create();
        engine.runningScene()->addChild(node);
    }
    // A call-back recording the number of the step it runs in.
    CallFunc* mark(std::vector<int>& steps)
    {
        // Inside a step the frame counter does not include that step yet, so a call-back in the
        // 30th step reads 29 and records 30. The vector is captured by reference and must outlive
        // the last step that can fire the call-back.
        return CallFunc::create(
            [this, &steps] { steps.push_back(static_cast<int>(engine.director().getTotalFrames()) + 1); });
    }

    HeadlessEngine engine;
    // A plain pointer that owns nothing: the scene holds the node as its child.
    Node* node = nullptr;
};

TEST_F(CompositionTest, CallbackAfterAMoveRunsInTheStepTheMoveEnds)
{
    std::vector<int> at;
    Vec2 seen;
    node->runAction(Sequence::create({MoveTo::create(0.5f, {0, 100}), CallFuncN::create([&](Node* n) {
                                          at.push_back(static_cast<int>(engine.director().getTotalFrames()) +
                                                       1);
                                          // Read inside the call-back, so the check below proves
                                          // that the move has already set its exact end position
                                          // when the next part of the sequence runs, within the
                                          // same step.
                                          seen = n->getPosition();
                                      })}));
    engine.step(40);
    EXPECT_EQ(at, std::vector<int>{30});
    EXPECT_EQ(seen, (Vec2{0, 100}));
}

TEST_F(CompositionTest, SequenceBoundariesMatchStandaloneTiming)
{
    // Each call-back fires in the step a standalone action of the summed duration would end.
    std::vector<int> a, b, c;
    // The marks have no duration, so they fall on the boundaries at 0.5, 1.5 and 3.0 s. The
    // sequence must measure them on one clock: if each part started its own, the last would fall
    // on 30 + 61 + 91 = 182 instead of 181.
    node->runAction(Sequence::create({DelayTime::create(0.5f), mark(a), MoveBy::create(1.0f, {10, 0}),
                                      mark(b), DelayTime::create(1.5f), mark(c)}));
    engine.step(200);
    EXPECT_EQ(a, std::vector<int>{30});
    EXPECT_EQ(b, std::vector<int>{91});  // 1.5 s reached on step 91 by accumulation
    EXPECT_EQ(c, std::vector<int>{181}); // 3.0 s on step 181
    EXPECT_EQ(node->getPositionX(), 10.0f);
}

TEST_F(CompositionTest, SpawnRunsSideBySideAndLastsAsLongAsTheLongest)
{
    // The closing nullptr only ends the argument list and adds no child.
    node->runAction(Spawn::create(MoveTo::create(0.5f, {50, 0}), FadeTo::create(1.0f, 0), nullptr));
    engine.step(30);
    EXPECT_EQ(node->getPositionX(), 50.0f);
    EXPECT_GT(node->getOpacity(), 0);
    // The move is over but the fade is not; the spawn counts as one running action until its
    // longest child ends.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 30 + 31 = 61 steps, since the float sum of 60 steps is still just short of 1.0 s.
    engine.step(31);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Like a sequence of copies: round k ends when the accumulated time reaches k × duration.
TEST_F(CompositionTest, RepeatRunsTheRoundsBackToBack)
{
    std::vector<int> rounds;
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.5f), mark(rounds)}), 3));
    engine.step(200);
    // The second round ends on 61 and not 60 because the rounds share one running time. Restarting
    // the clock for each round would give 30, 60, 90.
    EXPECT_EQ(rounds, (std::vector<int>{30, 61, 91}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The shield blink: fade to 0 over 0.5 s, back to 255 over 0.5 s, for ever.
TEST_F(CompositionTest, RepeatForeverKeepsItsRhythmUntilStopped)
{
    std::vector<int> lows;
    node->runAction(RepeatForever::create(
        Sequence::create({FadeTo::create(0.5f, 0), mark(lows), FadeTo::create(0.5f, 255)})));
    engine.step(30);
    EXPECT_EQ(node->getOpacity(), 0);
    engine.step(30);
    // Step 60 may still be a hair short of the full second, which leaves the opacity at 254
    // instead of 255.
    EXPECT_GE(node->getOpacity(), 254);
    engine.step(240);
    // 300 steps have run by now and a low comes about every 60, starting at 30, so the fifth falls
    // near step 270.
    ASSERT_GE(lows.size(), 5u);
    // The tolerance of 1 takes up the float rounding: the first gap may be 61, from step 30 to
    // step 91.
    for (std::size_t i = 1; i < lows.size(); ++i)
        EXPECT_NEAR(lows[i] - lows[i - 1], 60, 1);
    node->stopAllActions();
    // Stopping freezes the value reached so far; neither the start nor the end value of the fade
    // is restored.
    std::uint8_t frozen = node->getOpacity();
    engine.step(20);
    EXPECT_EQ(node->getOpacity(), frozen);
}

TEST_F(CompositionTest, TaggedStopsLeaveOtherActionsRunning)
{
    constexpr int kAnimation = 77;
    // Sets the tag and hands the same action back, so that it can be wrapped around a create call.
    auto tagged = [&](Action* a) {
        a->setTag(kAnimation);
        return a;
    };
    node->runAction(tagged(RepeatForever::create(RotateBy::create(1.0f, 90.0f))));
    node->runAction(tagged(FadeOut::create(2.0f)));
    node->runAction(MoveBy::create(2.0f, {100, 0}));
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(kAnimation), 2u);
    EXPECT_NE(node->getActionByTag(kAnimation), nullptr);
    node->stopActionByTag(kAnimation); // one of them
    EXPECT_EQ(node->getNumberOfRunningActionsByTag(kAnimation), 1u);
    node->stopAllActionsByTag(kAnimation);
    // The survivor is the untagged move.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    engine.step(10);
    EXPECT_GT(node->getPositionX(), 0.0f);
    // Exactly 0, because no step ran between starting the rotation and stopping it.
    EXPECT_EQ(node->getRotation(), 0.0f);
}

TEST_F(CompositionTest, RemoveSelfAtTheEndOfAFlightFreesTheNode)
{
    // Counted before the bullet exists, so that returning to this number means nothing created for
    // it is left.
    std::size_t before = Ref::liveCount();
    Node* bullet = Node::create();
    engine.runningScene()->addChild(bullet);
    bullet->runAction(Sequence::create({MoveBy::create(0.5f, {0, 800}), RemoveSelf::create()}));
    engine.step(29);
    EXPECT_EQ(bullet->getParent(), engine.runningScene());
    // The move ends in step 30 and RemoveSelf runs in that same step. The bullet pointer dangles
    // from here on, so only the object count may be checked.
    engine.step(1);
    EXPECT_EQ(Ref::liveCount(), before); // bullet, its actions and the sequence are gone
}

TEST_F(CompositionTest, CallbackThatStopsItsOwnSequenceEndsItThere)
{
    std::vector<int> after;
    // The sequence is stopped from inside its own update, so it has to survive until that call
    // returns. The mark has no duration and would otherwise run in the same step as the stop.
    node->runAction(Sequence::create(
        {DelayTime::create(0.1f), CallFuncN::create([](Node* n) { n->stopAllActions(); }), mark(after)}));
    engine.step(20);
    EXPECT_TRUE(after.empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CompositionTest, ShowHideAndPlaceActAtOnce)
{
    // Both actions take no time, so one step is enough for the whole sequence.
    node->runAction(Sequence::create({Hide::create(), Place::create({5, 6})}));
    engine.step();
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), (Vec2{5, 6}));
    node->runAction(Show::create());
    engine.step();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(CompositionTest, CloneRunsTheSameTreeIndependently)
{
    auto* seq = Sequence::create({MoveBy::create(0.5f, {10, 0}), ScaleTo::create(0.5f, 2.0f)});
    seq->setTag(5);
    Node* twin = Node::create();
    engine.runningScene()->addChild(twin);
    node->runAction(seq);
    // The clone is taken before any step runs, and after the tag is set, so both nodes start the
    // same tree together and the copy carries tag 5.
    twin->runAction(seq->clone());
    EXPECT_EQ(twin->getActionByTag(5) != nullptr, true);
    engine.step(61);
    EXPECT_EQ(node->getPosition(), twin->getPosition());
    EXPECT_EQ(twin->getScale(), 2.0f);
}

// Every kind of action: its clone, run on a twin, must end in the same state with the same tag.
TEST_F(CompositionTest, EveryKindOfActionClonesWithItsParametersAndTag)
{
    // Holds a maker instead of an action, so each case builds its own fresh action when the loop
    // reaches it.
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
    };
    // Kinds that end in the node's default state, such as FadeIn, Show and DelayTime, are followed
    // by a Place, so that the run leaves a visible change. Several cases use different x and y
    // values, which shows up a parameter that is swapped or dropped.
    const Case cases[] = {
        {"MoveTo", [] { return MoveTo::create(0.5f, {30, 40}); }},
        {"MoveBy", [] { return MoveBy::create(0.5f, {-5, 7}); }},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2.0f, 3.0f); }},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 0.5f, 4.0f); }},
        {"RotateTo", [] { return RotateTo::create(0.5f, 90.0f, 45.0f); }},
        {"RotateBy", [] { return RotateBy::create(0.5f, 400.0f); }},
        {"FadeTo", [] { return FadeTo::create(0.5f, 40); }},
        {"FadeOut", [] { return FadeOut::create(0.5f); }},
        {"FadeIn", [] { return Sequence::create(FadeTo::create(0.1f, 0), FadeIn::create(0.3f), Place::create({1, 1})); }},
        {"TintTo", [] { return TintTo::create(0.5f, Color3B{10, 20, 30}); }},
        {"DelayTime then Place", [] { return Sequence::create(DelayTime::create(0.5f), Place::create({9, 9})); }},
        {"Hide", [] { return Hide::create(); }},
        {"Show", [] { return Sequence::create(Hide::create(), Show::create(), Place::create({2, 2})); }},
        {"Spawn", [] { return Spawn::create(MoveBy::create(0.3f, {1, 2}), RotateBy::create(0.5f, 10.0f)); }},
        {"Repeat", [] { return Repeat::create(MoveBy::create(0.1f, {3, 0}), 4); }},
        {"EaseIn", [] { return EaseIn::create(MoveTo::create(0.5f, {50, 0}), 2.0f); }},
        {"EaseOut", [] { return EaseOut::create(ScaleTo::create(0.5f, 3.0f), 3.0f); }},
        {"EaseInOut", [] { return EaseInOut::create(MoveBy::create(0.5f, {0, 50}), 2.0f); }},
        {"EaseSineIn", [] { return EaseSineIn::create(RotateTo::create(0.5f, 30.0f)); }},
        {"EaseSineOut", [] { return EaseSineOut::create(FadeTo::create(0.5f, 10)); }},
        {"EaseSineInOut", [] { return EaseSineInOut::create(MoveTo::create(0.5f, {5, 5})); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* a = Node::create();
        Node* b = Node::create();
        engine.runningScene()->addChild(a);
        engine.runningScene()->addChild(b);
        FiniteTimeAction* original = c.make();
        ASSERT_NE(original, nullptr);
        original->setTag(7);
        // Cloned before the original runs, so both start from the same untouched state.
        auto* copy = static_cast<FiniteTimeAction*>(original->clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getTag(), 7);
        EXPECT_EQ(copy->getDuration(), original->getDuration());
        a->runAction(original);
        b->runAction(copy);
        // The longest case lasts 0.5 s, or 30 steps, so 40 steps bring both nodes to the end.
        engine.step(40);
        EXPECT_EQ(b->getPosition(), a->getPosition());
        EXPECT_EQ(b->getScaleX(), a->getScaleX());
        EXPECT_EQ(b->getScaleY(), a->getScaleY());
        EXPECT_EQ(b->getRotationSkewX(), a->getRotationSkewX());
        EXPECT_EQ(b->getRotationSkewY(), a->getRotationSkewY());
        EXPECT_EQ(b->getOpacity(), a->getOpacity());
        EXPECT_EQ(b->getColor(), a->getColor());
        EXPECT_EQ(b->isVisible(), a->isVisible());
        // Two nodes on which nothing happened would also compare equal. This rules that out by
        // requiring the original to have moved its node away from the defaults.
        const bool unchanged = a->getPosition() == Vec2() && a->getScaleX() == 1.0f && a->getScaleY() == 1.0f &&
                               a->getRotationSkewX() == 0.0f && a->getOpacity() == 255 &&
                               a->getColor() == Color3B{255, 255, 255} && a->isVisible();
        EXPECT_FALSE(unchanged) << "the action changed nothing, so the comparison proves nothing";
    }
}

TEST_F(CompositionTest, WrappersOfNoActionAreRefusedAndLeaveNothingAlive)
{
    const std::size_t before = Ref::liveCount();
    EXPECT_EQ(Repeat::create(nullptr, 3), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(EaseIn::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(EaseOut::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(EaseInOut::create(nullptr, 2.0f), nullptr);
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineOut::create(nullptr), nullptr);
    EXPECT_EQ(EaseSineInOut::create(nullptr), nullptr);
    // No step runs before this count, so a refused wrapper has to be gone by the time create
    // returns.
    EXPECT_EQ(Ref::liveCount(), before);
}

} // namespace
