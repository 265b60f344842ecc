// The stick as the thumb uses it: touches in design coordinates, frames stepped.
#include "hud/KVRocker.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;

// The battle HUD's stick: centre (96, 97), radius 70, not following the thumb.
const Vec2 kCenter{96.f, 97.f};
constexpr float kRadius = 70.f;

// Keeps each kind of notification apart, so a test can show that one kind arrived while another
// did not. Counting the ends reveals a release that is reported twice.
struct RecordingDelegate final : HRockerDelegate {
    void RockerChangeDirectionTo(KVRocker*, Vec2 d) override { changes.push_back(d); }
    void RockerHoldingDirection(KVRocker*, Vec2 d) override { holds.push_back(d); }
    void RockerTouchEnded(KVRocker*) override { ++ends; }
    std::vector<Vec2> holds;
    std::vector<Vec2> changes;
    int ends = 0;
};

class RockerTest : public EngineTest {
protected:
    void SetUp() override {
        // The scene the stick is added to comes from the base fixture, so this has to run first.
        EngineTest::SetUp();
        ball = engine::Sprite::create();
        rocker = KVRocker::HRockerWithCenter(kCenter, kRadius, ball, engine::Sprite::create(), false);
        rocker->setDelegate(&delegate);
        scene->addChild(rocker);
    }
    // Ball and touch positions share one coordinate space here, so the distance can be taken from
    // kCenter directly.
    float ballDistance() const { return ball->getPosition().distance(kCenter); }

    RecordingDelegate delegate;
    engine::Sprite* ball = nullptr;
    KVRocker* rocker = nullptr;
};

// The tolerance absorbs the rounding left by scaling an offset to unit length.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(RockerTest, ClaimsTouchesOnOrInsideTheCircleOnly) {
    struct Case {
        Vec2 at;
        bool claimed;
    } cases[] = {
        {{kCenter.x + 70.f, kCenter.y}, true},    // exactly on the rim
        {{kCenter.x, kCenter.y - 70.f}, true},
        {{kCenter.x + 70.01f, kCenter.y}, false},  // just outside
        {{400.f, 240.f}, false},
    };
    // Each pass lifts its finger again, so the next case starts from a released stick and can
    // reuse touch id 1.
    for (const Case& c : cases) {
        runner.touchDown(c.at, 1);
        EXPECT_EQ(rocker->getIsHeld(), c.claimed) << c.at.x << "," << c.at.y;
        runner.touchUp(c.at, 1);
        EXPECT_FALSE(rocker->getIsHeld());
    }
}

TEST_F(RockerTest, TouchAtTheCentreWalksRight) {
    // A touch exactly on the centre has no offset to take a direction from; the stick then reports
    // (1, 0).
    runner.touchDown(kCenter);
    runner.step(1);
    ASSERT_FALSE(delegate.holds.empty());
    expectNear(delegate.holds.back(), {1.f, 0.f});
}

TEST_F(RockerTest, HoldingNotifiesEveryFrameWithTheUnitDirection) {
    runner.touchDown({kCenter.x, kCenter.y + 30.f});
    runner.step(3);
    // Three frames give exactly three notifications, so the touch down itself sends none.
    ASSERT_EQ(delegate.holds.size(), 3u);
    for (Vec2 d : delegate.holds) expectNear(d, {0.f, 1.f});
    // The velocity is the distance from the centre: 30 above it gives 30, while the reported
    // direction stays at unit length.
    EXPECT_FLOAT_EQ(rocker->getVelocity(), 30.f);
    EXPECT_TRUE(delegate.changes.empty());
}

TEST_F(RockerTest, DragBeyondTheCircleKeepsTargetOnTheRimAndTheHeroWalking) {
    runner.touchDown(kCenter);
    runner.step(1);
    const size_t before = delegate.holds.size();
    // The thumb is 300 away but the target is held at the rim, so the velocity reads 70 and the
    // next frame still reports a direction, now to the left.
    runner.touchMove({kCenter.x - 300.f, kCenter.y});
    EXPECT_EQ(delegate.holds.size(), before) << "the out-of-circle move itself sends nothing";
    EXPECT_FLOAT_EQ(rocker->getVelocity(), kRadius);
    runner.step(1);
    ASSERT_EQ(delegate.holds.size(), before + 1);
    expectNear(delegate.holds.back(), {-1.f, 0.f});
}

TEST_F(RockerTest, MoveInsideTheCircleNotifiesAtOnce) {
    runner.touchDown(kCenter);
    runner.touchMove({kCenter.x, kCenter.y - 40.f});
    // No frame is stepped here, so the single notification comes from the move itself, unlike a
    // move beyond the circle.
    ASSERT_EQ(delegate.holds.size(), 1u);
    expectNear(delegate.holds.back(), {0.f, -1.f});
}

TEST_F(RockerTest, BallEasesHalfwayEachFrameAndBackAfterRelease) {
    // The target lies 64 from the centre, inside the radius. Each frame covers half of the
    // remaining way: 0 to 32, then 32 plus half of 32 is 48.
    runner.touchDown({kCenter.x + 64.f, kCenter.y});
    runner.step(1);
    EXPECT_NEAR(ballDistance(), 32.f, 1e-3f);
    runner.step(1);
    EXPECT_NEAR(ballDistance(), 48.f, 1e-3f);

    runner.touchUp({kCenter.x + 64.f, kCenter.y});
    EXPECT_EQ(delegate.ends, 1);
    const size_t holds = delegate.holds.size();
    // After the release the target is the centre, so the same halving brings the ball from 48 to
    // 24, 12 and 6.
    for (float expected : {24.f, 12.f, 6.f}) {
        runner.step(1);
        EXPECT_NEAR(ballDistance(), expected, 1e-3f);
    }
    EXPECT_EQ(delegate.holds.size(), holds) << "no holding notification after release";
    EXPECT_EQ(delegate.ends, 1);
}

TEST_F(RockerTest, CancelledTouchReleasesTheStick) {
    runner.touchDown({kCenter.x + 20.f, kCenter.y});
    runner.step(1);
    // A cancel has to end the hold just as lifting the finger does: one end notification, no more
    // holds, and a velocity of 0.
    runner.touchCancel();
    EXPECT_FALSE(rocker->getIsHeld());
    EXPECT_EQ(delegate.ends, 1);
    const size_t holds = delegate.holds.size();
    runner.step(5);
    EXPECT_EQ(delegate.holds.size(), holds);
    EXPECT_FLOAT_EQ(rocker->getVelocity(), 0.f);
}

TEST_F(RockerTest, AScreenPushedOverTheBattleReleasesTheStickAndTakesNoTouches) {
    const Vec2 inside{kCenter.x + 20.f, kCenter.y};
    runner.touchDown(inside, 1);
    runner.step(1);
    engine::Director::getInstance()->pushScene(engine::Scene::create());
    // The stick's release is checked after a frame has run with the new scene pushed.
    runner.step(1);
    EXPECT_FALSE(rocker->getIsHeld()) << "the held stick is released when its scene stops";
    EXPECT_EQ(delegate.ends, 1);
    const size_t holds = delegate.holds.size();

    runner.touchDown(inside, 2);  // a touch on the screen above, where the stick lies below
    EXPECT_FALSE(rocker->getIsHeld());
    runner.touchUp(inside, 2);
    // Finger 1 has been down since before the push. Its moves, both under the other screen and
    // after the return, must not bring the old hold back.
    runner.touchMove({kCenter.x, kCenter.y + 30.f}, 1);
    engine::Director::getInstance()->popScene();
    runner.step(3);
    runner.touchMove({kCenter.x, kCenter.y + 20.f}, 1);  // the first finger, held through the return
    runner.step(2);
    EXPECT_FALSE(rocker->getIsHeld());
    EXPECT_EQ(delegate.holds.size(), holds);
    // The late lift of finger 1 belongs to a hold that has already ended, so the count of ends
    // stays at 1.
    runner.touchUp({kCenter.x, kCenter.y + 20.f}, 1);
    EXPECT_EQ(delegate.ends, 1);

    runner.touchDown(inside, 3);  // back in the battle the stick works again
    EXPECT_TRUE(rocker->getIsHeld());
}

TEST_F(RockerTest, SecondFingerTakesOverAndEitherEndReleases) {
    runner.touchDown({kCenter.x + 20.f, kCenter.y}, 1);
    runner.touchDown({kCenter.x, kCenter.y + 20.f}, 2);
    runner.step(1);
    // The second finger, straight above the centre, now sets the direction in place of the first,
    // which lay to the right.
    expectNear(delegate.holds.back(), {0.f, 1.f});
    // Lifting the first finger releases the stick although the second one is steering and still
    // down.
    runner.touchUp({kCenter.x + 20.f, kCenter.y}, 1);
    EXPECT_FALSE(rocker->getIsHeld());
    EXPECT_EQ(delegate.ends, 1);
}

TEST_F(RockerTest, InactiveStickClaimsNothingAndStopsEasing) {
    runner.touchDown({kCenter.x + 40.f, kCenter.y});
    runner.step(1);
    runner.touchUp({kCenter.x + 40.f, kCenter.y});
    // One frame has moved the ball 20 of the 40 units. Called before another frame runs, this
    // stops it there instead of letting it ease back to the centre.
    rocker->Inactive();
    const float frozen = ballDistance();
    runner.step(2);
    EXPECT_FLOAT_EQ(ballDistance(), frozen);
    runner.touchDown(kCenter, 3);
    EXPECT_FALSE(rocker->getIsHeld());
    // The refused touch was never lifted, so a new id is used to show that the stick claims
    // touches again.
    rocker->Active();
    runner.touchDown(kCenter, 4);
    EXPECT_TRUE(rocker->getIsHeld());
}

// A swallowing handler above the stick (a menu button) takes the touch first.
struct SwallowingButton : engine::Layer {
    bool onTouchBegan(engine::Touch*) override { return true; }
};

TEST_F(RockerTest, ButtonsAboveTheStickTakeTheirTouchesFirst) {
    auto* button = engine::createAutoreleased<SwallowingButton>();
    // Registered directly with priority -128 and swallowing on, so a touch it claims does not go
    // on to the stick.
    engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(button, -128, true);
    runner.touchDown(kCenter);
    runner.step(1);
    EXPECT_FALSE(rocker->getIsHeld());
    EXPECT_TRUE(delegate.holds.empty());
    // The button was never added to a scene, so the test takes it out of the dispatcher itself.
    engine::Director::getInstance()->getTouchDispatcher().removeDelegate(button);
}

// Uses no fixture because RockerTest always builds a stick that stays in place. The director is
// therefore destroyed and set up by hand, and destroyed again at the end.
TEST(RockerFollowMode, AppearsWhereTheThumbLandsAndHidesOnRelease) {
    engine::Director::destroyInstance();
    auto* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::HeadlessRunner runner;
    runner.step(1);
    auto* ball = engine::Sprite::create();
    auto* rocker = KVRocker::HRockerWithCenter(kCenter, kRadius, ball, engine::Sprite::create(), true);
    scene->addChild(rocker);
    EXPECT_FALSE(rocker->isVisible());
    // This point is about 450 from kCenter, far outside the radius of 70, where a fixed stick
    // would refuse the touch.
    runner.touchDown({500.f, 300.f});
    EXPECT_TRUE(rocker->getIsHeld()) << "follow mode claims touches anywhere";
    EXPECT_TRUE(rocker->isVisible());
    // No frame has run since the touch, so the ball is placed under the thumb at once and does not
    // ease there.
    expectNear(ball->getPosition(), {500.f, 300.f});
    runner.touchUp({500.f, 300.f});
    EXPECT_FALSE(rocker->isVisible());
    engine::Director::destroyInstance();
}

}  // namespace
