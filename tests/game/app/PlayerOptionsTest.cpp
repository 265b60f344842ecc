// The player's options: their defaults, what the settings file keeps, bad values, the
// volume levels the audio engine gets, and fullscreen however it was switched.

#include "app/PlayerOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/Config.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/platform/WindowMode.h"
#include "engine/storage/SettingsStore.h"
#include "screens/MainMenuScene.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"

namespace {

// Plays through game starts: launch() opens the settings again from the same folder, so only what
// reached the disk carries over. The audio backend makes no sound but records each request, which
// is how the tests see the levels.
class PlayerOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::useGameAssets(dir.path());
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // Taken before the move below, which leaves the local pointer empty.
        audio = backend.get();
        // Must be in place before launch(), because loading the configuration already sends the
        // stored levels to the audio engine.
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        launch();
    }
    // Window hook, settings store and audio backend are shared by the process. Removing the
    // backend destroys it, so the audio pointer must not be used after that.
    void TearDown() override {
        engine::WindowMode::install(nullptr);
        Config::setStore(nullptr);
        engine::AudioEngine::getInstance().setBackend(nullptr);
    }
    // The assignment destroys the previous store while Config still points to it, so setStore must
    // follow before anything reads a setting.
    void launch() {
        store = std::make_unique<engine::SettingsStore>(dir.path());
        Config::setStore(store.get());
        Config::loadGameConfig();
    }
    // The level the audio engine was last given for music or for effects.
    float lastVolume(engine::AudioCall call) const {
        // Stays at -1 if no such request was made, a value no real level has. Later requests
        // overwrite earlier ones, so the last one counts.
        float v = -1.f;
        for (const engine::AudioRequest& r : audio->requests())
            if (r.call == call) v = r.volume;
        return v;
    }

    // Declared before the store, so the folder is removed only after the store is gone.
    testing_support::TempDir dir;
    std::unique_ptr<engine::SettingsStore> store;
    engine::SilentAudioBackend* audio = nullptr;  // owned by the audio engine
};

// The settings folder is empty, so these are the defaults. Full level, 100, reaches the audio
// engine as 1.0.
TEST_F(PlayerOptionsTest, ANewPlayerSeesTheGameAsItWas) {
    EXPECT_FALSE(PlayerOptions::isFullscreen());
    EXPECT_EQ(PlayerOptions::getMusicVolume(), 100);
    EXPECT_EQ(PlayerOptions::getEffectsVolume(), 100);
    EXPECT_TRUE(PlayerOptions::isRumbleOn());
    EXPECT_FALSE(PlayerOptions::isReduceFlashing());
    EXPECT_TRUE(PlayerOptions::isScreenShakeOn());
    EXPECT_FLOAT_EQ(lastVolume(engine::AudioCall::MusicVolume), 1.f);
    EXPECT_FLOAT_EQ(lastVolume(engine::AudioCall::EffectsVolume), 1.f);
}

// Each change differs from the default, so a value that was lost and read back as the default
// would fail. A new option needs its own row with the key it is stored under.
TEST_F(PlayerOptionsTest, EachOptionIsStoredAtOnceAndReadBackNextLaunch) {
    struct Case {
        const char* key;
        std::function<void()> change;
        std::function<bool()> changed;
    } cases[] = {
        {"fullscreen", [] { PlayerOptions::setFullscreen(true); }, [] { return PlayerOptions::isFullscreen(); }},
        {"musicvolume", [] { PlayerOptions::setMusicVolume(30); }, [] { return PlayerOptions::getMusicVolume() == 30; }},
        {"soundvolume", [] { PlayerOptions::setEffectsVolume(0); }, [] { return PlayerOptions::getEffectsVolume() == 0; }},
        {"rumble", [] { PlayerOptions::setRumbleOn(false); }, [] { return !PlayerOptions::isRumbleOn(); }},
        {"reduceflashing", [] { PlayerOptions::setReduceFlashing(true); }, [] { return PlayerOptions::isReduceFlashing(); }},
        {"screenshake", [] { PlayerOptions::setScreenShakeOn(false); }, [] { return !PlayerOptions::isScreenShakeOn(); }},
    };
    for (const Case& c : cases) {
        c.change();
        // A second store on the same folder sees only what is on disk, so the key is found only if
        // the change was flushed without waiting for the game to end.
        EXPECT_TRUE(engine::SettingsStore(dir.path()).hasKey(c.key)) << c.key << " is flushed at once";
        launch();
        EXPECT_TRUE(c.changed()) << c.key;
    }
}

// Bad levels are not moved to the nearest limit: -5 reads as 100, not 0. A stored 0 is a real
// choice and stays 0.
TEST_F(PlayerOptionsTest, LevelsOutsideTheirRangeOrOfAnotherKindReadAsFull) {
    struct Case {
        std::function<void(engine::SettingsStore&)> write;
        int music;
    } cases[] = {
        {[](engine::SettingsStore& s) { s.setIntegerForKey("musicvolume", 250); }, 100},
        {[](engine::SettingsStore& s) { s.setIntegerForKey("musicvolume", -5); }, 100},
        {[](engine::SettingsStore& s) { s.setStringForKey("musicvolume", "loud"); }, 100},
        {[](engine::SettingsStore& s) { s.setIntegerForKey("musicvolume", 0); }, 0},
    };
    for (const Case& c : cases) {
        c.write(*store);
        // launch() reads the file anew, so the value written here must be on disk first.
        ASSERT_TRUE(store->flush().ok());
        launch();
        EXPECT_EQ(PlayerOptions::getMusicVolume(), c.music);
    }
    // A switch with an unreadable value falls back to its default, which is on for the screen
    // shake.
    store->setStringForKey("screenshake", "maybe");
    ASSERT_TRUE(store->flush().ok());
    launch();
    EXPECT_TRUE(PlayerOptions::isScreenShakeOn());
}

// Levels run from 0 to 100 and are divided by 100 for the audio engine: 40 becomes 0.4, and 130 is
// held at 1.0.
TEST_F(PlayerOptionsTest, LevelsScaleWhatPlaysAndOffStaysSilentWhateverTheLevel) {
    PlayerOptions::setMusicVolume(40);
    PlayerOptions::setEffectsVolume(70);
    EXPECT_FLOAT_EQ(lastVolume(engine::AudioCall::MusicVolume), 0.4f);
    EXPECT_FLOAT_EQ(lastVolume(engine::AudioCall::EffectsVolume), 0.7f);
    PlayerOptions::setMusicVolume(130);
    EXPECT_FLOAT_EQ(lastVolume(engine::AudioCall::MusicVolume), 1.f);

    // Forgets the requests made so far, so the levels found below can only come from the launch.
    audio->clearRequests();
    launch();  // a launch hands the stored levels over before anything plays
    EXPECT_FLOAT_EQ(lastVolume(engine::AudioCall::MusicVolume), 1.f);
    EXPECT_FLOAT_EQ(lastVolume(engine::AudioCall::EffectsVolume), 0.7f);

    // Music switched off at full level: the menu's track does not start.
    Config::switchMusicOff();
    // Setting a level must not switch the music back on. The requests are cleared after it, so the
    // counts cover only the menu's own calls.
    PlayerOptions::setMusicVolume(100);
    audio->clearRequests();
    MainMenuScene::playMenuMusic();
    EXPECT_EQ(audio->count(engine::AudioCall::PlayMusic), 0u);
    Config::switchMusicOn();
    MainMenuScene::playMenuMusic();
    EXPECT_EQ(audio->count(engine::AudioCall::PlayMusic), 1u);
}

// Each installed hook stands for a window and notes what it was asked. The choice must be stored
// whether it came through PlayerOptions or straight from WindowMode.
TEST_F(PlayerOptionsTest, FullscreenIsRememberedWhoeverSwitchedIt) {
    std::vector<bool> asked;
    engine::WindowMode::install([&](bool on) {
        asked.push_back(on);
        return true;
    });
    launch();
    EXPECT_TRUE(asked.empty()) << "a window stays a window";

    engine::WindowMode::toggle();  // F11 or Alt+Enter
    EXPECT_TRUE(PlayerOptions::isFullscreen());
    // Read through a second store, so the toggle must already have reached the disk.
    EXPECT_TRUE(engine::SettingsStore(dir.path()).getBoolForKey("fullscreen", false));

    engine::WindowMode::install([&](bool on) {  // the next launch's window
        asked.push_back(on);
        return true;
    });
    launch();
    // The first true comes from the toggle, the second from the launch, which asked the new window
    // for the stored fullscreen.
    EXPECT_EQ(asked, (std::vector<bool>{true, true}));
    EXPECT_TRUE(engine::WindowMode::isFullscreen());

    // Without a window to switch (headless, a web page) the choice is kept, nothing else.
    engine::WindowMode::install(nullptr);
    PlayerOptions::setFullscreen(false);
    // With no window the toggle does nothing: had it flipped the choice, the check below would
    // find it true.
    engine::WindowMode::toggle();
    EXPECT_FALSE(PlayerOptions::isFullscreen());
}

}  // namespace
