#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <set>
#include <string>

namespace engine {

// One background music track and any number of sound effects. The engine only plays what it is
// asked to; whether the game wants sound is the game's decision. The default backend is silent and
// records every call (RecordingAudioBackend); the desktop installs the SDL2_mixer one.
class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Replaces the backend (null restores a fresh recording one); the old one is ended first.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *_backend; }

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const;
    // 0…1.
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return _musicVolume; }

    // pitch 1 is the recorded speed; pan −1 (left) … 1 (right); gain 0…1. Answers an id for
    // stopEffect (0 when nothing plays).
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }
    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    // Stops all sound and closes the device.
    void end();

    // A missing file is warned about once; this forgets which were, so each warns again (the
    // headless test harness calls it when it ends).
    void forgetMissingWarnings() { _warnedMissing.clear(); }

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    AudioEngine();
    // Full path, or "" with one warning per missing name.
    std::string resolve(const std::string& file);

    std::unique_ptr<AudioBackend> _backend;
    std::set<std::string> _warnedMissing;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

} // namespace engine
