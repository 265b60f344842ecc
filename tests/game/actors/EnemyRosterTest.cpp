// The eight enemy kinds in a real battle: their decision bands, the timing of their
// blows, the three-way attack choice of the bosses, and the final boss's four lives.

#include <cmath>
#include <map>

#include "actors/EnemyDolmir.h"
#include "actors/EnemyFalwood.h"
#include "actors/EnemyFenwa.h"
#include "actors/EnemyGravik.h"
#include "actors/EnemyNocta.h"
#include "actors/EnemyRuvel.h"
#include "actors/EnemySerkath.h"
#include "actors/EnemySishi.h"
#include "EnemyBattle.h"
#include "story/StoryLayer.h"

namespace {

// Drives the enemy kinds through single decisions, timed blows and the last boss's deaths, mostly
// on the shared test skeleton. Decisions and blows are tested apart: one helper calls the AI
// directly with its deadline reset and runs no frames, the other steps the clock and watches the
// hero's health. The enum values are the record numbers passed to ParamManager, and the loops from
// the first kind to the last need them to stay contiguous and in order. The fixture has stopped
// the battlefield's update, so a test that needs it schedules it and must unschedule it again.
// Random choices are judged over many draws from a fixed seed.
enum Kind { kFenwa, kFalwood, kSishi, kGravik, kNocta, kSerkath, kRuvel, kDolmir };

class RosterTest : public enemy_battle::EnemyBattleTest {
protected:
    // The tweak changes spawn's own copy of the record, so the shared one keeps its real damage
    // for later tests. The result comes back as the base type; tests that need a boss's own
    // methods cast it down again.
    Enemy* spawnKind(int type, engine::Vec2 at) {
        // Blows of a known size, so a test can tell them apart on the hero's health.
        auto known = [](_EnemyParam& p) {
            p.damage = 10;
            p.bulletDamage = 7;
        };
        switch (type) {
        case kFenwa: return spawn<EnemyFenwa>(type, at, known);
        case kFalwood: return spawn<EnemyFalwood>(type, at, known);
        case kSishi: return spawn<EnemySishi>(type, at, known);
        case kGravik: return spawn<EnemyGravik>(type, at, known);
        case kNocta: return spawn<EnemyNocta>(type, at, known);
        case kSerkath: return spawn<EnemySerkath>(type, at, known);
        case kRuvel: return spawn<EnemyRuvel>(type, at, known);
        case kDolmir: return spawn<EnemyDolmir>(type, at, known);
        default: return spawn<Enemy>(type, at, known);
        }
    }

    // Where the kind wants to stand to strike: beside the hero, on its own (right) side.
    engine::Vec2 attackSpotOf(const Enemy* enemy) const {
        // Half the hero plus half the attack box, so box and body just touch at this spot. Only
        // the box's width is read, so the result does not depend on where the enemy stands now.
        // The spot shares the hero's y, which makes the y of any offset added to it the distance
        // out of his lane.
        const float reach = hero->getCenterToSides() + enemy->getAttackBox().actual.size.width / 2;
        return hero->getPosition() + engine::Vec2(reach, 0);
    }

    // Runs `n` decisions from a standing start `offset` from the attack spot; returns the
    // states they left the enemy in.
    std::map<_ActionState, int> decide(Enemy* enemy, engine::Vec2 offset, int n) {
        // A state that never occurred is missing from the map; callers read it with [], which
        // gives 0.
        std::map<_ActionState, int> seen;
        for (int i = 0; i < n; ++i) {
            readyToDecide(enemy);
            // Placed anew each round so that all n decisions are made at the same distance. No
            // frame runs in the loop, so the state counted below comes from runAI alone.
            enemy->setPosition(attackSpotOf(enemy) + offset);
            enemy->runAI();
            ++seen[enemy->getActionState()];
        }
        return seen;
    }

    // The hero held in place (no knock-back) while the clock runs `seconds`; returns the
    // time and size of every blow he took.
    std::vector<std::pair<float, float>> blowsOverSeconds(float seconds) {
        std::vector<std::pair<float, float>> blows;
        const engine::Vec2 at = hero->getPosition();
        const float start = now();
        // Full health before the run, since only a drop from one frame to the next is recorded.
        hero->setCurHP(hero->getInitHP());
        for (float t = 0; t < seconds; t += 1.f / 60) {
            const float before = hero->getCurHP();
            runner.step(1);
            // Compared before the hero is reset below. Two blows in the same frame would show as
            // one entry with their sizes added.
            if (hero->getCurHP() < before) blows.emplace_back((now() - start) / 1000.f, before - hero->getCurHP());
            // Undoes what a blow did to the hero: the knock-back action, the shift in position,
            // the hurt state and the spell of being unhurtable. Without this a second blow soon
            // after the first, such as Nocta's at 0.7 s after 0.2 s, could miss or be ignored.
            hero->stopAllActions();
            hero->setPosition(at);
            hero->setActionState(ActionStateIdle);
            hero->setUnHurtable(false);
        }
        return blows;
    }

    // The name in the shared record, not the kTestBody that spawn writes into its copy. It labels
    // failures and, for the second boss, gives the armature's file names.
    static std::string nameOf(int type) { return ParamManager::getEnemyBase(type)->name; }
};

// ---- the kinds as the battlefield builds them ----

TEST_F(RosterTest, EveryKindBuildsFromItsOwnArmatureWithTheMovementsItPlays) {
    const std::vector<std::string> everyKind = {"stand", "walk", "attack-1", "attack-2", "block", "beaten",
                                                "fall", "death", "jifei", "ranshao", "leipi"};
    for (int type = kFenwa; type <= kDolmir; ++type) {
        _EnemyConfig config;
        config.type = type;
        // Goes through the battlefield's factory with an unchanged record, so the body is the
        // kind's real armature and not the test skeleton.
        Enemy* enemy = GameLayer::makeNewEnemy(game, *ParamManager::getEnemyBase(type), config);
        ASSERT_NE(enemy, nullptr) << nameOf(type);
        // This enemy is never added to the field, so the reference holds it while it is checked.
        engine::RefPtr<Enemy> keep(enemy);
        engine::ArmatureAnimation* body = enemy->getArmature()->getAnimation();
        std::vector<std::string> needed = everyKind;
        // The bosses have a third attack, and each plays it under a different movement name; the
        // three-way test below relies on the same two names.
        if (type == kRuvel) needed.push_back("attack-3");
        if (type == kDolmir) needed.push_back("skill-1");
        for (const std::string& m : needed) EXPECT_TRUE(body->hasMovement(m)) << nameOf(type) << " " << m;
        EXPECT_GT(enemy->getCenterToSides(), 0.f) << nameOf(type);
        EXPECT_GT(enemy->getCenterToBottom(), 0.f) << nameOf(type);
        EXPECT_TRUE(enemy->getFaceLeft());
    }
    // The loop above would accept a plain Enemy with the right armature; the cast shows that the
    // factory picks the kind's own class.
    EXPECT_NE(dynamic_cast<EnemyFenwa*>(GameLayer::makeNewEnemy(game, *ParamManager::getEnemyBase(kFenwa), {})),
              nullptr);
}

// ---- decision bands ----

TEST_F(RosterTest, CloseUpFenwaAndSishiAttackOrStandButNeverWalk) {
    for (int type : {kFenwa, kSishi}) {
        Enemy* enemy = spawnKind(type, hero->getPosition() + engine::Vec2(100, 0));
        // Overrides the spawn position: 30 points right of the attack spot and level with the
        // hero. With 200 draws, a choice that has a fair chance is practically certain to turn up.
        auto seen = decide(enemy, engine::Vec2(30, 0), 200);
        EXPECT_EQ(seen[ActionStateWalk], 0) << nameOf(type);
        EXPECT_GT(seen[ActionStateAttack], 0) << nameOf(type);
        EXPECT_GT(seen[ActionStateIdle], 0) << nameOf(type);
    }
}

TEST_F(RosterTest, BeyondOneWindowWidthNoKindDecidesAndAWalkGoesOn) {
    game->holdPause(PauseOwner::Story, false);
    for (int type = kFenwa; type <= kDolmir; ++type) {
        Enemy* enemy = spawnKind(type, hero->getPosition() + engine::Vec2(1000, 0));
        enemy->walkWithDirection(engine::Vec2(-1, 0));
        const engine::Vec2 velocity = enemy->getVelocity();
        enemy->setNextDecisionTime(0.f);
        enemy->runAI();
        // The proof that nothing was decided: a decision would have set a later deadline. The
        // walking state alone could also come from a fresh choice to walk.
        EXPECT_EQ(enemy->getNextDecisionTime(), 0.f) << nameOf(type);
        EXPECT_EQ(enemy->getActionState(), ActionStateWalk) << nameOf(type);
        EXPECT_EQ(enemy->getVelocity(), velocity) << nameOf(type);

        // With the battle running the battlefield asks every frame; the walk goes on.
        const float x = enemy->getPositionX();
        // The walk needs the battlefield's update to move the enemy, so it is switched on for just
        // these ten frames.
        game->scheduleUpdate();
        runner.step(10);
        game->unscheduleUpdate();
        EXPECT_LT(enemy->getPositionX(), x) << nameOf(type);
        EXPECT_EQ(enemy->getActionState(), ActionStateWalk) << nameOf(type);
        // The enemy stays on the field while the next kinds run their frames, so it is left
        // standing instead of walking closer.
        enemy->idle();
    }
}

TEST_F(RosterTest, SishiWaitsBeforeAnAttackThatCannotStartAndItsCooldownWinsWhenOneDoes) {
    Enemy* sishi = spawnKind(kSishi, hero->getPosition() + engine::Vec2(100, 0));
    int waited = 0, attacked = 0;
    for (int i = 0; i < 100; ++i) {
        // Still busy with a blow: the attack it chooses cannot start.
        readyToDecide(sishi);
        sishi->setPosition(attackSpotOf(sishi) + engine::Vec2(20, 0));
        // Set after readyToDecide, which would put the enemy back to idle.
        sishi->setActionState(ActionStateAttack);
        // In milliseconds, and good for both halves of the round because no frame runs in between.
        const float t = now();
        sishi->runAI();
        const float wait = sishi->getNextDecisionTime() - t;
        // Still attacking means that an attack was chosen and refused. A choice to stand or walk
        // would have changed the state, so such a round is not counted.
        if (sishi->getActionState() == ActionStateAttack) {
            EXPECT_GE(wait, 800);
            EXPECT_LE(wait, 1000);
            ++waited;
        }

        // Free: when the blow starts, its cooldown replaces the wait.
        readyToDecide(sishi);
        sishi->runAI();
        if (sishi->getActionState() != ActionStateAttack) continue;
        // The wait is at most 1000 and the shortest cooldown 1100, so a wait left in place by
        // mistake would fail either range below.
        const float cooldown = sishi->getNextDecisionTime() - t;
        if (movementOf(sishi) == "attack-1") {
            EXPECT_GE(cooldown, 1100);
            EXPECT_LE(cooldown, 2000);
        } else {
            EXPECT_EQ(movementOf(sishi), "attack-2");
            EXPECT_GE(cooldown, 2000);
            EXPECT_LE(cooldown, 3000);
        }
        ++attacked;
    }
    // The range checks sit inside conditions; without these two counts the test would pass even if
    // no attack was ever chosen.
    EXPECT_GT(waited, 0);
    EXPECT_GT(attacked, 0);
}

TEST_F(RosterTest, GravikOutOfTheLaneWalksToItsAttackSpotInsteadOfSweeping) {
    Enemy* gravik = spawnKind(kGravik, hero->getPosition() + engine::Vec2(200, 0));
    // Band 2 (within 250 of the spot) but 100 points above the hero.
    auto seen = decide(gravik, engine::Vec2(100, 100), 200);
    // The offset (100, 100) is about 141 points from the spot, inside the band, but 100 in y is
    // beyond the 60-point lane, so no sweep may start.
    EXPECT_EQ(seen[ActionStateAttack], 0);
    EXPECT_GT(seen[ActionStateWalk], 0);
    // Clears a walk left over from decide, so that the velocity read below comes from a fresh
    // decision.
    readyToDecide(gravik);
    for (int i = 0; i < 50 && gravik->getActionState() != ActionStateWalk; ++i) {
        readyToDecide(gravik);
        gravik->setPosition(attackSpotOf(gravik) + engine::Vec2(100, 100));
        gravik->runAI();
    }
    const engine::Vec2 v = gravik->getVelocity();
    EXPECT_NEAR(v.x, v.y, 1e-3f);  // straight at the spot, diagonally down and left
    EXPECT_LT(v.x, 0.f);

    // In the lane the same band sweeps.
    seen = decide(gravik, engine::Vec2(150, 0), 200);
    EXPECT_GT(seen[ActionStateAttack], 0);
}

// With the hero against an edge of the map, the enemy's own side of him can be off the
// map; walking there it would stand pressed to the edge for ever. It takes his other side.
TEST_F(RosterTest, BesideAHeroAtTheMapsEdgeTheEnemyWalksToASpotOnTheMap) {
    struct Case {
        const char* edge;
        bool left;
    };
    for (int type : {kFenwa, kSishi, kGravik, kNocta, kSerkath}) {
        for (const Case& c : {Case{"left", true}, Case{"right", false}}) {
            const engine::Rect area = walkableArea(*hero);
            const engine::Vec2 at(c.left ? area.getMinX() : area.getMaxX(), area.getMidY());
            // Must come before the spawn and the decisions, because the attack spot is worked out
            // from where the hero stands.
            heroAt(at);
            // On the hero's own x (or just past it at the right), far above him: a walk
            // towards the spot beside him, out of his lane so it cannot strike instead.
            Enemy* enemy = spawnKind(type, at + engine::Vec2(c.left ? 0.f : 1.f, 200.f));
            // Standing is also a possible choice, so it asks again until a walk comes up. No frame
            // runs, so the enemy stays where it was spawned.
            for (int i = 0; i < 200 && enemy->getActionState() != ActionStateWalk; ++i) {
                readyToDecide(enemy);
                enemy->runAI();
            }
            ASSERT_EQ(enemy->getActionState(), ActionStateWalk) << "kind " << type << " at the " << c.edge << " edge";
            // At the left edge the hero is at the smallest x, so a spot on his left would be at
            // that x minus the reach, off the map. The spot on his right lies at a larger x, hence
            // a positive velocity; the right edge mirrors this.
            const float vx = enemy->getVelocity().x;
            if (c.left) EXPECT_GT(vx, 0.f) << "kind " << type << " walks off the left edge";
            else EXPECT_LT(vx, 0.f) << "kind " << type << " walks off the right edge";
            game->getEnemies()->removeObject(enemy);
            enemy->removeFromParentAndCleanup(true);
        }
    }
}

// ---- blows ----

struct BlowCase {
    int type;
    // 1 and 2 are forced through the chance given to doAttack, 3 through doRuvelAttack, which only
    // the two bosses have.
    int attack;
    std::vector<float> times;  // seconds after the start
    float size;                // 10 = damage, 7 = bulletDamage
};

class RosterBlowTest : public RosterTest, public ::testing::WithParamInterface<BlowCase> {};

TEST_P(RosterBlowTest, BlowsLandAtTheirTimesWithTheirDamage) {
    const BlowCase c = GetParam();
    Enemy* enemy = spawnKind(c.type, hero->getPosition() + engine::Vec2(100, 0));
    // The argument is the chance of attack 1: at 1 it is certain, at 0 attack 2 is.
    if (c.attack == 1) enemy->doAttack(1.f);
    if (c.attack == 2) enemy->doAttack(0.f);
    if (c.attack == 3) {
        // Both chances at 0 leave only the third attack. The method is called on each boss class
        // separately, and the cast that does not fit gives null and is skipped.
        if (auto* ruvel = dynamic_cast<EnemyRuvel*>(enemy)) ruvel->doRuvelAttack(0, 0);
        if (auto* dolmir = dynamic_cast<EnemyDolmir*>(enemy)) dolmir->doRuvelAttack(0, 0);
    }
    ASSERT_EQ(enemy->getActionState(), ActionStateAttack);
    // Runs 0.1 s past the last expected blow, so for Sishi's second attack 1.4 s. A late blow or
    // an extra one within that margin changes the count.
    const auto blows = blowsOverSeconds(c.times.back() + 0.1f);
    ASSERT_EQ(blows.size(), c.times.size()) << nameOf(c.type) << " attack " << c.attack;
    for (size_t i = 0; i < blows.size(); ++i) {
        // One and a half frames, 25 ms, because a blow can only be noticed at the end of a frame.
        EXPECT_NEAR(blows[i].first, c.times[i], 1.5f / 60) << nameOf(c.type) << " attack " << c.attack;
        EXPECT_FLOAT_EQ(blows[i].second, c.size) << nameOf(c.type) << " attack " << c.attack;
    }
}

// Attack 2 costs bulletDamage for Fenwa, Sishi and Gravik but plain damage for the two bosses, so
// the sizes are not a simple rule of the attack's number.
INSTANTIATE_TEST_SUITE_P(
    Rows, RosterBlowTest,
    ::testing::Values(BlowCase{kFenwa, 1, {0.3f}, 10}, BlowCase{kFenwa, 2, {0.3f}, 7},
                      BlowCase{kSishi, 1, {0.5f}, 10}, BlowCase{kSishi, 2, {0.5f, 1.3f}, 7},
                      BlowCase{kGravik, 1, {0.3f}, 10}, BlowCase{kGravik, 2, {0.3f}, 7},
                      BlowCase{kNocta, 1, {0.2f, 0.7f}, 10}, BlowCase{kSerkath, 1, {0.5f}, 10},
                      BlowCase{kRuvel, 1, {0.3f}, 10}, BlowCase{kRuvel, 2, {0.3f}, 10},
                      BlowCase{kRuvel, 3, {0.3f}, 10}, BlowCase{kDolmir, 1, {0.3f}, 10},
                      BlowCase{kDolmir, 2, {0.5f}, 10}, BlowCase{kDolmir, 3, {1.0f}, 10}));

// ---- the bosses' three-way choice ----

struct ThreeWayCase {
    int type;
    // p2 applies only to what p1 leaves over. With 0.8 and 0.2 the first attack gets 0.8, the
    // second 0.2 × 0.2 = 0.04 and the third 0.2 × 0.8 = 0.16.
    float p1, p2;
    double expected[3];
};

class RosterThreeWayTest : public RosterTest, public ::testing::WithParamInterface<ThreeWayCase> {};

TEST_P(RosterThreeWayTest, ChoosesEachAttackWithItsProbability) {
    const ThreeWayCase c = GetParam();
    Enemy* boss = spawnKind(c.type, hero->getPosition() + engine::Vec2(150, 0));
    const std::string third = c.type == kDolmir ? "skill-1" : "attack-3";
    constexpr int kDraws = 5000;
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < kDraws; ++i) {
        // An attack under way would refuse the next one, so each draw starts from idle.
        boss->idle();
        if (auto* ruvel = dynamic_cast<EnemyRuvel*>(boss)) ruvel->doRuvelAttack(c.p1, c.p2);
        if (auto* dolmir = dynamic_cast<EnemyDolmir*>(boss)) dolmir->doRuvelAttack(c.p1, c.p2);
        ASSERT_EQ(boss->getActionState(), ActionStateAttack);
        const std::string m = movementOf(boss);
        counts[m == "attack-1" ? 0 : m == "attack-2" ? 1 : 2] += 1;
        if (m != "attack-1" && m != "attack-2") {
            // The count above puts any unknown movement under the third attack; this makes sure it
            // really is that one.
            ASSERT_EQ(m, third);
        }
    }
    // Over 5000 draws a share of 0.4 has a standard deviation of about 0.007, so 0.02 is nearly
    // three of them. Fewer draws would need a wider margin.
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(counts[a] / double(kDraws), c.expected[a], 0.02) << "attack " << a + 1;
}

INSTANTIATE_TEST_SUITE_P(Bosses, RosterThreeWayTest,
                         ::testing::Values(ThreeWayCase{kRuvel, 0.f, 0.4f, {0, 0.4, 0.6}},
                                           ThreeWayCase{kRuvel, 0.8f, 0.2f, {0.8, 0.04, 0.16}},
                                           ThreeWayCase{kDolmir, 0.f, 0.4f, {0, 0.4, 0.6}},
                                           ThreeWayCase{kDolmir, 0.8f, 0.2f, {0.8, 0.04, 0.16}}));

TEST_F(RosterTest, TheThreeWayChoiceKeepsTheLaneRule) {
    auto* ruvel = dynamic_cast<EnemyRuvel*>(spawnKind(kRuvel, hero->getPosition() + engine::Vec2(150, 61)));
    // With both chances at 1 an attack is certain to be chosen, so staying idle can only come from
    // the lane: 61 points is one too many.
    ruvel->doRuvelAttack(1, 1);
    EXPECT_EQ(ruvel->getActionState(), ActionStateIdle);
}

// ---- the final boss ----

class FinalBossTest : public RosterTest {
protected:
    void SetUp() override {
        RosterTest::SetUp();
        // The second boss must be buildable even before its own armature files exist.
        auto& armatures = engine::ArmatureDataManager::getInstance();
        const std::string ruvel = nameOf(kRuvel);
        armatures.addArmatureFileInfo("armature/" + ruvel + ".png", "armature/" + ruvel + ".plist",
                                      "armature/" + ruvel + ".xml");
        if (!armatures.hasArmature(ruvel)) {
            std::string xml = enemy_battle::kTestSkeleton;
            // The quotes are part of the search, 12 characters in all, so the skeleton and its
            // main armature are renamed while "test-enemy-halo" keeps its name and the halo bone
            // still finds it.
            for (size_t at = xml.find("\"test-enemy\""); at != std::string::npos; at = xml.find("\"test-enemy\"", at))
                xml.replace(at, 12, "\"" + ruvel + "\"");
            enemy_battle::registerSkeleton(xml.c_str(), "ruvel.xml");
        }
        game->holdPause(PauseOwner::Story, false);  // the level's opening story
        boss = dynamic_cast<EnemyDolmir*>(spawnKind(kDolmir, hero->getPosition() + engine::Vec2(400, 0)));
        ASSERT_NE(boss, nullptr);
        // The last death takes the boss off the field; this reference lets the test still ask for
        // its parent afterwards.
        keep = boss;
    }

    int secondBosses() const {
        int n = 0;
        for (const auto& e : game->getEnemies()->snapshot()) n += e->getEnemyParam().type == kRuvel ? 1 : 0;
        return n;
    }
    // The index follows the order of movements in the test skeleton's halo: 0 is "dim", 1 is
    // "bright".
    int haloLook() const {
        return boss->getArmature()->getBone("halo")->getChildArmature()->getAnimation()->getCurrentMovementIndex();
    }
    // Stories are children of the scene, not of the game layer, and are told apart here by their z
    // order.
    int storiesAt(int z) const {
        int n = 0;
        for (engine::Node* child : battle->getChildren())
            n += dynamic_cast<StoryLayer*>(child) != nullptr && child->getZOrder() == z ? 1 : 0;
        return n;
    }
    void beat() {
        // Far more damage than any health bar holds, so one call costs exactly one life. The death
        // movement lasts 30 frames, 1.0 s, which leaves 0.2 s for what follows it.
        boss->hurtWithDamage(0, 1e9f, false, true, 2);
        runner.stepSeconds(1.2f);  // the death movement and its end
    }

    EnemyDolmir* boss = nullptr;
    engine::RefPtr<EnemyDolmir> keep;
};

TEST_F(FinalBossTest, FourLivesWithTheScriptedScenesAfterTheFirstTwo) {
    EXPECT_EQ(haloLook(), 1);
    EXPECT_EQ(boss->getLives(), 4);
    // Stories at this level may already exist from the level's start, so the second scene is
    // measured as one more than this.
    const int openingStories = storiesAt(5);

    beat();
    EXPECT_EQ(boss->getDeathCount(), 1);
    EXPECT_EQ(boss->getActionState(), ActionStateIdle);
    EXPECT_FLOAT_EQ(boss->getCurHP(), boss->getInitHP());
    EXPECT_EQ(secondBosses(), 1);
    EXPECT_TRUE(game->isPausedBy(PauseOwner::Story));
    EXPECT_EQ(storiesAt(6), 1);
    // The scene holds the battle paused; the test lets go of it in place of the story so that the
    // next life can be played.
    game->holdPause(PauseOwner::Story, false);

    beat();
    EXPECT_EQ(boss->getDeathCount(), 2);
    EXPECT_EQ(haloLook(), 0);
    // Still one: the second boss joins at the first death only.
    EXPECT_EQ(secondBosses(), 1);
    EXPECT_TRUE(game->isPausedBy(PauseOwner::Story));
    EXPECT_EQ(storiesAt(5), openingStories + 1);
    game->holdPause(PauseOwner::Story, false);

    beat();
    EXPECT_EQ(boss->getDeathCount(), 3);
    // The third death brings no new boss, and the enemy must stay on the field for its last life.
    EXPECT_TRUE(onField(boss));
    EXPECT_EQ(secondBosses(), 1);

    beat();
    EXPECT_FALSE(onField(boss));
    EXPECT_EQ(boss->getParent(), nullptr);
}

TEST_F(FinalBossTest, NoDecisionWhileKnockedOutSoTheDeathPlaysToItsEnd) {
    boss->setPosition(attackSpotOf(boss) + engine::Vec2(20, 0));  // close: idle is a likely choice
    boss->hurtWithDamage(0, 1e9f, false, true, 2);
    // 72 frames are 1.2 s, a little more than the 1.0 s of the death movement.
    for (int frame = 0; frame < 72; ++frame) {
        if (boss->getActionState() == ActionStateKnockedOut) {
            // The deadline is forced due in every frame, so only the knocked-out state can keep
            // runAI from deciding. A choice to stand would cut the death short, and the life would
            // not be counted.
            boss->setNextDecisionTime(0.f);
            boss->runAI();
            EXPECT_EQ(boss->getActionState(), ActionStateKnockedOut);
            EXPECT_EQ(boss->getNextDecisionTime(), 0.f);
        }
        runner.step(1);
    }
    EXPECT_EQ(boss->getDeathCount(), 1);
    EXPECT_FLOAT_EQ(boss->getCurHP(), boss->getInitHP());
}

}  // namespace
