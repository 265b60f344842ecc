// The enemy base in a real battle: the lane rule of attacks and blows, the hit
// reactions that make an enemy untouchable, the default decision rule, lives and
// removal, and the health bar.

#include "actors/Enemy.h"

#include "actors/EnemyFenwa.h"
#include "EnemyBattle.h"
#include "hud/KVHealthBar.h"

namespace {

using enemy_battle::EnemyBattleTest;

// Kind record passed to each spawn below. The same record is built either as EnemyFenwa, where a
// test needs a real attack, or as plain Enemy, where the base rules are under test.
constexpr int kFenwa = 0;
constexpr float kBody = 60.f;  // the test skeleton's centerToSides

// ---- the lane: attacks start within 60 points in y, blows land under 60 ----

struct LaneCase {
    // Enemy's y minus the hero's, so a negative value puts the enemy below him.
    float dy;
    // Whether doAttack enters the attack state at all, as opposed to the blow taking health later.
    bool starts;
    bool lands;
};

class EnemyLaneTest : public EnemyBattleTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(EnemyLaneTest, AttackStartsAndBlowLandsOnlyInTheLane) {
    const LaneCase c = GetParam();
    const engine::Vec2 heroPos = hero->getPosition();
    // The enemy stands 60 + 40 = 100 points to the hero's right and faces him. That x distance is
    // the same for each row, so only dy can change the outcome.
    auto* fenwa = spawn<EnemyFenwa>(kFenwa, heroPos + engine::Vec2(kBody + 40, c.dy),
                                    [](_EnemyParam& p) { p.damage = 10; });
    const float hpBefore = hero->getCurHP();

    fenwa->doAttack(1.f);  // attack 1: one blow 0.3 s in
    // Read before any frame runs, so it shows the choice made inside doAttack itself.
    EXPECT_EQ(fenwa->getActionState() == ActionStateAttack, c.starts);
    // 0.4 s is past the blow at 0.3 s but inside the 1 s movement (30 frames / 30), so at most
    // this one attack can have struck.
    runner.stepSeconds(0.4f);
    EXPECT_EQ(hero->getCurHP() < hpBefore, c.lands) << "dy " << c.dy;
}

// The two limits differ at exactly 60: the start accepts it, the blow does not. At dy 60 the enemy
// swings and misses, at 59 it hits, at 61 it does not swing. The negative rows hold the rule to
// the same distance on the other side.
INSTANTIATE_TEST_SUITE_P(Distances, EnemyLaneTest,
                         ::testing::Values(LaneCase{61, false, false}, LaneCase{60, true, false},
                                           LaneCase{59, true, true}, LaneCase{0, true, true},
                                           LaneCase{-60, true, false}, LaneCase{-61, false, false}));

TEST_F(EnemyBattleTest, BlowDealsTheKindsDamageAndTurnsTheHeroTowardsTheEnemy) {
    // Turned away from the enemy first, so that facing right at the end can only come from the
    // blow.
    hero->setFaceLeft(true);
    auto* fenwa = spawn<EnemyFenwa>(kFenwa, hero->getPosition() + engine::Vec2(kBody + 40, 0),
                                    [](_EnemyParam& p) { p.damage = 17; });
    const float hpBefore = hero->getCurHP();
    fenwa->doAttack(1.f);
    runner.stepSeconds(0.4f);
    // An exact loss of 17 also shows that the blow struck once. It relies on the fixture setting
    // the hero's block rate to 0.
    EXPECT_FLOAT_EQ(hero->getCurHP(), hpBefore - 17);
    EXPECT_FALSE(hero->getFaceLeft());  // the enemy faced left, so the hero now faces right
}

TEST_F(EnemyBattleTest, AHitTakenBeforeTheBlowCancelsIt) {
    auto* fenwa = spawn<EnemyFenwa>(kFenwa, hero->getPosition() + engine::Vec2(kBody + 40, 0),
                                    [](_EnemyParam& p) { p.damage = 10; });
    // A blocked hit would not test the cancelling, so blocking is ruled out.
    fenwa->setBlockRate(0.f);
    const float hpBefore = hero->getCurHP();
    fenwa->doAttack(1.f);
    // Must stay under 0.3 s, or the blow would land before the enemy is hit.
    runner.stepSeconds(0.1f);
    fenwa->hurtWithDamage(0, 1, false, false, 2);
    // Brings the total to 0.6 s, twice the time the blow needed. The field's frame loop is
    // stopped, so the enemy does not decide on a new attack meanwhile.
    runner.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(hero->getCurHP(), hpBefore);
}

// A blow falling due under any pause waits for its end: PausedHitsTest.

// ---- hit reactions ----

struct ReactionCase {
    int hurtType;
    // Chooses between "beaten" and "fall" for hurt type 0; the rows with types 1 to 3 leave it
    // false and still get their own movement.
    bool knockDown;
    const char* movement;
    bool untouchable;
    float seconds;  // length of the reaction on the test skeleton
};

class EnemyReactionTest : public EnemyBattleTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(EnemyReactionTest, ReactionPlaysAndDecidesWhetherFurtherHitsLand) {
    const ReactionCase c = GetParam();
    // Built as the base class, so the reactions checked are those of Enemy and not of a kind that
    // may change them.
    auto* enemy = spawn<Enemy>(kFenwa, hero->getPosition() + engine::Vec2(300, 0));
    enemy->hurtWithDamage(c.hurtType, 10, false, c.knockDown, 2);
    EXPECT_EQ(movementOf(enemy), c.movement);
    const float hpAfterFirst = enemy->getCurHP();

    // The same hit again: it lands (and starts the reaction over) only on a hittable enemy.
    enemy->hurtWithDamage(c.hurtType, 10, false, c.knockDown, 2);
    EXPECT_EQ(enemy->getCurHP() < hpAfterFirst, !c.untouchable);

    // Once the reaction has played out the enemy stands and can be hit again.
    runner.stepSeconds(c.seconds + 0.2f);
    EXPECT_EQ(enemy->getActionState(), ActionStateIdle);
    const float hpStanding = enemy->getCurHP();
    enemy->hurtWithDamage(0, 10, false, true, 2);
    EXPECT_LT(enemy->getCurHP(), hpStanding);
}

// Seconds are the skeleton's frames / 30: "beaten" 15 gives 0.5, "jifei" 36 gives 1.2, the others
// 30 give 1.0. Change them together with the movement durations in the test skeleton.
INSTANTIATE_TEST_SUITE_P(Reactions, EnemyReactionTest,
                         ::testing::Values(ReactionCase{0, false, "beaten", false, 0.5f},
                                           ReactionCase{0, true, "fall", true, 1.0f},
                                           ReactionCase{1, false, "jifei", true, 1.2f},
                                           ReactionCase{2, false, "ranshao", true, 1.0f},
                                           ReactionCase{3, false, "leipi", true, 1.0f}));

TEST_F(EnemyBattleTest, SpecialReactionsShowTheOverlayUntilTheyEnd) {
    auto* enemy = spawn<Enemy>(kFenwa, hero->getPosition() + engine::Vec2(300, 0));
    engine::Armature* overlay = enemy->getInjuredArmature();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());

    // Knock-down is set as well, yet the special type wins: the overlay plays "leipi".
    enemy->hurtWithDamage(3, 10, false, true, 2);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->getAnimation()->getCurrentMovementID(), "leipi");
    EXPECT_EQ(overlay->getPosition(), engine::Vec2(0, 100));  // the strike comes from above
    runner.stepSeconds(1.2f);
    EXPECT_FALSE(overlay->isVisible());

    enemy->hurtWithDamage(0, 10, false, false, 2);
    EXPECT_FALSE(overlay->isVisible());  // an ordinary hit has no overlay
}

TEST_F(EnemyBattleTest, TheHitSparkMatchesTheHerosSword) {
    auto* enemy = spawn<Enemy>(kFenwa, hero->getPosition() + engine::Vec2(300, 0));
    engine::Bone* e2 = enemy->getInjuredArmature()->getBone("e2");
    ASSERT_NE(e2, nullptr);
    engine::Armature* spark = nullptr;
    // A bone can hold several displays. The cast gives null for those that are not armatures, and
    // the loop stops at the first that is one.
    for (size_t i = 0; i < e2->getDisplayCount() && spark == nullptr; ++i)
        spark = dynamic_cast<engine::Armature*>(e2->getDisplayNode(static_cast<int>(i)));
    ASSERT_NE(spark, nullptr);
    // The sword number is compared directly with the movement's index in the spark armature, so
    // the order of movements there matters. Two different swords show that the spark follows a
    // switch.
    for (int sword : {2, 1}) {
        hero->switchWeapon(sword, false);
        // Knocking down makes the enemy untouchable, so without the wait below the second sword's
        // hit would be ignored and the spark would stay on the first.
        enemy->hurtWithDamage(0, 1, false, true, 2);
        EXPECT_EQ(spark->getAnimation()->getCurrentMovementIndex(), sword);
        runner.stepSeconds(1.2f);  // up again from the fall
    }
}

// ---- the default decision rule ----

TEST_F(EnemyBattleTest, AKindThatCannotWalkNeverDecides) {
    auto* still = spawn<Enemy>(kFenwa, hero->getPosition() + engine::Vec2(80, 0),
                               [](_EnemyParam& p) { p.walkSpeed = 0; });
    // The control: same place and record but able to walk, which proves that the loop really makes
    // decisions due.
    auto* walker = spawn<Enemy>(kFenwa, hero->getPosition() + engine::Vec2(80, 0));
    for (int i = 0; i < 50; ++i) {
        readyToDecide(still);
        readyToDecide(walker);
        engine::GameClock::advance(1.0);
        still->runAI();
        walker->runAI();
        // A decision would set a new time, so the 0 from readyToDecide surviving means none was
        // taken.
        EXPECT_EQ(still->getNextDecisionTime(), 0.f);
        EXPECT_EQ(still->getActionState(), ActionStateIdle);
    }
    // Each round resets the time to 0, so this speaks for the last round only.
    EXPECT_GT(walker->getNextDecisionTime(), 0.f);
}

TEST_F(EnemyBattleTest, DefaultRuleAttacksCloseWalksFurtherAndIgnoresTheFar) {
    struct Case {
        float dx;
        bool mayAttack, mayWalk;
    };
    // One distance for each band of the rule: 90 is close, 300 is walking range, 801 is too far to
    // react.
    for (const Case c : {Case{90, true, false}, Case{300, false, true}, Case{801, false, false}}) {
        auto* enemy = spawn<Enemy>(kFenwa, hero->getPosition() + engine::Vec2(c.dx, 0));
        bool attacked = false, walked = false;
        // The rule draws at random and may also choose to do nothing, hence many tries. No frames
        // run in between, so a walking enemy keeps its distance and stays in its band.
        for (int i = 0; i < 60; ++i) {
            readyToDecide(enemy);
            enemy->runAI();
            attacked |= enemy->getActionState() == ActionStateAttack;
            walked |= enemy->getActionState() == ActionStateWalk;
            if (enemy->getActionState() == ActionStateWalk) {
                EXPECT_LT(enemy->getVelocity().x, 0.f) << "walks towards the hero";
            }
        }
        // Equality works both ways: an allowed action must turn up at least once in 60 tries, a
        // forbidden one not at all.
        EXPECT_EQ(attacked, c.mayAttack) << c.dx;
        EXPECT_EQ(walked, c.mayWalk) << c.dx;
    }
}

// ---- lives and removal ----

TEST_F(EnemyBattleTest, AnEnemyWithTwoLivesRisesOnceAndIsRemovedAtTheSecondDeath) {
    auto* enemy = spawn<Enemy>(kFenwa, hero->getPosition() + engine::Vec2(300, 0), [](_EnemyParam& p) {
        p.lives = 2;
        p.exp = 1;
    });
    // Removal drops the field's hold on the enemy; this reference keeps it valid for the checks
    // after the second death.
    engine::RefPtr<Enemy> keep(enemy);
    const float expBefore = hero->getExpValue();
    const int killsBefore = kills();

    EXPECT_TRUE(enemy->hurtWithDamage(0, 1e6f, false, true, 2));
    EXPECT_EQ(movementOf(enemy), "death");
    // "death" lasts 1 s, so by 1.2 s the enemy has either risen or been removed.
    runner.stepSeconds(1.2f);
    EXPECT_EQ(enemy->getActionState(), ActionStateIdle);
    EXPECT_FLOAT_EQ(enemy->getCurHP(), enemy->getInitHP());
    EXPECT_TRUE(onField(enemy));
    // The first death spends a life only: no kill is counted and no experience given until the
    // last one.
    EXPECT_EQ(kills(), killsBefore);
    EXPECT_FLOAT_EQ(hero->getExpValue(), expBefore);

    EXPECT_TRUE(enemy->hurtWithDamage(0, 1e6f, false, true, 2));
    runner.stepSeconds(1.2f);
    EXPECT_FALSE(onField(enemy));
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_EQ(kills(), killsBefore + 1);
    EXPECT_GT(hero->getExpValue(), expBefore);
}

TEST_F(EnemyBattleTest, HitsOnAFallenEnemyAreIgnoredWhileItDies) {
    auto* enemy = spawn<Enemy>(kFenwa, hero->getPosition() + engine::Vec2(300, 0));
    engine::RefPtr<Enemy> keep(enemy);
    const int killsBefore = kills();
    enemy->hurtWithDamage(0, 1e6f, false, true, 2);
    // False means the hit was refused. Without that, a second death could be started and counted.
    EXPECT_FALSE(enemy->hurtWithDamage(0, 1e6f, false, true, 2));
    runner.stepSeconds(1.2f);
    EXPECT_EQ(kills(), killsBefore + 1);  // one kill, not two
}

// ---- the health bar ----

TEST_F(EnemyBattleTest, HealthBarShowsOnlyDuringHitReactions) {
    auto* enemy = spawn<Enemy>(kFenwa, hero->getPosition() + engine::Vec2(300, 0));
    enemy->setBlockRate(0.f);
    auto* bar = dynamic_cast<KVHealthBar*>(enemy->getHealthBar());  // the battle draws it with its HUD kit
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());

    enemy->hurtWithDamage(0, 10, false, false, 2);
    EXPECT_TRUE(bar->isVisible());
    runner.stepSeconds(0.7f);  // "beaten" is over
    EXPECT_FALSE(bar->isVisible());

    enemy->walkWithDirection(engine::Vec2(-1, 0));
    EXPECT_FALSE(bar->isVisible());
    // Hit again without waiting, so the bar is still showing when the killing blow arrives and its
    // hiding can be seen.
    enemy->hurtWithDamage(0, 10, false, false, 2);
    EXPECT_TRUE(bar->isVisible());
    enemy->hurtWithDamage(0, 1e6f, false, true, 2);  // the killing blow hides it for the death
    EXPECT_FALSE(bar->isVisible());
}

}  // namespace
