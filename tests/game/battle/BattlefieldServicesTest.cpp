// The battlefield's camera, geometry, random integers and pause owners, on a bare
// battlefield (no map or actors needed).
#include <gtest/gtest.h>

#include <map>

#include "actors/Rolebase.h"
#include "battle/GameLayer.h"
#include "engine/core/GameClock.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;

class BareFieldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        field = new GameLayer();
        field->engine::Layer::init();
        field->autorelease();
        scene->addChild(field, 1);
        TILEMAP_WIDTH = 3200;
        TILEMAP_HEIGHT = 480;
        ROAD_WIDTH = 224;
    }
    GameLayer* field = nullptr;
};

TEST_F(BareFieldTest, CameraFollowsTheHeroAndStopsAtTheMapEdges) {
    struct Case {
        float heroX;
        float fieldX;
    } cases[] = {
        {100.f, 0.f},       // near the left edge: pinned
        {400.f, 0.f},
        {1234.7f, -834.f},  // 400 − x, in whole points
        {2800.f, -2400.f},
        {3150.f, -2400.f},  // near the right edge: 800 − 3200
    };
    for (const Case& c : cases) {
        field->setViewpointCenter({c.heroX, 120.f});
        EXPECT_EQ(field->getPositionX(), c.fieldX) << "hero x " << c.heroX;
        EXPECT_EQ(field->getPositionY(), 0.f);
        EXPECT_EQ(field->getAnchorPoint(), Vec2(0.f, 0.f));
    }
}

TEST_F(BareFieldTest, MapNarrowerThanTheWindowIsPinnedByItsRightEdge) {
    TILEMAP_WIDTH = 600;
    field->setViewpointCenter({50.f, 100.f});
    EXPECT_EQ(field->getPositionX(), 200.f);  // 400 − (600 − 400): the right edge meets the window's
}

TEST_F(BareFieldTest, CirclesTouchAtTheSumOfTheirRadii) {
    struct Case {
        Vec2 p2;
        bool touching;
    } cases[] = {
        {{100.f, 0.f}, true},  // exactly 50 + 50
        {{100.5f, 0.f}, false},
        {{60.f, 80.f}, true},
        {{0.f, 0.f}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(field->collisionWithCircle({0.f, 0.f}, 50.f, c.p2, 50.f), c.touching) << c.p2.x << "," << c.p2.y;
    }
}

TEST_F(BareFieldTest, BoxIsLostOnlyWhenWhollyOffTheMapSideways) {
    struct Case {
        engine::Rect actual;
        bool lost;
    } cases[] = {
        {{-50.f, 10.f, 40.f, 20.f}, true},   // right edge at −10
        {{-50.f, 10.f, 50.f, 20.f}, false},  // right edge at 0 still touches
        {{3200.f, 10.f, 40.f, 20.f}, false}, // left edge on the map's edge
        {{3201.f, 10.f, 40.f, 20.f}, true},
        {{100.f, 900.f, 40.f, 20.f}, false}, // above the map is not lost
    };
    for (const Case& c : cases) {
        _BoundingBox box;
        box.actual = c.actual;
        EXPECT_EQ(field->isLostSightofMap(box), c.lost) << c.actual.origin.x;
    }
}

TEST(GetRandomIntTest, SingleValueRangeAlwaysGivesThatValue) {
    engine::Random::seed(7);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(GetRandomInt(3, 3), 3);
}

TEST(GetRandomIntTest, NonNegativeRangeIsUniform) {
    engine::Random::seed(12345);
    std::map<int, int> seen;
    constexpr int kDraws = 30000;
    for (int i = 0; i < kDraws; ++i) ++seen[GetRandomInt(0, 2)];
    ASSERT_EQ(seen.size(), 3u);
    for (auto [value, n] : seen) EXPECT_NEAR(n, kDraws / 3, kDraws / 30) << value;
}

TEST(GetRandomIntTest, NegativeLowTruncatesTowardsZero) {
    engine::Random::seed(424242);
    std::map<int, int> seen;
    constexpr int kDraws = 202000;
    for (int i = 0; i < kDraws; ++i) ++seen[GetRandomInt(-50, 50)];
    EXPECT_EQ(seen.count(-50), 0u) << "-50 needs a draw of exactly 0";
    EXPECT_EQ(seen.begin()->first, -49);
    EXPECT_EQ(seen.rbegin()->first, 50);
    // 101 slots of 2000 draws each; 0 collects the slots of (-1, 0] and [0, 1).
    EXPECT_NEAR(seen[0], 4000, 400);
    EXPECT_NEAR(seen[25], 2000, 300);
    EXPECT_NEAR(seen[-25], 2000, 300);
}

TEST(GetCurTimeTest, ReadsTheGameClockInMilliseconds) {
    engine::GameClock::reset(1500.0);
    EXPECT_FLOAT_EQ(GetCurTime(), 1500.f);
    engine::GameClock::advance(0.25);
    EXPECT_FLOAT_EQ(GetCurTime(), 1750.f);
    engine::GameClock::reset();
}

TEST(GetCurTimeTest, KeepsEveryMillisecondAfterADayOfPlay) {
    // 24 hours in: a float would step 8 ms at a time here.
    engine::GameClock::reset(24.0 * 3600 * 1000);
    const double start = GetCurTime();
    engine::GameClock::advance(0.001);
    EXPECT_DOUBLE_EQ(GetCurTime() - start, 1.0);
    engine::GameClock::advance(1.0 / 60);
    EXPECT_NEAR(GetCurTime() - start, 1.0 + 1000.0 / 60, 1e-6);
    engine::GameClock::reset();
}

TEST_F(BareFieldTest, BattleStaysPausedWhileAnyOwnerHoldsIt) {
    EXPECT_FALSE(field->getPause());
    field->setPause(true);            // the pause dialog
    field->holdPause(PauseOwner::HitStop, true);  // a critical hit's freeze
    field->shakeEnd();                // the freeze ends under the dialog
    EXPECT_TRUE(field->getPause()) << "a hit-stop must not lift the dialog's pause";
    field->holdPause(PauseOwner::Story, true);
    field->setPause(false);  // dialog closed while a story runs
    EXPECT_TRUE(field->getPause());
    field->holdPause(PauseOwner::Story, false);
    EXPECT_FALSE(field->getPause());
}

TEST_F(BareFieldTest, HoldingTwiceNeedsOnlyOneRelease) {
    field->holdPause(PauseOwner::Story, true);
    field->holdPause(PauseOwner::Story, true);
    field->holdPause(PauseOwner::Story, false);
    EXPECT_FALSE(field->getPause());
}

}  // namespace
