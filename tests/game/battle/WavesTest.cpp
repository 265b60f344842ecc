// A level's enemies, drops and pickups, and the hero's knock-outs.
#include <gtest/gtest.h>

#include <set>

#include "BattleFixture.h"
#include "battle/GoldCoin.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Vec2;

// Steps frames until `done` holds (or the time is up); true when it held.
template <class Pred>
bool stepUntil(engine::HeadlessRunner& runner, Pred done, int maxFrames = 60 * 20) {
    // The condition is tested before each step, so nothing runs if it already holds. The default
    // limit of 1200 frames is 20 s at 60 per second.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        runner.step(1);
    }
    // One last look, for a condition that came true in the final step.
    return done();
}

TEST_F(BattleTest, LevelOneOneOpensWithFourEnemiesClearOfTheHero) {
    startLevel(1, 1);
    const _GameLevel* level = ParamManager::getGameLevel(1, 1);
    ASSERT_EQ(level->enemyNum, 10);
    ASSERT_EQ(level->maxEnemyNum, 4);
    ASSERT_EQ(field()->getEnemies()->count(), 4u);
    for (Enemy* e : *field()->getEnemies()) {
        // The left edge counts and not the centre: with 40 points to the side, a centre at 240
        // passes and one at 239 fails.
        EXPECT_GE(e->getPositionX() - e->getCenterToSides(), 200.f);
        EXPECT_TRUE(e->getFaceLeft());
        // The position lies above the feet, and it is the feet that must stand on the road.
        const float feet = e->getPositionY() - e->getCenterToBottom();
        EXPECT_GE(feet, 0.f);
        EXPECT_LE(feet, static_cast<float>(ROAD_WIDTH));
    }
    // Enemies still to come are included: 4 on the field and 6 waiting.
    EXPECT_EQ(field()->getTotalAliveEnemy(), 10);
}

TEST_F(BattleTest, EachRemovedCorpseBringsOneNewEnemyUntilTheListEnds) {
    startLevel(1, 1);
    readStoryIfShown();
    ASSERT_FALSE(field()->getPause());
    for (int kill = 0; kill < 10; ++kill) {
        ASSERT_GE(livingEnemies(), 1) << "kill " << kill;
        Enemy* victim = nullptr;
        // There is no early exit, so the last living enemy in the list is struck; those without
        // lives are passed over.
        for (Enemy* e : *field()->getEnemies()) {
            if (e->getLives() >= 1) victim = e;
        }
        strikeDown(victim);
        runner.step(1);
        // A dying enemy no longer counts.
        EXPECT_EQ(field()->getTotalAliveEnemy(), 10 - kill - 1);
        // The corpse leaves after its death movement; only then comes the next one.
        ASSERT_TRUE(stepUntil(runner, [&] { return !field()->getEnemies()->containsObject(victim); }));
        // The replacement is looked for one frame after the corpse has left the list.
        runner.step(1);
        // With kill = 5, 10 - 5 - 1 = 4 enemies are left and 4 stand; with kill = 6 only 3 do, as
        // nobody is left to come.
        const int expectedAlive = std::min(4, 10 - kill - 1);
        EXPECT_EQ(livingEnemies(), expectedAlive) << "after kill " << kill;
        EXPECT_LE(field()->getEnemies()->count(), 4u);
    }
    EXPECT_EQ(field()->getTotalAliveEnemy(), 0);
}

TEST_F(BattleTest, KillDropsNoCoinOrTheKindsWholeNumber) {
    startLevel(1, 2);
    Enemy* e = field()->getEnemies()->objectAtIndex(0);
    const size_t n = static_cast<size_t>(e->getEnemyParam().goldCoinNum);
    ASSERT_GT(n, 0u);
    std::set<size_t> outcomes;
    for (int seed = 0; seed < 40; ++seed) {
        // Fixed seeds make the rolls repeatable, and forty of them give both outcomes a chance to
        // turn up.
        engine::Random::lockSeed(seed);
        // Coins of earlier rounds stay in the list, so each outcome is taken as a difference.
        const size_t before = field()->getGoldCoin()->count();
        field()->dropRiceOrBluestone(e);
        outcomes.insert(field()->getGoldCoin()->count() - before);
    }
    // Both sizes must occur and no other may: a partial drop fails, and so does a run with only
    // one outcome.
    EXPECT_EQ(outcomes, (std::set<size_t>{0u, n}));
}

// A kind's drop chances are what its kills drop, food left of the body and stones right
// of it, at its feet.
TEST_F(BattleTest, AKindsDropChancesAreItsDropRates) {
    startLevel(1, 2);
    struct Rates {
        float rice, stone;
    } rows[] = {{0.f, 1.f}, {1.f, 0.f}, {0.3f, 0.6f}};
    // Enough kills for the 0.05 tolerance: at a rate of 0.6 the standard deviation is sqrt(0.6 *
    // 0.4 / 1000), about 0.015, so the margin is over three deviations wide.
    constexpr int kKills = 1000;
    for (const Rates& r : rows) {
        SCOPED_TRACE(std::to_string(r.rice) + " / " + std::to_string(r.stone));
        // A copy, so changing the rates leaves the shared enemy table as it was.
        _EnemyParam kind = *ParamManager::getEnemyBase(0);
        kind.riceRate = r.rice;
        kind.blueStoneRate = r.stone;
        // This enemy is not put on the field, so the reference held here keeps it alive through
        // the loop.
        engine::RefPtr<Enemy> e = GameLayer::makeNewEnemy(field(), kind, *ParamManager::getEnemyConfig(0));
        ASSERT_NE(e.get(), nullptr);
        e->setPosition(700, 150);
        const float feet = 150 - e->getCenterToBottom();
        size_t rice = 0, stones = 0;
        for (int i = 0; i < kKills; ++i) {
            // Clears the last round so that the counts belong to one kill. The sprites leave the
            // field first, while the list still names them; emptying the list first would strand
            // them there.
            for (auto* drops : {field()->getRices(), field()->getBlueStones()}) {
                for (engine::Sprite* s : *drops) s->removeFromParent();
                drops->removeAllObjects();
            }
            field()->dropRiceOrBluestone(e.get());
            rice += field()->getRices()->count();
            stones += field()->getBlueStones()->count();
            for (engine::Sprite* s : *field()->getRices()) EXPECT_EQ(s->getPosition(), Vec2(680, feet));
            for (engine::Sprite* s : *field()->getBlueStones()) EXPECT_EQ(s->getPosition(), Vec2(720, feet));
        }
        EXPECT_NEAR(static_cast<float>(rice) / kKills, r.rice, 0.05f);
        EXPECT_NEAR(static_cast<float>(stones) / kKills, r.stone, 0.05f);
    }
}

// A kill in the tutorial gives no experience and drops nothing, even from a kind that
// always drops; the same kill in a story level does both.
TEST_F(BattleTest, TutorialKillsGiveNoExperienceAndNoDrops) {
    struct Case {
        int scene, level;
        bool rewards;
    } cases[] = {{0, 1, false}, {1, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        startLevel(c.scene, c.level);
        _EnemyParam kind = *ParamManager::getEnemyBase(0);
        // A rate of 1 makes both drops certain, so their absence in the tutorial cannot be chance.
        kind.riceRate = kind.blueStoneRate = 1.f;
        kind.exp = 50;
        Enemy* e = GameLayer::makeNewEnemy(field(), kind, *ParamManager::getEnemyConfig(0));
        ASSERT_NE(e, nullptr);
        // Far enough to the side that the drops, 20 points either way of the body, do not land at
        // the hero's knees, where a pickup would upset the counts.
        e->setPosition(hero()->getPosition() + Vec2(300, 0));
        // The enemy made above is entered by hand in both the field's list and its children.
        field()->getEnemies()->addObject(e);
        field()->addChild(e, 1);
        const float exp = hero()->getExpValue();
        const int level = hero()->getExpLevel();
        const size_t rice = field()->getRices()->count(), stones = field()->getBlueStones()->count();
        strikeDown(e);
        ASSERT_TRUE(stepUntil(runner, [&] { return !field()->getEnemies()->containsObject(e); }));
        // The level is compared as well, in case a level-up brings the experience value back to
        // where it was.
        const bool gained = hero()->getExpValue() != exp || hero()->getExpLevel() != level;
        EXPECT_EQ(gained, c.rewards);
        EXPECT_EQ(field()->getRices()->count(), rice + (c.rewards ? 1 : 0));
        EXPECT_EQ(field()->getBlueStones()->count(), stones + (c.rewards ? 1 : 0));
    }
}

TEST_F(BattleTest, ScatteredCoinsLieAroundTheBody) {
    startLevel(1, 2);
    Enemy* e = field()->getEnemies()->objectAtIndex(0);
    for (int seed = 0; seed < 10; ++seed) {
        engine::Random::lockSeed(seed);
        field()->dropRiceOrBluestone(e);
    }
    ASSERT_GT(field()->getGoldCoin()->count(), 0u);
    for (GoldCoin* c : *field()->getGoldCoin()) {
        // Coins may lie up to 50 points to either side and up to 100 below the body's position;
        // the extra 1 is slack for rounding.
        EXPECT_LE(std::fabs(c->getPositionX() - e->getPositionX()), 50.f + 1.f);
        EXPECT_LE(c->getPositionY(), e->getPositionY());
        EXPECT_GE(c->getPositionY(), e->getPositionY() - 100.f - 1.f);
        // The cast cuts the fraction, so a coin at y = 84.7 needs order 84.
        EXPECT_EQ(c->getZOrder(), static_cast<int>(c->getPositionY()));
    }
}

TEST_F(BattleTest, TwoCoinsInOneFrameAddTwoInOneGift) {
    startLevel(1, 2);
    Player* p = hero();
    // Half the way from the position to the feet, then 20 lower: at y = 200 with 80 to the bottom,
    // the knees are at 200 - 40 - 20 = 140.
    const Vec2 knees(p->getPositionX(), p->getPositionY() - p->getCenterToBottom() * 0.5f - 20.f);
    for (float dx : {-10.f, 10.f}) {
        GoldCoin* coin = GoldCoin::node(field());
        coin->setPosition(knees.x + dx, knees.y);
        field()->getGoldCoin()->addObject(coin);
        field()->addChild(coin, static_cast<int>(knees.y));
    }
    const int gold = profile()->getGoldCoin();
    // Gifts from the level's start are forgotten, so that only this frame's are counted.
    inventory->gifts.clear();
    runner.step(1);
    EXPECT_EQ(profile()->getGoldCoin(), gold + 2);
    // The gold rose by two, yet one gift is recorded: both coins were handed over together.
    EXPECT_EQ(inventory->gifts[kItemGoldCoin], 1);
    EXPECT_EQ(field()->getGoldCoin()->count(), 0u);
    // The coins leave the field themselves once their vanish movement has played.
    EXPECT_TRUE(stepUntil(runner, [&] {
        for (engine::Node* child : field()->getChildren()) {
            if (dynamic_cast<GoldCoin*>(child)) return false;
        }
        return true;
    }));
}

// Coins are picked up within 100 points of the hero's knees (two 50-point circles).
TEST_F(BattleTest, CoinsArePickedUpWithinTheirReachOnly) {
    startLevel(1, 2);
    readStoryIfShown();
    Player* p = hero();
    const Vec2 knees(p->getPositionX(), p->getPositionY() - p->getCenterToBottom() * 0.5f - 20.f);
    // The offsets sit on either side of 100 points. (-70, 70) is about 99.0 away and is taken;
    // (-72, -72) is about 101.8 away and is left, though neither side reaches 100, so a square
    // reach would fail.
    struct Case {
        Vec2 offset;
        bool picked;
    } cases[] = {{{99, 0}, true}, {{0, -99}, true}, {{-70, 70}, true}, {{101, 0}, false}, {{0, 101}, false},
                 {{-72, -72}, false}};
    for (const Case& c : cases) {
        GoldCoin* coin = GoldCoin::node(field());
        ASSERT_NE(coin, nullptr);
        // Keeps the coin valid for the checks and the removal below, even after a pickup has
        // dropped it from the list.
        engine::RefPtr<GoldCoin> keep = coin;
        coin->setPosition(knees + c.offset);
        field()->getGoldCoin()->addObject(coin);
        field()->addChild(coin, 1);
        const int gold = profile()->getGoldCoin();
        // Called directly and not through a frame, so nothing moves between placing the coin and
        // checking it.
        field()->updateRiceAndBluestone();
        EXPECT_EQ(profile()->getGoldCoin(), gold + (c.picked ? 1 : 0)) << c.offset.x << "," << c.offset.y;
        EXPECT_EQ(field()->getGoldCoin()->containsObject(coin), !c.picked);
        // A coin out of reach would otherwise still be in the list for the next case.
        field()->getGoldCoin()->removeAllObjects();
        coin->removeFromParentAndCleanup(true);
    }
}

TEST_F(BattleTest, RiceAndStonesAtTheHerosKneesArePickedUp) {
    startLevel(1, 2);
    Player* p = hero();
    const Vec2 knees(p->getPositionX(), p->getPositionY() - p->getCenterToBottom() * 0.5f - 20.f);
    auto* rice = engine::Sprite::createWithSpriteFrameName("item_rice.png");
    auto* stone = engine::Sprite::createWithSpriteFrameName("item_bluestone.png");
    auto* farStone = engine::Sprite::createWithSpriteFrameName("item_bluestone.png");
    ASSERT_TRUE(rice && stone && farStone);
    engine::RefPtr<engine::Sprite> keepRice = rice;  // to look at it after the pickup removed it
    rice->setPosition(knees);
    stone->setPosition(knees + Vec2(30.f, 0.f));
    farStone->setPosition(knees + Vec2(400.f, 0.f));
    field()->getRices()->addObject(rice);
    field()->getBlueStones()->addObject(stone);
    field()->getBlueStones()->addObject(farStone);
    for (auto* s : {rice, stone, farStone}) field()->addChild(s, 1);
    const int riceBefore = p->getRiceNum();
    const int stonesBefore = p->getBlueStoneNum();
    runner.step(1);
    EXPECT_EQ(field()->getRices()->count(), 0u);
    // The stone 400 points away is the one that stays.
    EXPECT_EQ(field()->getBlueStones()->count(), 1u);
    EXPECT_EQ(farStone->getParent(), field());
    EXPECT_EQ(rice->getParent(), nullptr);
    // Two things were picked up, but the sum need only grow by one, since one may be used at once.
    EXPECT_GE(p->getRiceNum() + p->getBlueStoneNum(), riceBefore + stonesBefore + 1)
        << "carried (or eaten at once if the hero needed it)";
}

TEST_F(BattleTest, KnockedOutHeroStandsUpWhileEnemiesRemain) {
    startLevel(1, 2);
    const std::vector<Vec2> before = [&] {
        std::vector<Vec2> v;
        for (Enemy* e : *field()->getEnemies()) v.push_back(e->getPosition());
        return v;
    }();
    hero()->hurtWithDamage(0, 1e9f, false, true, 2);
    ASSERT_EQ(hero()->getActionState(), ActionStateKnockedOut);
    runner.step(1);
    // Standing up takes one frame, refills health and magic, and leaves the number of enemies as
    // it was.
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
    EXPECT_EQ(hero()->getCurHP(), hero()->getInitHP());
    EXPECT_EQ(hero()->getMagicValue(), hero()->getMaxMagic());
    EXPECT_EQ(field()->getEnemies()->count(), before.size());
}

TEST_F(BattleTest, KnockedOutHeroStandsUpWithNoEnemyLeft) {
    startLevel(1, 2);
    clearLevel();
    ASSERT_EQ(field()->getTotalAliveEnemy(), 0);
    // A closing story is read first, so that it cannot hold the battle in the frame where the hero
    // should rise.
    readStoryIfShown();
    // A projectile still in flight after the last kill.
    hero()->hurtWithDamage(0, 1e9f, false, true, 2);
    ASSERT_EQ(hero()->getActionState(), ActionStateKnockedOut);
    runner.step(1);
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
    EXPECT_EQ(hero()->getCurHP(), hero()->getInitHP());
}

TEST_F(BattleTest, ExtraBossCountsTowardsTheEndOfTheLevel) {
    startLevel(1, 2);
    const int before = field()->getTotalAliveEnemy();
    field()->addEnemyRuvel();
    // The added boss is taken from the end of the list.
    Enemy* boss = field()->getEnemies()->lastObject();
    EXPECT_EQ(boss->getEnemyParam().goldCoinNum, 200.f);
    // That is 23200 points, written as the float product so that the exact comparison holds.
    EXPECT_EQ(boss->getInitHP(), 4000.f * 5.8f);
    EXPECT_GE(boss->getPositionX() - boss->getCenterToSides(), 200.f);
    runner.step(1);
    EXPECT_EQ(field()->getTotalAliveEnemy(), before + 1);
}

}  // namespace
