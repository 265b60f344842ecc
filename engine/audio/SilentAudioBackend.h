#pragma once
// A backend that plays nothing and keeps the state a real mixer would be in (music
// playing or paused, effects paused). Tests have it remember every request, in order,
// and read what the game asked for; a headless game runs on one that remembers none,
// since a log of every sound played grows with each level for as long as it runs.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

enum class AudioCall {
    PreloadMusic, PlayMusic, PauseMusic, ResumeMusic, StopMusic,
    PreloadEffect, PlayEffect, StopEffect, PauseAllEffects, ResumeAllEffects, StopAllEffects, UnloadEffect,
    MusicVolume, EffectsVolume,
};

struct AudioRequest {
    AudioCall call;
    std::string name;     // asset name; empty for calls without a file
    bool loop = false;    // PlayMusic, PlayEffect
    unsigned id = 0;      // PlayEffect (the id handed out), StopEffect
    bool releaseData = false;  // StopMusic
    float volume = 0;     // the volume calls
    mix::StereoGains pan{255, 255};  // PlayEffect
};

class SilentAudioBackend : public AudioBackend {
public:
    enum class Log { EveryRequest, None };
    explicit SilentAudioBackend(Log log = Log::EveryRequest) : _log(log) {}

    Status preloadBackgroundMusic(std::string_view name, const std::string& path) override;
    Status playBackgroundMusic(std::string_view name, const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() const override { return _musicOn && !_musicPaused; }
    void setBackgroundMusicVolume(float volume) override;

    Status preloadEffect(std::string_view name, const std::string& path) override;
    Result<unsigned> playEffect(std::string_view name, const std::string& path, bool loop,
                                mix::StereoGains pan) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void unloadEffect(std::string_view name, const std::string& path) override;
    void setEffectsVolume(float volume) override;

    const std::vector<AudioRequest>& requests() const { return _requests; }
    void clearRequests() { _requests.clear(); }
    // The music asked for last (empty after a stop), and whether effects are paused.
    const std::string& currentMusic() const { return _music; }
    bool effectsPaused() const { return _effectsPaused; }
    // Requests of one kind, for short assertions.
    size_t count(AudioCall call) const;

private:
    void record(AudioRequest request) {
        if (_log == Log::EveryRequest) _requests.push_back(std::move(request));
    }

    Log _log;
    std::vector<AudioRequest> _requests;
    std::string _music;
    bool _musicOn = false;
    bool _musicPaused = false;
    bool _effectsPaused = false;
    unsigned _nextId = 1;
};

}  // namespace engine
