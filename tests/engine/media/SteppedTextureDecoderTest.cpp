// The main-thread decoder (platforms without threads): asynchronous loads decode a little per step,
// never in the step that asked, and complete in request order as with the decoder thread.
#include "PictureFiles.h"

#include "engine/core/MainThread.h"
#include "engine/media/SteppedTextureDecoder.h"
#include "engine/media/TextureCache.h"
#include "engine/media/ThreadTextureDecoder.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using namespace picture_files;

namespace {

// Puts a stepped decoder with a chosen time budget into the shared texture cache and records the
// completions in the order they arrive. Since the cache outlives each test, the fixture also has
// to undo whatever it changed there.
class SteppedTextureDecoderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = freshFolder("stepped_texture_decoder_test");
        writePng(folder + "red.png", solid(4, 2, 255, 0, 0));
        writePng(folder + "green.png", solid(2, 2, 0, 255, 0));
        writeJpeg(folder + "photo.jpg", solid(3, 5, 0, 0, 255));
        writeBytes(folder + "broken.png", "this is not a picture");
        _savedPaths = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({folder});
        // The cache is shared by the whole process; a texture left over from another test would
        // let a request skip decoding.
        cache().removeAllTextures();
    }
    void TearDown() override
    {
        // The order matters. The call-backs hold a pointer to this fixture, so they are unbound
        // first; then outstanding decoding is finished and one step delivers the completions. Only
        // then is the decoder replaced and the cache emptied.
        cache().unbindAllImageAsync();
        cache().waitForDecoder();
        engine.step();
        cache().setDecoder(std::make_unique<ThreadTextureDecoder>());
        cache().removeAllTextures();
        FileUtils::getInstance().setSearchPaths(_savedPaths);
        std::filesystem::remove_all(folder);
    }

    static TextureCache& cache() { return TextureCache::getInstance(); }
    // The budget is the time one step may spend on decoding. A test sets it before its first
    // request, so that its loads go through this decoder.
    static void useBudget(std::chrono::microseconds budget)
    {
        cache().setDecoder(std::make_unique<SteppedTextureDecoder>(budget));
    }

    void requestAll(const std::vector<std::string>& names)
    {
        // The name is captured by value because the call-back runs in a later step, when the
        // caller's list is gone.
        for (const std::string& name : names)
            cache().addImageAsync(name, [this, name](Texture* texture) { completions.push_back({name, texture}); });
    }
    std::vector<std::string> completedNames() const
    {
        std::vector<std::string> names;
        for (const auto& completion : completions) names.push_back(completion.first);
        return names;
    }

    HeadlessEngine engine;
    std::string folder;
    std::vector<std::pair<std::string, Texture*>> completions;

private:
    std::vector<std::string> _savedPaths;
};

TEST_F(SteppedTextureDecoderTest, WithNoTimeToSpareDecodesOnePictureAStepAndCompletesEachTheStepAfter)
{
    useBudget(std::chrono::microseconds(0));
    requestAll({"red.png", "photo.jpg", "green.png"});

    // Step 1 decodes the first picture and completes none. Each later step completes the picture
    // decoded before it and decodes the next, so three requests take four steps. A budget of zero
    // still lets one picture through per step, otherwise loading would never end.
    const std::vector<std::vector<std::string>> expected = {
        {}, {"red.png"}, {"red.png", "photo.jpg"}, {"red.png", "photo.jpg", "green.png"}};
    for (std::size_t step = 0; step < expected.size(); ++step) {
        engine.step();
        EXPECT_EQ(completedNames(), expected[step]) << "after step " << step + 1;
    }
    for (const auto& completion : completions) EXPECT_NE(completion.second, nullptr) << completion.first;
    EXPECT_EQ(cache().pendingAsyncCount(), 0u);
}

TEST_F(SteppedTextureDecoderTest, WithTimeToSpareDecodesAllInOneStepInRequestOrderFailuresIncluded)
{
    // Ten seconds is far more than these tiny files need, so the budget cannot end the round
    // early.
    useBudget(std::chrono::seconds(10));
    requestAll({"photo.jpg", "missing.png", "red.png", "broken.png", "photo.jpg"});
    engine.step();
    EXPECT_TRUE(completions.empty()) << "decoded in this step, completed in the next";
    engine.step();
    EXPECT_EQ(completedNames(), (std::vector<std::string>{"photo.jpg", "missing.png", "red.png", "broken.png", "photo.jpg"}));
    ASSERT_EQ(completions.size(), 5u);
    // Failed loads keep their place in the order and complete with null. The repeated photo.jpg
    // yields the same texture as the first request.
    EXPECT_EQ(completions[1].second, nullptr);
    EXPECT_EQ(completions[3].second, nullptr);
    EXPECT_EQ(completions[4].second, completions[0].second) << "one texture per file";
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 2u);
}

TEST_F(SteppedTextureDecoderTest, WaitingForTheDecoderDecodesEverythingAtOnceAndStillCompletesInAStep)
{
    useBudget(std::chrono::microseconds(0));
    requestAll({"red.png", "photo.jpg"});
    // Waiting ignores the budget: both pictures are decoded here although a step would take just
    // one.
    ASSERT_TRUE(cache().waitForDecoder());
    EXPECT_EQ(cache().getTextureCount(), 0u) << "textures are made on completion";
    EXPECT_TRUE(completions.empty());
    // A single step delivers both, since completing pictures that are already decoded is not
    // limited to one per step.
    engine.step();
    EXPECT_EQ(completedNames(), (std::vector<std::string>{"red.png", "photo.jpg"}));

    // The round posted before the wait finds nothing to do; a new request still gets decoded.
    requestAll({"green.png"});
    // The first step decodes the new picture and the second completes it.
    engine.step();
    engine.step();
    EXPECT_EQ(completedNames(), (std::vector<std::string>{"red.png", "photo.jpg", "green.png"}));
}

TEST_F(SteppedTextureDecoderTest, ARoundLostWithTheMainThreadQueueDoesNotStallLaterLoads)
{
    useBudget(std::chrono::microseconds(0));
    std::vector<std::function<void()>> dropped;
    // Catches the posted rounds in a local list instead of the main-thread queue. The lambda
    // refers to that local, so the poster has to be replaced again before the test returns.
    cache().setMainThreadPoster([&](std::function<void()> task) { dropped.push_back(std::move(task)); });
    requestAll({"red.png"});
    // Makes sure that a round really was posted, as otherwise the test would lose nothing.
    ASSERT_EQ(dropped.size(), 1u);
    dropped.clear();   // the queue it went to is gone
    cache().setMainThreadPoster([](std::function<void()> task) { MainThread::post(std::move(task)); });
    // Decodes red.png although its round will never run. After this the decoder must not go on
    // believing that a round is under way, or the request for green.png would post none and stall.
    cache().waitForDecoder();
    requestAll({"green.png"});
    for (int step = 0; step < 3; ++step) engine.step();
    EXPECT_EQ(completedNames(), (std::vector<std::string>{"red.png", "green.png"}));
}

} // namespace
