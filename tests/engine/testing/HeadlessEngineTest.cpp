/*
 * Checks the test engine that other tests build on: start-up and teardown, node lookup by path,
 * stepping, log capture, a fixed wall clock, held texture loads, recorded audio and simulated
 * taps. Much of the state involved sits in singletons such as the director, the texture cache and
 * the audio engine, which outlive a single HeadlessEngine. Many tests therefore build an engine in
 * an inner scope, let it be destroyed, and then look at what is left or start a second one. The
 * recurring rule is that nothing from one engine may reach the next.
 */
#include "engine/testing/HeadlessEngine.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Clock.h"
#include "engine/layout/LayoutReader.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessSceneTest.h"
#include "engine/ui/Button.h"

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
        // The timer is left scheduled on purpose: destroying the engine has to clear it, as the
        // zero timer count after the scope checks through the director.
        n->schedule([](float) {}, "t");
        engine.step(3);
        EXPECT_EQ(engine.director().getTotalFrames(), 3u);
    }
    // Checked after the inner scope has closed, so the engine's destructor has run. The live count
    // must be back at its starting value, with the scene and the node gone.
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
    // Added before the layout, and nearer to the scene than the button, so the bare name finds
    // this one. The path finds the button because it first goes to the layout and searches below
    // it, passing through the unnamed wrapper.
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
    // The frame counter starts at 0 with a new engine, so the condition holds after 10 steps, well
    // inside the limit of 100.
    EXPECT_TRUE(engine.stepUntil([&] { return engine.director().getTotalFrames() == 10; }, 100, &steps));
    EXPECT_EQ(steps, 10);
    // When the limit ends the wait, the result is false and the step count equals the limit. Those
    // 5 steps still move the engine on, to frame 15.
    EXPECT_FALSE(engine.stepUntil([] { return false; }, 5, &steps));
    EXPECT_EQ(steps, 5);
    engine.stepSeconds(1.5f);
    // 1.5 s comes out as 89 steps here, not the 90 that 1.5 × 60 suggests. A test that needs an
    // exact number of frames should call step with that number.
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
        // An ASSERT, because the next line reads index 1 and must not run if fewer lines were
        // captured. Both levels go into one list in the order they were logged.
        ASSERT_EQ(engine.logLines().size(), 2u);
        EXPECT_EQ(engine.logLines()[1].level, LogLevel::Info);

        engine.setWallClock(1700000000, 250000);
        // 0.25 s plus 1.5 s carries into the seconds: 1700000000 becomes 1700000001 and the
        // microseconds end at 750000.
        engine.advanceWallClock(1.5);
        EXPECT_EQ(WallClock::now().seconds, 1700000001);
        EXPECT_EQ(WallClock::now().microseconds, 750000);
    }
    // The fixed time ends with the engine, so later code reads the real clock again.
    EXPECT_FALSE(WallClock::isFixed());
}

TEST(HeadlessEngine, HeldTextureLoadsCompleteOneByOneInRequestOrder)
{
    HeadlessEngine engine;
    engine.holdTextureCompletions(true);
    std::vector<std::string> completed;
    // The files don't exist, so each call-back gets a null texture and records its name; a failed
    // load must be delivered in order like any other. The name is captured by value because the
    // loop variable changes.
    for (const char* name : {"missing/a.png", "missing/b.png", "missing/c.png"})
        TextureCache::getInstance().addImageAsync(name, [&completed, name](Texture* texture) {
            completed.push_back(texture ? "texture" : name);
        });
    // Waits until decoding is done, so the empty list after three steps is due to the hold and not
    // to slow loading.
    ASSERT_TRUE(engine.waitForTextureDecoder());
    engine.step(3);
    EXPECT_TRUE(completed.empty());

    // One release delivers one completion straight away, with no step in between. Once the three
    // are used up, the next release returns false.
    ASSERT_TRUE(engine.releaseTextureCompletion());
    EXPECT_EQ(completed, std::vector<std::string>{"missing/a.png"});
    ASSERT_TRUE(engine.releaseTextureCompletion());
    ASSERT_TRUE(engine.releaseTextureCompletion());
    EXPECT_EQ(completed, (std::vector<std::string>{"missing/a.png", "missing/b.png", "missing/c.png"}));
    EXPECT_FALSE(engine.releaseTextureCompletion());
}

TEST(HeadlessEngine, LoadsLeftOverByOneEngineNeverCallIntoTheNext)
{
    // Declared outside both engines, so the first engine's call-back would still have a valid
    // counter to raise if it came late.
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
    // The fresh load marks the point by which the queue has been served: a left-over completion
    // requested earlier would have had its chance to run by then.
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
    // The audio engine is the same singleton as before, but its calls must now reach this engine's
    // recorder, which holds the music call and nothing of the earlier effect.
    HeadlessEngine engine;
    AudioEngine::getInstance().playBackgroundMusic("music/gamebg0.mp3", true);
    EXPECT_TRUE(engine.audio().playedEffects().empty());
    ASSERT_EQ(engine.audio().calls().size(), 1u);
    EXPECT_EQ(engine.audio().calls()[0].kind, AudioCall::Kind::PlayMusic);
    EXPECT_EQ(engine.audio().calls()[0].file, "music/gamebg0.mp3");
}

// Two tests that use the same file names with different contents, one after the other: the
// second must see its own files, not what the first one left cached.
TEST(HeadlessEngine, EachEngineStartsWithEmptyCachesAndLeavesPathsAndVolumesAsItFoundThem)
{
    const std::vector<std::string> before = FileUtils::getInstance().getSearchPaths();
    // Stands for whatever paths were set before an engine starts. Each pass adds another path, and
    // after the loop exactly this list must be back. The real paths are saved above and restored
    // at the end for the tests that follow.
    const std::vector<std::string> outside = {"/nonexistent-assets/"};
    FileUtils::getInstance().setSearchPaths(outside);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        HeadlessEngine engine;
        AssetFolder assets;
        FileUtils::getInstance().addSearchPath("/another-nonexistent-folder/");
        const std::string root = "root" + std::to_string(run);
        // The root name and the picture width depend on the pass: "root1" and 10, then "root2" and
        // 20. A layout or texture cached in the first pass would give the wrong value in the
        // second.
        ASSERT_TRUE(assets.write("screen.csb", R"({ "root": { "name": ")" + root + R"(" } })"));
        ASSERT_TRUE(assets.writePicture("p.png", 10 * run, 10));
        EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
        // The last line of the loop stores a frame under this very name, so in the second pass a
        // null result shows that the cache was emptied.
        EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("frame"), nullptr);
        EXPECT_TRUE(engine.logContains("\"frame\"")) << "a missing frame is warned about in every test";
        AudioEngine::getInstance().playEffect("music/missing.mp3");
        EXPECT_TRUE(engine.logContains("music/missing.mp3")) << "and so is a missing sound";
        EXPECT_EQ(AudioEngine::getInstance().getBackgroundMusicVolume(), 1.0f);
        EXPECT_EQ(AudioEngine::getInstance().getEffectsVolume(), 1.0f);
        // Set after the defaults were checked, so the second pass would read 0.25 and 0.5 if the
        // volumes outlived the engine.
        AudioEngine::getInstance().setBackgroundMusicVolume(0.25f);
        AudioEngine::getInstance().setEffectsVolume(0.5f);

        Node* tree = LayoutReader::createNode("screen.csb");
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree->getName(), root);
        Texture* picture = TextureCache::getInstance().addImage("p.png");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getPixelsWide(), 10 * run);
        SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::createWithTexture(picture), "frame");
    }
    EXPECT_EQ(FileUtils::getInstance().getSearchPaths(), outside);
    EXPECT_EQ(TextureCache::getInstance().getTextureCount(), 0u);
    FileUtils::getInstance().setSearchPaths(before);
}

// Gives the test below its own suite name; the engine, scene and assets it uses come from the base
// fixture.
class TapNodeTest : public HeadlessSceneTest {};

TEST_F(TapNodeTest, TapsTheCentreOfTheNamedNodeWhereverItSits)
{
    // The picture must be written before the button is created, as the button loads it by name.
    ASSERT_TRUE(assets.writePicture("box.png", 100, 40));
    Node* panel = Node::create();
    panel->setPosition(100, 200);
    panel->setScale(0.5f);
    scene->addChild(panel);
    ui::Button* button = ui::Button::create("box.png");
    button->setName("ok");
    // The panel halves this offset to (150, 50) and adds its own position (100, 200). The tap must
    // go through that transform; using the button's local position would miss it.
    button->setPosition(300, 100);   // centre at world (250, 250)
    panel->addChild(button);
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });

    EXPECT_TRUE(engine.tapNode("ok"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->getTouchEndPosition(), Vec2(250, 250));
    // A missing name returns false and taps nothing, so the click count stays at 1.
    EXPECT_FALSE(engine.tapNode("missing"));
    EXPECT_EQ(clicks, 1);
}

} // namespace
