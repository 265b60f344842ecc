#pragma once
// A real battle for the enemy and projectile tests. The level's own enemies are taken
// off the field and the battlefield's frame loop is stopped (actions, armatures and
// projectiles still run), so a test places its own enemies and steps them itself.
// Enemies are built from the real kind records on a small test skeleton whose movements
// have known lengths, so a test can tell "before the blow" from "after the movement".

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/RunReport.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "data/ParamManager.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureParser.h"
#include "engine/core/Director.h"
#include "engine/core/GameClock.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace enemy_battle {

inline const char* const kTestBody = "test-enemy";

// The body is one 120 × 160 picture: centerToSides 60, centerToBottom 80. At speed 0.5
// and 60 frames a second a movement of n frames lasts n / 30 s.
inline const char* const kTestSkeleton = R"(<skeleton name="test-enemy" frameRate="60" version="1">
  <armature name="test-enemy">
    <bone name="body" x="0" y="0">
      <display type="image" name="dialog_role_dolmir.png" scaleX="0.5" scaleY="0.64"/>
    </bone>
    <bone name="centre-point" parent="body" x="10" y="20" display="-1">
      <display type="image" name="dialog_tip1.png"/>
    </bone>
    <bone name="halo" parent="body" x="0" y="40" display="-1">
      <display type="armature" name="test-enemy-halo"/>
    </bone>
    <movement name="stand" duration="30" loop="true"><track bone="body"><key frame="0"/></track></movement>
    <movement name="walk" duration="20" loop="true"><track bone="body"><key frame="0"/></track>
      <event frame="10" name="sound:step"/></movement>
    <movement name="attack-1" duration="30"><track bone="body"><key frame="0"/></track></movement>
    <movement name="attack-2" duration="45"><track bone="body"><key frame="0"/></track></movement>
    <movement name="attack-3" duration="30"><track bone="body"><key frame="0"/></track></movement>
    <movement name="skill-1" duration="45"><track bone="body"><key frame="0"/></track></movement>
    <movement name="beaten" duration="15"><track bone="body"><key frame="0"/></track></movement>
    <movement name="block" duration="15"><track bone="body"><key frame="0"/></track></movement>
    <movement name="fall" duration="30"><track bone="body"><key frame="0"/></track></movement>
    <movement name="jifei" duration="36"><track bone="body"><key frame="0"/></track></movement>
    <movement name="ranshao" duration="30"><track bone="body"><key frame="0"/></track></movement>
    <movement name="leipi" duration="30"><track bone="body"><key frame="0"/></track></movement>
    <movement name="death" duration="30"><track bone="body"><key frame="0"/></track></movement>
  </armature>
  <armature name="test-enemy-halo">
    <bone name="ring"><display type="image" name="dialog_tip2.png"/></bone>
    <movement name="dim" duration="10" loop="true"><track bone="ring"><key frame="0"/></track></movement>
    <movement name="bright" duration="10" loop="true"><track bone="ring"><key frame="0"/></track></movement>
  </armature>
</skeleton>)";

// Used only when the game's own "injured" files are not there.
inline const char* const kTestInjured = R"(<skeleton name="injured" frameRate="60" version="1">
  <armature name="injured">
    <bone name="e2"><display type="armature" name="injured-spark"/></bone>
    <movement name="jifei" duration="36"><track bone="e2"><key frame="0"/></track></movement>
    <movement name="ranshao" duration="30"><track bone="e2"><key frame="0"/></track></movement>
    <movement name="leipi" duration="30"><track bone="e2"><key frame="0"/></track></movement>
  </armature>
  <armature name="injured-spark">
    <bone name="spark"><display type="image" name="dialog_tip1.png"/></bone>
    <movement name="reedfang" duration="10"><track bone="spark"><key frame="0"/></track></movement>
    <movement name="voltwing" duration="10"><track bone="spark"><key frame="0"/></track></movement>
    <movement name="duskhilt" duration="10"><track bone="spark"><key frame="0"/></track></movement>
  </armature>
</skeleton>)";

inline void registerSkeleton(const char* xml, const char* fileName) {
    auto parsed = engine::parseSkeleton(xml, fileName);
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    engine::ArmatureDataManager::getInstance().addSkeleton(
        std::make_shared<const engine::SkeletonData>(std::move(parsed).value()));
}

class EnemyBattleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::installImageDecoder();
        engine::installZlibInflater();  // the level maps are compressed
        engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
        engine::FileUtils::shared().setDataDirectory(dataDir.path());
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/gamescene.plist");
        registerSkeleton(kTestSkeleton, "test-enemy.xml");
        auto& armatures = engine::ArmatureDataManager::getInstance();
        armatures.addArmatureFileInfo("armature/injured.png", "armature/injured.plist", "armature/injured.xml");
        if (!armatures.hasArmature("injured")) registerSkeleton(kTestInjured, "injured.xml");

        battle = GameScene::scene(ParamManager::getGameLevel(1, 1));
        ASSERT_NE(battle, nullptr);
        engine::Director::getInstance()->replaceScene(battle);
        runner.step(1);
        game = battle->getGameLayer();
        ASSERT_NE(game, nullptr);
        hero = game->getHero();
        ASSERT_NE(hero, nullptr);
        clearField();
        // The battlefield's own frame loop stops (no decisions, no waves) but the battle is
        // not paused: a paused field holds its projectiles and blows, which these tests watch.
        game->unscheduleUpdate();
        game->holdPause(PauseOwner::Story, false);
        engine::Random::seed(20240611);

        heroAt(engine::Vec2(600, 150));
        hero->setBlockRate(0.f);
    }

    // Takes every enemy the level released off the field without the kill handling.
    void clearField() {
        for (const auto& enemy : game->getEnemies()->snapshot()) {
            game->getEnemies()->removeObject(enemy.get());
            enemy->removeFromParentAndCleanup(true);
        }
    }

    // The hero with a known body, 100 × 200 about his position, standing at p.
    void heroAt(engine::Vec2 p) {
        hero->setHitbox(hero->createBoundingBoxWithOrigin(engine::Vec2(-50, -100), engine::Size(100, 200)));
        hero->setPosition(p);
        hero->idle();
    }

    // An enemy of the kind built by `Kind`'s factory from the kind record of `type`, as
    // the battlefield places one: facing left, in the enemy list, idle.
    template <class Kind>
    Kind* spawn(int type, engine::Vec2 at, const std::function<void(_EnemyParam&)>& tweak = {}) {
        _EnemyParam param = *ParamManager::getEnemyBase(type);
        param.name = kTestBody;
        if (tweak) tweak(param);
        _EnemyConfig config;
        config.type = type;
        config.color = engine::Color3B(255, 255, 255);
        Kind* enemy = Kind::nodeWithTheGame(game, param, config);
        EXPECT_NE(enemy, nullptr);
        if (enemy == nullptr) return nullptr;
        enemy->setFaceLeft(true);
        enemy->setPosition(at);
        game->getEnemies()->addObject(enemy);
        game->addChild(enemy);
        enemy->idle();
        return enemy;
    }

    bool onField(const Enemy* enemy) const { return game->getEnemies()->containsObject(enemy); }

    int kills() const {
        const auto& levels = RunReport::shared().levels();
        return levels.empty() ? 0 : levels.back().kills;
    }

    static std::string movementOf(const Enemy* enemy) {
        return enemy->getArmature()->getAnimation()->getCurrentMovementID();
    }

    // Makes the next decision due now, from a standing start.
    static void readyToDecide(Enemy* enemy) {
        enemy->idle();
        enemy->setNextDecisionTime(0.f);
    }

    static float now() { return static_cast<float>(engine::GameClock::nowMs()); }

    testing_support::TempDir dataDir;
    GameScene* battle = nullptr;
    GameLayer* game = nullptr;
    Player* hero = nullptr;
};

}  // namespace enemy_battle
