// The actor base: its state machine, movement intent, boxes and the order of taking a hit.

#include <string>
#include <vector>

#include "actors/Rolebase.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

namespace {

// An actor that writes down every hook the base calls, with its health at that moment.
class RecordingRole : public Rolebase {
public:
    void playIdle() override { log.push_back("idle"); }
    void playWalk() override { log.push_back("walk"); }
    void playAttack() override { log.push_back("attack"); }
    // The entry reads "hurt", type, damage, "crit" or "-", "down" or "-", then health, so type 3
    // with 25 critical damage at 75 health gives "hurt 3 25 crit - hp=75". Damage and health are
    // cut to whole numbers, so tests that compare this text should use whole amounts.
    void playHurt(int hurtType, float dmg, bool isCrit, bool knockDown) override {
        log.push_back("hurt " + std::to_string(hurtType) + " " + std::to_string(int(dmg)) + " " +
                      (isCrit ? "crit" : "-") + " " + (knockDown ? "down" : "-") + " hp=" +
                      std::to_string(int(curHP)));
    }
    void playDead() override { log.push_back("dead hp=" + std::to_string(int(curHP))); }
    void playBlock() override { log.push_back("block"); }
    // Logging health here shows whether the damage had already been subtracted when the hook ran.
    void eatEnergy() override { log.push_back("eat hp=" + std::to_string(int(curHP))); }

    std::vector<std::string> log;
};

// Puts one recording actor on the engine's test scene with round numbers, so that expected values
// can be worked out by hand. The position (400, 100) is the base for most coordinates below, and a
// walk speed of 100 turns a direction of -0.5 into a velocity of -50.
class RolebaseTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        role = engine::createAutoreleased<RecordingRole>();
        scene->addChild(role);
        role->setPosition(engine::Vec2(400, 100));
        role->setWalkSpeed(100);
        role->setInitHP(100);
        role->setCurHP(100);
        role->setLives(1);
    }
    // Puts the actor in a state without running any hook.
    void putIn(_ActionState s) {
        // Only the state changes: velocity, facing, health and running actions carry over from
        // earlier steps, so a test that loops over cases has to reset those itself. Clearing the
        // log afterwards lets each expectation list just the hooks of the call under test.
        role->setActionState(s);
        role->log.clear();
    }

    RecordingRole* role = nullptr;
};

// ---- walking ----

TEST_F(RolebaseTest, WalkingStartsOnlyFromIdleAndSetsVelocityAndFacing) {
    putIn(ActionStateIdle);
    // The direction is multiplied by the walk speed as it is, without being normalized: (-0.5, 1)
    // at speed 100 gives (-50, 100), although the vector is longer than 1.
    role->walkWithDirection(engine::Vec2(-0.5f, 1.f));
    EXPECT_EQ(role->getActionState(), ActionStateWalk);
    EXPECT_EQ(role->log, std::vector<std::string>{"walk"});
    EXPECT_EQ(role->getVelocity(), engine::Vec2(-50, 100));
    EXPECT_TRUE(role->getFaceLeft());
    EXPECT_FLOAT_EQ(role->getScaleX(), -1.f);

    // Already walking: only the velocity changes, the walk movement is not restarted.
    role->walkWithDirection(engine::Vec2(1.f, 0.f));
    EXPECT_EQ(role->log, std::vector<std::string>{"walk"});
    EXPECT_EQ(role->getVelocity(), engine::Vec2(100, 0));
    EXPECT_FALSE(role->getFaceLeft());
}

TEST_F(RolebaseTest, WalkWithDirectionDoesNothingOutsideIdleAndWalk) {
    for (_ActionState s : {ActionStateNone, ActionStateAttack, ActionStateHurt, ActionStateKnockedOut}) {
        SCOPED_TRACE(int(s));
        role->setFaceLeft(false);
        role->setVelocity(engine::Vec2(0, 0));
        putIn(s);
        // Both components are negative, so a call that got through would change the velocity and
        // turn the actor left; the starting values are chosen to differ from that.
        role->walkWithDirection(engine::Vec2(-1.f, -1.f));
        EXPECT_EQ(role->getActionState(), s);
        EXPECT_EQ(role->getVelocity(), engine::Vec2(0, 0));
        EXPECT_FALSE(role->getFaceLeft());
        EXPECT_TRUE(role->log.empty());
    }
}

TEST_F(RolebaseTest, StraightUpOrDownFacesRight) {
    // Starting from the left makes the turn visible: only a negative x faces left, and zero counts
    // as right.
    role->setFaceLeft(true);
    putIn(ActionStateWalk);
    role->walkWithDirection(engine::Vec2(0.f, 1.f));
    EXPECT_FALSE(role->getFaceLeft());
    EXPECT_FLOAT_EQ(role->getScaleX(), 1.f);
}

TEST_F(RolebaseTest, UpdateMovesTheDesiredPositionOnlyWhileWalking) {
    role->setVelocity(engine::Vec2(60, -30));
    for (_ActionState s : {ActionStateIdle, ActionStateAttack, ActionStateHurt, ActionStateKnockedOut}) {
        putIn(s);
        // Calling update directly applies exactly one time step, with no engine frames in between.
        role->update(0.5f);
        EXPECT_EQ(role->getDesiredPosition(), engine::Vec2(400, 100)) << int(s);
    }
    putIn(ActionStateWalk);
    role->update(0.5f);
    // Velocity times time is added to the old position: 400 + 60 * 0.5 = 430 and 100 - 30 * 0.5 =
    // 85.
    EXPECT_EQ(role->getDesiredPosition(), engine::Vec2(430, 85));
    EXPECT_EQ(role->getPosition(), engine::Vec2(400, 100));  // the battlefield applies it
}

TEST_F(RolebaseTest, IdleStopsEverythingAndClearsVelocity) {
    putIn(ActionStateWalk);
    role->setVelocity(engine::Vec2(10, 10));
    // Starts a running action so that idle has something to stop; otherwise the count of zero
    // below would prove nothing.
    role->walkBack(100);
    role->idle();
    EXPECT_EQ(role->getActionState(), ActionStateIdle);
    EXPECT_EQ(role->getVelocity(), engine::Vec2(0, 0));
    EXPECT_EQ(role->numberOfRunningActions(), 0u);
    EXPECT_EQ(role->log, std::vector<std::string>{"idle"});
}

TEST_F(RolebaseTest, AttackOnlyFromIdleOrWalk) {
    struct Case {
        _ActionState from;
        _ActionState to;
        bool plays;
    };
    const Case cases[] = {
        {ActionStateIdle, ActionStateAttack, true},     {ActionStateWalk, ActionStateAttack, true},
        {ActionStateHurt, ActionStateHurt, false},      {ActionStateAttack, ActionStateAttack, false},
        {ActionStateKnockedOut, ActionStateKnockedOut, false},
    };
    for (const Case& c : cases) {
        putIn(c.from);
        role->attack();
        EXPECT_EQ(role->getActionState(), c.to) << int(c.from);
        // The log size matters for the attack-to-attack case, where the state looks the same
        // whether the call was ignored or the swing was started again.
        EXPECT_EQ(role->log.size(), c.plays ? 1u : 0u) << int(c.from);
    }
}

// ---- position and boxes ----

TEST_F(RolebaseTest, SetPositionMovesBoxesAndTheDesiredPosition) {
    role->updateBoundingBox(role->createBoundingBoxWithOrigin(engine::Vec2(-20, -40), engine::Size(40, 80)),
                            role->createBoundingBoxWithOrigin(engine::Vec2(20, 0), engine::Size(80, 30)));
    // A value far from the new position, so the check below passes only if setPosition overwrites
    // it.
    role->setDesiredPosition(engine::Vec2(1, 1));
    role->setPosition(engine::Vec2(100, 50));
    EXPECT_EQ(role->getDesiredPosition(), engine::Vec2(100, 50));
    // The actual box is the relative box shifted by the position: 100 - 20 = 80 and 50 - 40 = 10.
    // The relative box must stay as it was, since later moves are computed from it.
    EXPECT_EQ(role->getHitbox().actual, engine::Rect(80, 10, 40, 80));
    EXPECT_EQ(role->getHitbox().relative, engine::Rect(-20, -40, 40, 80));
    EXPECT_EQ(role->getAttackBox().actual, engine::Rect(120, 50, 80, 30));
}

TEST_F(RolebaseTest, CreatedBoxIsPlacedAtThePosition) {
    _BoundingBox b = role->createBoundingBoxWithOrigin(engine::Vec2(5, -7), engine::Size(10, 20));
    EXPECT_EQ(b.relative, engine::Rect(5, -7, 10, 20));
    EXPECT_EQ(b.actual, engine::Rect(405, 93, 10, 20));
}

TEST_F(RolebaseTest, FacingLeftMirrorsTheAttackBoxAboutTheNode) {
    struct Case {
        engine::Rect relative;  // the box as defined facing right
        float leftMinX;         // its actual left edge when facing left, with the node at x 400
    };
    // Mirroring turns the right edge into the left one: left edge = 400 - (x + width). The first
    // box gives 400 - (20 + 80) = 300, and the one behind the body gives 400 - (-60 + 40) = 420.
    const Case cases[] = {
        {engine::Rect(20, 0, 80, 30), 300},    // starts at the front edge: ends at the back edge
        {engine::Rect(0, 5, 130, 50), 270},    // starts at the centre
        {engine::Rect(-60, 0, 40, 10), 420},   // a box behind the body comes to the front
        {engine::Rect(-50, 0, 100, 10), 350},  // a centred box stays put
    };
    role->setHitbox(role->createBoundingBoxWithOrigin(engine::Vec2(-20, -40), engine::Size(40, 80)));
    for (const Case& c : cases) {
        // The actual box starts as a plain copy near the origin, so the update has to place it at
        // the actor before the next check can hold.
        _BoundingBox attack{c.relative, c.relative};
        role->setFaceLeft(false);
        role->updateAttackBoundingBox(attack);
        EXPECT_FLOAT_EQ(role->getAttackBox().actual.getMinX(), 400 + c.relative.getMinX());
        role->setFaceLeft(true);
        // The boxes are recomputed explicitly after the turn, so the test does not depend on
        // setFaceLeft doing it.
        role->transformBoxes();
        const engine::Rect a = role->getAttackBox().actual;
        EXPECT_FLOAT_EQ(a.getMinX(), c.leftMinX);
        // The old left edge reflected about x 400 becomes the new right edge: for the first box,
        // 800 - 420 = 380. Together with the left edge this proves that the width is kept.
        EXPECT_FLOAT_EQ(a.getMaxX(), 800 - (400 + c.relative.getMinX()));
        EXPECT_FLOAT_EQ(a.getMinY(), 100 + c.relative.getMinY());
        EXPECT_EQ(a.size, c.relative.size);
    }
    // The body box never mirrors.
    EXPECT_EQ(role->getHitbox().actual, engine::Rect(380, 60, 40, 80));
}

// ---- lunges and knock-backs ----

TEST_F(RolebaseTest, WalkAheadGoesTheWayTheActorFaces) {
    for (bool left : {false, true}) {
        role->setPosition(engine::Vec2(400, 100));
        role->setFaceLeft(left);
        role->walkAhead(40);
        runner.stepSeconds(0.25f);
        EXPECT_FLOAT_EQ(role->getPositionX(), left ? 360.f : 440.f);
        EXPECT_FLOAT_EQ(role->getPositionY(), 100.f);
    }
}

TEST_F(RolebaseTest, WalkBackGoesAwayFromTheFacingAndLongThrowsTakeASecond) {
    struct Case {
        float d;
        bool left;
        float arrivedBy;  // seconds
    };
    // The values sit on both sides of the limit: 159 still takes 0.2 s, while 160 already takes a
    // full second.
    const Case cases[] = {{159, false, 0.2f}, {159, true, 0.2f}, {160, false, 1.0f}, {200, true, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        role->stopAllActions();
        role->setPosition(engine::Vec2(400, 100));
        role->setFaceLeft(c.left);
        role->walkBack(c.d);
        const float target = c.left ? 400 + c.d : 400 - c.d;
        // Position is sampled 0.05 s before and 0.05 s after the expected arrival, which pins the
        // duration from both sides while leaving room for frame steps.
        runner.stepSeconds(c.arrivedBy - 0.05f);
        EXPECT_NE(role->getPositionX(), target);
        runner.stepSeconds(0.1f);
        EXPECT_FLOAT_EQ(role->getPositionX(), target);
        // The box travels with the node.
        EXPECT_FLOAT_EQ(role->getDesiredPosition().x, target);
    }
}

// ---- taking a hit ----

TEST_F(RolebaseTest, IgnoredHitsChangeNothing) {
    struct Case {
        bool unHurtable;
        _ActionState state;
    };
    const Case cases[] = {{true, ActionStateIdle}, {true, ActionStateHurt}, {false, ActionStateKnockedOut}};
    for (const Case& c : cases) {
        role->setUnHurtable(c.unHurtable);
        role->setFaceLeft(false);
        putIn(c.state);
        // Gives the actor one running action. An ignored hit must leave it running, unlike a
        // blocked or landed hit, which stops it.
        role->walkBack(50);
        // The damage exceeds full health and the last argument would turn a surviving actor left,
        // so any part of the hit that leaked through would show in the checks.
        EXPECT_FALSE(role->hurtWithDamage(0, 500, true, true, 0));
        EXPECT_FLOAT_EQ(role->getCurHP(), 100);
        EXPECT_EQ(role->getActionState(), c.state);
        EXPECT_FALSE(role->getFaceLeft());
        EXPECT_EQ(role->getLives(), 1);
        EXPECT_TRUE(role->log.empty());
        EXPECT_EQ(role->numberOfRunningActions(), 1u);
        // Removes the action so that the next case again counts exactly one.
        role->stopAllActions();
    }
}

TEST_F(RolebaseTest, BlockedHitOnlyPlaysTheBlock) {
    role->setBlockRate(1.0f);
    putIn(ActionStateWalk);
    role->walkBack(50);
    // False means the actor was not killed; it does not tell a blocked hit from one that landed,
    // so the health check is needed as well.
    EXPECT_FALSE(role->hurtWithDamage(0, 30, false, false, 0));
    EXPECT_FLOAT_EQ(role->getCurHP(), 100);
    EXPECT_EQ(role->getActionState(), ActionStateWalk);
    EXPECT_FALSE(role->getFaceLeft());
    EXPECT_EQ(role->log, std::vector<std::string>{"block"});
    EXPECT_EQ(role->numberOfRunningActions(), 0u);
}

TEST_F(RolebaseTest, KnockDownIsNeverBlocked) {
    role->setBlockRate(1.0f);
    putIn(ActionStateIdle);
    EXPECT_FALSE(role->hurtWithDamage(0, 30, false, true, 2));
    EXPECT_FLOAT_EQ(role->getCurHP(), 70);
    EXPECT_EQ(role->getActionState(), ActionStateHurt);
}

TEST_F(RolebaseTest, BlockChanceDrawsFromTheGameRandomSource) {
    // Replay the draw the hit will make and check the verdict against it.
    for (int seed = 1; seed <= 40; ++seed) {
        engine::Random::seed(seed);
        const float r = engine::Random::nextFloat();
        // Seeding again rewinds the source, so the hit draws the same number that was just read.
        // This relies on the block decision being the first draw the hit makes.
        engine::Random::seed(seed);
        role->setCurHP(100);
        role->setBlockRate(0.5f);
        putIn(ActionStateIdle);
        role->hurtWithDamage(0, 10, false, false, 2);
        // A draw below the rate blocks: with a rate of 0.5, a draw of 0.3 leaves health at 100 and
        // a draw of 0.7 lets it fall to 90.
        EXPECT_EQ(role->getCurHP() == 100, r < 0.5f) << seed;
    }
}

TEST_F(RolebaseTest, HitSubtractsEatsThenReactsAndTurnsTowardsTheAttacker) {
    struct Case {
        bool faceLeftBefore;
        int attackerFacing;
        bool faceLeftAfter;
    };
    // The attacker's facing decides the outcome whatever the actor's own facing was: 0 leaves the
    // actor facing left, 1 leaves him facing right, and 2 keeps his facing.
    const Case cases[] = {
        {false, 0, true}, {true, 0, true}, {true, 1, false}, {false, 1, false}, {true, 2, true}, {false, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attackerFacing);
        role->setCurHP(100);
        role->setFaceLeft(c.faceLeftBefore);
        putIn(ActionStateAttack);
        role->walkAhead(40);
        EXPECT_FALSE(role->hurtWithDamage(3, 25, true, false, c.attackerFacing));
        // Both entries show 75, so the damage is subtracted first, then energy is eaten, and the
        // reaction plays last.
        EXPECT_EQ(role->log, (std::vector<std::string>{"eat hp=75", "hurt 3 25 crit - hp=75"}));
        EXPECT_EQ(role->getFaceLeft(), c.faceLeftAfter);
        EXPECT_EQ(role->getActionState(), ActionStateHurt);
        EXPECT_EQ(role->numberOfRunningActions(), 0u);
    }
}

TEST_F(RolebaseTest, KillingHitPlaysTheReactionThenKnocksOut) {
    for (float dmg : {100.f, 130.f}) {  // exactly 0 is a kill too
        role->setCurHP(100);
        role->setLives(2);
        role->setFaceLeft(false);
        putIn(ActionStateIdle);
        EXPECT_TRUE(role->hurtWithDamage(0, dmg, false, true, 0));
        const int left = int(100 - dmg);
        // With 130 damage the first two hooks see health at -30, but the death hook sees 0, so
        // health is raised to zero between the reaction and the death.
        EXPECT_EQ(role->log, (std::vector<std::string>{"eat hp=" + std::to_string(left),
                                                       "hurt 0 " + std::to_string(int(dmg)) + " - down hp=" +
                                                           std::to_string(left),
                                                       "dead hp=0"}));
        EXPECT_FLOAT_EQ(role->getCurHP(), 0.f);
        // One of the two lives is spent, even though the overkill case carries damage well beyond
        // the remaining health.
        EXPECT_EQ(role->getLives(), 1);
        EXPECT_EQ(role->getActionState(), ActionStateKnockedOut);
        EXPECT_FALSE(role->getFaceLeft());  // a dying actor does not turn
    }
}

TEST_F(RolebaseTest, ReviveRestoresFullHealthAndStands) {
    role->knockout();
    // Started after the knockout so that revive itself has to stop it.
    role->walkBack(100);
    role->log.clear();
    role->revive();
    EXPECT_FLOAT_EQ(role->getCurHP(), 100);
    EXPECT_EQ(role->getActionState(), ActionStateIdle);
    EXPECT_EQ(role->log, std::vector<std::string>{"idle"});
    EXPECT_EQ(role->numberOfRunningActions(), 0u);
}

TEST_F(RolebaseTest, GetRemovedTakesTheActorOffTheField) {
    role->addChild(engine::Node::create());
    // Leaving the scene drops the reference held by the parent. This extra one keeps the actor
    // alive for the checks, and it must not be used after the matching release.
    role->retain();
    role->getRemoved();
    EXPECT_EQ(role->getParent(), nullptr);
    EXPECT_FALSE(role->isVisible());
    EXPECT_TRUE(role->getChildren().empty());
    role->release();
}

}  // namespace
