// Projectiles in a real battle: where they start, which way they fly, when they hit
// (once, in the lane, past a dodge or not) and when they leave.

#include "actors/SingleBullet.h"

#include <cmath>

#include "actors/EnemyFalwood.h"
#include "actors/EnemyNocta.h"
#include "actors/EnemySerkath.h"
#include "EnemyBattle.h"

namespace {

constexpr int kFalwood = 1, kNocta = 4, kSerkath = 5;

class BulletTest : public enemy_battle::EnemyBattleTest {
protected:
    void SetUp() override {
        EnemyBattleTest::SetUp();
        thrower = spawn<Enemy>(kFalwood, hero->getPosition() + engine::Vec2(300, 0));
    }

    // A kunai-like projectile from `from`, thrown the way the thrower faces.
    SingleBullet* throwFrom(engine::Vec2 from, bool knockDown = false) {
        _bulletParam param;
        param.damage = 9;
        param.speed = 600;
        param.name = "falwoodshangren_kuwu.png";
        param.type = BULLET_TYPE_SPRITE;
        param.startPosition = from;
        param.bulletKnockDown = knockDown;
        SingleBullet* bullet = SingleBullet::nodeWithTheGame(game, thrower, hero, param);
        EXPECT_NE(bullet, nullptr);
        if (bullet == nullptr) return nullptr;
        bullet->setAttackBox(thrower->createBoundingBoxWithOrigin(engine::Vec2(0, 0), engine::Size(49, 11)));
        kept.emplace_back(bullet);
        return bullet;
    }

    static bool flying(const SingleBullet* b) { return b->getParent() != nullptr; }

    std::vector<SingleBullet*> bullets() const {
        std::vector<SingleBullet*> found;
        for (engine::Node* child : game->getChildren())
            if (auto* b = dynamic_cast<SingleBullet*>(child)) found.push_back(b);
        return found;
    }
    // The one projectile on the battlefield (kept alive for the test), or null.
    SingleBullet* onlyBullet() {
        const auto all = bullets();
        if (all.size() != 1) return nullptr;
        kept.emplace_back(all.front());
        return all.front();
    }

    Enemy* thrower = nullptr;
    std::vector<engine::RefPtr<SingleBullet>> kept;
};

// ---- start and flight ----

TEST_F(BulletTest, FiredFacingLeftItFliesToNegativeXAndMissesATargetBehind) {
    thrower->setPosition(hero->getPosition() + engine::Vec2(-300, 0));
    thrower->setFaceLeft(true);  // its back to the hero
    const float hp = hero->getCurHP();
    SingleBullet* bullet = throwFrom(thrower->getPosition());
    float x = bullet->getPositionX();
    for (int i = 0; i < 30 && flying(bullet); ++i) {
        runner.step(1);
        if (!flying(bullet)) break;
        EXPECT_LT(bullet->getPositionX(), x);
        x = bullet->getPositionX();
    }
    EXPECT_FLOAT_EQ(hero->getCurHP(), hp);
    EXPECT_FLOAT_EQ(bullet->getScaleX(), -1.f);  // the picture points the way it flies
}

TEST_F(BulletTest, StartsFortyPointsTowardsTheTargetOrOnItWhenCloser) {
    const engine::Vec2 target = hero->getPosition();
    SingleBullet* far = throwFrom(target + engine::Vec2(300, 40));
    const engine::Vec2 lead = (target - (target + engine::Vec2(300, 40))).normalized() * 40.f;
    EXPECT_NEAR(far->getPositionX(), target.x + 300 + lead.x, 1e-3f);
    EXPECT_NEAR(far->getPositionY(), target.y + 40 + lead.y, 1e-3f);

    SingleBullet* close = throwFrom(target + engine::Vec2(30, 20));
    EXPECT_EQ(close->getPosition(), target);
    EXPECT_EQ(close->getAttackBox().actual.origin, target);  // the box sits on the projectile
}

// ---- hits ----

TEST_F(BulletTest, HitsOnceAndABlockedHitIsItsOneHit) {
    hero->setBlockRate(1.f);  // the dodge turns every ordinary hit aside
    const float hp = hero->getCurHP();
    SingleBullet* bullet = throwFrom(thrower->getPosition());
    for (int i = 0; i < 60 && !bullet->getHasCollide(); ++i) runner.step(1);
    ASSERT_TRUE(bullet->getHasCollide());
    EXPECT_FLOAT_EQ(hero->getCurHP(), hp);

    hero->setBlockRate(0.f);
    hero->idle();
    runner.step(3);  // still overlapping the hero
    EXPECT_FLOAT_EQ(hero->getCurHP(), hp);
}

TEST_F(BulletTest, AKnockDownHitCannotBeDodged) {
    hero->setBlockRate(1.f);
    const float hp = hero->getCurHP();
    SingleBullet* bullet = throwFrom(thrower->getPosition(), true);
    for (int i = 0; i < 60 && !bullet->getHasCollide(); ++i) runner.step(1);
    EXPECT_FLOAT_EQ(hero->getCurHP(), hp - 9);
}

struct LaneCase {
    float dy;
    bool hits;
};

class BulletLaneTest : public BulletTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(BulletLaneTest, HitsOnlyWithinSixtyPointsInY) {
    const LaneCase c = GetParam();
    SingleBullet* bullet = throwFrom(thrower->getPosition());
    // The hero's body is 200 tall, so the boxes overlap either way: only the lane decides.
    heroAt(engine::Vec2(hero->getPositionX(), bullet->getPositionY() - c.dy));
    const float hp = hero->getCurHP();
    for (int i = 0; i < 60 && flying(bullet); ++i) runner.step(1);
    EXPECT_EQ(hero->getCurHP() < hp, c.hits) << c.dy;
    EXPECT_EQ(bullet->getHasCollide(), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Distances, BulletLaneTest,
                         ::testing::Values(LaneCase{0, true}, LaneCase{59, true}, LaneCase{60, false},
                                           LaneCase{-59, true}, LaneCase{-60, false}, LaneCase{90, false}));

// ---- leaving ----

TEST_F(BulletTest, DisappearsAtTheNextFrameOnceTheTargetHasNoHealth) {
    SingleBullet* bullet = throwFrom(thrower->getPosition() + engine::Vec2(200, 0));
    runner.step(1);
    ASSERT_TRUE(flying(bullet));
    hero->setCurHP(0);
    runner.step(1);
    EXPECT_FALSE(flying(bullet));
    EXPECT_EQ(bullet->getChildrenCount(), 0u);
}

struct EdgeCase {
    const char* edge;
    bool towardsLeft;
};

class BulletEdgeTest : public BulletTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(BulletEdgeTest, StaysUntilItsBoxIsWhollyOffTheMap) {
    const EdgeCase c = GetParam();
    const float mapWidth = static_cast<float>(TILEMAP_WIDTH);
    const float y = hero->getPositionY() + 100;  // out of the hero's lane
    // The hero on the far side, so the start lead points into the map.
    heroAt(engine::Vec2(c.towardsLeft ? 600 : mapWidth - 600, hero->getPositionY()));
    thrower->setFaceLeft(c.towardsLeft);
    SingleBullet* bullet = throwFrom(engine::Vec2(c.towardsLeft ? 20 : mapWidth - 20, y));
    bool crossedTheEdge = false;
    for (int i = 0; i < 60 && flying(bullet); ++i) {
        const engine::Rect box = bullet->getAttackBox().actual;
        const bool whollyOut = c.towardsLeft ? box.getMaxX() < 0 : box.getMinX() > mapWidth;
        crossedTheEdge |= box.getMinX() < 0 || box.getMaxX() > mapWidth;
        runner.step(1);
        EXPECT_EQ(flying(bullet), !whollyOut) << c.edge << " frame " << i;
    }
    EXPECT_TRUE(crossedTheEdge);
    EXPECT_FALSE(flying(bullet));
}

INSTANTIATE_TEST_SUITE_P(Edges, BulletEdgeTest,
                         ::testing::Values(EdgeCase{"left", true}, EdgeCase{"right", false}));

// ---- the kinds' throws ----

TEST_F(BulletTest, FalwoodThrowsAKunaiAtOnceAndAnotherHalfASecondLater) {
    auto* falwood = spawn<EnemyFalwood>(kFalwood, hero->getPosition() + engine::Vec2(250, 0));
    falwood->doAttack(0.f);  // attack 2: two kunai
    SingleBullet* first = onlyBullet();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->getFaceLeft());
    EXPECT_EQ(first->getAttackBox().relative.size, engine::Size(49, 11));
    // Lower on the screen is drawn in front.
    EXPECT_EQ(first->getZOrder(), static_cast<int>(480 - (first->getPositionY() - 5.5f)));

    runner.stepSeconds(0.45f);
    EXPECT_EQ(bullets().size(), 1u);
    runner.stepSeconds(0.1f);
    EXPECT_EQ(bullets().size(), 2u);
}

TEST_F(BulletTest, NoctasWeaponSpinsAndKnocksTheHeroDown) {
    auto* nocta = spawn<EnemyNocta>(kNocta, hero->getPosition() + engine::Vec2(250, 0),
                                    [](_EnemyParam& p) { p.bulletDamage = 11; });
    hero->setBlockRate(1.f);
    const float hp = hero->getCurHP();
    nocta->doAttack(0.f);  // the throw, 0.5 s in
    runner.stepSeconds(0.55f);
    SingleBullet* weapon = onlyBullet();
    ASSERT_NE(weapon, nullptr);
    const float turned = weapon->getPicture()->getRotation();
    runner.step(1);
    EXPECT_FLOAT_EQ(weapon->getPicture()->getRotation(), turned - 20);
    for (int i = 0; i < 60 && !weapon->getHasCollide(); ++i) runner.step(1);
    EXPECT_FLOAT_EQ(hero->getCurHP(), hp - 11);
}

// ---- a paused battle ----

// Whoever holds the pause, a projectile already in flight stands still and hurts no one
// until the battle goes on; then it flies and hits as before.
const char* ownerName(PauseOwner owner) {
    switch (owner) {
        case PauseOwner::Prompt: return "Prompt";
        case PauseOwner::Dialog: return "Dialog";
        case PauseOwner::Story: return "Story";
        case PauseOwner::HitStop: return "HitStop";
    }
    return "?";
}

class BulletPauseTest : public BulletTest, public ::testing::WithParamInterface<PauseOwner> {};

TEST_P(BulletPauseTest, AProjectileInFlightWaitsOutThePause) {
    SingleBullet* bullet = throwFrom(hero->getPosition() + engine::Vec2(60, 0));
    const float hp = hero->getCurHP();
    game->holdPause(GetParam(), true);
    const float x = bullet->getPositionX();
    runner.stepSeconds(1.f);
    EXPECT_FLOAT_EQ(bullet->getPositionX(), x);
    EXPECT_FALSE(bullet->getHasCollide());
    EXPECT_FLOAT_EQ(hero->getCurHP(), hp);

    game->holdPause(GetParam(), false);
    for (int i = 0; i < 60 && !bullet->getHasCollide(); ++i) runner.step(1);
    EXPECT_FLOAT_EQ(hero->getCurHP(), hp - 9);
}

INSTANTIATE_TEST_SUITE_P(Owners, BulletPauseTest,
                         ::testing::Values(PauseOwner::Prompt, PauseOwner::Dialog, PauseOwner::Story,
                                           PauseOwner::HitStop),
                         [](const auto& tc) { return std::string(ownerName(tc.param)); });

TEST_F(BulletTest, TheWaveNeitherRisesNorFliesWhileTheBattleIsPaused) {
    auto* serkath = spawn<EnemySerkath>(kSerkath, hero->getPosition() + engine::Vec2(300, 0),
                                        [](_EnemyParam& p) { p.bulletDamage = 13; });
    const float hp = hero->getCurHP();
    serkath->doAttack(0.f);  // the wave, 0.76 s in
    runner.stepSeconds(0.5f);
    game->holdPause(PauseOwner::Story, true);  // the boss's story opens before the wave rises
    runner.stepSeconds(3.f);
    EXPECT_TRUE(bullets().empty());
    EXPECT_FLOAT_EQ(hero->getCurHP(), hp);
}

// The wave starts just off the visible screen on the boss's side and sweeps towards the
// hero, wherever the camera stands on a map wider than the screen.
struct WaveCase {
    const char* side;
    float bossOffset;
};

class SerkathWaveTest : public BulletTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(SerkathWaveTest, WaveStartsOffScreenOnTheBossSideAndReachesTheHero) {
    const WaveCase c = GetParam();
    heroAt(engine::Vec2(2000, hero->getPositionY()));
    game->setViewpointCenter(hero->getPosition());
    const float screenLeft = game->convertToNodeSpace(engine::Vec2(0, 0)).x;
    const float screenRight = game->convertToNodeSpace(engine::Vec2(800, 0)).x;
    ASSERT_GT(screenLeft, 0.f) << "the camera has moved into the map";
    auto* serkath = spawn<EnemySerkath>(kSerkath, hero->getPosition() + engine::Vec2(c.bossOffset, 0),
                                        [](_EnemyParam& p) { p.bulletDamage = 13; });
    const float hp = hero->getCurHP();

    serkath->doAttack(0.f);  // the wave, 0.76 s in
    SingleBullet* wave = nullptr;
    for (int i = 0; i < 60 && wave == nullptr; ++i) {
        runner.step(1);
        wave = onlyBullet();
    }
    ASSERT_NE(wave, nullptr);
    const engine::Rect box = wave->getAttackBox().actual;
    const float slack = 40 + 700.f / 60 + 1;  // the start lead and at most one frame of flight
    if (c.bossOffset > 0) {
        EXPECT_GE(box.getMinX(), screenRight - slack) << c.side;
        EXPECT_TRUE(wave->getFaceLeft());
    } else {
        EXPECT_LE(box.getMaxX(), screenLeft + slack) << c.side;
        EXPECT_FALSE(wave->getFaceLeft());
    }

    const float towardsHero = c.bossOffset > 0 ? -1.f : 1.f;
    float x = wave->getPositionX();
    for (int i = 0; i < 120 && !wave->getHasCollide() && flying(wave); ++i) {
        runner.step(1);
        EXPECT_GT((wave->getPositionX() - x) * towardsHero, 0.f);
        x = wave->getPositionX();
    }
    EXPECT_FLOAT_EQ(hero->getCurHP(), hp - 13) << c.side;
}

INSTANTIATE_TEST_SUITE_P(Sides, SerkathWaveTest,
                         ::testing::Values(WaveCase{"boss on the right", 300}, WaveCase{"boss on the left", -300}));

}  // namespace
