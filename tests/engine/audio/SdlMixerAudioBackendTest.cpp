/*
 * Runs the SDL_mixer audio backend against real files in a per-process temporary folder: a
 * generated tone that decodes and a text file named .wav that does not. The tests drive the
 * backend through its public calls and read back the playing state, the effect ids and the
 * warnings captured by a log sink. The driver variable must be set before a fixture object is
 * built, because the backend is a fixture member and so exists before SetUp runs.
 */
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// A 16-bit mono PCM WAV of `seconds` of a 440 Hz tone.
void writeTone(const std::string& path, float seconds)
{
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = std::uint32_t(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // RIFF counts the bytes after its own 8-byte head: 36 of header plus two per sample. Two
    // seconds give 44100 samples, so 88236 here and 88200 in the data chunk.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(std::uint16_t(std::int16_t(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
}

class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    // The final 0 keeps a driver that the environment already names, so a run can still choose
    // another one.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override
    {
        // Per process: ctest runs the cases in parallel processes.
        folder = ::testing::TempDir() + "sdl_mixer_test_" + std::to_string(::getpid()) + "/";
        FileUtils::createDirectories(folder);
        writeTone(folder + "tone.wav", 2.0f);
        std::ofstream(folder + "broken.wav") << "not a sound";
        if (!backend.isAvailable()) GTEST_SKIP() << "no audio device, not even the dummy one";
        // Warning lines are kept for the tests to count; other levels are dropped while this sink
        // is installed.
        previousSink = setLogSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override
    {
        backend.end();
        setLogSink(previousSink);
        std::filesystem::remove_all(folder);
    }

    std::string folder;
    SdlMixerAudioBackend backend;
    std::vector<std::string> warnings;
    LogSink previousSink;
};

TEST_F(SdlMixerAudioBackendTest, MusicPlaysPausesResumesAndStops)
{
    const std::string tone = folder + "tone.wav";
    backend.playMusic("tone.wav", tone, true);
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.pauseMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    backend.resumeMusic();
    EXPECT_TRUE(backend.isMusicPlaying());
    backend.stopMusic();
    EXPECT_FALSE(backend.isMusicPlaying());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SdlMixerAudioBackendTest, EffectsStartStopAndSurviveUnloadWhilePlaying)
{
    const std::string tone = folder + "tone.wav";
    const unsigned first = backend.playEffect("tone.wav", tone, true, 2.0f, 0.5f, 0.5f);
    const unsigned second = backend.playEffect("tone.wav", tone, false, 1.0f, -1.0f, 1.0f);
    // Id 0 means nothing started, so two playing effects need ids that are non-zero and distinct.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    backend.stopEffect(first);
    // Freeing a sound some channel still plays must halt that channel first (no use after free).
    backend.unloadEffect("tone.wav", tone);
    EXPECT_NE(backend.playEffect("tone.wav", tone, false, 1.0f, 0.0f, 1.0f), 0u);
    backend.stopAllEffects();
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SdlMixerAudioBackendTest, UndecodableFilesWarnAndPlayNothing)
{
    EXPECT_EQ(backend.playEffect("broken.wav", folder + "broken.wav", false, 1.0f, 0.0f, 1.0f), 0u);
    backend.playMusic("broken.wav", folder + "broken.wav", true);
    EXPECT_FALSE(backend.isMusicPlaying());
    // One warning comes from the effect and one from the music.
    EXPECT_EQ(warnings.size(), 2u);
    // A missing file (empty path: the engine front has warned) is silently nothing.
    EXPECT_EQ(backend.playEffect("gone.wav", "", false, 1.0f, 0.0f, 1.0f), 0u);
    EXPECT_EQ(warnings.size(), 2u);
}

} // namespace
