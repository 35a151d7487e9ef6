/*
 * Turns file names into full paths, brings volume, pan and gain into range and forwards the calls
 * to the one backend it owns. That backend is never null, because both the constructor and
 * setBackend() fall back to a recording one. The engine keeps its own copy of the two volumes,
 * which lets them outlive a change of backend.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// std::clamp would let NaN through, as comparisons with it are false. NaN becomes the neutral
// value instead: 0 (centre) for a range that reaches below zero, such as pan, and the upper limit
// 1 for volume and gain.
float clampUnit(float value, float low, float high)
{
    if (std::isnan(value)) return low < 0.0f ? 0.0f : high;
    return std::clamp(value, low, high);
}

} // namespace

AudioEngine& AudioEngine::getInstance()
{
    static AudioEngine engine;
    return engine;
}

AudioEngine::AudioEngine() : _backend(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend)
{
    // Ended while still owned, before the assignment destroys it. Music and effects in progress
    // are not started again on the new backend.
    _backend->end();
    _backend = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    // A new backend starts at full volume; only a lowered setting needs handing over.
    if (_musicVolume != 1.0f) _backend->setMusicVolume(_musicVolume);
    if (_effectsVolume != 1.0f) _backend->setEffectsVolume(_effectsVolume);
}

std::string AudioEngine::resolve(const std::string& file)
{
    std::string fullPath = file.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(file);
    // Once per name: a missing shot sound would otherwise flood the log ten times a second.
    if (fullPath.empty() && _warnedMissing.insert(file).second)
        NG_LOG_WARN("audio: cannot find \"%s\"", file.c_str());
    return fullPath;
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    _backend->playMusic(file, resolve(file), loop);
}

void AudioEngine::stopBackgroundMusic() { _backend->stopMusic(); }
void AudioEngine::pauseBackgroundMusic() { _backend->pauseMusic(); }
void AudioEngine::resumeBackgroundMusic() { _backend->resumeMusic(); }
bool AudioEngine::isBackgroundMusicPlaying() const { return _backend->isMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    _musicVolume = clampUnit(volume, 0.0f, 1.0f);
    _backend->setMusicVolume(_musicVolume);
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain)
{
    // Out-of-range numbers are clamped here so no backend sees them.
    if (std::isnan(pitch) || pitch <= 0.0f) pitch = 1.0f;
    return _backend->playEffect(file, resolve(file), loop, pitch, clampUnit(pan, -1.0f, 1.0f),
                                clampUnit(gain, 0.0f, 1.0f));
}

void AudioEngine::stopEffect(unsigned id)
{
    // 0 is what playEffect() answers when nothing plays, so callers may pass its result on
    // unchecked.
    if (id != 0) _backend->stopEffect(id);
}

void AudioEngine::pauseAllEffects() { _backend->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { _backend->resumeAllEffects(); }
void AudioEngine::stopAllEffects() { _backend->stopAllEffects(); }

void AudioEngine::setEffectsVolume(float volume)
{
    _effectsVolume = clampUnit(volume, 0.0f, 1.0f);
    _backend->setEffectsVolume(_effectsVolume);
}

void AudioEngine::preloadEffect(const std::string& file) { _backend->preloadEffect(file, resolve(file)); }

void AudioEngine::unloadEffect(const std::string& file)
{
    // Looks the path up directly instead of through resolve(), so unloading a missing file logs
    // nothing and does not use up the one warning for that name.
    _backend->unloadEffect(file, FileUtils::getInstance().fullPathForFilename(file));
}

void AudioEngine::end() { _backend->end(); }

} // namespace engine
