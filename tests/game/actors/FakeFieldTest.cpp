// Enemies and their projectiles on a small fake field, with no battle layer, HUD or
// battle scene: what they ask of the field (the hero, the ground, the map's end, the hit
// gate) and what they tell it (effects, their end, a boss's scripted scenes). The
// enemies are the real kinds with the game's own armatures.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "actors/EnemyDolmir.h"
#include "actors/EnemyFenwa.h"
#include "actors/EnemyNocta.h"
#include "actors/SingleBullet.h"
#include "data/ParamManager.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteFrameCache.h"
#include "support/EngineFixture.h"
#include "support/FakeBattlefield.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"

namespace {

using testing_support::FakeBattlefield;
using testing_support::FakeGauge;

constexpr int kFenwa = 0;
constexpr int kNocta = 4;
constexpr int kDolmir = 7;

class FakeFieldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::useGameAssets(dir.path());
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("bullets/bullets.plist");
        ground = engine::Node::create();
        scene->addChild(ground);
        field = std::make_unique<FakeBattlefield>(ground);

        // The hero is any fighter: a body 300 × 200 about his position, never blocking.
        hero = new Rolebase();
        hero->init();
        hero->autorelease();
        hero->setCenterToSides(50);
        hero->setCenterToBottom(100);
        hero->setHitbox(hero->createBoundingBoxWithOrigin(engine::Vec2(-150, -100), engine::Size(300, 200)));
        hero->setInitHP(1000);
        hero->setCurHP(1000);
        ground->addChild(hero);
        hero->setPosition(engine::Vec2(1000, 100));
        hero->idle();
        field->hero = hero;
    }
    void TearDown() override {
        engine::Random::unlock();
        EngineTest::TearDown();  // the actors go before their field
        field.reset();
    }

    // An enemy of the kind built by `Kind`'s factory from the kind record of `type`, as
    // the battle places one: facing left, in the field's list, idle, its blows and
    // thrown weapons dealing `damage`.
    template <class Kind>
    Kind* spawn(int type, engine::Vec2 at, float damage = 10) {
        _EnemyParam param = *ParamManager::getEnemyBase(type);
        param.damage = param.bulletDamage = damage;
        _EnemyConfig config;
        config.type = type;
        config.color = engine::Color3B(255, 255, 255);
        Kind* enemy = Kind::nodeWithTheGame(field.get(), param, config);
        EXPECT_NE(enemy, nullptr);
        if (enemy == nullptr) return nullptr;
        enemy->setBlockRate(0.f);
        enemy->setFaceLeft(true);
        enemy->setPosition(at);
        field->enemies->addObject(enemy);
        ground->addChild(enemy);
        enemy->idle();
        return enemy;
    }

    // Where a Fenwa would strike the hero from on his right: beside him, its default
    // reach away.
    engine::Vec2 rightOfHero(const Enemy* enemy) const {
        const float reach = hero->getCenterToSides() + enemy->getAttackBox().actual.size.width / 2;
        return hero->getPosition() + engine::Vec2(reach, 0);
    }

    // Locks the random source on a seed whose decision draws (the next decision time in
    // [minMs, maxMs], then the row's r in 0..10) give an r that `wanted` accepts.
    static void lockSeedWhoseRowDraw(int minMs, int maxMs, const std::function<bool(int)>& wanted) {
        for (int64_t seed = 1; seed < 100000; ++seed) {
            engine::Random::lockSeed(seed);
            GetRandomInt(minMs, maxMs);
            if (wanted(GetRandomInt(0, 10))) {
                engine::Random::lockSeed(seed);
                return;
            }
        }
        ADD_FAILURE() << "no such seed";
    }

    // Steps frames until `done` holds, for at most `seconds` of game time.
    void stepUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !done(); ++frame) runner.step(1);
    }

    size_t toldCount(const std::string& what) const { return std::count(field->told.begin(), field->told.end(), what); }

    testing_support::TempDir dir;
    engine::Node* ground = nullptr;
    std::unique_ptr<FakeBattlefield> field;
    Rolebase* hero = nullptr;
};

// ---- deciding and striking ----

// Fenwa at its attack spot attacks for r up to 2; its blow lands 0.3 s in, through the
// field's gate: at once while it is open, when it opens otherwise.
struct StrikeCase {
    const char* name;
    bool gateOpen;
};
void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.name; }

class FakeFieldStrikeTest : public FakeFieldTest, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(FakeFieldStrikeTest, AnEnemyBesideTheHeroDecidesToStrikeAndItsBlowPassesTheFieldsGate) {
    auto* fenwa = spawn<EnemyFenwa>(kFenwa, engine::Vec2(0, 100));
    fenwa->setPosition(rightOfHero(fenwa));
    field->gateOpen = GetParam().gateOpen;
    lockSeedWhoseRowDraw(100, 500, [](int r) { return r <= 2; });

    fenwa->runAI();
    EXPECT_EQ(fenwa->getActionState(), ActionStateAttack);
    EXPECT_TRUE(fenwa->getFaceLeft()) << "it turns to the hero, on its left";
    runner.stepSeconds(0.4f);
    EXPECT_FLOAT_EQ(hero->getCurHP(), GetParam().gateOpen ? 990.f : 1000.f);
    EXPECT_EQ(field->waiting.size(), GetParam().gateOpen ? 0u : 1u);

    field->openGate();
    EXPECT_FLOAT_EQ(hero->getCurHP(), 990.f);
}

INSTANTIATE_TEST_SUITE_P(Gate, FakeFieldStrikeTest,
                         ::testing::Values(StrikeCase{"Open", true}, StrikeCase{"Closed", false}),
                         [](const auto& row) { return std::string(row.param.name); });

// The spot an enemy aims for is on its own side of the hero unless the field's ground
// ends there: then it is the hero's other side. Standing on its own side's spot, Fenwa
// strikes; when that spot is off the ground it aims across the hero, too far to strike,
// and walks there.
struct SideCase {
    const char* name;
    float heroX;
    bool strikes;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class FakeFieldSideTest : public FakeFieldTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(FakeFieldSideTest, TheFieldsGroundDecidesWhichSideOfTheHeroAnEnemyAimsFor) {
    hero->setPosition(engine::Vec2(GetParam().heroX, 100));
    auto* fenwa = spawn<EnemyFenwa>(kFenwa, engine::Vec2(0, 100));
    // On the hero's left, at the spot it would strike from there.
    const float reach = hero->getCenterToSides() + fenwa->getAttackBox().actual.size.width / 2;
    fenwa->setPosition(hero->getPosition() - engine::Vec2(reach, 0));
    fenwa->setFaceLeft(false);
    // r 0: an attack in the nearest band, a walk in the farthest.
    lockSeedWhoseRowDraw(100, 500, [](int r) { return r == 0; });

    fenwa->runAI();
    EXPECT_EQ(fenwa->getActionState() == ActionStateAttack, GetParam().strikes);
    EXPECT_EQ(fenwa->getActionState() == ActionStateWalk, !GetParam().strikes);
    if (!GetParam().strikes) {
        EXPECT_GT(fenwa->getVelocity().x, 0.f) << "across the hero, to his right";
    }
}

INSTANTIATE_TEST_SUITE_P(Ground, FakeFieldSideTest,
                         ::testing::Values(SideCase{"RoomOnItsSide", 1000, true},
                                           SideCase{"GroundEndsOnItsSide", 60, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// ---- what an enemy tells the field ----

TEST_F(FakeFieldTest, AnEnemysHealthBarIsTheFieldsAndFollowsItsHealth) {
    auto* fenwa = spawn<EnemyFenwa>(kFenwa, engine::Vec2(1500, 100));
    auto* bar = dynamic_cast<FakeGauge*>(fenwa->getHealthBar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), fenwa);
    EXPECT_EQ(bar->percent, 100);
    fenwa->hurtWithDamage(HurtTypeNormal, fenwa->getInitHP() / 4, false, false, AttackerNoTurning);
    fenwa->update(1.f / 60);
    EXPECT_EQ(bar->percent, 75);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(FakeFieldTest, AnEnemysLastFallIsToldToTheFieldBeforeAndAfterItLeaves) {
    auto* fenwa = spawn<EnemyFenwa>(kFenwa, engine::Vec2(1500, 100));
    engine::RefPtr<Enemy> keep(fenwa);
    EXPECT_TRUE(fenwa->hurtWithDamage(HurtTypeNormal, 1e6f, false, true, AttackerNoTurning));
    stepUntil([&] { return fenwa->getParent() == nullptr; }, 5.f);

    EXPECT_EQ(field->told, (std::vector<std::string>{"hit effect", "blood", "killed while listed", "removed"}));
    EXPECT_FALSE(field->enemies->containsObject(fenwa));
    EXPECT_EQ(fenwa->getParent(), nullptr);
}

TEST_F(FakeFieldTest, TheFinalBossRisesIntoItsScriptedScenesAndCallsItsSecondBodyOnce) {
    auto* dolmir = spawn<EnemyDolmir>(kDolmir, engine::Vec2(1500, 100));
    const auto fall = [&] {
        const size_t before = field->told.size();
        dolmir->hurtWithDamage(HurtTypeNormal, 1e6f, false, true, AttackerNoTurning);
        stepUntil([&] { return dolmir->getActionState() == ActionStateIdle; }, 10.f);
        EXPECT_EQ(dolmir->getActionState(), ActionStateIdle) << "it rises again";
        return std::vector<std::string>(field->told.begin() + static_cast<long>(before), field->told.end());
    };
    using Told = std::vector<std::string>;
    EXPECT_EQ(fall(), (Told{"hit effect", "blood", "story 99 6 6", "second body"}));
    EXPECT_EQ(fall(), (Told{"hit effect", "blood", "story 94 5 5"}));
    EXPECT_EQ(fall(), (Told{"hit effect", "blood"}));
}

// ---- projectiles ----

TEST_F(FakeFieldTest, AThrownWeaponFliesOnTheFieldHoldsAtAClosedGateAndLeavesPastTheMapsEnd) {
    // Out of the hero's lane, so the weapon flies past him to the map's left end.
    hero->setPosition(engine::Vec2(400, 300));
    auto* nocta = spawn<EnemyNocta>(kNocta, engine::Vec2(800, 100));
    nocta->doAttack2();  // the throw leaves the hand 0.5 s in
    runner.stepSeconds(0.6f);
    const auto bullets = [&] {
        std::vector<SingleBullet*> found;
        for (engine::Node* child : ground->getChildren()) {
            if (auto* b = dynamic_cast<SingleBullet*>(child)) found.push_back(b);
        }
        return found;
    };
    ASSERT_EQ(bullets().size(), 1u);
    SingleBullet* weapon = bullets().front();
    EXPECT_LT(weapon->getPositionX(), 800.f) << "it flies the way its thrower faces";

    field->gateOpen = false;
    const float heldAt = weapon->getPositionX();
    runner.stepSeconds(0.5f);
    EXPECT_FLOAT_EQ(weapon->getPositionX(), heldAt);

    field->gateOpen = true;
    stepUntil([&] { return bullets().empty(); }, 3.f);
    EXPECT_TRUE(bullets().empty());
    EXPECT_FLOAT_EQ(hero->getCurHP(), 1000.f);
}

}  // namespace
