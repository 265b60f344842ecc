// The battlefield's frame loop on a real level: clamping to the strip, depth order,
// the pause, and the stick and buttons as the HUD drives them.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/armature/Armature.h"
#include "engine/tilemap/ParallaxNode.h"

namespace {

using engine::Vec2;

// Every test begins in a battle that is already running and unpaused. Input goes straight to the
// field's stick and button handlers, and some tests call a single rule such as updatePositions()
// or reorderActors() without stepping a frame, so nothing else can move the actors in between.
class BattlefieldTest : public BattleTest {
protected:
    void SetUp() override {
        // The base set-up has to come first: it provides the assets, inventory, profile and locked
        // seed in place when the level is built.
        BattleTest::SetUp();
        startLevel(1, 2);  // opens at once, with no story
        ASSERT_NE(field(), nullptr);
        // hero() goes through field() without a null check, so the field is asserted before it.
        ASSERT_NE(hero(), nullptr);
        ASSERT_FALSE(field()->getPause());
    }
    // The stick held in one direction for n frames, as the joystick reports it.
    void holdStick(Vec2 direction, int frames) {
        // The direction is sent again before each step, so every frame sees the stick as still
        // held.
        for (int i = 0; i < frames; ++i) {
            field()->RockerHoldingDirection(nullptr, direction);
            runner.step(1);
        }
    }
};

TEST_F(BattlefieldTest, MapSizesComeFromThePlayingField) {
    EXPECT_GT(TILEMAP_WIDTH, 800);
    EXPECT_GE(TILEMAP_HEIGHT, 480);
    EXPECT_GT(ROAD_WIDTH, 0);
    EXPECT_LT(ROAD_WIDTH, TILEMAP_HEIGHT);
    // The door stands at the right end, halfway up the map.
    EXPECT_EQ(field()->getDoor()->getPosition(), Vec2(TILEMAP_WIDTH - 60.f, TILEMAP_HEIGHT / 2));
}

TEST_F(BattlefieldTest, HeroStartsAtTheLeftEdgeOnTheStripsTopEdge) {
    // This second scene is built but never run. The battle from SetUp has already played a frame,
    // so its hero may no longer stand at the starting point.
    GameScene* fresh = GameScene::scene(ParamManager::getGameLevel(1, 2));
    Player* p = fresh->getGameLayer()->getHero();
    EXPECT_EQ(p->getPosition(), Vec2(p->getCenterToSides(), static_cast<float>(ROAD_WIDTH)));
}

TEST_F(BattlefieldTest, ClampingKeepsEveryBodyOnTheMapAndTheFeetOnTheStrip) {
    Player* p = hero();
    const float cs = p->getCenterToSides();
    const float cb = p->getCenterToBottom();
    const float w = static_cast<float>(TILEMAP_WIDTH);
    const float road = static_cast<float>(ROAD_WIDTH);
    // Positions are body centres: cs is the distance from centre to side, cb from centre to feet.
    // With cs 40, cb 60, a map 3200 wide and a road of 224, x 3500 becomes 3160 and y 374 becomes
    // 284.
    struct Case {
        Vec2 desired;
        Vec2 expected;
    } cases[] = {
        {{-300.f, 100.f}, {cs, 100.f}},            // left of the map
        {{w + 300.f, 100.f}, {w - cs, 100.f}},     // right of it
        {{500.f, -50.f}, {500.f, cb}},             // below the road: feet at 0
        {{500.f, road + cb + 90.f}, {500.f, road + cb}},  // above the strip: feet at its top
        {{500.f, cb + 10.f}, {500.f, cb + 10.f}},  // inside: untouched
    };
    for (const Case& c : cases) {
        p->setDesiredPosition(c.desired);
        field()->updatePositions();
        EXPECT_EQ(p->getPosition(), c.expected) << c.desired.x << "," << c.desired.y;
    }
    // Enemies obey the same limits, here with both axes out of range at once.
    Enemy* e = field()->getEnemies()->objectAtIndex(0);
    e->setDesiredPosition({-1000.f, -1000.f});
    field()->updatePositions();
    EXPECT_EQ(e->getPosition(), Vec2(e->getCenterToSides(), e->getCenterToBottom()));
}

TEST_F(BattlefieldTest, LowerFeetAreDrawnInFront) {
    ASSERT_GE(field()->getEnemies()->count(), 2u);
    Enemy* a = field()->getEnemies()->objectAtIndex(0);
    Enemy* b = field()->getEnemies()->objectAtIndex(1);
    // Adding each body's own centre height puts both enemies' feet at 40 whatever their size, and
    // the hero's at 10.
    a->setPosition(600.f, a->getCenterToBottom() + 40.f);
    b->setPosition(900.f, b->getCenterToBottom() + 40.f);
    hero()->setPosition(300.f, hero()->getCenterToBottom() + 10.f);
    field()->reorderActors();
    EXPECT_EQ(a->getZOrder(), b->getZOrder()) << "equal feet, equal depth";
    // Depth is the map height less the height of the feet: on a map 480 high, feet at 40 give 440.
    EXPECT_EQ(a->getZOrder(), TILEMAP_HEIGHT - 40);
    EXPECT_GT(hero()->getZOrder(), a->getZOrder()) << "the hero stands lower, so in front";
}

TEST_F(BattlefieldTest, WalkingMovesTheHeroAndTheCameraFollows) {
    const float x0 = hero()->getPositionX();
    holdStick({1.f, 0.f}, 90);
    EXPECT_GT(hero()->getPositionX(), x0 + 100.f);
    // The hero's x is cut to whole points first, so 650.7 gives -250. The right-hand camera limit
    // is left out, so this holds only while the walk ends well short of the map's end.
    EXPECT_EQ(field()->getPositionX(), std::min(0.f, 400.f - static_cast<int>(hero()->getPositionX())));
}

// Walking the camera along, the far background slides by 0.4 and the middle one by 0.6 of
// the field's shift on screen; none of them moves up or down.
TEST_F(BattlefieldTest, TheBackgroundsScrollAtTheirOwnFractionsOfTheField) {
    engine::ParallaxNode* parallax = nullptr;
    for (engine::Node* child : field()->getChildren())
        if (auto* p = dynamic_cast<engine::ParallaxNode*>(child)) parallax = p;
    ASSERT_NE(parallax, nullptr);
    ASSERT_EQ(parallax->getChildren().size(), 3u);
    // Far, middle and the field itself, back to front.
    auto onScreen = [&] {
        // The layers' offsets are brought up to date by hand, so the reading matches where the
        // field is now.
        parallax->updateChildPositions();
        std::vector<Vec2> at;
        for (engine::Node* map : parallax->getChildren()) at.push_back(map->convertToWorldSpace({0, 0}));
        return at;
    };
    const std::vector<Vec2> before = onScreen();
    holdStick(Vec2(1, 0), 120);
    const std::vector<Vec2> after = onScreen();
    const float fieldShift = after[2].x - before[2].x;
    // Without a real shift the ratios below would pass trivially within their tolerance of 1. A
    // shift of -200 should move the layers by -80 and -120.
    ASSERT_LT(fieldShift, -100.f) << "the camera has followed the hero";
    EXPECT_NEAR(after[0].x - before[0].x, 0.4f * fieldShift, 1.f);
    EXPECT_NEAR(after[1].x - before[1].x, 0.6f * fieldShift, 1.f);
    for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(after[i].y, before[i].y);
}

TEST_F(BattlefieldTest, PauseFreezesHeroEnemiesAndCamera) {
    holdStick({1.f, 0.f}, 60);  // walking, camera already moved
    field()->setPause(true);
    const Vec2 heroAt = hero()->getPosition();
    const Vec2 cameraAt = field()->getPosition();
    std::vector<Vec2> enemiesAt;
    for (Enemy* e : *field()->getEnemies()) enemiesAt.push_back(e->getPosition());
    // The stick is still pushed during the pause, so input must be ignored as well as movement
    // stopped.
    holdStick({1.f, 0.f}, 60);
    EXPECT_EQ(hero()->getPosition(), heroAt);
    EXPECT_EQ(field()->getPosition(), cameraAt);
    size_t i = 0;
    // Old and new positions are paired by list order, which relies on no enemy joining or leaving
    // during the pause.
    for (Enemy* e : *field()->getEnemies()) EXPECT_EQ(e->getPosition(), enemiesAt[i++]);
    field()->setPause(false);
    holdStick({1.f, 0.f}, 10);
    EXPECT_GT(hero()->getPositionX(), heroAt.x);
}

TEST_F(BattlefieldTest, ReleasingTheStickStopsAWalkButNotAnAttack) {
    holdStick({1.f, 0.f}, 5);
    ASSERT_EQ(hero()->getActionState(), ActionStateWalk);
    field()->RockerTouchEnded(nullptr);
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);

    field()->onClickAttackNormal();
    ASSERT_EQ(hero()->getActionState(), ActionStateAttack);
    // Only a walk ends on release; an attack under way has to survive the thumb leaving the stick.
    field()->RockerTouchEnded(nullptr);
    EXPECT_EQ(hero()->getActionState(), ActionStateAttack);
}

TEST_F(BattlefieldTest, LockedHeroIgnoresTheStickAndTheButtons) {
    hero()->setLocked(true);
    holdStick({1.f, 0.f}, 5);
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
    field()->onClickAttackNormal();
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
    // The skill handlers report a refusal by returning false, while the normal attack is judged by
    // the hero's unchanged state.
    EXPECT_FALSE(field()->onClickSkillEmberorbshu());
    EXPECT_FALSE(field()->onClickSkillSolbrand());
}

TEST_F(BattlefieldTest, LettingGoOfTheStickStopsAWalkEvenWhenLocked) {
    holdStick({1.f, 0.f}, 5);
    ASSERT_EQ(hero()->getActionState(), ActionStateWalk);
    // The lock comes after the walk has begun. If it blocked the release too, the hero would stay
    // in the walk state with nobody holding the stick.
    hero()->setLocked(true);
    field()->RockerTouchEnded(nullptr);
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
}

}  // namespace
