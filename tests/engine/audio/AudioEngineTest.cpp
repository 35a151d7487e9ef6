/*
 * Drives the `AudioEngine` singleton through its public calls and checks what reaches the backend,
 * with a recording backend in place of real sound. The fixture puts small dummy files on the
 * search path, installs the backend and gathers warnings; each test then plays, pauses or stops
 * and reads the calls back through `record`. Because the engine, the search paths and the log sink
 * are shared by the whole process, the fixture puts back or clears each of them after every test.
 */
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <limits>

using namespace engine;

namespace {

// A fresh recording backend over a folder holding "music/bg.mp3" and "music/shot.mp3" (the bytes
// do not matter to the silent backend); log lines are captured.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Per process: ctest runs the cases in parallel processes.
        _folder = ::testing::TempDir() + "audio_engine_test_" + std::to_string(::getpid()) + "/";
        FileUtils::createDirectories(_folder + "music");
        for (const char* name : {"music/bg.mp3", "music/shot.mp3"}) std::ofstream(_folder + name) << "x";
        _savedPaths = FileUtils::getInstance().getSearchPaths();
        FileUtils::getInstance().setSearchPaths({_folder});
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Keep the plain pointer before ownership moves to the engine. `record` may be used only
        // while this backend is installed, so not after `TearDown` replaces it.
        record = backend.get();
        AudioEngine::getInstance().setBackend(std::move(backend));
        // The sink captures `this`, so it must be taken out before the fixture is destroyed. Other
        // log levels are ignored, which keeps the count of warnings exact.
        _previousSink = setLogSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override
    {
        // Restored first, so nothing logged during the rest of the cleanup reaches this fixture.
        setLogSink(_previousSink);
        AudioEngine::getInstance().setBackend(nullptr);
        // The engine remembers which missing names it has warned about. Without this, a later test
        // in the same process asking for the same name would see no warning.
        AudioEngine::getInstance().forgetMissingWarnings();
        FileUtils::getInstance().setSearchPaths(_savedPaths);
        std::filesystem::remove_all(_folder);
    }

    AudioEngine& audio() { return AudioEngine::getInstance(); }

    RecordingAudioBackend* record = nullptr;
    std::vector<std::string> warnings;

private:
    std::string _folder;
    std::vector<std::string> _savedPaths;
    LogSink _previousSink;
};

TEST_F(AudioEngineTest, MusicFollowsPlayPauseResumeStop)
{
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic("music/bg.mp3", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Resuming after a stop brings nothing back.
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    using K = AudioCall::Kind;
    // The last resume is recorded although nothing plays: the engine passes it on, and the silence
    // after a stop is checked separately. The `isBackgroundMusicPlaying` queries leave no entry.
    const std::vector<K> expected{K::PlayMusic, K::PauseMusic, K::ResumeMusic, K::StopMusic, K::ResumeMusic};
    ASSERT_EQ(record->calls().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(record->calls()[i].kind, expected[i]) << i;
    EXPECT_TRUE(record->calls()[0].loop);
    EXPECT_TRUE(record->calls()[0].found);
    EXPECT_EQ(record->calls()[0].file, "music/bg.mp3");
}

TEST_F(AudioEngineTest, EffectsRecordEveryArgumentAndGetDistinctIds)
{
    const unsigned first = audio().playEffect("music/shot.mp3");
    const unsigned second = audio().playEffect("music/shot.mp3", true, 1.5f, -0.5f, 0.25f);
    // Id 0 means that nothing was played, so a real effect must never get it.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio().stopEffect(second);
    audio().stopAllEffects();

    const auto& calls = record->calls();
    ASSERT_EQ(calls.size(), 4u);
    // The first call gave just a file name, so these are the defaults: no loop, normal pitch,
    // centred, full gain.
    EXPECT_FALSE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].pitch, 1.0f);
    EXPECT_FLOAT_EQ(calls[0].pan, 0.0f);
    EXPECT_FLOAT_EQ(calls[0].gain, 1.0f);
    EXPECT_TRUE(calls[1].loop);
    EXPECT_FLOAT_EQ(calls[1].pitch, 1.5f);
    EXPECT_FLOAT_EQ(calls[1].pan, -0.5f);
    EXPECT_FLOAT_EQ(calls[1].gain, 0.25f);
    EXPECT_EQ(calls[2].kind, AudioCall::Kind::StopEffect);
    EXPECT_EQ(calls[2].effectId, second);
    EXPECT_EQ(calls[3].kind, AudioCall::Kind::StopAllEffects);
    // Lists one name for each play, repeats included; the two stop calls add nothing.
    EXPECT_EQ(record->playedEffects(), (std::vector<std::string>{"music/shot.mp3", "music/shot.mp3"}));
}

TEST_F(AudioEngineTest, OutOfRangeArgumentsAreClampedBeforeAnyBackendSeesThem)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float pitch, pan, gain;
        float wantPitch, wantPan, wantGain;
    };
    // Pan is held to -1..1 and gain to 0..1, so 3.0 and 2.0 both become 1. A pitch of zero or
    // below falls back to 1, and NaN becomes the neutral value: 0 for pan, 1 for gain.
    const Case cases[] = {
        {1.0f, 3.0f, 2.0f, 1.0f, 1.0f, 1.0f},
        {1.0f, -3.0f, -1.0f, 1.0f, -1.0f, 0.0f},
        {0.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f},   // a pitch of 0 would stall the sound
        {-2.0f, nan, nan, 1.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // Drops the previous case's call, so index 0 is always the one under test.
        record->clear();
        audio().playEffect("music/shot.mp3", false, c.pitch, c.pan, c.gain);
        ASSERT_EQ(record->calls().size(), 1u);
        EXPECT_FLOAT_EQ(record->calls()[0].pitch, c.wantPitch);
        EXPECT_FLOAT_EQ(record->calls()[0].pan, c.wantPan);
        EXPECT_FLOAT_EQ(record->calls()[0].gain, c.wantGain);
    }
}

TEST_F(AudioEngineTest, MissingFilesAreRecordedWarnedOnceAndPlayNothing)
{
    audio().playBackgroundMusic("music/bg.mp3");
    audio().playBackgroundMusic("music/none.mp3");
    // A request for another track replaces the old one even when the new one is missing.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Asked for twice on purpose: both calls must answer 0, but only the first may warn.
    EXPECT_EQ(audio().playEffect("music/gone.mp3"), 0u);
    EXPECT_EQ(audio().playEffect("music/gone.mp3"), 0u);

    // Two music and two effect requests: missing files still reach the backend, marked as not
    // found, so a test can see what was asked for.
    ASSERT_EQ(record->calls().size(), 4u);
    EXPECT_FALSE(record->calls()[1].found);
    EXPECT_FALSE(record->calls()[2].found);
    ASSERT_EQ(warnings.size(), 2u);   // one per missing name, not per call
    EXPECT_NE(warnings[0].find("music/none.mp3"), std::string::npos);
    EXPECT_NE(warnings[1].find("music/gone.mp3"), std::string::npos);
}

TEST_F(AudioEngineTest, EndStopsTheMusic)
{
    audio().playBackgroundMusic("music/bg.mp3");
    audio().end();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // `End` must be the last call recorded, with no separate stop after it.
    EXPECT_EQ(record->calls().back().kind, AudioCall::Kind::End);
}

} // namespace
