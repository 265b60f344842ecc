// Enemy waves, drops, pickups and the end of a level.
#include <algorithm>
#include <string>

#include "actors/Enemy.h"
#include "actors/EnemyDolmir.h"
#include "actors/EnemyFalwood.h"
#include "actors/EnemyFenwa.h"
#include "actors/EnemyGravik.h"
#include "actors/EnemyNocta.h"
#include "actors/EnemyRuvel.h"
#include "actors/EnemySerkath.h"
#include "actors/EnemySishi.h"
#include "actors/Player.h"
#include "app/RunReport.h"
#include "battle/BattleExits.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "battle/GoldCoin.h"
#include "battle/KnockoutCue.h"
#include "battle/StageClearBanner.h"
#include "data/LevelFolder.h"
#include "data/ParamManager.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "hud/HudLayer.h"
#include "profile/UserDataManager.h"

#include "ui/KVMsgBox.h"

namespace {

constexpr int kLastScene = 15;
// Keeps the game-completed box from being built again while the hero stands at the door.
constexpr int kGameCompletedTag = 256;
constexpr int kGameCompletedZ = 6;
// The level-clear banner sits in the HUD over its widgets (3) and under its dialogs (4, 6).
constexpr int kStageClearZ = 3;
// The opening batch (and the extra boss) never lands this close to the hero's start.
constexpr float kSpawnClearance = 200.f;
constexpr float kDoorReach = 50.f;

// The extra boss the final boss calls in: kind 6 with the final fight's factors.
constexpr int kRuvelType = 6;
constexpr float kRuvelFactor = 5.8f;
constexpr float kRuvelGoldCoins = 200.f;

constexpr float kDropOffsetX = 20.f;
constexpr float kPickupRadius = 20.f;
constexpr float kCoinPickupRadius = 50.f;
constexpr float kCoinChance = 0.5f;

}  // namespace

bool GameLayer::isTutorial() const { return levelInfo && levelInfo->scene == kTutorialScene; }

bool GameLayer::heroKnockedOut() const { return hero && hero->getActionState() == ActionStateKnockedOut; }

// ---- release -------------------------------------------------------------------------

Enemy* GameLayer::makeNewEnemy(GameLayer* game, const _EnemyParam& param, const _EnemyConfig& config) {
    Enemy* enemy = nullptr;
    switch (config.type) {
        case 0: enemy = EnemyFenwa::nodeWithTheGame(game, param, config); break;
        case 1: enemy = EnemyFalwood::nodeWithTheGame(game, param, config); break;
        case 2: enemy = EnemySishi::nodeWithTheGame(game, param, config); break;
        case 3: enemy = EnemyGravik::nodeWithTheGame(game, param, config); break;
        case 4: enemy = EnemyNocta::nodeWithTheGame(game, param, config); break;
        case 5: enemy = EnemySerkath::nodeWithTheGame(game, param, config); break;
        case 6: enemy = EnemyRuvel::nodeWithTheGame(game, param, config); break;
        case 7: enemy = EnemyDolmir::nodeWithTheGame(game, param, config); break;
        // A kind the roster does not know still fights, as a plain enemy.
        default: enemy = Enemy::nodeWithTheGame(game, param, config); break;
    }
    if (enemy) enemy->setFaceLeft(true);
    return enemy;
}

void GameLayer::placeNewEnemy(Enemy* enemy, int xMin) {
    if (!enemy) return;
    const float cs = enemy->getCenterToSides();
    const float cb = enemy->getCenterToBottom();
    const int x = GetRandomInt(xMin, static_cast<int>(static_cast<float>(TILEMAP_WIDTH) - cs));
    const int y = GetRandomInt(static_cast<int>(cb), static_cast<int>(static_cast<float>(ROAD_WIDTH) + cb));
    enemy->setPosition(static_cast<float>(x), static_cast<float>(y));
    if (enemies) enemies->addObject(enemy);
    addChild(enemy);
    enemy->idle();
}

Enemy* GameLayer::releaseSpawnEntry(int index) {
    const CustomLevel* custom = getCustomLevel();
    // A custom level's list is its own: its entries count from 0.
    const _EnemyConfig* config = custom ? &custom->enemies.at(static_cast<size_t>(index)) : ParamManager::getEnemyConfig(index);
    const _EnemyParam* param = ParamManager::getEnemyBase(config->type);
    return makeNewEnemy(this, *param, *config);
}

void GameLayer::initRobots() {
    enemyReleased = 0;
    if (isTutorial()) {
        // The tutorial releases its own enemies from its own list.
        totalAliveEnemy = levelInfo->enemyNum;
        return;
    }
    enemyCount = levelInfo->enemyNum;
    enemyStartIndex = getCustomLevel() ? 0 : ParamManager::getEnemyStartPos(levelInfo->scene, levelInfo->level);
    setEnemies(engine::Array<Enemy>::createWithCapacity(static_cast<size_t>(std::max(levelInfo->maxEnemyNum, 0))));
    totalAliveEnemy = enemyCount;
    const int batch = std::min(levelInfo->maxEnemyNum, enemyCount);
    for (int i = 0; i < batch; ++i) {
        Enemy* enemy = releaseSpawnEntry(enemyStartIndex + i);
        if (enemy) placeNewEnemy(enemy, static_cast<int>(enemy->getCenterToSides() + kSpawnClearance));
        ++enemyReleased;
    }
}

void GameLayer::onEnemyGetRemoved() {
    if (isTutorial() || enemyReleased >= enemyCount) return;
    Enemy* enemy = releaseSpawnEntry(enemyStartIndex + enemyReleased);
    // A replacement may land anywhere on the strip, right beside the hero too.
    if (enemy) placeNewEnemy(enemy, static_cast<int>(enemy->getCenterToSides()));
    ++enemyReleased;
}

void GameLayer::addEnemyRuvel() {
    _EnemyParam param = *ParamManager::getEnemyBase(kRuvelType);
    param.goldCoinNum = kRuvelGoldCoins;
    _EnemyConfig config;
    config.type = kRuvelType;
    config.hpFactor = config.damageFactor = config.expFactor = kRuvelFactor;
    config.color = engine::Color3B(255, 255, 255);
    Enemy* enemy = makeNewEnemy(this, param, config);
    if (enemy) placeNewEnemy(enemy, static_cast<int>(enemy->getCenterToSides() + kSpawnClearance));
    // The extra boss counts towards the end of the level like a listed one.
    ++totalAliveEnemy;
    ++enemyReleased;
    ++enemyCount;
}

// ---- kills and drops ---------------------------------------------------------------

void GameLayer::onEnemyKilled(Enemy* enemy) {
    if (isTutorial()) {
        // Tutorial kills give no experience and drop nothing.
        --totalAliveEnemy;
        return;
    }
    if (hero) hero->addExp(enemy->getExpValue());
    dropRiceOrBluestone(enemy);
}

void GameLayer::dropPickup(engine::Array<engine::Sprite>* into, const char* frame, engine::Vec2 at) {
    engine::Sprite* item = engine::Sprite::createWithSpriteFrameName(frame);
    if (!item || !into) return;
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(at);
    into->addObject(item);
    addChild(item, static_cast<int>(at.y));
}

void GameLayer::dropRiceOrBluestone(Enemy* enemy) {
    const engine::Vec2 p = enemy->getPosition();
    const float feet = p.y - enemy->getCenterToBottom();
    const _EnemyParam& kind = enemy->getEnemyParam();
    // Health food falls left of the body, magic stones right of it, both at its feet.
    if (engine::Random::nextFloat() < kind.riceRate) {
        dropPickup(rices, "item_rice.png",
                   {static_cast<float>(static_cast<int>(p.x - kDropOffsetX)), static_cast<float>(static_cast<int>(feet))});
    }
    if (engine::Random::nextFloat() < kind.blueStoneRate) {
        dropPickup(blueStones, "item_bluestone.png",
                   {static_cast<float>(static_cast<int>(p.x + kDropOffsetX)), static_cast<float>(static_cast<int>(feet))});
    }
    // Half the kills drop no coin; the others drop the kind's whole number.
    if (engine::Random::nextFloat() < kCoinChance) return;
    for (int i = 0; static_cast<float>(i) < kind.goldCoinNum; ++i) {
        GoldCoin* coin = GoldCoin::node(this);
        if (!coin) continue;
        const int x = static_cast<int>(p.x + static_cast<float>(GetRandomInt(-50, 50)));
        const int y = static_cast<int>(p.y - static_cast<float>(GetRandomInt(0, 100)));
        coin->setAnchorPoint({0.5f, 0.5f});
        coin->setPosition(static_cast<float>(x), static_cast<float>(y));
        if (goldCoin) goldCoin->addObject(coin);
        addChild(coin, y);
        coin->playDrop();
    }
}

// ---- pickups -----------------------------------------------------------------------

void GameLayer::updateRiceAndBluestone() {
    if (!hero) return;
    const float cb = hero->getCenterToBottom();
    // About the hero's knees.
    const engine::Vec2 knees(static_cast<float>(static_cast<int>(hero->getPositionX())),
                             static_cast<float>(static_cast<int>(hero->getPositionY() - cb * 0.5f - 20.f)));
    for (size_t i = 0; rices && i < rices->count();) {
        engine::Sprite* rice = rices->objectAtIndex(i);
        if (!collisionWithCircle(knees, cb * 0.5f, rice->getPosition(), kPickupRadius)) {
            ++i;
            continue;
        }
        rice->removeFromParentAndCleanup(true);
        rices->removeObjectAtIndex(i);
        hero->pickupRice(1);
    }
    for (size_t i = 0; blueStones && i < blueStones->count();) {
        engine::Sprite* stone = blueStones->objectAtIndex(i);
        if (!collisionWithCircle(knees, kPickupRadius, stone->getPosition(), kPickupRadius)) {
            ++i;
            continue;
        }
        stone->removeFromParentAndCleanup(true);
        blueStones->removeObjectAtIndex(i);
        hero->pickupBlueStone(1);
    }
    int coins = 0;
    for (size_t i = 0; goldCoin && i < goldCoin->count();) {
        GoldCoin* coin = goldCoin->objectAtIndex(i);
        if (!collisionWithCircle(knees, kCoinPickupRadius, coin->getPosition(), kCoinPickupRadius)) {
            ++i;
            continue;
        }
        // The coin stays on the field until its vanish movement has played.
        coin->playPickup();
        goldCoin->removeObjectAtIndex(i);
        ++coins;
    }
    // One call per frame: two coins at once add 2 to the profile in one write.
    if (coins != 0) hero->pickupGoldCoin(coins);
}

// ---- the frame's enemies and the end of the level ----------------------------------

void GameLayer::updateRobots(float dt) {
    int alive = 0;
    bool heroRevived = false;
    if (enemies) {
        // A death or a release during the walk changes the list; walk a retained copy,
        // in a buffer kept between frames and emptied after the walk.
        static std::vector<engine::RefPtr<Enemy>> walked;
        enemies->snapshotInto(walked);
        for (const auto& held : walked) {
            Enemy* enemy = held.get();
            if (heroRevived) {
                // The enemies after a revival wait for the next frame but still count.
                if (enemy->getLives() >= 1) ++alive;
                continue;
            }
            enemy->update(dt);
            if (enemy->getLives() < 1) continue;
            ++alive;
            if (!isTutorial()) enemy->runAI();
            if (heroKnockedOut()) {
                endGame();
                heroRevived = true;
            }
        }
        walked.clear();
    }
    // A projectile still in flight can fell the hero after the last enemy died: test
    // once per frame whatever is alive, or he would lie there with the door unreachable.
    if (!heroRevived && heroKnockedOut()) endGame();
    if (!isTutorial()) totalAliveEnemy = alive + (enemyCount - enemyReleased);
    if (totalAliveEnemy != 0) return;
    endOfLevel();
}

void GameLayer::endOfLevel() {
    if (!hasShowEndStory && gameScene && gameScene->showStoryBoardIfNeeded(1)) {
        // The story pauses the battle; the door works once it has been read.
        hasShowEndStory = true;
        return;
    }
    if (!hero || !door) return;
    if (!stageClearShown) showStageClear();
    if (collisionWithCircle(hero->getPosition(), kDoorReach, door->getPosition(), kDoorReach)) leaveThroughDoor();
}

void GameLayer::leaveThroughDoor() {
    if (getCustomLevel()) {
        leaveCustomLevel();
        return;
    }
    const _SceneInfo* sceneInfo = ParamManager::getGameScene(levelInfo->scene);
    if (levelInfo->level != sceneInfo->levelNum) {
        RunReport::shared().endLevel(true, hero);
        enterNextLevel();
        return;
    }
    if (levelInfo->scene == kLastScene) {
        showGameCompletedBox();
        return;
    }
    UserDataManager* profile = UserDataManager::sharedUserDataManager();
    const int next = levelInfo->scene <= kLastScene - 1 ? levelInfo->scene + 1 : kLastScene;
    const int unlocked = std::max(profile->getUnlockSceneID(), next);
    profile->setUnlockSceneID(unlocked);
    profile->setLastSceneID(unlocked);
    RunReport::shared().endLevel(true, hero);
    hasLeftLevel = true;
    goToStageSelect();
}

// A custom level stands alone: its door leads back to the stage select, and the
// campaign's unlocked and last scenes stay as they were. Gold and experience won are kept.
void GameLayer::leaveCustomLevel() {
    RunReport::shared().endLevel(true, hero);
    hasLeftLevel = true;
    goToStageSelect();
}

void GameLayer::showGameCompletedBox() {
    if (!gameScene || gameScene->getChildByTag(kGameCompletedTag)) return;
    KVMsgBox* box = KVMsgBox::create(this, "pass_game_alert", "button_ok",
                                     MSGBOX_SELECTOR(GameLayer::onPassGameOk), nullptr, nullptr);
    if (!box) return;
    box->setPosition(0.f, 0.f);
    gameScene->addChild(box, kGameCompletedZ, kGameCompletedTag);
    RunReport::shared().endLevel(true, hero);
    RunReport::shared().setGameCompleted();
    // The campaign is over and only the box's OK is left: the hero stops at the door and
    // picks up nothing more, so the level's report (closed above) holds all it gained.
    hasLeftLevel = true;
    if (hero && hero->getActionState() == ActionStateWalk) hero->idle();
}

void GameLayer::endGame() {
    // No lost state: the fallen hero stands up at once and the level goes on.
    RunReport::shared().noteKnockout();
    ++knockouts;
    if (hero) hero->revive();
    showKnockoutCue(hero, hud);
}

void GameLayer::showStageClear() {
    // Shown on the first frame the level counts as won with no closing story in the way
    // (a story pauses the battle, so the banner waits until it has been read).
    stageClearShown = true;
    if (hud) hud->addChild(StageClearBanner::create(knockouts), kStageClearZ);
    StageClearBanner::pointAtDoor(this, door->getPosition(), door->getZOrder() + 1);
}

// ---- leaving -------------------------------------------------------------------------

void GameLayer::enterNextLevel() {
    int s = levelInfo->scene;
    int l = levelInfo->level;
    if (l == ParamManager::getGameScene(s)->levelNum) {
        s = s + 1 > kLastScene ? 1 : s + 1;
        l = 1;
    } else {
        l += 1;
    }
    // Health and magic carry over through the profile; the guardian form does not.
    if (hero && hero->isInAegorForm()) hero->switchBody();
    hasLeftLevel = true;
    if (GameScene* next = GameScene::scene(ParamManager::getGameLevel(s, l))) {
        engine::Director::getInstance()->replaceScene(next);
    }
}

void GameLayer::restartGame(engine::Ref*) {
    hasLeftLevel = true;
    GameScene* again = nullptr;
    if (gameScene && gameScene->getCustomLevel()) again = GameScene::scene(gameScene->getCustomLevelHandle());
    else again = GameScene::scene(levelInfo);
    if (again) engine::Director::getInstance()->replaceScene(again);
}

void GameLayer::onPassGameOk() {
    hasLeftLevel = true;
    goToMainMenu();
}
