#include "app/Config.h"

#include "engine/storage/SettingsStore.h"

namespace {

constexpr const char* kSoundKey = "sound";
constexpr const char* kMusicKey = "music";
constexpr const char* kFirstRunKey = "firstrun";
constexpr const char* kFirstPlayKey = "firstplay";
constexpr const char* kWinLevelKey = "winlevel";

struct Settings {
    bool soundOn = true;
    bool musicOn = true;
    bool firstRun = true;
    bool firstPlay = true;
    int winLevel = 0;
};

Settings s_settings;
Config::AudioHooks s_audio;
engine::KeyValueStore* s_store = nullptr;

engine::KeyValueStore& store() { return s_store ? *s_store : engine::SettingsStore::shared(); }

void writeBool(const char* key, bool value) {
    store().setBoolForKey(key, value);
    store().flush();
}

}  // namespace

void Config::setAudioHooks(AudioHooks hooks) { s_audio = std::move(hooks); }

void Config::setStore(engine::KeyValueStore* settingsStore) { s_store = settingsStore; }

void Config::loadGameConfig() {
    const Settings defaults;
    s_settings.soundOn = store().getBoolForKey(kSoundKey, defaults.soundOn);
    s_settings.musicOn = store().getBoolForKey(kMusicKey, defaults.musicOn);
    s_settings.firstRun = store().getBoolForKey(kFirstRunKey, defaults.firstRun);
    s_settings.firstPlay = store().getBoolForKey(kFirstPlayKey, defaults.firstPlay);
    s_settings.winLevel = store().getIntegerForKey(kWinLevelKey, defaults.winLevel);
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

void Config::setWinLevel(int level) {
    s_settings.winLevel = level;
    store().setIntegerForKey(kWinLevelKey, level);
    store().flush();
}

int Config::getWinLevel() { return s_settings.winLevel; }
