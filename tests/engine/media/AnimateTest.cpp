/*
 * Checks which picture a sprite shows after each engine step while a frame animation plays once,
 * forever, or a set number of times. The fixture cuts three frames from one texture and starts the
 * sprite on a fourth, unrelated picture, so that "none of the animation's frames" can be told from
 * each of them. Tests run an Animate action on the sprite, step the engine, and turn the displayed
 * frame into an index with shown().
 */
#include "PictureFiles.h"

#include "engine/action/CompositeActions.h"
#include "engine/media/Animate.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace picture_files;

namespace {

// A sprite on stage and three 8×8 frames side by side in one texture, 0.05 s each: at 60 steps a
// second each frame lasts three steps.
class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Scene* scene = Scene::create();
        engine.runScene(scene);
        Texture* sheet = Texture::createWithImage(solid(24, 8, 255, 255, 255));
        for (int i = 0; i < 3; ++i) frames.push_back(SpriteFrame::createWithTexture(sheet, Rect{{8.0f * i, 0}, {8, 8}}));
        other = SpriteFrame::createWithTexture(Texture::createWithImage(solid(4, 4, 0, 0, 0)));
        sprite = Sprite::createWithSpriteFrame(other.get());
        scene->addChild(sprite);
    }

    // Index of the frame the sprite shows (-1: none of them).
    int shown() const
    {
        for (std::size_t i = 0; i < frames.size(); ++i)
            if (sprite->isFrameDisplayed(frames[i].get())) return int(i);
        return -1;
    }

    // One loop lasts 3 × 0.05 = 0.15 s, which is nine steps; `loops` multiplies that.
    Animation* animation(unsigned loops = 1)
    {
        return Animation::createWithSpriteFrames({frames[0].get(), frames[1].get(), frames[2].get()}, 0.05f, loops);
    }

    // Declared first and so destroyed last: the references below are released while the engine
    // still exists.
    HeadlessEngine engine;
    // Held by reference because the tests step the engine, and a step drains the autorelease pool.
    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<SpriteFrame> other;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, OncePlaysEachFrameForItsDelayAndKeepsTheLast)
{
    Animation* once = animation();
    EXPECT_FLOAT_EQ(once->getDuration(), 0.15f);
    Action* animate = sprite->runAction(Animate::create(once));
    EXPECT_EQ(shown(), 0) << "the first frame shows from the start";
    // After step n the elapsed time is n/60 s: frame 1 from step 3, frame 2 from step 6.
    const int expected[] = {0, 0, 1, 1, 1, 2, 2, 2, 2};
    for (int n = 1; n <= 9; ++n) {
        engine.step();
        EXPECT_EQ(shown(), expected[n - 1]) << "after step " << n;
    }
    // The play is over after nine steps, so the action has been removed by now, while the sprite
    // keeps the last frame.
    engine.step(3);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    (void)animate;
}

TEST_F(AnimateTest, ForeverWrapsBackToTheFirstFrame)
{
    sprite->runAction(RepeatForever::create(Animate::create(animation())));
    std::vector<int> seen;
    // At step 9 the elapsed time equals one loop, and the wrap wins: frame 0 shows, where a single
    // play would hold frame 2. 21 steps cover two wraps, at steps 9 and 18.
    for (int n = 0; n < 21; ++n) {
        engine.step();
        seen.push_back(shown());
    }
    const std::vector<int> expected{0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, 1};
    // Every loop lasts exactly nine steps: single-precision sums must not shift the wrap.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, LoopsAndRestoringTheOriginalFrame)
{
    Animation* twice = animation(2);
    twice->setRestoreOriginalFrame(true);
    auto* animate = Animate::create(twice);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.3f);
    sprite->runAction(animate);
    // Step 10 is one step into the second loop, which started at step 9, so frame 0 shows again.
    engine.step(10);
    EXPECT_EQ(shown(), 0) << "second loop";
    // Two loops take 18 steps; step 19 lies just past the end, when the original frame has to be
    // back.
    engine.step(9);
    EXPECT_EQ(shown(), -1) << "the picture it had before comes back";
    EXPECT_TRUE(sprite->isFrameDisplayed(other.get()));
}

TEST_F(AnimateTest, FramesFromMissingFilesAreLeftOut)
{
    Animation* partial = Animation::create(0.05f);
    // A failed load returns false, logs a warning and adds no frame, so the animation does not get
    // an empty slot that would take up a delay.
    EXPECT_FALSE(partial->addSpriteFrameWithFile("no/such/picture.png"));
    partial->addSpriteFrame(frames[1].get());
    EXPECT_EQ(partial->getFrames().size(), 1u);
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 1u);
    sprite->runAction(Animate::create(partial));
    engine.step();
    EXPECT_EQ(shown(), 1);
}

} // namespace
