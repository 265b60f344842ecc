/*
 * These tests check that Config keeps its cached switches, its settings store and the audio hooks
 * in step. Config is static, so the fixture lends it a store on a temporary directory and hooks
 * that merely count, then takes both back. Durability is tested by opening a second store on the
 * same files, which sees only what was really written. The last test puts values of the wrong kind
 * in the store and reads the warnings from stderr.
 */
#include "app/Config.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store has to be set before loadGameConfig, which fills the cached values from it.
        Config::setStore(&store);
        Config::setAudioHooks({[this] { ++effectsStopped; }, [this] { ++musicStopped; }});
        Config::loadGameConfig();
    }
    void TearDown() override {
        // Config would otherwise keep a pointer to a destroyed store and hooks that capture a
        // destroyed fixture.
        Config::setStore(nullptr);
        Config::setAudioHooks({});
    }
    // What a later launch would read: a store opened afresh on the same files.
    engine::SettingsStore relaunch() const { return engine::SettingsStore(dir.path()); }

    testing_support::TempDir dir;
    // Must stay below dir, since members are initialised in declaration order and this one uses
    // dir's path.
    engine::SettingsStore store{dir.path()};
    int effectsStopped = 0;
    int musicStopped = 0;
};

TEST_F(ConfigTest, FreshInstallHasSoundAndMusicOnAndFirstFlagsSet) {
    EXPECT_TRUE(Config::isSoundOn());
    EXPECT_TRUE(Config::isMusicOn());
    EXPECT_TRUE(Config::isFirstRun());
    EXPECT_TRUE(Config::isFirstPlay());
    EXPECT_EQ(Config::getWinLevel(), 0);
}

// One row of the table: the call to make, the key it writes, the value expected both in the file
// and in the cache, and how many times each audio hook should fire.
struct Switch {
    const char* what;
    std::function<void()> flip;
    const char* key;
    bool stored;
    std::function<bool()> cached;
    int effectsStops;
    int musicStops;
};

class ConfigSwitches : public ConfigTest, public ::testing::WithParamInterface<Switch> {};

// Each switch changes the cached value, is durable at once, and touches audio only
// when it turns something off.
TEST_P(ConfigSwitches, WriteThroughFlushAndStopOnlyWhatTheyTurnOff) {
    const Switch& s = GetParam();
    s.flip();
    EXPECT_EQ(s.cached(), s.stored);
    // The default is the opposite of the expected value, so a key that never reached the file
    // fails. For soundOff the default is true and only a stored false passes.
    EXPECT_EQ(relaunch().getBoolForKey(s.key, !s.stored), s.stored);
    EXPECT_EQ(effectsStopped, s.effectsStops);
    EXPECT_EQ(musicStopped, s.musicStops);
}

// The two "On" rows switch on what a fresh install already has on. They still have to write their
// key, and must stop nothing.
INSTANTIATE_TEST_SUITE_P(
    All, ConfigSwitches,
    ::testing::Values(Switch{"soundOff", Config::switchSoundOff, "sound", false, Config::isSoundOn, 1, 0},
                      Switch{"soundOn", Config::switchSoundOn, "sound", true, Config::isSoundOn, 0, 0},
                      Switch{"musicOff", Config::switchMusicOff, "music", false, Config::isMusicOn, 0, 1},
                      Switch{"musicOn", Config::switchMusicOn, "music", true, Config::isMusicOn, 0, 0},
                      Switch{"firstRun", Config::clearFirstRun, "firstrun", false, Config::isFirstRun, 0, 0},
                      Switch{"firstPlay", Config::clearFirsPlay, "firstplay", false, Config::isFirstPlay, 0, 0}),
    [](const auto& param) { return std::string(param.param.what); });

TEST_F(ConfigTest, StoredValuesAreWhatTheNextLaunchLoads) {
    Config::switchSoundOff();
    Config::switchMusicOff();
    Config::clearFirstRun();
    Config::setWinLevel(7);
    EXPECT_EQ(Config::getWinLevel(), 7);

    engine::SettingsStore next = relaunch();
    Config::setStore(&next);
    // Changing the store does not by itself show that values were read back; this reload replaces
    // the cached ones with those from the files.
    Config::loadGameConfig();
    EXPECT_FALSE(Config::isSoundOn());
    EXPECT_FALSE(Config::isMusicOn());
    EXPECT_FALSE(Config::isFirstRun());
    // Never cleared above, so it must keep its default although "firstrun" beside it was cleared.
    EXPECT_TRUE(Config::isFirstPlay());
    EXPECT_EQ(Config::getWinLevel(), 7);
}

// The switches must still change their values when there is no hook to call.
TEST_F(ConfigTest, SwitchesWithoutAudioHooksAreHarmless) {
    Config::setAudioHooks({});
    Config::switchSoundOff();
    Config::switchMusicOff();
    EXPECT_FALSE(Config::isSoundOn());
    EXPECT_FALSE(Config::isMusicOn());
}

}  // namespace

namespace {

// A settings file edited by hand: a switch or the win level stored as text reads as its
// default, and the file is reported as needing the repair, key by key.
TEST_F(ConfigTest, SettingsOfAnotherKindReadAsDefaultsAndAreReported) {
    const char* keys[] = {"sound", "music", "firstrun", "firstplay", "winlevel"};
    for (const char* key : keys) store.setStringForKey(key, "maybe");
    // GoogleTest allows one stderr capture at a time, so each has to be fetched before the next
    // begins.
    testing::internal::CaptureStderr();
    Config::loadGameConfig();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Config::isSoundOn());
    EXPECT_TRUE(Config::isMusicOn());
    EXPECT_TRUE(Config::isFirstRun());
    EXPECT_TRUE(Config::isFirstPlay());
    EXPECT_EQ(Config::getWinLevel(), 0);
    for (const char* key : keys) {
        // The quotes are part of the search, so a key counts only when the message quotes it as a
        // whole word.
        EXPECT_NE(said.find(std::string("\"") + key + "\""), std::string::npos) << key << " was not reported";
    }
    // Only this key is repaired and the other four still hold text, so the second load may go on
    // warning; the check looks for "sound" alone. False also differs from the default, which
    // proves the stored value was used.
    store.setBoolForKey("sound", false);
    testing::internal::CaptureStderr();
    Config::loadGameConfig();
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("\"sound\""), std::string::npos)
        << "a switch of the right kind is no repair";
    EXPECT_FALSE(Config::isSoundOn());
}

}  // namespace
