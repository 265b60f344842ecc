#pragma once
// The front-end screens on a clean engine: the game's assets, a fresh profile and
// settings in a temp data directory, an audio engine that records what it was asked,
// and helpers to run a screen and find the layer on the running scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Config.h"
#include "app/ResMgr.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"
#include "support/EngineFixture.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"

class FrontEndTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::useGameAssets(data.path());
        ResMgr::purgeResMgr();
        Config::setStore(nullptr);
        Config::loadGameConfig();
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        audio = backend.get();
        engine::AudioEngine::getInstance().setBackend(std::move(backend));
        Config::setAudioHooks({[] { engine::AudioEngine::getInstance().stopAllEffects(); },
                               [] { engine::AudioEngine::getInstance().stopBackgroundMusic(true); }});
        profile()->loadUserData();
    }
    void TearDown() override {
        Config::setAudioHooks({});
        EngineTest::TearDown();
        engine::AudioEngine::getInstance().setBackend(nullptr);
    }

    static UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }
    static engine::Director* director() { return engine::Director::getInstance(); }

    // Replaces the running scene with `next` and lets it enter.
    void show(engine::Scene* next) {
        ASSERT_NE(next, nullptr);
        director()->replaceScene(next);
        runner.step(1);
    }

    // The game's own layer on the running scene (each screen is a plain scene holding one).
    template <class T>
    T* running() const {
        engine::Scene* s = director()->getRunningScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(s->getChildren().front());
    }

    testing_support::TempDir data;
    engine::SilentAudioBackend* audio = nullptr;  // owned by the audio engine
};
