#pragma once
// A hero on a clean engine and a clean profile, with a small "kaelun" and "skill"
// armature built in memory: every movement the hero plays, with lengths chosen so a test
// can step past (or stop short of) the end of each, a body picture of known size, and
// the sword bones with their child armatures.

#include <memory>
#include <string>

#include "actors/Player.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureParser.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"
#include "support/EngineFixture.h"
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
    // Sets the generator so the next draw falls below 0.2 (a critical blow) or not.
    static void nextDrawIsCritical(bool critical) {
        for (int seed = 1;; ++seed) {
            engine::Random::seed(seed);
            if ((engine::Random::nextFloat() < 0.2f) == critical) {
                engine::Random::seed(seed);
                return;
            }
        }
    }
    static void giveItem(const char* id, int n) { engine::Inventory::shared().giveItem(id, n); }

    testing_support::TempDir dir;
    Player* hero = nullptr;
};

}  // namespace hero_test
