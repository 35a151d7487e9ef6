/*
 * Runs the texture cache against real files in a fresh folder that is made the sole search path.
 * Synchronous loads return a texture or null at once, while asynchronous requests queue up and
 * call back only during an engine step, so the tests wait for the decoder and then step before
 * they look at the completions. The cache and the file search paths are shared by the whole
 * process, which is why the fixture empties the one, saves the other and puts settings back
 * afterwards. Later tests hold completions back, unbind them, or replace the clock to steer timing
 * without real waiting.
 */
#include "PictureFiles.h"

#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;
using namespace picture_files;

namespace {

// A folder with a 4×2 red PNG, a 3×5 JPEG, a file that is no picture, all on the search path.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = freshFolder("texture_cache_test");
        writePng(folder + "red.png", solid(4, 2, 255, 0, 0));
        writeJpeg(folder + "photo.jpg", solid(3, 5, 0, 0, 255));
        writeBytes(folder + "broken.png", "this is not a picture");
        // Must be read before the next line replaces the paths, since TearDown restores from this
        // copy.
        _savedPaths = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({folder});
        // The cache outlives a single test, so it starts empty here; the texture counts below then
        // cover this test's files alone.
        cache().removeAllTextures();
    }
    void TearDown() override
    {
        // Nothing of this test may arrive in the next one.
        cache().waitForDecoder();
        // Delivers what the decoder has finished while the fixture still exists: the callbacks
        // from requestAll capture this and write into its completions vector.
        engine.step();
        cache().setHoldCompletions(false);
        // Completions still held, for instance after an assertion ended a test early, are released
        // until the call reports that none is left.
        while (cache().releaseHeldCompletion()) {}
        cache().removeAllTextures();
        cache().setIdleSeconds(TextureCache::kDefaultIdleSeconds);
        cache().setClock(nullptr);
        FileUtils::getInstance().setSearchPaths(_savedPaths);
        std::filesystem::remove_all(folder);
    }

    static TextureCache& cache() { return TextureCache::getInstance(); }

    // Requests `names` asynchronously; each completion appends (name, texture) to `completions`.
    void requestAll(const std::vector<std::string>& names)
    {
        // The name is captured by value because the callback runs in a later step, when the
        // caller's temporary list is gone.
        for (const std::string& name : names)
            cache().addImageAsync(name, [this, name](Texture* texture) { completions.push_back({name, texture}); });
    }

    HeadlessEngine engine;
    std::string folder;
    std::vector<std::pair<std::string, Texture*>> completions;

private:
    std::vector<std::string> _savedPaths;
};

TEST_F(TextureCacheTest, SyncLoadDecodesCachesAndWarnsOncePerFailure)
{
    Texture* red = cache().addImage("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getPixelsWide(), 4);
    EXPECT_EQ(red->getPixelsHigh(), 2);
    EXPECT_EQ(red->getImage().pixels[0], 255);
    EXPECT_EQ(red->getImage().pixels[1], 0);
    EXPECT_EQ(cache().addImage("red.png"), red);
    // The full path and the bare name lead to the same file and so must give the same pointer, not
    // a second copy.
    EXPECT_EQ(cache().addImage(folder + "red.png"), red);   // keyed by the resolved path
    EXPECT_EQ(cache().getTextureForKey("red.png"), red);

    Texture* photo = cache().addImage("photo.jpg");
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getPixelsWide(), 3);
    EXPECT_EQ(photo->getPixelsHigh(), 5);
    EXPECT_GT(photo->getImage().pixels[2], 200);   // blue survives the lossy coding

    EXPECT_EQ(cache().addImage("missing.png"), nullptr);
    EXPECT_EQ(cache().addImage("broken.png"), nullptr);
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 2u);
    // Two pictures loaded and two failed, so a count of 2 shows that failures leave no entry
    // behind.
    EXPECT_EQ(cache().getTextureCount(), 2u);
}

TEST_F(TextureCacheTest, AsyncCompletesEveryRequestInOrderInsideAStep)
{
    requestAll({"photo.jpg", "missing.png", "red.png", "broken.png", "photo.jpg"});
    // After this the decoding is done, yet nothing may have called back; only the step below
    // delivers.
    ASSERT_TRUE(cache().waitForDecoder());
    EXPECT_TRUE(completions.empty()) << "completions run on the main thread, in a frame step";
    // Pending counts requests, not files: photo.jpg is in there twice, and the two that will fail
    // count as well.
    EXPECT_EQ(cache().pendingAsyncCount(), 5u);

    engine.step();
    ASSERT_EQ(completions.size(), 5u);
    const char* order[] = {"photo.jpg", "missing.png", "red.png", "broken.png", "photo.jpg"};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(completions[i].first, order[i]);
    EXPECT_NE(completions[0].second, nullptr);
    EXPECT_EQ(completions[1].second, nullptr);
    EXPECT_NE(completions[2].second, nullptr);
    EXPECT_EQ(completions[3].second, nullptr);
    EXPECT_EQ(completions[4].second, completions[0].second) << "one texture per file";
    EXPECT_EQ(cache().getTextureForKey("red.png"), completions[2].second);
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 2u) << "one warning per failed file";
    EXPECT_EQ(cache().pendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, CachedFilesStillCompleteAsynchronouslyAndInOrder)
{
    // Loading red.png beforehand gives the queue one file that needs decoding followed by one that
    // does not.
    Texture* red = cache().addImage("red.png");
    requestAll({"photo.jpg", "red.png"});
    EXPECT_TRUE(completions.empty()) << "a cached file must not jump the queue";
    cache().waitForDecoder();
    engine.step();
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_EQ(completions[0].first, "photo.jpg");
    EXPECT_EQ(completions[1].second, red);
}

TEST_F(TextureCacheTest, CompletionMayRequestMoreWhichArriveInALaterStep)
{
    cache().addImageAsync("red.png", [this](Texture* texture) {
        completions.push_back({"red.png", texture});
        requestAll({"photo.jpg"});
    });
    cache().waitForDecoder();
    engine.step();
    // The callback asked for photo.jpg while this step was delivering; a size of 1 shows that the
    // new request was not served within the same step.
    ASSERT_EQ(completions.size(), 1u);
    cache().waitForDecoder();
    engine.step();
    ASSERT_EQ(completions.size(), 2u);
    EXPECT_NE(completions[1].second, nullptr);
}

TEST_F(TextureCacheTest, HeldCompletionsWaitAndAreReleasedOneByOne)
{
    cache().setHoldCompletions(true);
    requestAll({"red.png", "missing.png", "photo.jpg"});
    cache().waitForDecoder();
    engine.step(3);
    EXPECT_TRUE(completions.empty());
    // The failed missing.png is held like the others, so its null result keeps its place in the
    // order.
    EXPECT_EQ(cache().heldCompletionCount(), 3u);

    // A release runs the callback straight away, without a step, and returns false once nothing is
    // held.
    ASSERT_TRUE(cache().releaseHeldCompletion());
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].first, "red.png");
    EXPECT_NE(completions[0].second, nullptr);
    ASSERT_TRUE(cache().releaseHeldCompletion());
    ASSERT_TRUE(cache().releaseHeldCompletion());
    ASSERT_EQ(completions.size(), 3u);
    EXPECT_EQ(completions[1].second, nullptr);
    EXPECT_EQ(completions[2].first, "photo.jpg");
    EXPECT_FALSE(cache().releaseHeldCompletion());
    EXPECT_EQ(cache().pendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, UnboundRequestsStillLoadButDoNotCallBack)
{
    // Unbinding by name silences both red.png requests, the first and the third, and leaves
    // photo.jpg between them bound.
    requestAll({"red.png", "photo.jpg", "red.png"});
    cache().unbindImageAsync("red.png");
    cache().waitForDecoder();
    engine.step();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].first, "photo.jpg");
    EXPECT_NE(cache().getTextureForKey("red.png"), nullptr);
    EXPECT_EQ(cache().pendingAsyncCount(), 0u);

    requestAll({"red.png", "photo.jpg"});
    cache().unbindAllImageAsync();
    cache().waitForDecoder();
    engine.step();
    // Still the one completion from the first round: neither request of the second round called
    // back.
    EXPECT_EQ(completions.size(), 1u);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsThoseInUse)
{
    RefPtr<Texture> kept = cache().addImage("red.png");
    cache().addImage("photo.jpg");
    engine.step();   // drains the autorelease pool
    // Only now is photo.jpg unused. Before the step the pool still held a reference to it, and the
    // sweep would have kept it.
    cache().removeUnusedTextures();
    EXPECT_EQ(cache().getTextureCount(), 1u);
    EXPECT_EQ(cache().getTextureForKey("red.png"), kept.get());
}

// A texture nobody has held for the idle time goes at the next sweep; one held, or used within
// it, stays; adding a texture sweeps by itself, at most once a second.
TEST_F(TextureCacheTest, PicturesNoScreenUsedForLongAreDropped)
{
    double now = 1000.0;
    // The clock reads the local variable by reference, so adding to now moves the cache's time
    // without waiting.
    cache().setClock([&now] { return now; });
    cache().setIdleSeconds(100.0);
    RefPtr<Texture> held = cache().addImage("red.png");
    cache().addImage("photo.jpg");
    engine.step();   // drains the autorelease pool: the cache alone holds photo.jpg
    now += 99.0;
    EXPECT_EQ(cache().sweepIdleTextures(), 0u) << "idle for 99 s only";
    now += 1.0;
    // Exactly 100 s of idleness, from 1000 to 1100, is already enough to be dropped.
    EXPECT_EQ(cache().sweepIdleTextures(), 1u);
    EXPECT_EQ(cache().getTextureForKey("photo.jpg"), nullptr);
    EXPECT_EQ(cache().getTextureForKey("red.png"), held.get());

    now += 150.0;
    // This sweep at 1250 also notes red.png as in use, so its idle time counts from here and not
    // from its loading at 1000.
    EXPECT_EQ(cache().sweepIdleTextures(), 0u) << "held all along";
    held = nullptr;
    now += 60.0;
    EXPECT_EQ(cache().sweepIdleTextures(), 0u) << "last seen held 60 s ago";
    now += 40.5;
    // The clock stands at 1350.5, which is 100.5 s after the sweep that last saw the texture held.
    EXPECT_EQ(cache().sweepIdleTextures(), 1u) << "unused for 100.5 s";
    EXPECT_EQ(cache().getTextureCount(), 0u);

    // On its own: adding a texture sweeps, unless the last sweep is less than a second old.
    cache().addImage("photo.jpg");
    engine.step();
    now += 100.5;
    cache().addImage("red.png");
    EXPECT_EQ(cache().getTextureForKey("photo.jpg"), nullptr) << "swept as red.png came";
    engine.step();
    cache().setIdleSeconds(0.2);
    // red.png has now been idle for 0.5 s, past the 0.2 s limit, so only the one-second gap
    // between automatic sweeps keeps it.
    now += 0.5;
    cache().addImage("photo.jpg");
    EXPECT_NE(cache().getTextureForKey("red.png"), nullptr) << "the last sweep was half a second ago";
}

} // namespace
