#pragma once
// A real battle with the HUD on it, headless: the game's assets, a fresh profile in a
// temp data directory, a locked random seed, and helpers that reach the HUD's parts the
// way the player sees them (by what they are and where they stand).

#include <gtest/gtest.h>

#include <memory>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/render/Sprite.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SettingsStore.h"
#include "hud/HudLayer.h"
#include "hud/KVClipSprite.h"
#include "hud/KVHealthBar.h"
#include "hud/SettingLayer.h"
#include "profile/UserDataManager.h"
#include "support/EngineFixture.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"
#include "ui/KVLable.h"
#include "ui/KVMsgBox.h"

class HudBattleTest : public EngineTest {
protected:
    // Where the player's finger goes for each control.
    static constexpr engine::Vec2 kMenuButton{754, 437};
    static constexpr engine::Vec2 kGuardianButton{613, 58};
    static constexpr engine::Vec2 kAttackButton{735, 66};
    static constexpr engine::Vec2 kFireballButton{745, 162};
    static constexpr engine::Vec2 kSwordButton{521, 58};

    void SetUp() override {
        EngineTest::SetUp();
        testing_support::useGameAssets(data.path());
        UserDataManager* profile = UserDataManager::sharedUserDataManager();
        profile->loadUserData();
        profile->setBlueStone(0);
        profile->setriceNum(0);
        profile->setMagicValue(1e6f);  // a second level starts with the magic carried over: all of it
        engine::Random::lockSeed(20240612);
    }
    void TearDown() override {
        engine::Random::unlock();
        EngineTest::TearDown();
    }

    // The battle of scene s, level l, entered as the stage select enters it.
    void startLevel(int s, int l) {
        battle = GameScene::scene(ParamManager::getGameLevel(s, l));
        ASSERT_NE(battle.get(), nullptr);
        engine::Director::getInstance()->replaceScene(battle.get());
        runner.step(1);
        ASSERT_NE(hud(), nullptr) << "the battle carries a HUD";
    }
    // Level 1-2 (no story) with its enemies taken off the field: nobody interferes.
    void startQuietLevel() {
        startLevel(1, 2);
        for (const auto& enemy : field()->getEnemies()->snapshot()) {
            field()->getEnemies()->removeObject(enemy.get());
            enemy->removeFromParentAndCleanup(true);
        }
        runner.step(1);
    }

    GameLayer* field() const { return battle->getGameLayer(); }
    HudLayer* hud() const { return battle->getHudLayer(); }
    Player* hero() const { return field()->getHero(); }
    bool battlePaused() const { return field()->getPause(); }

    template <class T>
    T* hudChild() const {
        for (engine::Node* child : hud()->getChildren()) {
            if (auto* t = dynamic_cast<T*>(child)) return t;
        }
        return nullptr;
    }
    SettingLayer* pauseMenu() const { return hudChild<SettingLayer>(); }
    KVMsgBox* backBox() const { return hudChild<KVMsgBox>(); }
    KVLable* statusLine() const { return hudChild<KVLable>(); }
    engine::Node* childAt(engine::Vec2 position) const {
        for (engine::Node* child : hud()->getChildren()) {
            if (child->getPosition() == position) return child;
        }
        return nullptr;
    }
    int healthBarPercent() const {
        auto* bar = dynamic_cast<KVHealthBar*>(childAt({120, 434}));
        for (engine::Node* child : bar->getChildren()) {
            if (auto* clip = dynamic_cast<KVClipSprite*>(child)) return clip->getPercent();
        }
        return -1;
    }
    engine::Node* comboGroup() const { return childAt({740, 320}); }
    engine::Sprite* guideArrow() const {
        for (engine::Node* child : hud()->getChildren()) {
            if (child->getZOrder() == 3) return dynamic_cast<engine::Sprite*>(child);
        }
        return nullptr;
    }

    testing_support::TempDir data;
    engine::RefPtr<GameScene> battle;
};
