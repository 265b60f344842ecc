/*
 * Keeps the game's switches and progress in memory and in a key-value store. loadGameConfig()
 * fills the memory copy, which the simple getters then read without touching the store. A setter
 * changes that copy, writes the key and flushes at once, so no separate save step follows. The
 * language is the exception: it has no copy and goes to the store each time. A store given to
 * setStore() has to be in place before loading, or the values come from the shared one.
 */
#include "app/Config.h"

#include "app/Bindings.h"
#include "app/PlayerOptions.h"

#include "engine/storage/SaveErrors.h"
#include "engine/storage/SettingsStore.h"

namespace {

constexpr const char* kSoundKey = "sound";
constexpr const char* kMusicKey = "music";
constexpr const char* kFirstRunKey = "firstrun";
constexpr const char* kFirstPlayKey = "firstplay";
constexpr const char* kWinLevelKey = "winlevel";
constexpr const char* kLanguageKey = "language";

// The initial values double as the defaults for missing keys, through the fresh Settings in
// loadGameConfig().
struct Settings {
    bool soundOn = true;
    bool musicOn = true;
    bool firstRun = true;
    bool firstPlay = true;
    int winLevel = 0;
};

Settings s_settings;
Config::AudioHooks s_audio;
// Not owned: nothing here deletes it, so it must outlive its use. Null means the shared settings
// store.
engine::KeyValueStore* s_store = nullptr;

engine::KeyValueStore& store() { return Config::store(); }

void writeBool(const char* key, bool value) {
    store().setBoolForKey(key, value);
    store().flush();
}

}  // namespace

// A stored value of another kind (text where a switch belongs) reads as the default,
// and the file is reported as needing that repair, as the profile's keys are.
bool Config::readBool(const char* key, bool fallback) {
    const bool value = store().getBoolForKey(key, fallback);
    // Asks twice with opposite fallbacks. A readable switch gives the same answer both times;
    // differing answers mean the store handed back the fallback. The hasKey() test keeps a key
    // that was never saved from being reported.
    if (store().hasKey(key) && store().getBoolForKey(key, false) != store().getBoolForKey(key, true)) {
        engine::SaveErrors::noteRepair(std::string("settings key \"") + key +
                                       "\" holds a value of another kind; read as " + (value ? "true" : "false"));
    }
    return value;
}

int Config::readInteger(const char* key, int fallback) {
    const int value = store().getIntegerForKey(key, fallback);
    // The same probe with 0 and 1 as fallbacks: a stored 5 reads as 5 twice, while text gives two
    // different answers.
    if (store().hasKey(key) && store().getIntegerForKey(key, 0) != store().getIntegerForKey(key, 1)) {
        engine::SaveErrors::noteRepair(std::string("settings key \"") + key +
                                       "\" holds a value of another kind; read as " + std::to_string(value));
    }
    return value;
}

void Config::setAudioHooks(AudioHooks hooks) { s_audio = std::move(hooks); }

void Config::setStore(engine::KeyValueStore* settingsStore) { s_store = settingsStore; }

engine::KeyValueStore& Config::store() { return s_store ? *s_store : engine::SettingsStore::shared(); }

void Config::loadGameConfig() {
    const Settings defaults;
    s_settings.soundOn = readBool(kSoundKey, defaults.soundOn);
    s_settings.musicOn = readBool(kMusicKey, defaults.musicOn);
    s_settings.firstRun = readBool(kFirstRunKey, defaults.firstRun);
    s_settings.firstPlay = readBool(kFirstPlayKey, defaults.firstPlay);
    s_settings.winLevel = readInteger(kWinLevelKey, defaults.winLevel);
    // The options and bindings keep their own values, so they are loaded here as part of the same
    // step.
    PlayerOptions::load();
    Bindings::load();
}

bool Config::isSoundOn() { return s_settings.soundOn; }
bool Config::isMusicOn() { return s_settings.musicOn; }
bool Config::isFirstRun() { return s_settings.firstRun; }
bool Config::isFirstPlay() { return s_settings.firstPlay; }

void Config::switchSoundOn() {
    s_settings.soundOn = true;
    writeBool(kSoundKey, true);
}

void Config::switchSoundOff() {
    s_settings.soundOn = false;
    writeBool(kSoundKey, false);
    // Called after the switch is already off, and only if a hook was set, so the setting also
    // works without audio.
    if (s_audio.stopAllEffects) s_audio.stopAllEffects();
}

void Config::switchMusicOn() {
    s_settings.musicOn = true;
    writeBool(kMusicKey, true);
}

void Config::switchMusicOff() {
    s_settings.musicOn = false;
    writeBool(kMusicKey, false);
    if (s_audio.stopBackgroundMusic) s_audio.stopBackgroundMusic();
}

void Config::clearFirstRun() {
    s_settings.firstRun = false;
    writeBool(kFirstRunKey, false);
}

void Config::clearFirsPlay() {
    s_settings.firstPlay = false;
    writeBool(kFirstPlayKey, false);
}

// The level is stored as given, without comparing it to the old one.
void Config::setWinLevel(int level) {
    s_settings.winLevel = level;
    store().setIntegerForKey(kWinLevelKey, level);
    store().flush();
}

int Config::getWinLevel() { return s_settings.winLevel; }

// Read from the store on each call, so a change by setLanguage() shows at once.
std::string Config::getLanguage() { return store().getStringForKey(kLanguageKey, ""); }

void Config::setLanguage(const std::string& code) {
    store().setStringForKey(kLanguageKey, code);
    store().flush();
}
