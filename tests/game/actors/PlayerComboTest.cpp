// The combo and critical blows: the four steps and their window, the fifth blow, the
// reach of each step, the lunges, the combo counter, and in a real battle which enemies
// a swing hits and how hard.

#include <string>
#include <utility>
#include <vector>

#include "PlayerTestFixture.h"

namespace hero_test {
namespace {

using engine::Rect;
using engine::Vec2;

// ---- on his own ----

class ComboTest : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        ASSERT_NE(makeHero(), nullptr);
    }
    // One tap on the attack button after `waitSeconds`, with the critical draw forced.
    void tapAfter(float waitSeconds, bool critical = false) {
        runner.stepSeconds(waitSeconds);
        nextDrawIsCritical(critical);
        hero->attackNormal();
    }
};

TEST_F(ComboTest, StepsRunOneToFourAndWrapWithinTheWindow) {
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "attack-1"}, {2, "attack-2"}, {3, "attack-3"}, {4, "attack-4"}, {1, "attack-1"}, {2, "attack-2"},
    };
    bool first = true;
    for (const auto& [step, move] : expected) {
        tapAfter(first ? 0.f : 0.6f);  // past the 0.5 s swing, inside the 0.8 s window
        first = false;
        EXPECT_EQ(hero->getAttackStep(), step);
        EXPECT_EQ(bodyMovement(), move);
        EXPECT_EQ(hero->getActionState(), ActionStateAttack);
    }
}

TEST_F(ComboTest, APauseLongerThanTheWindowRestartsEvenOnACriticalDraw) {
    tapAfter(0.f);
    tapAfter(0.6f);
    tapAfter(0.6f);
    ASSERT_EQ(hero->getAttackStep(), 3);
    tapAfter(0.85f, true);
    EXPECT_EQ(hero->getAttackStep(), 1);
    EXPECT_EQ(bodyMovement(), "attack-1");
}

TEST_F(ComboTest, TheFirstBlowOfABattleIsStepOneEvenAtTheStart) {
    // The clock is near 0 here: a "last attack at 0" would read as a blow just made.
    EXPECT_LT(GetCurTime(), 800.f);
    nextDrawIsCritical(true);
    hero->attackNormal();
    EXPECT_EQ(bodyMovement(), "attack-1");
}

TEST_F(ComboTest, ACriticalDrawPlaysTheFifthBlowAndKeepsTheStep) {
    tapAfter(0.f);
    tapAfter(0.6f);
    tapAfter(0.6f, true);
    EXPECT_EQ(bodyMovement(), "attack-5");
    EXPECT_EQ(hero->getAttackStep(), 2);
    // The blow that follows continues from the kept step.
    tapAfter(0.6f);
    EXPECT_EQ(hero->getAttackStep(), 3);
}

TEST_F(ComboTest, TapsDuringASwingOrWhileKnockedOutAreIgnored) {
    tapAfter(0.f);
    tapAfter(0.2f);  // the swing still runs
    EXPECT_EQ(hero->getAttackStep(), 1);
    EXPECT_EQ(bodyMovement(), "attack-1");
    runner.stepSeconds(0.4f);
    hero->knockout();
    hero->attackNormal();
    EXPECT_EQ(hero->getActionState(), ActionStateKnockedOut);
    EXPECT_EQ(bodyMovement(), "fall");
}

TEST_F(ComboTest, AHitReactionCanBeCutShortByAnAttack) {
    hero->hurtWithDamage(0, 10, false, false, 2);
    ASSERT_EQ(hero->getActionState(), ActionStateHurt);
    hero->attackNormal();
    EXPECT_EQ(hero->getActionState(), ActionStateAttack);
    EXPECT_EQ(bodyMovement(), "attack-1");
}

TEST_F(ComboTest, EachStepSetsItsReachInFrontOfTheBody) {
    const Rect reach[] = {Rect(40, -30, 130, 50), Rect(40, 30, 150, 50), Rect(40, 0, 140, 50), Rect(40, 0, 230, 50)};
    for (int i = 0; i < 4; ++i) {
        tapAfter(i == 0 ? 0.f : 0.6f);
        EXPECT_EQ(hero->getAttackBox().relative, reach[i]) << i + 1;
    }
}

TEST_F(ComboTest, FacingLeftTheReachIsMirroredAboutTheHero) {
    hero->setFaceLeft(true);
    tapAfter(0.f);
    const Rect box = hero->getAttackBox().actual;
    const float x = hero->getPositionX();
    EXPECT_FLOAT_EQ(box.getMaxX(), x - 40);
    EXPECT_FLOAT_EQ(box.getMinX(), x - 40 - 130);
}

TEST_F(ComboTest, LungesAddUpPerStep) {
    struct Case {
        bool critical;
        float lunge;
    };
    // A fresh combo lunges once; a continued step lunges twice; a critical blow adds its
    // own lunge to the one of the step it keeps. Steps 1..4, 1 (wrapped), a critical
    // blow on step 1, steps 2..4 and a critical blow on step 4.
    const Case cases[] = {{false, 40}, {false, 80}, {false, 80}, {false, 140}, {false, 80}, {true, 110},
                          {false, 80}, {false, 80}, {false, 140}, {true, 140}};
    bool first = true;
    for (const Case& c : cases) {
        runner.stepSeconds(first ? 0.f : 0.3f);  // 0.6 s after the previous tap
        first = false;
        const float before = hero->getPositionX();
        nextDrawIsCritical(c.critical);
        hero->attackNormal();
        runner.stepSeconds(0.3f);  // the lunges take 0.2 s
        EXPECT_NEAR(hero->getPositionX() - before, c.lunge, 0.01f) << bodyMovement();
    }
}

TEST_F(HeroTest, TheComboCounterDropsASecondAfterTheLastHit) {
    ASSERT_NE(makeHero(), nullptr);
    hero->setCombo(4);
    runner.stepSeconds(0.9f);
    hero->update(1.f / 60);
    EXPECT_EQ(hero->getCombo(), 4);
    runner.stepSeconds(0.15f);
    hero->update(1.f / 60);
    EXPECT_EQ(hero->getCombo(), 0);
}

// ---- in a real battle ----

// The point `ahead` points in front of the hero's front edge, `dy` up the screen.
Vec2 inFront(const Player* hero, float ahead, float dy = 0.f) {
    const float side = hero->getFaceLeft() ? -1.f : 1.f;
    return hero->getPosition() + Vec2(side * (hero->getCenterToSides() + ahead), dy);
}

TEST_F(BattleTest, OnlyEnemiesInTheHerosLaneAreHit) {
    startBattle();
    struct Case {
        float dy;
        bool hit;
    };
    const Case cases[] = {{0, true}, {59, true}, {-59, true}, {59.9f, true}, {60, false}, {-60, false}, {75, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        hero->idle();
        hero->setPosition(Vec2(600, 100));
        runner.stepSeconds(0.9f);  // a fresh combo: step 1 every time
        Enemy* e = placeEnemy(0, inFront(hero, 40, c.dy));
        game->onClickAttackNormal();
        ASSERT_EQ(hero->getAttackStep(), 1);
        // The boxes meet in every case: the lane alone decides.
        ASSERT_TRUE(hero->getAttackBox().actual.intersectsRect(e->getHitbox().actual));
        EXPECT_FLOAT_EQ(lost(e), c.hit ? hero->getDamageNormal(0) : 0.f);
    }
}

TEST_F(BattleTest, AnEnemyOutsideTheReachIsNotHit) {
    startBattle();
    Enemy* e = placeEnemy(0, inFront(hero, 400));
    game->onClickAttackNormal();
    EXPECT_FLOAT_EQ(lost(e), 0.f);
}

TEST_F(BattleTest, FacingLeftTheHeroHitsWhatIsOnHisLeft) {
    startBattle();
    hero->setFaceLeft(true);
    Enemy* behind = placeEnemy(0, inFront(hero, 40));
    Enemy* front = enemyCount() > 1 ? placeEnemy(1, hero->getPosition() + Vec2(hero->getCenterToSides() + 40, 0)) : nullptr;
    game->onClickAttackNormal();
    EXPECT_GT(lost(behind), 0.f);
    if (front) {
        EXPECT_FLOAT_EQ(lost(front), 0.f);
    }
}

TEST_F(BattleTest, OnlyTheFourthStepKnocksDownThroughABlock) {
    startBattle();
    const float damage = hero->getDamageNormal(0);
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        Enemy* e = placeEnemy(0, inFront(hero, 30), 1.0f);  // blocks every blow it can
        nextDrawIsCritical(false);
        game->onClickAttackNormal();
        ASSERT_EQ(hero->getAttackStep(), step);
        EXPECT_FLOAT_EQ(lost(e), step == 4 ? damage : 0.f);
        runner.stepSeconds(0.6f);
    }
}

TEST_F(BattleTest, ACriticalBlowLandsOnceWithCriticalDamage) {
    startBattle();
    Enemy* e = placeEnemy(0, inFront(hero, 30));
    game->onClickAttackNormal();
    const float afterFirst = lost(e);
    runner.stepSeconds(0.6f);
    placeEnemy(0, inFront(hero, 30));
    nextDrawIsCritical(true);
    game->onClickAttackNormal();
    ASSERT_EQ(bodyMovement(), "attack-5");
    // Launched by the critical test, the enemy is not struck again by the step's own test.
    EXPECT_FLOAT_EQ(lost(e), hero->getDamageCrit(0));
    EXPECT_GT(afterFirst, 0.f);
}

TEST_F(BattleTest, TheComboCountsEveryEnemyHitWhileHitsFollowWithinASecond) {
    startBattle();
    ASSERT_GE(enemyCount(), 2u);
    auto swing = [&] {
        placeEnemy(0, inFront(hero, 20));
        placeEnemy(1, inFront(hero, 60, 10));
        nextDrawIsCritical(false);
        game->onClickAttackNormal();
    };
    swing();
    EXPECT_EQ(hero->getCombo(), 1);  // the first hit counts 0, the second in the same swing 1
    runner.stepSeconds(0.6f);
    swing();
    EXPECT_EQ(hero->getCombo(), 3);
    runner.stepSeconds(1.2f);
    swing();
    EXPECT_EQ(hero->getCombo(), 1);  // a pause of more than a second starts over
}

}  // namespace
}  // namespace hero_test
