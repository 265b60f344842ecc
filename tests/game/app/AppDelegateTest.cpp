#include <gtest/gtest.h>

#include "app/AppDelegate.h"
#include "app/Config.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"
#include "support/TempDir.h"

namespace {
// One launch of the application on a data directory, as the executable does it.
int launch(const std::filesystem::path& dataDir, engine::Scene** ran = nullptr) {
    engine::Director::destroyInstance();
    engine::SettingsStore::configureShared(dataDir);
    EXPECT_TRUE(engine::SqliteInventory::installShared(dataDir).ok());
    AppDelegate app([ran]() -> engine::Scene* {
        engine::Scene* s = engine::Scene::create();
        if (ran) *ran = s;
        return s;
    });
    EXPECT_TRUE(app.applicationDidFinishLaunching());
    int gold = UserDataManager::sharedUserDataManager()->getGoldCoin();
    engine::Director::getInstance()->mainLoop(1.f / 60, false);
    engine::Director::destroyInstance();
    return gold;
}
}  // namespace

TEST(AppDelegateTest, FirstRunGrantsGoldExactlyOnceAcrossLaunches) {
    testing_support::TempDir dir;
    EXPECT_EQ(launch(dir.path()), 500);
    EXPECT_FALSE(engine::SettingsStore::shared().getBoolForKey("firstrun", true));
    EXPECT_EQ(launch(dir.path()), 500);
}

TEST(AppDelegateTest, LaunchSetsTheDisplayAndRunsTheFirstScene) {
    testing_support::TempDir dir;
    engine::Scene* ran = nullptr;
    engine::Director::destroyInstance();
    engine::SettingsStore::configureShared(dir.path());
    ASSERT_TRUE(engine::SqliteInventory::installShared(dir.path()).ok());
    AppDelegate app([&ran]() -> engine::Scene* { return ran = engine::Scene::create(); });
    app.applicationDidFinishLaunching();
    auto* d = engine::Director::getInstance();
    EXPECT_DOUBLE_EQ(d->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(d->getWinSize(), engine::Size(800, 480));
    d->mainLoop(1.f / 60, false);
    EXPECT_EQ(d->getRunningScene(), ran);

    // Background stops the frame loop; foreground restarts it.
    app.applicationDidEnterBackground();
    EXPECT_FALSE(d->isAnimating());
    app.applicationWillEnterForeground();
    EXPECT_TRUE(d->isAnimating());
    engine::Director::destroyInstance();
}
