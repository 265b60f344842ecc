/*
 * Holds the options in one static struct that the getters read without touching the store. A
 * setter changes the struct, then the store, and then, for volume and fullscreen, the audio engine
 * or the window. Until load has run, the getters give the defaults and nothing has been handed to
 * audio or window.
 */
#include "app/PlayerOptions.h"

#include <algorithm>
#include <string>

#include "app/Config.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/WindowMode.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/SaveErrors.h"

namespace {

constexpr const char* kFullscreenKey = "fullscreen";
constexpr const char* kMusicVolumeKey = "musicvolume";
constexpr const char* kEffectsVolumeKey = "soundvolume";
constexpr const char* kRumbleKey = "rumble";
constexpr const char* kReduceFlashingKey = "reduceflashing";
constexpr const char* kScreenShakeKey = "screenshake";

constexpr int kFullVolume = 100;

struct Options {
    bool fullscreen = false;
    int musicVolume = kFullVolume;
    int effectsVolume = kFullVolume;
    bool rumble = true;
    bool reduceFlashing = false;
    bool screenShake = true;
};

Options s_options;

int readVolume(const char* key) {
    const int stored = Config::readInteger(key, kFullVolume);
    // A level out of range is not clamped to the nearer end: -5 and 250 both read as 100. The
    // repair is noted, but the stored value stays until the player sets a new one.
    if (stored >= 0 && stored <= kFullVolume) return stored;
    engine::SaveErrors::noteRepair(std::string("settings key \"") + key + "\" holds " + std::to_string(stored) +
                                   ", outside 0..100; read as 100");
    return kFullVolume;
}

void write(const char* key, bool value) {
    Config::store().setBoolForKey(key, value);
    Config::store().flush();
}

// The argument's type picks the overload and with it the kind stored, which must match the reader
// used in load.
void write(const char* key, int value) {
    Config::store().setIntegerForKey(key, value);
    Config::store().flush();
}

// Dividing as floats matters: 70 gives 0.7, where integer division would give 0 for everything
// below 100.
float gain(int percent) { return static_cast<float>(percent) / static_cast<float>(kFullVolume); }

// Fullscreen changed by the window's own keys is remembered as if chosen here.
void rememberWindowMode(bool fullscreen) {
    // The window may report a mode that is already recorded; returning here spares a needless
    // write and flush.
    if (s_options.fullscreen == fullscreen) return;
    s_options.fullscreen = fullscreen;
    write(kFullscreenKey, fullscreen);
}

}  // namespace

void PlayerOptions::load() {
    // A fresh struct supplies the fallbacks, so loading a second time does not take the current
    // choices for defaults.
    const Options defaults;
    s_options.fullscreen = Config::readBool(kFullscreenKey, defaults.fullscreen);
    s_options.musicVolume = readVolume(kMusicVolumeKey);
    s_options.effectsVolume = readVolume(kEffectsVolumeKey);
    s_options.rumble = Config::readBool(kRumbleKey, defaults.rumble);
    s_options.reduceFlashing = Config::readBool(kReduceFlashingKey, defaults.reduceFlashing);
    s_options.screenShake = Config::readBool(kScreenShakeKey, defaults.screenShake);
    auto& audio = engine::AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(gain(s_options.musicVolume));
    audio.setEffectsVolume(gain(s_options.effectsVolume));
    // The stored mode is in s_options before the listener is set, so a report of that same mode
    // during the next call changes nothing.
    engine::WindowMode::setListener(rememberWindowMode);
    engine::WindowMode::setFullscreen(s_options.fullscreen);
}

bool PlayerOptions::isFullscreen() { return s_options.fullscreen; }

void PlayerOptions::setFullscreen(bool on) {
    // Recorded before the window switches, so that if the listener is called back with the same
    // mode it finds nothing left to do.
    rememberWindowMode(on);
    engine::WindowMode::setFullscreen(on);
}

int PlayerOptions::getMusicVolume() { return s_options.musicVolume; }

void PlayerOptions::setMusicVolume(int percent) {
    // The clamped value is the one kept, stored and played: 130 becomes 100 in all three places,
    // so what is written here never needs the repair in readVolume.
    s_options.musicVolume = std::clamp(percent, 0, kFullVolume);
    write(kMusicVolumeKey, s_options.musicVolume);
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(gain(s_options.musicVolume));
}

int PlayerOptions::getEffectsVolume() { return s_options.effectsVolume; }

void PlayerOptions::setEffectsVolume(int percent) {
    s_options.effectsVolume = std::clamp(percent, 0, kFullVolume);
    write(kEffectsVolumeKey, s_options.effectsVolume);
    engine::AudioEngine::getInstance().setEffectsVolume(gain(s_options.effectsVolume));
}

bool PlayerOptions::isRumbleOn() { return s_options.rumble; }

void PlayerOptions::setRumbleOn(bool on) {
    s_options.rumble = on;
    write(kRumbleKey, on);
}

bool PlayerOptions::isReduceFlashing() { return s_options.reduceFlashing; }

void PlayerOptions::setReduceFlashing(bool on) {
    s_options.reduceFlashing = on;
    write(kReduceFlashingKey, on);
}

bool PlayerOptions::isScreenShakeOn() { return s_options.screenShake; }

void PlayerOptions::setScreenShakeOn(bool on) {
    s_options.screenShake = on;
    write(kScreenShakeKey, on);
}
