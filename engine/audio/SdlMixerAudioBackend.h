#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;
struct SDL_RWops;

namespace engine {

// Plays through SDL2_mixer: MP3, OGG and WAV. The device opens on first use. SDL2_mixer picks the
// music decoder from the file extension and has no pitch control, so a pitch other than 1 is
// ignored (see docs/audio.md).
class SdlMixerAudioBackend : public AudioBackend {
public:
    SdlMixerAudioBackend() = default;
    ~SdlMixerAudioBackend() override;

    // Whether the device could be opened (opens it if needed).
    bool isAvailable();

    void playMusic(const std::string& name, const std::string& fullPath, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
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
    bool open();
    Mix_Chunk* chunkFor(const std::string& name, const std::string& fullPath);
    void freeMusic();

    bool _open = false;
    bool _failed = false;   // tried and failed: stay silent rather than retry on every call
    Mix_Music* _music = nullptr;
    SDL_RWops* _musicStream = nullptr;
    bool _musicLoop = false;
    bool _musicPaused = false;
    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    // Per mixing channel: the id of the effect started on it and the chunk it plays.
    std::vector<unsigned> _channelIds;
    std::vector<Mix_Chunk*> _channelChunks;
    std::vector<float> _channelGains;
    unsigned _nextId = 1;
    float _musicVolume = 1.0f;
    float _effectsVolume = 1.0f;
};

} // namespace engine
