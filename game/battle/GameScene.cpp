/*
 * Builds one battle as a scene and stacks its layers: the field at the bottom, then the HUD, skill
 * effects, story and tutorial guide. Both factories store the level before calling init, which
 * reads it at once. The field is created before the HUD, guide and story because each of them is
 * handed a pointer to it. Later the field calls back through showStoryBoardIfNeeded for the
 * closing story, and onExit saves the profile.
 */
#include "battle/GameScene.h"

#include <cstdio>
#include <string>

#include "app/AnalyticsBridge.h"
#include "app/Config.h"
#include "app/RunReport.h"
#include "battle/GameLayer.h"
#include "data/LevelFolder.h"
#include "data/ParamManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "profile/UserDataManager.h"

#include "engine/audio/AudioEngine.h"
#include "hud/BossHealthBar.h"
#include "hud/HudLayer.h"
#include "story/GuideLayer.h"
#include "story/StoryLayer.h"

namespace {

constexpr int kGameLayerZ = 1;
constexpr int kHudZ = 3;
// Counts among the HUD's children, not the scene's, so 2 does not put the bar below kHudZ.
constexpr int kBossBarZ = 2;
constexpr int kSkillLayerZ = 4;
constexpr int kStoryZ = 5;
constexpr int kGuideZ = 7;
constexpr const char* kBattleSheets[] = {"ui/gameui.plist", "bullets/bullets.plist", "ui/gamescene.plist"};

}  // namespace

SkillLayer* SkillLayer::nodeWithTheGame() { return engine::createAutoreleased<SkillLayer>(); }

GameScene* GameScene::scene(const _GameLevel* level) {
    if (!level) return nullptr;
    auto* s = new GameScene();
    s->setGameLevelInfo(level);
    if (!s->init()) {
        // Not autoreleased yet, so a failed scene is deleted directly.
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

GameScene* GameScene::scene(std::shared_ptr<const CustomLevel> level) {
    if (!level) return nullptr;
    auto* s = new GameScene();
    s->customLevel = std::move(level);
    // gameLevelInfo points inside the custom level, which the scene's shared handle keeps alive.
    // The parameter is empty after the move, so the level is read through the member.
    s->setGameLevelInfo(&s->customLevel->level);
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool GameScene::init() {
    if (!engine::Scene::init()) return false;
    startMusic();
    UserDataManager* profile = UserDataManager::sharedUserDataManager();
    // The stage select points at the campaign's last scene; a custom level is not one.
    if (!customLevel) profile->setLastSceneID(gameLevelInfo->scene);
    // Loaded before the layers, since battle code such as dropPickup makes its sprites by frame
    // name.
    for (const char* sheet : kBattleSheets) engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);

    skillLayer = SkillLayer::nodeWithTheGame();
    addChild(skillLayer, kSkillLayerZ);
    gameLayer = GameLayer::nodeWithTheGame(this, gameLevelInfo);
    addChild(gameLayer, kGameLayerZ);
    addHud();
    addTutorial();

    showStoryBoardIfNeeded(0);
    profile->setHasStartGame(1);
    char label[32];
    std::snprintf(label, sizeof label, "play_level_%d_%d", gameLevelInfo->scene, gameLevelInfo->level);
    AnalyticsBridge::addCustomEvent(label, label);
    RunReport::shared().beginLevel(gameLevelInfo->scene, gameLevelInfo->level);
    return true;
}

void GameScene::startMusic() {
    if (Config::isMusicOn()) engine::AudioEngine::getInstance().playBackgroundMusic("sounds/battle.mp3", true);
}

void GameScene::addHud() {
    hudLayer = HudLayer::nodeWithTheGame(gameLayer);
    if (!hudLayer) return;
    addChild(hudLayer, kHudZ);
    gameLayer->setHud(hudLayer);
    // In the HUD, under its dialogs: the pause dialog and message boxes cover the bar.
    if (BossHealthBar* bossBar = BossHealthBar::create(gameLayer)) hudLayer->addChild(bossBar, kBossBarZ);
}

void GameScene::addTutorial() {
    if (gameLevelInfo->scene != kTutorialScene) return;
    guideLayer = GuideLayer::create(gameLayer);
    if (guideLayer) addChild(guideLayer, kGuideZ);
}

// Returns true when a story was opened and the battle paused; endOfLevel then holds back the
// banner and the door. An isEnd other than 0 or 1 leaves count at 0 and opens nothing.
bool GameScene::showStoryBoardIfNeeded(int isEnd) {
    const _GameLevel& level = *gameLevelInfo;
    int count = 0;
    if (isEnd == 0) count = level.openStoryNum;
    if (isEnd == 1) count = level.endStoryNum;
    if (count <= 0 || !gameLayer) return false;
    StoryLayer* story = nullptr;
    if (customLevel) {
        story = StoryLayer::nodeWithLines(gameLayer, *customLevel, isEnd);
    } else {
        const int first = ParamManager::getStoryStartPos(level.scene, level.level, isEnd);
        story = StoryLayer::nodeWithTheGame(gameLayer, first, count, isEnd);
    }
    if (!story) return false;
    // The story's own pause: a hit-stop or a dialog ending meanwhile cannot lift it.
    gameLayer->holdPause(PauseOwner::Story, true);
    addChild(story, kStoryZ);
    return true;
}

void GameScene::onExit() {
    engine::Scene::onExit();
    // enterNextLevel builds the next scene before replacing this one, so this save already
    // includes the last scene ID set by the new scene's init.
    UserDataManager::sharedUserDataManager()->saveUserData();
}
