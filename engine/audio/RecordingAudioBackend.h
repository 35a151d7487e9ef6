#pragma once

#include "engine/audio/AudioBackend.h"

#include <string>
#include <vector>

namespace engine {

// One call the audio engine received.
struct AudioCall {
    enum class Kind {
        PlayMusic, StopMusic, PauseMusic, ResumeMusic, SetMusicVolume,
        PlayEffect, StopEffect, PauseAllEffects, ResumeAllEffects, StopAllEffects, SetEffectsVolume,
        PreloadEffect, UnloadEffect, End,
    };
    Kind kind = Kind::PlayMusic;
    std::string file;      // as the caller named it
    bool found = false;    // whether the file exists
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    float volume = 1.0f;   // the volume calls
    unsigned effectId = 0; // the id handed out, or the one stopped
};

// Silent backend for tests and headless runs: plays nothing, records every call in order and keeps
// the music state (playing, paused) the real device would have.
class RecordingAudioBackend : public AudioBackend {
public:
    const std::vector<AudioCall>& calls() const { return _calls; }
    void clear() { _calls.clear(); }
    // The effect files played so far, in order (loops and gains aside).
    std::vector<std::string> playedEffects() const;
    const std::string& currentMusic() const { return _music; }
    bool isMusicPaused() const { return _musicPaused; }

    void playMusic(const std::string& name, const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return !_music.empty() && !_musicPaused; }
    void setMusicVolume(float volume) override;
    unsigned playEffect(const std::string& name, const std::string& fullPath, bool loop, float pitch, float pan,
                        float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    void preloadEffect(const std::string& name, const std::string& fullPath) override;
    void unloadEffect(const std::string& name, const std::string& fullPath) override;
    void end() override;

private:
    AudioCall& record(AudioCall::Kind kind, const std::string& name = "", const std::string& fullPath = "");

    std::vector<AudioCall> _calls;
    std::string _music;
    bool _musicPaused = false;
    unsigned _nextEffectId = 1;
};

} // namespace engine
