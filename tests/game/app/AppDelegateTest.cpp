/*
 * Runs real launches of the application on temporary data directories and checks what they leave
 * behind: the gold, the "firstrun" flag, the verdict on the saves, the display settings and the
 * audio requests. The save tests first put files in the directory, then point the shared settings
 * store and the shared inventory at it, and only then launch or ask savesProblem(), which takes no
 * argument and so judges whatever is installed. Stores, director and audio engine outlive a single
 * test, which is why the tests reinstall or clear them. The audio tests keep one launched delegate
 * per test and read a silent backend that counts the requests it gets.
 */
#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/Config.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"

namespace {
// One launch of the application on a data directory, as the executable does it.
int launch(const std::filesystem::path& dataDir, engine::Scene** ran = nullptr) {
    // A director left by an earlier launch or test would carry its scene and state into this one.
    engine::Director::destroyInstance();
    // Both stores must be in place before the delegate finishes launching, because the first run's
    // gift goes through them.
    engine::SettingsStore::configureShared(dataDir);
    EXPECT_TRUE(engine::SqliteInventory::installShared(dataDir).ok());
    AppDelegate app([ran]() -> engine::Scene* {
        engine::Scene* s = engine::Scene::create();
        if (ran) *ran = s;
        return s;
    });
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    // Read before the first frame and before the director goes, so the figure is what launching
    // alone left in the inventory.
    int gold = UserDataManager::sharedUserDataManager()->getGoldCoin();
    engine::Director::getInstance()->mainLoop(1.f / 60, false);
    engine::Director::destroyInstance();
    return gold;
}
}  // namespace

// The first launch finds an empty directory and gives 500. The second finds the flag cleared and
// must leave the gold alone; a repeated gift would read 1000.
TEST(AppDelegateTest, FirstRunGrantsGoldExactlyOnceAcrossLaunches) {
    testing_support::TempDir dir;
    EXPECT_EQ(launch(dir.path()), 500);
    // The fallback is true, so false can only come from a stored flag; a flag that was never
    // written would fail here.
    EXPECT_FALSE(engine::SettingsStore::shared().getBoolForKey("firstrun", true));
    EXPECT_EQ(launch(dir.path()), 500);
}

// A kill between the gift and the flag's flush leaves "firstrun" true beside an
// inventory that already holds the gift: the next launch must not give it again.
TEST(AppDelegateTest, TheFirstRunGiftIsNotRepeatedAfterAKillBeforeItsFlag) {
    testing_support::TempDir dir;
    {
        // The inner scope closes this inventory before launch() opens the same file.
        auto inv = engine::SqliteInventory::open(dir / engine::SqliteInventory::kFileName);
        ASSERT_TRUE(inv.ok());
        inv.value()->giveItem(kItemGoldCoin, 500);
    }
    EXPECT_EQ(launch(dir.path()), 500);
    // The launch that skips the gift must still clear the flag, or each later launch would face
    // the same question again.
    EXPECT_FALSE(engine::SettingsStore::shared().getBoolForKey("firstrun", true));
}

// Walks one directory through three states: nothing saved, both files after a launch, and settings
// whose inventory has been deleted. Only the last is a problem.
TEST(AppDelegateTest, PlayedSettingsBesideAnEmptyInventoryAreAProblemNotANewStart) {
    testing_support::TempDir dir;
    engine::SettingsStore::configureShared(dir.path());
    ASSERT_TRUE(engine::SqliteInventory::installShared(dir.path()).ok());
    EXPECT_EQ(AppDelegate::savesProblem(), "") << "a fresh install";
    EXPECT_EQ(launch(dir.path()), 500);
    EXPECT_EQ(AppDelegate::savesProblem(), "") << "a played game with its inventory";

    // The settings stay behind with "firstrun" already false. Installing again then creates an
    // empty inventory beside them, which is the mismatch to be reported.
    std::filesystem::remove(dir / "inventory.db");
    engine::SettingsStore::configureShared(dir.path());
    ASSERT_TRUE(engine::SqliteInventory::installShared(dir.path()).ok());
    const std::string problem = AppDelegate::savesProblem();
    // The message has to name both files, the one that is gone and the one that shows a game was
    // played.
    EXPECT_NE(problem.find("inventory.db"), std::string::npos) << problem;
    EXPECT_NE(problem.find("settings.xml"), std::string::npos) << problem;
    // Lets go of the shared inventory while its temporary folder still exists.
    engine::Inventory::setShared(nullptr);
}

// The reverse: settings.xml gone beside an inventory with the gold and upgrades of a
// game played would start again at scene 1 without a word. Only the first run's gift
// (a kill came between it and the first settings) or a settings file the store has
// just moved aside as damaged (and said so) start.
TEST(AppDelegateTest, MissingSettingsBesideAnInventoryWithProgressAreAProblemNotANewStart) {
    struct Case {
        const char* what;
        int gold;
        const char* item;  // an upgrade held beside the gold, if any
        bool damagedSettings;
        bool problem;
    };
    // The verdict can't rest on gold alone: 500 passes by itself but not with an upgrade beside
    // it, and 0 gold is still progress when a skill is held. The last row has the same 1234 gold
    // as the second, yet starts, because its settings file was present but damaged.
    const Case cases[] = {
        {"the first run's gift alone", 500, nullptr, false, false},
        {"the gold of a game played", 1234, nullptr, false, true},
        {"the gift and a sword level", 500, kItemReedfangUpdata, false, true},
        {"the gift and a ten-times forge", 500, kSwordForgeCountItems[2], false, true},
        {"all the gold spent on a skill", 0, kItemAegorUpdata, false, true},
        {"settings moved aside as damaged", 1234, nullptr, true, false},
    };
    for (const Case& c : cases) {
        // A new folder for each case, so no item or settings file reaches the next one.
        testing_support::TempDir dir;
        {
            auto inv = engine::SqliteInventory::open(dir / engine::SqliteInventory::kFileName);
            ASSERT_TRUE(inv.ok());
            inv.value()->giveItem(kItemGoldCoin, c.gold);
            if (c.item) inv.value()->giveItem(c.item, 1);
        }
        // The text breaks off inside a key, so it can't be parsed. It has to be on disk before
        // configureShared() opens the folder, or the case would turn into one of missing settings.
        if (c.damagedSettings) testing_support::writeFile(dir / "settings.xml", "<plist><dict><key>");
        engine::SettingsStore::configureShared(dir.path());
        ASSERT_TRUE(engine::SqliteInventory::installShared(dir.path()).ok());
        const std::string problem = AppDelegate::savesProblem();
        if (c.problem) {
            EXPECT_NE(problem.find("settings.xml: missing"), std::string::npos) << c.what << ": " << problem;
            EXPECT_NE(problem.find("inventory.db"), std::string::npos) << c.what << ": " << problem;
        } else {
            EXPECT_EQ(problem, "") << c.what;
        }
    }
    engine::Inventory::setShared(nullptr);
}

TEST(AppDelegateTest, LaunchSetsTheDisplayAndRunsTheFirstScene) {
    testing_support::TempDir dir;
    engine::Scene* ran = nullptr;
    engine::Director::destroyInstance();
    engine::SettingsStore::configureShared(dir.path());
    ASSERT_TRUE(engine::SqliteInventory::installShared(dir.path()).ok());
    // The assignment is also the return value, so ran holds the very scene the application was
    // given.
    AppDelegate app([&ran]() -> engine::Scene* { return ran = engine::Scene::create(); });
    app.applicationDidFinishLaunching();
    auto* d = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(d->getWinSize(), engine::Size(800, 480));
    // One step of the loop lets the scene handed over by the launch become the running one before
    // it is compared.
    d->mainLoop(1.f / 60, false);
    EXPECT_EQ(d->getRunningScene(), ran);

    // Background stops the frame loop; foreground restarts it.
    app.applicationDidEnterBackground();
    EXPECT_FALSE(d->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(d->isAnimating());
    engine::Director::destroyInstance();
}

// ---- audio, as the launch wires it ----

namespace {

struct AudioCase {
    const char* name;
    bool music;
    bool sound;
};

// A launched application over a silent backend, run once for each combination of the music and
// sound switches.
class AppAudioTest : public ::testing::TestWithParam<AudioCase> {
protected:
    void SetUp() override {
        engine::Director::destroyInstance();
        testing_support::useGameAssets(dir.path());
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The raw pointer is taken before ownership moves to the audio engine. It is valid until
        // TearDown() replaces the backend.
        audio = backend.get();
        // Installed ahead of the launch, so everything the launch wires up or plays already goes
        // to the recording backend.
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        engine::Director::getInstance()->mainLoop(1.f / 60, false);
    }
    void TearDown() override {
        // The hooks are held by Config, not by this fixture, so they are removed before the things
        // they drive are taken down.
        Config::setAudioHooks({});
        engine::Director::destroyInstance();
        engine::AudioEngine::getInstance().setBackend(nullptr);
    }
    // What a screen does: its track when music is on, and an effect still ringing.
    void somethingPlays() {
        if (Config::isMusicOn()) engine::AudioEngine::getInstance().playBackgroundMusic("sounds/background.mp3", true);
        engine::AudioEngine::getInstance().playEffect("sounds/kaelun_attack1.mp3");
        // Forgets the requests made so far, including those from switching off, so the counts
        // start at zero. What is playing stays as it is, and the later checks depend on that.
        audio->clearRequests();
    }

    testing_support::TempDir dir;
    AppDelegate app{[] { return engine::Scene::create(); }};
    engine::SilentAudioBackend* audio = nullptr;  // owned by the audio engine
};

TEST_P(AppAudioTest, BackgroundPausesAndForegroundResumesOnlyWhatIsSwitchedOn) {
    const AudioCase& c = GetParam();
    // Switched off before anything plays, so with music off the track is never started.
    if (!c.music) Config::switchMusicOff();
    if (!c.sound) Config::switchSoundOff();
    somethingPlays();

    app.applicationDidEnterBackground();
    EXPECT_EQ(audio->count(engine::AudioCall::PauseMusic), c.music ? 1u : 0u);
    EXPECT_EQ(audio->count(engine::AudioCall::PauseAllEffects), c.sound ? 1u : 0u);
    // False in every case: with music on the track has been paused, with music off there was none.
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->effectsPaused(), c.sound);

    app.applicationWillEnterForeground();
    // Resuming is counted as strictly as pausing: with music off, coming back to the foreground
    // must not ask for a track at all.
    EXPECT_EQ(audio->count(engine::AudioCall::ResumeMusic), c.music ? 1u : 0u);
    EXPECT_EQ(audio->count(engine::AudioCall::ResumeAllEffects), c.sound ? 1u : 0u);
    EXPECT_EQ(audio->isBackgroundMusicPlaying(), c.music);
    EXPECT_FALSE(audio->effectsPaused());
}

// The name becomes the end of the test's name, so a failure shows which switches were set.
INSTANTIATE_TEST_SUITE_P(Settings, AppAudioTest,
                         ::testing::Values(AudioCase{"BothOn", true, true}, AudioCase{"MusicOff", false, true},
                                           AudioCase{"SoundOff", true, false}, AudioCase{"BothOff", false, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

using AppAudioSwitchTest = AppAudioTest;

// Uses the same fixture through an alias but without a parameter, so neither this test nor the
// fixture's own methods may call GetParam().
TEST_F(AppAudioSwitchTest, TheSwitchesStopWhatPlays) {
    somethingPlays();
    Config::switchMusicOff();
    EXPECT_EQ(audio->count(engine::AudioCall::StopMusic), 1u);
    // An empty track name tells a stop from a pause, which would keep the track for resuming.
    EXPECT_EQ(audio->currentMusic(), "");
    // Still zero here, then one after the sound switch: each switch silences its own kind only.
    EXPECT_EQ(audio->count(engine::AudioCall::StopAllEffects), 0u);
    Config::switchSoundOff();
    EXPECT_EQ(audio->count(engine::AudioCall::StopAllEffects), 1u);
}

}  // namespace
