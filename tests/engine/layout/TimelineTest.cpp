#include "engine/layout/LayoutReader.h"
#include "engine/layout/TimelineData.h"
#include "engine/testing/HeadlessSceneTest.h"

#include "engine/core/RefPtr.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Widget.h"

#include <vector>

using namespace engine;

namespace {

// "box" moves x = frame over 0 … 160; "flag" shows from frame 20; "pic" changes picture at 50.
const char* kAnimated = R"({
  "root": { "name": "root", "children": [
    { "name": "box" },
    { "name": "flag", "visible": false },
    { "type": "sprite", "name": "pic", "picture": "ui/star.png" } ] },
  "timeline": { "duration": 160, "tracks": [
    { "node": "box", "property": "position", "keys": [ { "frame": 160, "value": [160, 5] },
                                                        { "frame": 0, "value": [0, 5] } ] },
    { "node": "box", "property": "opacity", "keys": [ { "frame": 0, "value": 0 }, { "frame": 3, "value": 255 } ] },
    { "node": "flag", "property": "visible", "keys": [ { "frame": 0, "value": false }, { "frame": 20, "value": true } ] },
    { "node": "pic", "property": "picture", "keys": [ { "frame": 0, "value": "ui/star.png" },
                                                      { "frame": 50, "value": "ui/button.png" } ] },
    { "node": "ghost", "property": "rotation", "keys": [ { "frame": 0, "value": 90 } ] } ] }
})";

class TimelineTest : public HeadlessSceneTest {
protected:
    void SetUp() override
    {
        // No test here writes sample.csb, so it has to come from this folder, whereas anim.csb is
        // written anew for each test.
        assets.alsoSearch(NG_LAYOUT_FIXTURES);
        ASSERT_TRUE(assets.write("anim.csb", kAnimated));
        root = LayoutReader::createNode("anim.csb");
        scene->addChild(root);
        // x() dereferences this pointer without a check, so the document has to keep a node named
        // "box".
        box = ui::seekNodeByName(root, "box");
    }
    // A new timeline of the document, running on the tree, with a call-back counter.
    Timeline* run()
    {
        // Each call makes a separate timeline and leaves earlier ones running, and all of them add
        // to the same counter. A test that calls this twice has to stop the first timeline itself.
        Timeline* timeline = LayoutReader::createTimeline("anim.csb");
        root->runAction(timeline);
        timeline->setLastFrameCallFunc([this] { ++calls; });
        return timeline;
    }
    // The box's x equals the frame number over the whole document, so this reads as the frame that
    // was really applied to the tree.
    float x() const { return box->getPositionX(); }

    Node* root = nullptr;
    Node* box = nullptr;
    int calls = 0;
};

TEST_F(TimelineTest, APlayOnceTakesItsFramesInStepsThenCallsBackOnceAndHolds)
{
    Timeline* timeline = run();
    timeline->gotoFrameAndPlay(0, 70, false);
    EXPECT_EQ(x(), 0);   // the first frame shows at once
    // 69 steps from frame 0 reach frame 69, one short of the end. The 70th step shows frame 70 and
    // calls back in that same step.
    engine.step(69);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(timeline->getCurrentFrame(), 69);
    engine.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(x(), 70);
    engine.step(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 70);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);   // still there, holding its pose
}

TEST_F(TimelineTest, ALoopGoesBackToItsStartAndCallsBackEachRound)
{
    Timeline* timeline = run();
    timeline->gotoFrameAndPlay(70, 160, true);
    EXPECT_EQ(x(), 70);
    // The end frame gets a step of its own: 90 steps lead from 70 to 160, where the call-back
    // runs, and one more returns to 70. A full round is therefore 91 steps.
    engine.step(90);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(x(), 160);
    engine.step(1);
    EXPECT_EQ(x(), 70);
    engine.step(90);
    EXPECT_EQ(calls, 2);

    // "From frame 0" plays to the last frame.
    Timeline* whole = run();
    // Both timelines would otherwise move the same box, as run() does not stop the first one.
    root->stopAction(timeline);
    // This overload names no end frame, so the end is taken from the document's duration.
    whole->gotoFrameAndPlay(0, false);
    EXPECT_EQ(whole->getEndFrame(), 160);
}

TEST_F(TimelineTest, HoldsAFrameByPauseOrBySingleFrameLoop)
{
    Timeline* timeline = run();
    timeline->gotoFrameAndPause(13);
    EXPECT_EQ(x(), 13);
    engine.step(20);
    EXPECT_EQ(x(), 13);
    EXPECT_EQ(calls, 0);

    // Start and end coincide, so the loop has nowhere to go and holds frame 40. Only the held
    // frame is checked here, not how often such a loop calls back.
    timeline->gotoFrameAndPlay(40, 40, true);
    engine.step(5);
    EXPECT_EQ(x(), 40);
    EXPECT_EQ(timeline->getCurrentFrame(), 40);

    // Out-of-range frames clamp to the timeline.
    timeline->gotoFrameAndPause(480);
    EXPECT_EQ(x(), 160);
    timeline->gotoFrameAndPause(-3);
    EXPECT_EQ(x(), 0);
}

TEST_F(TimelineTest, InterpolatesNumbersAndHoldsVisibilityAndPictures)
{
    Timeline* timeline = run();
    struct Case {
        int frame;
        float x;
        std::uint8_t opacity;
        bool flagVisible;
        float picWidth;
    };
    // Opacity runs from 0 to 255 over three frames, so frame 1 gives 255 / 3 = 85 and frame 2
    // gives 170; after its last key it stays at 255. Visibility and picture jump at their key: the
    // flag is still hidden at 19 and shown at 20, and the width goes from 32 to 120 at exactly 50.
    // The position keys stand in the document with frame 160 first, so the right x also shows that
    // key order there does not matter.
    const Case cases[] = {
        {0, 0, 0, false, 32}, {1, 1, 85, false, 32}, {2, 2, 170, false, 32}, {19, 19, 255, false, 32},
        {20, 20, 255, true, 32}, {49, 49, 255, true, 32}, {50, 50, 255, true, 120}, {160, 160, 255, true, 120},
        {10, 10, 255, false, 32},   // back again
    };
    Node* flag = ui::seekNodeByName(root, "flag");
    auto* pic = dynamic_cast<Sprite*>(ui::seekNodeByName(root, "pic"));
    for (const Case& c : cases) {
        // Going to a frame applies its pose at once, with no engine step. The last case seeks
        // backwards from 160 to 10, which has to hide the flag and bring the first picture back.
        timeline->gotoFrameAndPause(c.frame);
        EXPECT_FLOAT_EQ(x(), c.x) << c.frame;
        EXPECT_EQ(box->getPositionY(), 5) << c.frame;
        EXPECT_EQ(box->getOpacity(), c.opacity) << c.frame;
        EXPECT_EQ(flag->isVisible(), c.flagVisible) << c.frame;
        EXPECT_EQ(pic->getContentSize().width, c.picWidth) << c.frame;
    }
}

TEST_F(TimelineTest, TheLastFrameCallBackMayReplaceTheTimelineWithAnother)
{
    // The intro pattern: play 0 … 70 once, then stop and loop 70 … 160 with a new timeline.
    int loops = 0;
    Timeline* intro = LayoutReader::createTimeline("anim.csb");
    root->runAction(intro);
    intro->gotoFrameAndPlay(0, 70, false);
    intro->setLastFrameCallFunc([&] {
        // This stops the intro while its own call-back is still running, so the engine has to keep
        // the timeline alive until the call-back returns. The comparison below relies on that too:
        // a freed intro could have its address reused for the new timeline.
        root->stopAllActions();
        Timeline* idle = LayoutReader::createTimeline("anim.csb");
        EXPECT_NE(idle, intro);
        root->runAction(idle);
        idle->gotoFrameAndPlay(70, 160, true);
        idle->setLastFrameCallFunc([&] { ++loops; });
    });
    engine.step(70);
    EXPECT_EQ(x(), 70);
    // The idle loop needs 90 advances from 70 to 160. The extra step makes the count hold whether
    // or not the replacement already advances in the next step, and a second round is still far
    // off.
    engine.step(1 + 90);
    EXPECT_EQ(loops, 1);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

// An explosion: a tree that takes itself out of the scene when its single play ends. The call-back
// drops the last reference to the tree its own timeline runs on.
TEST_F(TimelineTest, TheLastFrameCallBackMayRemoveItsOwnTree)
{
    Node* blast = LayoutReader::createNode("anim.csb");
    scene->addChild(blast);
    Timeline* timeline = LayoutReader::createTimeline("anim.csb");
    blast->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 15, false);
    timeline->setLastFrameCallFunc([&] {
        ++calls;
        blast->removeFromParentAndCleanup(true);
    });
    // Taken while the blast is still a child, so its removal shows as exactly one child fewer.
    const std::size_t before = scene->getChildrenCount();
    engine.step(15);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), before - 1);
    engine.step(5);   // the pool has let the tree go; nothing of it runs any more
    EXPECT_EQ(calls, 1);
}

TEST_F(TimelineTest, MissingNodesAreWarnedOnceAndThePausedTreeFreezesItsTimeline)
{
    // Warnings logged while the fixture was set up must not count towards the single one expected
    // below.
    engine.clearLog();
    Timeline* timeline = run();
    EXPECT_TRUE(engine.logContains("ghost"));
    // The track for "ghost" names a node that the tree lacks. The warning is already there before
    // any frame is played.
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 1u);
    timeline->gotoFrameAndPlay(0, 160, false);
    engine.step(10);
    root->onExit();   // how a battle pauses
    // None of these 50 steps may reach the timeline: it stands at 10 and goes on from there after
    // onEnter(), so five more steps give 15, not 65.
    engine.step(50);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    root->onEnter();
    engine.step(5);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);

    // A timeline of a file that cannot be loaded is empty but still calls back.
    int called = 0;
    Timeline* empty = LayoutReader::createTimeline("nowhere.csb");
    root->runAction(empty);
    empty->setLastFrameCallFunc([&] { ++called; });
    // With a duration of 0 there is no frame 70 to reach, yet the call-back still runs, and just
    // once over three steps. Code that waits for the end of an animation thus goes on even if the
    // file is absent.
    empty->gotoFrameAndPlay(0, 70, false);
    engine.step(3);
    EXPECT_EQ(empty->getDuration(), 0);
    EXPECT_EQ(called, 1);
}

TEST_F(TimelineTest, SampleLayoutTimelineAnimatesItsNamedNodes)
{
    Node* sample = LayoutReader::createNode("sample.csb");
    scene->addChild(sample);
    Timeline* timeline = LayoutReader::createTimeline("sample.csb");
    sample->runAction(timeline);
    timeline->gotoFrameAndPause(15);
    Node* title = ui::seekNodeByName(sample, "zt_title");
    // Frame 15 is half of the way to frame 30: a move of 160 from 900 down to 740 has covered 80
    // by then.
    EXPECT_FLOAT_EQ(title->getPositionY(), 900 - 80);
    EXPECT_FALSE(ui::seekNodeByName(sample, "close_all")->isVisible());
    timeline->gotoFrameAndPause(60);
    EXPECT_TRUE(ui::seekNodeByName(sample, "close_all")->isVisible());
    EXPECT_FLOAT_EQ(ui::seekNodeByName(sample, "badge")->getScaleX(), 1.0f);
}

// A memo of the last key answers as a fresh search does, whatever frame comes next: the next one,
// the same, one past a key, a jump back, a leap ahead, before the first key and after the last.
TEST(TimelineKeys, AHintedLookupAnswersAsAFreshSearch)
{
    TimelineTrack track;
    for (int frame : {2, 3, 10, 11, 40}) {
        TimelineKey key;
        key.frame = frame;
        key.values[0] = float(frame * frame);
        track.keys.push_back(key);
    }
    std::vector<int> frames;
    for (int f = -3; f <= 45; ++f) frames.push_back(f);
    for (int f : {11, 11, 2, 40, 0, 12, 3, 45, -1, 10, 9, 41}) frames.push_back(f);
    const TimelineKey* keyHint = nullptr;
    const TimelineKey* sampleHint = nullptr;
    for (int f : frames) {
        SCOPED_TRACE(f);
        EXPECT_EQ(keyInForce(track, f, &keyHint), keyInForce(track, f));
        EXPECT_EQ(keyHint, keyInForce(track, f));
        float hinted[3], fresh[3];
        ASSERT_TRUE(sampleTrack(track, f, hinted, &sampleHint));
        ASSERT_TRUE(sampleTrack(track, f, fresh));
        EXPECT_EQ(hinted[0], fresh[0]);
    }
    TimelineTrack empty;
    const TimelineKey* none = nullptr;
    float out[3];
    EXPECT_EQ(keyInForce(empty, 4, &none), nullptr);
    EXPECT_FALSE(sampleTrack(empty, 4, out, &none));
}

} // namespace
