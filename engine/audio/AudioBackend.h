#pragma once
// What plays sound: the SDL mixer on a desktop with an audio device, or the silent
// backend (headless runs and tests). The engine hands a backend only files that
// exist: `name` is the asset name the game asked for, `path` where it lives.

#include <string>
#include <string_view>

#include "engine/audio/AudioMix.h"
#include "engine/storage/Result.h"

namespace engine {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual Status preloadBackgroundMusic(std::string_view name, const std::string& path) = 0;
    // Replaces whatever music plays.
    virtual Status playBackgroundMusic(std::string_view name, const std::string& path, bool loop) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // `releaseData` also frees the decoded music.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    // Playing and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1

    virtual Status preloadEffect(std::string_view name, const std::string& path) = 0;
    // An id above 0 for the sound now playing, placed in the stereo field by `pan`.
    virtual Result<unsigned> playEffect(std::string_view name, const std::string& path, bool loop,
                                        mix::StereoGains pan) = 0;
    // Ids of effects that already ended are ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void unloadEffect(std::string_view name, const std::string& path) = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1
};

}  // namespace engine
