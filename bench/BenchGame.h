#pragma once
// What every benchmark of the game sets up: the game's assets, a scratch data directory,
// the profile, a locked seed; and a battle entered the way the stage select enters it.

#include <filesystem>

#include "app/AutoPlayer.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlTextRasteriser.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"

namespace bench {

constexpr float kFrame = 1.f / 60.f;

inline void setUpGame() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::installImageDecoder();
    engine::installSdlTextRasteriser();
    engine::installZlibInflater();
    auto dir = std::filesystem::temp_directory_path() / "kaelun-bench";
    std::filesystem::create_directories(dir);
    engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
    engine::FileUtils::shared().setDataDirectory(dir);
    engine::SettingsStore::configureShared(dir);
    UserDataManager::sharedUserDataManager()->loadUserData();
    engine::Random::lockSeed(1);
}

// A battle of the given level on a fresh director, run for `frames` frames: with the bot
// playing it when `autoplay`, else with its pause lifted after the first second.
inline GameScene* startBattle(int scene, int level, int frames = 60, bool autoplay = false) {
    engine::Director::destroyInstance();
    GameScene* battle = GameScene::scene(ParamManager::getGameLevel(scene, level));
    engine::Director::getInstance()->runWithScene(battle);
    if (autoplay) {
        AutoPlayer bot(false);
        for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame, false);
        return battle;
    }
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->mainLoop(kFrame, false);
    battle->getGameLayer()->setPause(false);
    return battle;
}

}  // namespace bench
