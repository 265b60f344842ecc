#include "app/AppDelegate.h"

#include <filesystem>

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

namespace {

// Whether the inventory holds more than a first run leaves in it (its gift, granted
// just before the first settings are written): the gold and upgrades of a game played.
bool inventoryHoldsProgress() {
    engine::Inventory& inventory = engine::Inventory::shared();
    if (inventory.isEmpty()) return false;
    if (inventory.getItemBalance(kItemGoldCoin) != kFirstRunGold) return true;
    for (const char* item : {kItemReedfangUpdata, kItemVoltwingUpdata, kItemDuskhiltUpdata, kItemEmberorbUpdata,
                             kItemSolbrandUpdata, kItemAegorUpdata, kSwordForgeCountItems[0], kSwordForgeCountItems[1],
                             kSwordForgeCountItems[2]})
        if (inventory.getItemBalance(item) != 0) return true;
    return false;
}

}  // namespace

std::string AppDelegate::savesProblem() {
    Config::loadGameConfig();
    const engine::SettingsStore& settings = engine::SettingsStore::shared();
    const auto dir = settings.filePath().parent_path();
    std::error_code ec;
    // Absent, not moved aside as damaged just now (the store has said so): lost.
    const bool settingsMissing = !std::filesystem::exists(settings.filePath(), ec) && !ec &&
                                 settings.openProblem().empty();
    if (settingsMissing && inventoryHoldsProgress()) {
        return settings.filePath().string() +
               ": missing, but inventory.db holds the gold and upgrades of a game played; not starting it "
               "again at scene 1. Put the saved settings.xml back, or remove inventory.db as well to start a "
               "new game";
    }
    if (Config::isFirstRun() || !engine::Inventory::shared().isEmpty()) return {};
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
