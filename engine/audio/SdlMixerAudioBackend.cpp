#include "engine/audio/SdlMixerAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace engine {

namespace {

constexpr int kChannels = 32;

int toMixVolume(float volume) { return int(std::lround(volume * MIX_MAX_VOLUME)); }

// SDL2_mixer picks the music decoder by the file extension; files with another extension are
// left to its detection from the first bytes.
Mix_MusicType musicTypeFor(const std::string& path)
{
    const auto dot = path.find_last_of('.');
    std::string ext = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "mp3") return MUS_MP3;
    if (ext == "ogg") return MUS_OGG;
    if (ext == "wav") return MUS_WAV;
    if (ext == "flac") return MUS_FLAC;
    return MUS_NONE;
}

} // namespace

SdlMixerAudioBackend::~SdlMixerAudioBackend() { end(); }

bool SdlMixerAudioBackend::open()
{
    if (_open) return true;
    if (_failed) return false;
    // SDL keeps per-thread state (its error text) until told to let go.
    static const bool cleanupAtExit = std::atexit(SDL_TLSCleanup) == 0;
    (void)cleanupAtExit;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        NG_LOG_WARN("audio: no audio device (%s); sound is off", SDL_GetError());
        _failed = true;
        return false;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        NG_LOG_WARN("audio: cannot open the mixer (%s); sound is off", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _failed = true;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    _channelIds.assign(kChannels, 0);
    _channelChunks.assign(kChannels, nullptr);
    _channelGains.assign(kChannels, 1.0f);
    Mix_VolumeMusic(toMixVolume(_musicVolume));
    _open = true;
    return true;
}

bool SdlMixerAudioBackend::isAvailable() { return open(); }

void SdlMixerAudioBackend::freeMusic()
{
    if (_music) {
        Mix_HaltMusic();
        Mix_FreeMusic(_music);
        _music = nullptr;
    }
    if (_musicStream) {
        SDL_RWclose(_musicStream);
        _musicStream = nullptr;
    }
}

void SdlMixerAudioBackend::playMusic(const std::string& name, const std::string& fullPath, bool loop)
{
    if (!open()) return;
    freeMusic();
    if (fullPath.empty()) return;   // the engine has warned
    // The stream is ours (SDL2_mixer's own file loader leaks it when a file cannot be decoded), and
    // the mixer reads it while the track plays, so it lives as long as the track.
    _musicStream = SDL_RWFromFile(fullPath.c_str(), "rb");
    _music = _musicStream ? Mix_LoadMUSType_RW(_musicStream, musicTypeFor(fullPath), 0) : nullptr;
    if (!_music) {
        NG_LOG_WARN("audio: cannot decode music \"%s\": %s", name.c_str(), Mix_GetError());
        freeMusic();
        return;
    }
    _musicLoop = loop;
    _musicPaused = false;
    if (Mix_PlayMusic(_music, loop ? -1 : 0) != 0) {
        NG_LOG_WARN("audio: cannot play music \"%s\": %s", name.c_str(), Mix_GetError());
        freeMusic();
    }
}

void SdlMixerAudioBackend::stopMusic()
{
    if (_open) freeMusic();
}

void SdlMixerAudioBackend::pauseMusic()
{
    if (!_open || !_music) return;
    Mix_PauseMusic();
    _musicPaused = true;
}

void SdlMixerAudioBackend::resumeMusic()
{
    if (!_open || !_music) return;
    Mix_ResumeMusic();
    _musicPaused = false;
}

bool SdlMixerAudioBackend::isMusicPlaying() const
{
    // The mixer reports a track as playing only once its audio thread has started on it; a looping
    // track plays until stopped, a single play until the mixer says it has finished.
    return _open && _music && !_musicPaused && (_musicLoop || Mix_PlayingMusic());
}

void SdlMixerAudioBackend::setMusicVolume(float volume)
{
    _musicVolume = volume;
    if (_open) Mix_VolumeMusic(toMixVolume(volume));
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& name, const std::string& fullPath)
{
    if (auto it = _chunks.find(fullPath); it != _chunks.end()) return it->second;
    // Our own stream, closed here: SDL2_mixer's file loader leaks it when the file cannot be decoded.
    SDL_RWops* stream = SDL_RWFromFile(fullPath.c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        NG_LOG_WARN("audio: cannot decode effect \"%s\": %s", name.c_str(), Mix_GetError());
        return nullptr;   // not cached, so a file that appears later still plays
    }
    _chunks.emplace(fullPath, chunk);
    return chunk;
}

unsigned SdlMixerAudioBackend::playEffect(const std::string& name, const std::string& fullPath, bool loop,
                                          float /*pitch: SDL2_mixer cannot change it*/, float pan, float gain)
{
    if (fullPath.empty() || !open()) return 0;
    Mix_Chunk* chunk = chunkFor(name, fullPath);
    if (!chunk) return 0;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;   // every channel busy: the effect is dropped
    // Panning law: full level on the near side, the far side fades out as the sound moves away.
    const auto left = Uint8(std::lround(255.0f * std::fmin(1.0f, 1.0f - pan)));
    const auto right = Uint8(std::lround(255.0f * std::fmin(1.0f, 1.0f + pan)));
    Mix_SetPanning(channel, left, right);
    Mix_Volume(channel, toMixVolume(gain * _effectsVolume));
    const unsigned id = _nextId++;
    if (_nextId == 0) _nextId = 1;
    _channelIds[channel] = id;
    _channelChunks[channel] = chunk;
    _channelGains[channel] = gain;
    return id;
}

void SdlMixerAudioBackend::stopEffect(unsigned id)
{
    if (!_open) return;
    for (int channel = 0; channel < kChannels; ++channel) {
        if (_channelIds[channel] == id) {
            if (Mix_Playing(channel)) Mix_HaltChannel(channel);
            _channelIds[channel] = 0;
        }
    }
}

void SdlMixerAudioBackend::pauseAllEffects()
{
    if (_open) Mix_Pause(-1);
}

void SdlMixerAudioBackend::resumeAllEffects()
{
    if (_open) Mix_Resume(-1);
}

void SdlMixerAudioBackend::stopAllEffects()
{
    if (_open) Mix_HaltChannel(-1);
}

void SdlMixerAudioBackend::setEffectsVolume(float volume)
{
    _effectsVolume = volume;
    if (!_open) return;
    for (int channel = 0; channel < kChannels; ++channel)
        Mix_Volume(channel, toMixVolume(_channelGains[channel] * volume));
}

void SdlMixerAudioBackend::preloadEffect(const std::string& name, const std::string& fullPath)
{
    if (!fullPath.empty() && open()) chunkFor(name, fullPath);
}

void SdlMixerAudioBackend::unloadEffect(const std::string&, const std::string& fullPath)
{
    auto it = _chunks.find(fullPath);
    if (it == _chunks.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (_channelChunks[channel] == it->second) {
            Mix_HaltChannel(channel);
            _channelChunks[channel] = nullptr;
        }
    }
    Mix_FreeChunk(it->second);
    _chunks.erase(it);
}

void SdlMixerAudioBackend::end()
{
    if (!_open) return;
    freeMusic();
    Mix_HaltChannel(-1);
    for (auto& entry : _chunks) Mix_FreeChunk(entry.second);
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
}

} // namespace engine
