#pragma once
// The audio and first-run settings, cached for the whole process.
//
// loadGameConfig() reads them once; every switch writes its key through to the settings
// store and flushes at once, so a setting survives the app being killed right after.

#include <functional>
#include <string>

namespace engine {
class KeyValueStore;
}

class Config {
public:
    // What the switches ask of the audio engine. Set by the start code; until then
    // they do nothing, which is right when no audio device exists.
    struct AudioHooks {
        std::function<void()> stopAllEffects;
        // Stops the background track and frees its data.
        std::function<void()> stopBackgroundMusic;
    };
    static void setAudioHooks(AudioHooks hooks);
    // The store to use; null (the default) means the shared settings store.
    static void setStore(engine::KeyValueStore* store);
    // The store in use, for the other settings kept beside these (options, bindings).
    static engine::KeyValueStore& store();
    // A stored value of another kind reads as the fallback, and the repair is noted.
    static bool readBool(const char* key, bool fallback);
    static int readInteger(const char* key, int fallback);

    // Also loads the player's options and key bindings kept in the same file.
    static void loadGameConfig();

    static bool isSoundOn();
    static bool isMusicOn();
    static bool isFirstRun();
    static bool isFirstPlay();

    static void switchSoundOn();
    static void switchSoundOff();
    // Starts no music: the screen that turns music on starts its own track.
    static void switchMusicOn();
    static void switchMusicOff();
    static void clearFirstRun();
    static void clearFirsPlay();

    static void setWinLevel(int level);
    static int getWinLevel();

    // The language chosen on the settings screen ("language"); empty: follow the system.
    static std::string getLanguage();
    static void setLanguage(const std::string& code);
};
