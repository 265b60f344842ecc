#pragma once
// A hero on a clean engine and a clean profile, with a small "kaelun" and "skill"
// armature built in memory: every movement the hero plays, with lengths chosen so a test
// can step past (or stop short of) the end of each, a body picture of known size, and
// the sword bones with their child armatures.

#include <memory>
#include <string>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureParser.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"
#include "support/EngineFixture.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"

namespace hero_test {

// The body picture: the hero's box is this size, centred on his position.
constexpr float kBodyWidth = 80.f;
constexpr float kBodyHeight = 120.f;

// Movement lengths in frames of 60 fps data played at half speed: 30 frames = 1 s.
inline std::string movement(const std::string& name, int frames, bool loop = false) {
    return "<movement name=\"" + name + "\" duration=\"" + std::to_string(frames) + "\" loop=\"" +
           (loop ? "true" : "false") + "\"/>";
}

inline std::string heroSkeletonXml() {
    std::string moves;
    for (const char* m : {"stand", "walk", "aegor-stand1", "aegor-stand2", "aegor-stand3", "aegor-walk1",
                          "aegor-walk2", "aegor-walk3"})
        moves += movement(m, 30, true);
    for (const char* m : {"attack-1", "attack-2", "attack-3", "attack-4", "attack-5"})
        moves += movement(m, 15);  // 0.5 s
    for (const char* m : {"aegor-attack1", "aegor-attack2", "aegor-attack3"}) moves += movement(m, 36);  // 1.2 s
    for (const char* m : {"penhuo2", "penhuo20"}) moves += movement(m, 30);  // 1 s
    for (const char* m : {"beaten", "aegor-hurt1", "aegor-hurt2", "aegor-hurt3"}) moves += movement(m, 9);
    moves += movement("fall", 15);
    for (const char* m : {"equip", "change", "change1", "change2", "change3", "skill-1", "stand2"})
        moves += movement(m, 6);  // 0.2 s
    const std::string swordMoves = movement("reedfang", 1, true) + movement("voltwing", 1, true) +
                                   movement("duskhilt", 1, true);
    return "<skeleton name=\"kaelun\" frameRate=\"60\" version=\"1\">"
           "<armature name=\"kaelun\">"
           "<bone name=\"body\"><display type=\"image\" name=\"test_hero_body.png\"/></bone>"
           "<bone name=\"weapons\" parent=\"body\"><display type=\"armature\" name=\"kaelun-weapons\"/></bone>"
           "<bone name=\"weapons-light1\" parent=\"body\"><display type=\"armature\" name=\"kaelun-light\"/></bone>"
           "<bone name=\"weapons-light9\" parent=\"body\"><display type=\"armature\" name=\"kaelun-light\"/></bone>"
           "<bone name=\"weapons-light8\" parent=\"body\"><display type=\"armature\" name=\"kaelun-light\"/></bone>" +
           moves +
           "</armature>"
           "<armature name=\"kaelun-weapons\"><bone name=\"blade\"/>" +
           swordMoves +
           "</armature>"
           "<armature name=\"kaelun-light\"><bone name=\"glow\"/>" +
           swordMoves +
           "</armature>"
           "</skeleton>";
}

inline std::string skillSkeletonXml() {
    return "<skeleton name=\"skill\" frameRate=\"60\" version=\"1\"><armature name=\"skill\"><bone name=\"eye\"/>" +
           movement("aegor-eye", 6) + movement("solbrand-eye", 6) + "</armature></skeleton>";
}

inline void registerSkeleton(const std::string& xml, const char* file) {
    auto parsed = engine::parseSkeleton(xml, file);
    ASSERT_TRUE(parsed.ok());
    engine::ArmatureDataManager::getInstance().addSkeleton(
        std::make_shared<const engine::SkeletonData>(std::move(parsed).value()));
}

inline UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }

// Sets the random source so its next draw falls below 0.2 (a critical blow) or not.
inline void nextDrawIsCritical(bool critical) {
    engine::Random::unlock();
    for (int seed = 1;; ++seed) {
        engine::Random::seed(seed);
        if ((engine::Random::nextFloat() < 0.2f) == critical) {
            engine::Random::seed(seed);
            return;
        }
    }
}

class HeroTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Assets and saves in a fresh folder: no armature files there, so the in-memory
        // skeletons below are the ones the hero gets.
        engine::FileUtils::shared().setAssetRoot(dir.path());
        engine::FileUtils::shared().setDataDirectory(dir.path());
        engine::SettingsStore::configureShared(dir.path());
        engine::Inventory::setShared(std::make_unique<engine::MemoryInventory>());
        profile()->resetUserData();
        profile()->loadUserData();
        profile()->setriceNum(0);
        profile()->setBlueStone(0);
        profile()->setWeaponIndex(0);

        const std::vector<uint8_t> pixels(static_cast<size_t>(kBodyWidth * kBodyHeight * 4), 255);
        engine::Texture2D* texture =
            engine::Texture2D::createWithRGBA(pixels.data(), int(kBodyWidth), int(kBodyHeight), "test_hero_body");
        engine::SpriteFrameCache::getInstance().addSpriteFrame(
            engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, kBodyWidth, kBodyHeight)),
            "test_hero_body.png");
        engine::ArmatureDataManager::purge();
        registerSkeleton(heroSkeletonXml(), "kaelun.xml");
        registerSkeleton(skillSkeletonXml(), "skill.xml");
    }
    void TearDown() override {
        hero = nullptr;
        EngineTest::TearDown();
        engine::ArmatureDataManager::purge();
    }

    // A hero with no battlefield, standing at (400, 100) on the test scene; the scene
    // stands in for the skill layer too.
    Player* makeHero() {
        hero = Player::nodeWithTheGame(nullptr);
        if (!hero) return nullptr;
        scene->addChild(hero);
        if (!hero->getSkillArmature()->getParent()) scene->addChild(hero->getSkillArmature(), 1);
        hero->setPosition(engine::Vec2(400, 100));
        hero->idle();
        return hero;
    }
    std::string bodyMovement() const { return hero->getBodyArmature()->getAnimation()->getCurrentMovementID(); }
    std::string skillMovement() const {
        return hero->getSkillArmature()->getAnimation()->getCurrentMovementID();
    }
    static void giveItem(const char* id, int n) { engine::Inventory::shared().giveItem(id, n); }

    testing_support::TempDir dir;
    Player* hero = nullptr;
};

// A real battle of one level on the shipped assets whose frame loop is stopped, so that
// only the hero acts: enemies neither decide nor walk, and a test places them where it
// needs them. The battle is not paused (a paused field holds every hit back), and engine
// actions and animations run, so swings, lunges and hit tests play out as in the game.
// The random source is free again after the battle has seeded it.
class BattleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The body and hit boxes come from the pictures' sizes, the map's from its tiles.
        testing_support::useGameAssets(dir.path());
        engine::ArmatureDataManager::purge();
        profile()->resetUserData();
        profile()->loadUserData();
        profile()->setriceNum(0);
        profile()->setBlueStone(0);
        profile()->setWeaponIndex(0);
    }
    void TearDown() override {
        battle = nullptr;
        game = nullptr;
        hero = nullptr;
        EngineTest::TearDown();
        engine::ArmatureDataManager::purge();
    }

    // Builds the battle of (scene, level) and waits `settle` seconds of game time.
    void startBattle(int sceneNo = 1, int levelNo = 1, float settle = 1.1f) {
        battle = GameScene::scene(ParamManager::getGameLevel(sceneNo, levelNo));
        ASSERT_NE(battle, nullptr);
        engine::Director::getInstance()->replaceScene(battle);
        runner.step(1);
        game = battle->getGameLayer();
        ASSERT_NE(game, nullptr);
        hero = game->getHero();
        ASSERT_NE(hero, nullptr);
        game->unscheduleUpdate();
        game->holdPause(PauseOwner::Story, false);  // the level's opening story
        ASSERT_FALSE(game->getPause());
        // Everyone out of the way, deep below the road, until a test places them.
        if (game->getEnemies()) {
            for (Enemy* e : *game->getEnemies()) e->setPosition(engine::Vec2(e->getPositionX(), -5000));
        }
        hero->setPosition(engine::Vec2(600, 100));
        runner.stepSeconds(settle);  // past the first second: no combo can chain from the start
    }
    // Enemy i of the field, placed at `p` with plenty of health and no chance to block.
    Enemy* placeEnemy(size_t i, engine::Vec2 p, float blockRate = 0.f) {
        Enemy* e = game->getEnemies()->objectAtIndex(i);
        e->stopAllActions();
        e->idle();
        e->setInitHP(100000);
        e->setCurHP(100000);
        e->setBlockRate(blockRate);
        e->setUnHurtable(false);
        e->setPosition(p);
        return e;
    }
    size_t enemyCount() const { return game->getEnemies() ? game->getEnemies()->count() : 0; }
    // Health an enemy has lost so far.
    static float lost(const Enemy* e) { return 100000 - e->getCurHP(); }
    std::string bodyMovement() const { return hero->getBodyArmature()->getAnimation()->getCurrentMovementID(); }

    testing_support::TempDir dir;
    GameScene* battle = nullptr;
    GameLayer* game = nullptr;
    Player* hero = nullptr;
};

}  // namespace hero_test
