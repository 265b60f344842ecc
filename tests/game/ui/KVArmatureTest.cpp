// One-shot skeletal effects: shown once, gone when their movement completes.

#include <memory>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/armature/ArmatureParser.h"
#include "support/EngineFixture.h"
#include "ui/KVArmature.h"

namespace {

// At the game's half speed a movement of n frames of 60 fps data lasts n / 30 s.
const char* const kEffect = R"(<skeleton name="fx" frameRate="60" version="1">
  <armature name="fx">
    <bone name="spark"/>
    <movement name="burst" duration="6"/>
    <movement name="linger" duration="30"/>
    <movement name="glow" duration="6" loop="true"/>
  </armature>
</skeleton>)";

class KVArmatureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The manager is shared between tests, so skeletons registered earlier are dropped before
        // this one is added.
        engine::ArmatureDataManager::purge();
        auto parsed = engine::parseSkeleton(kEffect, "fx.xml");
        // The value may only be taken out once parsing is known to have succeeded; the next
        // statement moves it into the manager.
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        engine::ArmatureDataManager::getInstance().addSkeleton(
            std::make_shared<const engine::SkeletonData>(std::move(parsed).value()));
        effect = KVArmature::create("fx");
        ASSERT_NE(effect, nullptr);
        scene->addChild(effect.get());
    }
    // The effect is let go before the engine shuts down, and the skeleton data goes last, when
    // nothing plays it any more.
    void TearDown() override {
        effect = nullptr;
        EngineTest::TearDown();
        engine::ArmatureDataManager::purge();
    }

    // The reference outlives the effect's removal from the scene, so the tests can still ask for
    // its parent.
    engine::RefPtr<KVArmature> effect;
};

TEST_F(KVArmatureTest, StaysWhileItsMovementPlaysAndGoesWhenItCompletes) {
    effect->play("burst");
    // A burst has 6 frames and lasts 6 / 30 = 0.2 s, so this is its middle. The next check, at 0.4
    // s, is well past its end.
    runner.stepSeconds(0.1f);
    EXPECT_EQ(effect->getParent(), scene);
    runner.stepSeconds(0.3f);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(effect->getChildrenCount(), 0u) << "the armature goes with it";
}

TEST_F(KVArmatureTest, PlaysAtHalfSpeed) {
    effect->play("linger");  // 30 frames: 1 s at half speed
    EXPECT_FLOAT_EQ(effect->getArmature()->getAnimation()->getSpeedScale(), 0.5f);
    // At full speed the 30 frames would be over after 0.5 s, so still being there at 0.8 s shows
    // the slower pace.
    runner.stepSeconds(0.8f);
    EXPECT_EQ(effect->getParent(), scene);
    runner.stepSeconds(0.4f);
    EXPECT_EQ(effect->getParent(), nullptr);
}

TEST_F(KVArmatureTest, TheCompletionOfAnotherMovementIsIgnored) {
    effect->play("linger");
    // The effect waits for the movement it was told to play, linger. The burst ends under another
    // name and leaves the effect in place.
    effect->getArmature()->getAnimation()->play("burst");  // someone else's movement
    runner.stepSeconds(2.f);
    EXPECT_EQ(effect->getParent(), scene);
}

TEST_F(KVArmatureTest, AMovementItDoesNotHaveNeverCompletes) {
    effect->play("missing");
    runner.stepSeconds(2.f);
    EXPECT_EQ(effect->getParent(), scene);
}

TEST_F(KVArmatureTest, ALoopingMovementNeverRemovesIt) {
    effect->play("glow");
    // Two seconds cover ten rounds of this 0.2 s movement, none of which counts as a completion.
    runner.stepSeconds(2.f);
    EXPECT_EQ(effect->getParent(), scene);
}

TEST_F(KVArmatureTest, RemovedOnceItDoesNotComeBackOrActAgain) {
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    // A node has one parent at a time, so the effect is detached before it moves to the holder.
    // Passing false asks for no cleanup, as it is to be used again.
    effect->removeFromParentAndCleanup(false);
    holder->addChild(effect.get());
    effect->play("burst");
    runner.stepSeconds(0.5f);
    EXPECT_EQ(effect->getParent(), nullptr);
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    EXPECT_EQ(effect->numberOfRunningActions(), 0u);
}

TEST_F(KVArmatureTest, AnUnknownArmatureGivesNothing) { EXPECT_EQ(KVArmature::create("nobody"), nullptr); }

}  // namespace
