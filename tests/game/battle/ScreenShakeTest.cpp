// The critical hit's hit-stop: the field shakes by up to 8 points for 0.3 s with the
// battle frozen, and ends exactly where it started.
#include "battle/ScreenShake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/GameLayer.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;

constexpr int kShakeFrames = 18;  // 0.3 s at 60 frames per second

// Runs the shake on a bare field inside a scene, with a fixed random seed so that the offsets
// repeat from run to run.
class ShakeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::seed(99);
        field = new GameLayer();
        // The qualified call runs the base layer's init alone, so no level is set up around the
        // shake.
        field->engine::Layer::init();
        field->autorelease();
        scene->addChild(field, 1);
        field->setPosition(cameraAt);
    }
    // The larger of the two axis distances, not the straight line: an offset of (8, 8) counts as
    // 8.
    float offset() const { return std::max(std::fabs(field->getPositionX() - cameraAt.x),
                                           std::fabs(field->getPositionY() - cameraAt.y)); }

    const Vec2 cameraAt{-1234.f, -16.f};
    GameLayer* field = nullptr;
};

TEST_F(ShakeTest, ShakesWithinTheStrengthAndReturnsExactly) {
    field->shake();
    EXPECT_TRUE(field->getPause());
    float largest = 0.f;
    // Stops at frame 17 of 18, where the freeze must still hold; the three frames after the loop
    // carry it safely past the end.
    for (int i = 0; i < kShakeFrames - 1; ++i) {
        runner.step(1);
        EXPECT_LE(offset(), 8.f);
        largest = std::max(largest, offset());
        EXPECT_TRUE(field->getPause()) << "frame " << i;
    }
    EXPECT_GT(largest, 0.f) << "the field must actually move";
    runner.step(3);
    EXPECT_EQ(field->getPosition(), cameraAt);
    EXPECT_FALSE(field->getPause());
}

TEST_F(ShakeTest, SecondBlowRestartsFromTheFirstStartAndProlongsTheFreeze) {
    field->shake();
    runner.step(9);
    ASSERT_NE(field->getPosition(), cameraAt);
    // The field is off its start here. Taking this point as the new centre could carry it up to 16
    // points away and end it in the wrong place.
    field->shake();
    // The loop ends 9 + 17 = 26 frames after the first blow, so the first shake's 18 cannot
    // explain the pause.
    for (int i = 0; i < kShakeFrames - 1; ++i) {
        runner.step(1);
        EXPECT_LE(offset(), 8.f) << "the second shake is centred on the first one's start";
        EXPECT_TRUE(field->getPause()) << "frame " << i << " after the second blow";
    }
    runner.step(3);
    EXPECT_EQ(field->getPosition(), cameraAt);
    EXPECT_FALSE(field->getPause());
}

TEST_F(ShakeTest, EndOfShakeLeavesAnotherOwnersPause) {
    field->setPause(true);
    field->shake();
    runner.step(kShakeFrames + 3);
    EXPECT_TRUE(field->getPause());
    EXPECT_FALSE(field->isPausedBy(PauseOwner::HitStop));
}

TEST_F(ShakeTest, RangeWidensWithProgress) {
    auto* node = engine::Node::create();
    scene->addChild(node);
    node->setPosition(10.f, 20.f);
    auto* shake = ScreenShake::createWithStrength(1.f, 8.f, 2.f);
    shake->startWithTarget(node);
    for (float t : {0.f, 0.25f, 0.5f, 1.f}) {
        // Offsets are random, so each progress value is sampled 50 times; at 0.25 the limits are 2
        // points in x and 0.5 in y.
        for (int i = 0; i < 50; ++i) {
            shake->update(t);
            EXPECT_LE(std::fabs(node->getPositionX() - 10.f), 8.f * t + 1e-4f);
            EXPECT_LE(std::fabs(node->getPositionY() - 20.f), 2.f * t + 1e-4f);
        }
    }
    shake->stop();
    EXPECT_EQ(node->getPosition(), Vec2(10.f, 20.f));
}

}  // namespace
