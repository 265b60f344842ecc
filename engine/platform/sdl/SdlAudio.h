#pragma once
// The audio backend on SDL2_mixer: one music stream, effects on mixer channels, summed
// in float and limited (engine/audio/AudioMix.h) before the device gets them.
// Decoded effects are kept until unloaded; music is decoded when played or preloaded.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/storage/Result.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlAudio : public AudioBackend {
public:
    // Opens the default audio device; fails (with SDL's reason) when there is none.
    static Result<std::unique_ptr<SdlAudio>> open();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    Status preloadBackgroundMusic(std::string_view name, const std::string& path) override;
    Status playBackgroundMusic(std::string_view name, const std::string& path, bool loop) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void stopBackgroundMusic(bool releaseData) override;
    bool isBackgroundMusicPlaying() const override;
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

private:
    SdlAudio() = default;
    Result<Mix_Music*> music(std::string_view name, const std::string& path);
    Result<Mix_Chunk*> chunk(std::string_view name, const std::string& path);
    void freeMusic();
    void forgetEndedVoices();

    std::string _musicPath;
    Mix_Music* _music = nullptr;
    std::map<std::string, Mix_Chunk*> _chunks;
    mix::EffectVoices _voices;
    mix::Limiter _limiter{44100};
    unsigned _nextId = 1;
    int _effectsVolume = static_cast<int>(128 * mix::kEffectsGroupGain);
};

// Puts the mixer behind AudioEngine, or keeps the silent backend when no device opens
// (saying why once). Headless runs skip it and stay silent.
void installSdlAudio();

}  // namespace engine
