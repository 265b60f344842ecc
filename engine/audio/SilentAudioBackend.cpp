/*
 * Answers each audio call by appending a request to a list and updating a few flags, without
 * opening a file or making a sound. Paths are ignored and loads and plays report success, so a
 * missing asset doesn't show up here. The music flags follow play, pause, resume and stop, while
 * volumes and single effects leave a trace only in the list.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace engine {

Status SilentAudioBackend::preloadBackgroundMusic(std::string_view name, const std::string&) {
    record({AudioCall::PreloadMusic, std::string(name)});
    return success();
}

Status SilentAudioBackend::playBackgroundMusic(std::string_view name, const std::string&, bool loop) {
    record({AudioCall::PlayMusic, std::string(name), loop});
    _music = std::string(name);
    _musicOn = true;
    // A new track starts unpaused even if the previous one was paused.
    _musicPaused = false;
    return success();
}

void SilentAudioBackend::pauseBackgroundMusic() {
    record({AudioCall::PauseMusic, {}});
    // The request is recorded either way, but the paused flag is set only while music is on.
    if (_musicOn) _musicPaused = true;
}

void SilentAudioBackend::resumeBackgroundMusic() {
    record({AudioCall::ResumeMusic, {}});
    _musicPaused = false;
}

void SilentAudioBackend::stopBackgroundMusic(bool releaseData) {
    AudioRequest r{AudioCall::StopMusic, {}};
    r.releaseData = releaseData;
    record(r);
    _music.clear();
    _musicOn = false;
    _musicPaused = false;
}

void SilentAudioBackend::setBackgroundMusicVolume(float volume) {
    AudioRequest r{AudioCall::MusicVolume, {}};
    r.volume = volume;
    record(r);
}

Status SilentAudioBackend::preloadEffect(std::string_view name, const std::string&) {
    record({AudioCall::PreloadEffect, std::string(name)});
    return success();
}

Result<unsigned> SilentAudioBackend::playEffect(std::string_view name, const std::string&, bool loop,
                                                mix::StereoGains pan) {
    AudioRequest r{AudioCall::PlayEffect, std::string(name), loop};
    r.pan = pan;
    // Ids count up from 1 and are stored in the request too, so a later StopEffect can be matched
    // to the play that it ends.
    r.id = _nextId++;
    record(r);
    return r.id;
}

void SilentAudioBackend::stopEffect(unsigned id) {
    AudioRequest r{AudioCall::StopEffect, {}};
    r.id = id;
    record(r);
}

void SilentAudioBackend::pauseAllEffects() {
    record({AudioCall::PauseAllEffects, {}});
    _effectsPaused = true;
}

void SilentAudioBackend::resumeAllEffects() {
    record({AudioCall::ResumeAllEffects, {}});
    _effectsPaused = false;
}

// Leaves the effects-paused flag as it was; only resumeAllEffects() clears it.
void SilentAudioBackend::stopAllEffects() { record({AudioCall::StopAllEffects, {}}); }

void SilentAudioBackend::unloadEffect(std::string_view name, const std::string&) {
    record({AudioCall::UnloadEffect, std::string(name)});
}

void SilentAudioBackend::setEffectsVolume(float volume) {
    AudioRequest r{AudioCall::EffectsVolume, {}};
    r.volume = volume;
    record(r);
}

// Counts since the last clearRequests(), which empties the list but keeps the music and pause
// state.
size_t SilentAudioBackend::count(AudioCall call) const {
    return static_cast<size_t>(
        std::count_if(_requests.begin(), _requests.end(), [&](const AudioRequest& r) { return r.call == call; }));
}

}  // namespace engine
