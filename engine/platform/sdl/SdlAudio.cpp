#include "engine/platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioEngine.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kRate = 44100;

int mixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The mixer sums in 32-bit float, which does not clip, so the limiter sees the true sum
// and brings it under full scale before SDL converts it for the device.
void SDLCALL limitMixedOutput(void* limiter, Uint8* stream, int bytes) {
    static_cast<mix::Limiter*>(limiter)->process(reinterpret_cast<float*>(stream),
                                                 static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

std::string decodeError(std::string_view name) {
    return std::string(name) + ": cannot decode the sound (" + Mix_GetError() + ")";
}

}  // namespace

Result<std::unique_ptr<SdlAudio>> SdlAudio::open() {
    using R = Result<std::unique_ptr<SdlAudio>>;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return R::failure(std::string("no audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // No format changes allowed: SDL converts our float stream to whatever the device takes.
    if (Mix_OpenAudioDevice(kRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        std::string why = std::string("no audio device: ") + Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return R::failure(why);
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    Mix_SetPostMix(limitMixedOutput, &audio->_limiter);
    Mix_VolumeMusic(mixVolume(mix::kMusicGroupGain));
    return audio;
}

SdlAudio::~SdlAudio() {
    // At process exit SDL may already be shut down; then only memory is left to free.
    const bool live = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (live) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
    }
    freeMusic();
    for (auto& [path, c] : _chunks) Mix_FreeChunk(c);
    if (live) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::freeMusic() {
    if (_music) Mix_FreeMusic(_music);
    _music = nullptr;
    _musicPath.clear();
}

Result<Mix_Music*> SdlAudio::music(std::string_view name, const std::string& path) {
    if (_music && _musicPath == path) return _music;
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) return Result<Mix_Music*>::failure(decodeError(name));
    Mix_HaltMusic();
    freeMusic();
    _music = loaded;
    _musicPath = path;
    return _music;
}

Status SdlAudio::preloadBackgroundMusic(std::string_view name, const std::string& path) {
    if (Mix_PlayingMusic()) return success();  // keep the playing music; it loads when played
    auto m = music(name, path);
    return m.ok() ? success() : Status::failure(m.error());
}

Status SdlAudio::playBackgroundMusic(std::string_view name, const std::string& path, bool loop) {
    auto m = music(name, path);
    if (!m.ok()) return Status::failure(m.error());
    if (Mix_PlayMusic(m.value(), loop ? -1 : 0) != 0) return Status::failure(decodeError(name));
    return success();
}

void SdlAudio::pauseBackgroundMusic() { Mix_PauseMusic(); }
void SdlAudio::resumeBackgroundMusic() { Mix_ResumeMusic(); }

void SdlAudio::stopBackgroundMusic(bool releaseData) {
    Mix_HaltMusic();
    if (releaseData) freeMusic();
}

bool SdlAudio::isBackgroundMusicPlaying() const { return Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0; }

void SdlAudio::setBackgroundMusicVolume(float volume) { Mix_VolumeMusic(mixVolume(volume * mix::kMusicGroupGain)); }

Result<Mix_Chunk*> SdlAudio::chunk(std::string_view name, const std::string& path) {
    if (auto found = _chunks.find(path); found != _chunks.end()) return found->second;
    // The file is closed here, not by the mixer: SDL_mixer leaves it open when no decoder
    // takes a broken file (the sanitizer run found each such load leaking its handle).
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    Mix_Chunk* loaded = file ? Mix_LoadWAV_RW(file, 0) : nullptr;
    if (file) SDL_RWclose(file);
    if (!loaded) return Result<Mix_Chunk*>::failure(decodeError(name));
    _chunks[path] = loaded;
    return loaded;
}

Status SdlAudio::preloadEffect(std::string_view name, const std::string& path) {
    auto c = chunk(name, path);
    return c.ok() ? success() : Status::failure(c.error());
}

void SdlAudio::forgetEndedVoices() {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!Mix_Playing(channel) || Mix_FadingChannel(channel) == MIX_FADING_OUT) _voices.ended(channel);
    }
}

Result<unsigned> SdlAudio::playEffect(std::string_view name, const std::string& path, bool loop,
                                      mix::StereoGains pan) {
    auto c = chunk(name, path);
    if (!c.ok()) return Result<unsigned>::failure(c.error());
    forgetEndedVoices();
    if (const int oldest = _voices.channelToRelease(c.value()); oldest >= 0) {
        Mix_FadeOutChannel(oldest, mix::kCopyFadeOutMs);
        _voices.ended(oldest);
    }
    Mix_VolumeChunk(c.value(), _effectsVolume);
    const int channel = Mix_PlayChannel(-1, c.value(), loop ? -1 : 0);
    // Every channel busy: the effect is dropped, as a crowded mixer does.
    if (channel < 0) return 0u;
    Mix_SetPanning(channel, pan.left, pan.right);
    const unsigned id = _nextId++;
    _voices.started(channel, c.value(), id);
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (_voices.idOn(channel) == id) {
            if (Mix_Playing(channel)) Mix_HaltChannel(channel);
            _voices.ended(channel);
            return;
        }
    }
}

void SdlAudio::pauseAllEffects() { Mix_Pause(-1); }
void SdlAudio::resumeAllEffects() { Mix_Resume(-1); }
void SdlAudio::stopAllEffects() { Mix_HaltChannel(-1); }

void SdlAudio::unloadEffect(std::string_view, const std::string& path) {
    auto found = _chunks.find(path);
    if (found == _chunks.end()) return;
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel) {
        if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
    }
    Mix_FreeChunk(found->second);
    _chunks.erase(found);
}

void SdlAudio::setEffectsVolume(float volume) {
    _effectsVolume = mixVolume(volume * mix::kEffectsGroupGain);
    Mix_Volume(-1, _effectsVolume);
}

void installSdlAudio() {
    static bool tried = false;
    if (tried) return;
    tried = true;
    auto audio = SdlAudio::open();
    if (!audio.ok()) {
        std::fprintf(stderr, "%s; the game plays without sound\n", audio.error().c_str());
        return;
    }
    AudioEngine::getInstance().setBackend(std::move(audio.value()));
}

}  // namespace engine
