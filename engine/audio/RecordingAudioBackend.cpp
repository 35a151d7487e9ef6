/*
 * Writes the calls it receives to a list and tracks which music would be playing, without making a
 * sound. Methods that act on sound append an entry through record() and then fill in the fields
 * that apply to them; the rest keep their defaults. Volumes, pauses of effects and stops of
 * effects are noted but change no other state.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

// The returned reference points into _calls and is valid only until the next entry is added, since
// the vector may then move its storage. Callers therefore fill it in at once. Calls without a file
// leave found false.
AudioCall& RecordingAudioBackend::record(AudioCall::Kind kind, const std::string& name, const std::string& fullPath)
{
    AudioCall call;
    call.kind = kind;
    call.file = name;
    call.found = !fullPath.empty();
    _calls.push_back(std::move(call));
    return _calls.back();
}

std::vector<std::string> RecordingAudioBackend::playedEffects() const
{
    std::vector<std::string> files;
    // Effects whose file was not found are listed too, and a repeated effect appears once per
    // call.
    for (const AudioCall& call : _calls)
        if (call.kind == AudioCall::Kind::PlayEffect) files.push_back(call.file);
    return files;
}

void RecordingAudioBackend::playMusic(const std::string& name, const std::string& fullPath, bool loop)
{
    record(AudioCall::Kind::PlayMusic, name, fullPath).loop = loop;
    // A missing track stops the old one all the same: the caller asked for a change of music.
    _music = fullPath.empty() ? std::string() : name;
    // A new track starts unpaused, even when the one before it was paused.
    _musicPaused = false;
}

void RecordingAudioBackend::stopMusic()
{
    record(AudioCall::Kind::StopMusic);
    _music.clear();
    _musicPaused = false;
}

void RecordingAudioBackend::pauseMusic()
{
    record(AudioCall::Kind::PauseMusic);
    // The call is recorded either way, but without music there is nothing to pause, so the flag
    // stays false.
    if (!_music.empty()) _musicPaused = true;
}

void RecordingAudioBackend::resumeMusic()
{
    record(AudioCall::Kind::ResumeMusic);
    _musicPaused = false;
}

void RecordingAudioBackend::setMusicVolume(float volume) { record(AudioCall::Kind::SetMusicVolume).volume = volume; }

unsigned RecordingAudioBackend::playEffect(const std::string& name, const std::string& fullPath, bool loop,
                                           float pitch, float pan, float gain)
{
    AudioCall& call = record(AudioCall::Kind::PlayEffect, name, fullPath);
    call.loop = loop;
    call.pitch = pitch;
    call.pan = pan;
    call.gain = gain;
    // The entry is already in the list by now, with effectId 0. A missing file uses up no number:
    // found, missing, found answers 1, 0, 2.
    if (fullPath.empty()) return 0;
    call.effectId = _nextEffectId++;
    return call.effectId;
}

// The id is noted as given, with no check that such an effect was ever started.
void RecordingAudioBackend::stopEffect(unsigned id) { record(AudioCall::Kind::StopEffect).effectId = id; }
void RecordingAudioBackend::pauseAllEffects() { record(AudioCall::Kind::PauseAllEffects); }
void RecordingAudioBackend::resumeAllEffects() { record(AudioCall::Kind::ResumeAllEffects); }
void RecordingAudioBackend::stopAllEffects() { record(AudioCall::Kind::StopAllEffects); }
void RecordingAudioBackend::setEffectsVolume(float volume)
{
    record(AudioCall::Kind::SetEffectsVolume).volume = volume;
}

void RecordingAudioBackend::preloadEffect(const std::string& name, const std::string& fullPath)
{
    record(AudioCall::Kind::PreloadEffect, name, fullPath);
}

void RecordingAudioBackend::unloadEffect(const std::string& name, const std::string& fullPath)
{
    record(AudioCall::Kind::UnloadEffect, name, fullPath);
}

void RecordingAudioBackend::end()
{
    record(AudioCall::Kind::End);
    // Only the music state is reset; the recorded calls and the id counter carry on.
    _music.clear();
    _musicPaused = false;
}

} // namespace engine
