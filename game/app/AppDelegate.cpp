#include "app/AppDelegate.h"

#include "app/Config.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "profile/UserDataManager.h"

namespace {
constexpr int kFirstRunGold = 500;
}

AppDelegate::AppDelegate(SceneFactory firstScene) : _firstScene(std::move(firstScene)) {}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* audio = &engine::AudioEngine::getInstance();
    Config::setAudioHooks({[audio] { audio->stopAllEffects(); }, [audio] { audio->stopBackgroundMusic(true); }});
    UserDataManager::sharedUserDataManager()->loadUserData();
    Config::loadGameConfig();
    if (Config::isFirstRun()) {
        // Granted once per installation: the flag is flushed right after the gift.
        UserDataManager::sharedUserDataManager()->addGoldCoin(kFirstRunGold);
        Config::clearFirstRun();
    }
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize({800, 480});
    director->setAnimationInterval(1.0 / 60.0);
    if (engine::Scene* scene = _firstScene ? _firstScene() : nullptr) director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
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
