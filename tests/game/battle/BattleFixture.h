#pragma once
// A real battle, headless: the game's assets, a fresh profile in a temp data directory,
// a counting inventory, a locked random seed, and helpers that play like a player.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"
#include "support/EngineFixture.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"

// Balances in memory, and how many separate gifts each item got.
class CountingInventory final : public engine::MemoryInventory {
public:
    std::map<std::string, int> gifts;

protected:
    bool add(const std::string& id, int amount) override {
        ++gifts[id];
        return engine::MemoryInventory::add(id, amount);
    }
};

class BattleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::useGameAssets(data.path());
        auto owned = std::make_unique<CountingInventory>();
        inventory = owned.get();
        engine::Inventory::setShared(std::move(owned));
        profile()->loadUserData();
        engine::Random::lockSeed(20240601);
    }
    void TearDown() override {
        engine::Random::unlock();
        EngineTest::TearDown();
    }

    static UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }

    // Replaces the running scene with the battle of scene s, level l, as the stage select does.
    GameScene* startLevel(int s, int l) {
        GameScene* battle = GameScene::scene(ParamManager::getGameLevel(s, l));
        EXPECT_NE(battle, nullptr);
        engine::Director::getInstance()->replaceScene(battle);
        runner.step(1);
        return battle;
    }
    GameScene* runningBattle() const {
        return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    }
    GameLayer* field() const { return runningBattle() ? runningBattle()->getGameLayer() : nullptr; }
    Player* hero() const { return field()->getHero(); }

    // Taps through an opening or closing story if one is showing (inside its panel).
    void readStoryIfShown() {
        for (int i = 0; i < 20 && field() && field()->isPausedBy(PauseOwner::Story); ++i) runner.tap({420.f, 100.f});
    }

    int livingEnemies() const {
        int n = 0;
        for (Enemy* e : *field()->getEnemies()) n += e->getLives() >= 1 ? 1 : 0;
        return n;
    }

    // A blow nobody survives, struck from above.
    static void strikeDown(Enemy* e) {
        if (e->getLives() >= 1 && e->getActionState() != ActionStateKnockedOut) {
            e->hurtWithDamage(3, 1e9f, false, true, 2);
        }
    }

    // Fells every enemy as it comes until the level counts none alive or to come.
    void clearLevel(int maxFrames = 60 * 240) {
        for (int f = 0; f < maxFrames && field() && field()->getTotalAliveEnemy() > 0; ++f) {
            // The final boss tells its story between its lives.
            readStoryIfShown();
            for (const auto& e : field()->getEnemies()->snapshot()) strikeDown(e.get());
            runner.step(1);
        }
    }

    testing_support::TempDir data;
    CountingInventory* inventory = nullptr;
};
