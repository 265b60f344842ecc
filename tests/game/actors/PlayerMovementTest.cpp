// The hero's movements: walking and standing, the return to idle after each action
// movement, moving only while walking, and the sounds his movements make.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PlayerTestFixture.h"
#include "app/Config.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"

namespace hero_test {
namespace {

using engine::Vec2;

// ---- on his own ----

TEST_F(HeroTest, WalkingPlaysWalkAndStandingPlaysStand) {
    ASSERT_NE(makeHero(), nullptr);
    EXPECT_EQ(bodyMovement(), "stand");
    hero->walkWithDirection(Vec2(-1, 0));
    EXPECT_EQ(bodyMovement(), "walk");
    EXPECT_TRUE(hero->getFaceLeft());
    // Walking left multiplies the direction by the hero's walk speed of 400, which gives -400 on
    // x.
    EXPECT_EQ(hero->getVelocity(), Vec2(-400, 0));
    hero->idle();
    EXPECT_EQ(bodyMovement(), "stand");
}

TEST_F(HeroTest, EveryActionMovementReturnsToIdleWhenItCompletes) {
    ASSERT_NE(makeHero(), nullptr);
    const char* const backToIdle[] = {
        "attack-1", "attack-2",      "attack-3",      "attack-4",      "attack-5",    "change",
        "skill-1",  "beaten",        "penhuo2",       "penhuo20",      "stand2",      "equip",
        "aegor-hurt1", "aegor-hurt2", "aegor-hurt3",  "change1",       "change2",     "change3",
        "aegor-attack1", "aegor-attack2", "aegor-attack3", "fall",
    };
    for (const char* m : backToIdle) {
        // Both are set again for each name, so an idle, unlocked hero can only come from this
        // event and not from the pass before it.
        hero->setActionState(ActionStateAttack);
        hero->setLocked(true);
        // The event is handed to the hero directly and no frames are stepped, so only the
        // movement's name and the event type decide the outcome.
        hero->OnAnimationEvent(hero->getBodyArmature(), engine::COMPLETE, m);
        EXPECT_EQ(hero->getActionState(), ActionStateIdle) << m;
        EXPECT_FALSE(hero->getLocked()) << m;
    }
    // These names must leave the state alone: if the end of a standing or walking movement counted
    // as the end of an action, it would cut off an attack under way.
    for (const char* m : {"stand", "walk", "aegor-stand1", "something"}) {
        hero->setActionState(ActionStateAttack);
        hero->OnAnimationEvent(hero->getBodyArmature(), engine::COMPLETE, m);
        EXPECT_EQ(hero->getActionState(), ActionStateAttack) << m;
    }
    // "attack-1" returns the hero to idle on COMPLETE, so the unchanged state here comes from the
    // event type alone.
    for (engine::MovementEventType t : {engine::START, engine::LOOP_COMPLETE}) {
        hero->setActionState(ActionStateAttack);
        hero->OnAnimationEvent(hero->getBodyArmature(), t, "attack-1");
        EXPECT_EQ(hero->getActionState(), ActionStateAttack) << int(t);
    }
}

TEST_F(HeroTest, TheHeroMovesOnlyWhileWalking) {
    ASSERT_NE(makeHero(), nullptr);
    hero->walkWithDirection(Vec2(1, 0));
    hero->update(0.5f);
    // He starts at (400, 100), and half a second at 400 a second adds 200 to x.
    EXPECT_EQ(hero->getDesiredPosition(), Vec2(600, 100));
    hero->idle();
    hero->setPosition(Vec2(400, 100));
    hero->update(0.5f);
    // The walk had left 600 as the desired position, so 400 shows that nothing of the old velocity
    // is carried on.
    EXPECT_EQ(hero->getDesiredPosition(), Vec2(400, 100));
}

TEST_F(HeroTest, SoundsPlayOnlyWhileSoundIsSwitchedOn) {
    std::filesystem::create_directories(dir.path() / "sounds");
    for (const char* f : {"kaelun_attack1.mp3", "kaelun_beaten.mp3", "kaelun_dead.mp3"})
        std::ofstream(dir.path() / "sounds" / f) << "x";
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // The engine takes ownership in the next line, so the raw pointer is fetched before the move.
    // It stays usable until the backend is replaced at the end of the test.
    engine::SilentAudioBackend* audio = backend.get();
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    ASSERT_NE(makeHero(), nullptr);
    // Returns the names of the effects requested since the last call: clearing the list afterwards
    // keeps one check's sounds out of the next.
    auto effects = [&] {
        std::vector<std::string> names;
        for (const engine::AudioRequest& r : audio->requests())
            if (r.call == engine::AudioCall::PlayEffect) names.push_back(r.name);
        audio->clearRequests();
        return names;
    };
    Config::switchSoundOn();
    hero->attackNormal();
    EXPECT_EQ(effects(), std::vector<std::string>{"sounds/kaelun_attack1.mp3"});
    hero->idle();
    // 500 damage is more than his 200 health, so this single hit must give the hurt sound and then
    // the death sound, in that order.
    hero->hurtWithDamage(0, 500, false, false, 2);
    EXPECT_EQ(effects(), (std::vector<std::string>{"sounds/kaelun_beaten.mp3", "sounds/kaelun_dead.mp3"}));

    Config::switchSoundOff();
    // The hit above killed him, so he has to be revived before he can go through the same attack
    // and hit again with the sound off.
    hero->revive();
    runner.stepSeconds(1.f);
    hero->attackNormal();
    hero->idle();
    hero->hurtWithDamage(0, 500, false, false, 2);
    EXPECT_TRUE(effects().empty());
    // The audio engine is shared and outlives this test, so the backend is taken out here, after
    // the last use of the raw pointer.
    engine::AudioEngine::getInstance().setBackend(nullptr);
}

}  // namespace
}  // namespace hero_test
