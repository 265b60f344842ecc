#pragma once
// The upgrade screens on a clean engine: the game's assets and sprite sheets, a fresh
// profile in a temp data directory, an inventory in memory, and helpers that open a
// screen over the running scene and play on it like a player.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"
#include "story/GuideOutGameLayer.h"
#include "support/EngineFixture.h"
#include "support/FailingInventory.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"

class ProgressionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::useGameAssets(data.path());
        for (const char* sheet : {"ui/gameui.plist", "bullets/bullets.plist", "ui/gamescene.plist"})
            ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet).ok()) << sheet;
        profile()->loadUserData();
    }
    void TearDown() override {
        engine::Random::unlock();
        EngineTest::TearDown();
    }

    static UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }
    static engine::Inventory& inventory() { return engine::Inventory::shared(); }
    static int balance(const char* item) { return inventory().getItemBalance(item); }
    static void setBalance(const char* item, int n) {
        inventory().takeVirtualItem(item, inventory().getItemBalance(item));
        inventory().giveItem(item, n);
    }
    // Puts `gold` in an inventory whose writes fail after `writesLeft` more succeed.
    static testing_support::FailingInventory& failingAfter(int writesLeft, int gold) {
        auto owned = std::make_unique<testing_support::FailingInventory>();
        auto& failing = *owned;
        engine::Inventory::setShared(std::move(owned));
        setBalance(kItemGoldCoin, gold);
        failing.writesLeft = writesLeft;
        return failing;
    }
    // The three upgrade-screen flags that lead past the tutorial's screens.
    static void finishUpgradeTutorial() {
        profile()->setHasGuidePlay(true);
        profile()->setHasGuideSkillUpdate(true);
        profile()->setHasGuideWeaponUpdate(true);
        profile()->setHasGuideDone(true);
        profile()->saveUserData();
    }

    // Pushes `next` over the running scene, as the stage select does, and lets it enter.
    void open(engine::Scene* next) {
        ASSERT_NE(next, nullptr);
        engine::Director::getInstance()->pushScene(next);
        runner.step(1);
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }

    // The first node of type T among the children of `parent` (the running scene by default).
    template <class T>
    static T* find(engine::Node* parent = nullptr) {
        if (!parent) parent = running();
        if (!parent) return nullptr;
        for (engine::Node* child : parent->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) return t;
        return nullptr;
    }

    testing_support::TempDir data;
};
