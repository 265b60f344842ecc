#include "app/AppDelegate.h"

#include "app/Config.h"
#include "app/ControlNames.h"
#include "battle/GameScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/SettingsStore.h"
#include "hud/HudLayer.h"
#include "profile/UserDataManager.h"
#include "ui/KVFocus.h"
#include "ui/SaveNotice.h"

namespace {
constexpr int kFirstRunGold = 500;
}

AppDelegate::AppDelegate(SceneFactory firstScene) : _firstScene(std::move(firstScene)) {}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* audio = &engine::AudioEngine::getInstance();
    Config::setAudioHooks({[audio] { audio->stopAllEffects(); }, [audio] { audio->stopBackgroundMusic(true); }});
    UserDataManager::sharedUserDataManager()->loadUserData();
    Config::loadGameConfig();
    SaveNotice::watch();
    KVFocus::install();
    nameControlsAfterBindings();
    if (Config::isFirstRun()) {
        // Granted once per installation: the flag is flushed right after the gift. An
        // inventory that already holds something had it (a kill came between the two),
        // and a gift that could not be stored is tried again next launch.
        engine::Inventory& inventory = engine::Inventory::shared();
        if (inventory.isEmpty()) UserDataManager::sharedUserDataManager()->addGoldCoin(kFirstRunGold);
        if (!inventory.isEmpty()) Config::clearFirstRun();
    }
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize({800, 480});
    director->setAnimationInterval(1.0 / 60.0);
    if (engine::Scene* scene = _firstScene ? _firstScene() : nullptr) director->runWithScene(scene);
    return true;
}

std::string AppDelegate::savesProblem() {
    Config::loadGameConfig();
    if (Config::isFirstRun() || !engine::Inventory::shared().isEmpty()) return {};
    const auto dir = engine::SettingsStore::shared().filePath().parent_path();
    return (dir / "inventory.db").string() +
           ": holds no gold or upgrades, but settings.xml says the game has been played; not starting "
           "over it. Put the saved inventory.db back (a damaged one is kept as inventory.db.corrupt-N), "
           "or remove settings.xml as well to start a new game";
}

void AppDelegate::pauseBattleInPlay() {
    auto* battle = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    if (HudLayer* hud = battle ? battle->getHudLayer() : nullptr) hud->openPauseMenuIfPlaying();
}

void AppDelegate::applicationDidEnterBackground() {
    // Opened before the loop stops, so the menu is what the player finds on return.
    pauseBattleInPlay();
    engine::Director::getInstance()->stopAnimation();
    auto* audio = &engine::AudioEngine::getInstance();
    if (Config::isMusicOn() && audio->isBackgroundMusicPlaying()) audio->pauseBackgroundMusic();
    if (Config::isSoundOn()) audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    auto* audio = &engine::AudioEngine::getInstance();
    if (Config::isMusicOn()) audio->resumeBackgroundMusic();
    if (Config::isSoundOn()) audio->resumeAllEffects();
}
