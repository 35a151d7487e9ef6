#pragma once

#include <string>

namespace engine {

// What actually makes (or records) the sound. The engine front resolves file names and warns about
// missing files; a backend gets the resolved path, or "" when the file was not found.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void playMusic(const std::string& name, const std::string& fullPath, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;

    // Answers an effect id (never 0) for stopEffect, or 0 when nothing plays.
    virtual unsigned playEffect(const std::string& name, const std::string& fullPath, bool loop, float pitch,
                                float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& name, const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& name, const std::string& fullPath) = 0;

    // Stops everything and lets go of the device; a later call may open it again.
    virtual void end() = 0;
};

} // namespace engine
