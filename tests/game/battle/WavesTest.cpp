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
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        runner.step(1);
    }
    return done();
}

TEST_F(BattleTest, LevelOneOneOpensWithFourEnemiesClearOfTheHero) {
    startLevel(1, 1);
    const _GameLevel* level = ParamManager::getGameLevel(1, 1);
    ASSERT_EQ(level->enemyNum, 10);
    ASSERT_EQ(level->maxEnemyNum, 4);
    ASSERT_EQ(field()->getEnemies()->count(), 4u);
    for (Enemy* e : *field()->getEnemies()) {
        EXPECT_GE(e->getPositionX() - e->getCenterToSides(), 200.f);
        EXPECT_TRUE(e->getFaceLeft());
        const float feet = e->getPositionY() - e->getCenterToBottom();
        EXPECT_GE(feet, 0.f);
        EXPECT_LE(feet, static_cast<float>(ROAD_WIDTH));
    }
    EXPECT_EQ(field()->getTotalAliveEnemy(), 10);
}

TEST_F(BattleTest, EachRemovedCorpseBringsOneNewEnemyUntilTheListEnds) {
    startLevel(1, 1);
    readStoryIfShown();
    ASSERT_FALSE(field()->getPause());
    for (int kill = 0; kill < 10; ++kill) {
        ASSERT_GE(livingEnemies(), 1) << "kill " << kill;
        Enemy* victim = nullptr;
        for (Enemy* e : *field()->getEnemies()) {
            if (e->getLives() >= 1) victim = e;
        }
        strikeDown(victim);
        runner.step(1);
        // A dying enemy no longer counts.
        EXPECT_EQ(field()->getTotalAliveEnemy(), 10 - kill - 1);
        // The corpse leaves after its death movement; only then comes the next one.
        ASSERT_TRUE(stepUntil(runner, [&] { return !field()->getEnemies()->containsObject(victim); }));
        runner.step(1);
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
        engine::Random::lockSeed(seed);
        const size_t before = field()->getGoldCoin()->count();
        field()->dropRiceOrBluestone(e);
        outcomes.insert(field()->getGoldCoin()->count() - before);
    }
    EXPECT_EQ(outcomes, (std::set<size_t>{0u, n}));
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
        EXPECT_LE(std::fabs(c->getPositionX() - e->getPositionX()), 50.f + 1.f);
        EXPECT_LE(c->getPositionY(), e->getPositionY());
        EXPECT_GE(c->getPositionY(), e->getPositionY() - 100.f - 1.f);
        EXPECT_EQ(c->getZOrder(), static_cast<int>(c->getPositionY()));
    }
}

TEST_F(BattleTest, TwoCoinsInOneFrameAddTwoInOneGift) {
    startLevel(1, 2);
    Player* p = hero();
    const Vec2 knees(p->getPositionX(), p->getPositionY() - p->getCenterToBottom() * 0.5f - 20.f);
    for (float dx : {-10.f, 10.f}) {
        GoldCoin* coin = GoldCoin::node(field());
        coin->setPosition(knees.x + dx, knees.y);
        field()->getGoldCoin()->addObject(coin);
        field()->addChild(coin, static_cast<int>(knees.y));
    }
    const int gold = profile()->getGoldCoin();
    inventory->gifts.clear();
    runner.step(1);
    EXPECT_EQ(profile()->getGoldCoin(), gold + 2);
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
    EXPECT_EQ(field()->getBlueStones()->count(), 1u);
    EXPECT_EQ(farStone->getParent(), field());
    EXPECT_EQ(rice->getParent(), nullptr);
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
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
    EXPECT_EQ(hero()->getCurHP(), hero()->getInitHP());
    EXPECT_EQ(hero()->getMagicValue(), hero()->getMaxMagic());
    EXPECT_EQ(field()->getEnemies()->count(), before.size());
}

TEST_F(BattleTest, KnockedOutHeroStandsUpWithNoEnemyLeft) {
    startLevel(1, 2);
    clearLevel();
    ASSERT_EQ(field()->getTotalAliveEnemy(), 0);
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
    Enemy* boss = field()->getEnemies()->lastObject();
    EXPECT_EQ(boss->getEnemyParam().goldCoinNum, 200.f);
    EXPECT_EQ(boss->getInitHP(), 4000.f * 5.8f);
    EXPECT_GE(boss->getPositionX() - boss->getCenterToSides(), 200.f);
    runner.step(1);
    EXPECT_EQ(field()->getTotalAliveEnemy(), before + 1);
}

}  // namespace
