// The battle tutorial played like a player plays it: taps on the spotlights and on the
// message panel, frames stepped on the game clock.
#include "story/GuideLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "data/GameData.h"
#include "data/ParamManager.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"
#include "screens/SelectScene.h"
#include "story/StoryLayer.h"
#include "support/EngineFixture.h"
#include "support/GameEnvironment.h"
#include "support/TempDir.h"

namespace {

using engine::Vec2;

// A point on the message panel that closes an open message when tapped.
constexpr Vec2 kInsidePanel{420.f, 100.f};
// Spotlights are counted from 0 but the tutorial's steps from 1, so spotlight i belongs to step i
// + 1.
constexpr int kLastSpotlight = kGuideStepCount - 1;

Vec2 spotlight(int index) { return mGuideCenters[static_cast<size_t>(index)]; }

// Runs the real battle scene with the tutorial on top of it. A test sets the profile, calls
// startTutorial, then closes messages and taps spotlights in order. The accessors below go through
// the battle scene and must not be used before startTutorial has succeeded.
class GuideLayerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testing_support::useGameAssets(data.path());
        profile()->loadUserData();
        // A fixed seed makes the battle run the same way each time. The source is shared by the
        // whole process, so TearDown has to unlock it for the tests that follow.
        engine::Random::lockSeed(7);
    }
    void TearDown() override {
        engine::Random::unlock();
        EngineTest::TearDown();
    }

    static UserDataManager* profile() { return UserDataManager::sharedUserDataManager(); }

    void startTutorial() {
        battle = GameScene::scene(ParamManager::getGameLevel(0, 1));
        ASSERT_NE(battle.get(), nullptr);
        engine::Director::getInstance()->replaceScene(battle.get());
        // One frame lets the director make the replaced scene the running one.
        runner.step(1);
        ASSERT_NE(guide(), nullptr);
    }

    GuideLayer* guide() const { return battle->getGuideLayer(); }
    GameLayer* field() const { return battle->getGameLayer(); }
    Player* hero() const { return field()->getHero(); }
    // Gives null while no demonstration is running.
    engine::Node* demonstration() const { return guide()->getChildByTag(GuideLayer::kDemonstrationTag); }
    bool overlayShown() const { return guide()->getChildByTag(GuideLayer::kOverlayTag) != nullptr; }
    // The message is found by its type among the tutorial's children, as it is not looked up by a
    // tag like the overlay.
    bool messageShown() const {
        const auto& children = guide()->getChildren();
        return std::any_of(children.begin(), children.end(),
                           [](engine::Node* c) { return dynamic_cast<StoryLayer*>(c) != nullptr; });
    }

    void closeMessage() {
        ASSERT_TRUE(messageShown());
        runner.tap(kInsidePanel);
        ASSERT_FALSE(messageShown());
    }

    // Reads the spotlight's message, taps the spotlight and waits until the tutorial has
    // moved on (after the last one: until its demonstration is over).
    void playSpotlight(int index) {
        // Guards the order of play: a spotlight can be played only when its own step is current.
        ASSERT_EQ(guide()->getGuideStep(), index + 1);
        if (messageShown()) closeMessage();
        runner.tap(spotlight(index));
        // The busy flag must be up straight after the tap, before any frame is stepped.
        ASSERT_TRUE(guide()->getIsBusy()) << "spotlight " << index;
        // At most 600 frames, ten seconds at 60 frames a second, so a stuck tutorial fails the
        // test instead of hanging it.
        for (int f = 0; f < 60 * 10; ++f) {
            // Finishing a spotlight raises the step: spotlight 0 is over when step 2 begins. No
            // step is awaited after the last one, so there the busy flag has to fall.
            const bool over = index < kLastSpotlight ? guide()->getGuideStep() == index + 2 : !guide()->getIsBusy();
            if (over) return;
            runner.step(1);
        }
        FAIL() << "spotlight " << index << " never finished";
    }
    void playSpotlightsUpTo(int lastIndex) {
        // A failed ASSERT leaves only the helper it stands in, not its caller. Without this check
        // the loop would go on tapping and pile up follow-on failures. Tests check HasFatalFailure
        // after the call for the same reason.
        for (int i = 0; i <= lastIndex && !HasFatalFailure(); ++i) playSpotlight(i);
    }

    testing_support::TempDir data;
    // The counted reference keeps the battle alive after the director has moved on, so its layers
    // can still be read at the end of the tutorial.
    engine::RefPtr<GameScene> battle;
};

// ---- the spotlight's tap target ---------------------------------------------------------

struct TapCase {
    const char* name;
    Vec2 offset;  // from the first spotlight's centre (radius 45)
    bool starts;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TapCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class FirstSpotlightTap : public GuideLayerTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(FirstSpotlightTap, OnlyATapOnOrInsideTheCircleStartsTheSwordSwitch) {
    profile()->setWeaponIndex(0);
    startTutorial();
    // The offsets of the cases only make sense around this centre, so a moved spotlight shows up
    // here first.
    ASSERT_EQ(spotlight(0), Vec2(521.f, 58.f));
    closeMessage();

    runner.tap(spotlight(0) + GetParam().offset);
    EXPECT_EQ(guide()->getIsBusy(), GetParam().starts);
    EXPECT_EQ(overlayShown(), !GetParam().starts);
    // After one second the sword has been switched but the demonstration is still running, so the
    // step below is still 1 in every case.
    runner.stepSeconds(1.f);
    EXPECT_EQ(hero()->getWeaponIndex(), GetParam().starts ? 2 : 0);
    EXPECT_EQ(guide()->getGuideStep(), 1);
}

// The edge itself counts as inside: a distance of 45 starts the switch and 46 does not. The offset
// (32, 32) is about 45.25 away, just outside the circle, although a test on each axis alone would
// let it in.
INSTANTIATE_TEST_SUITE_P(Offsets, FirstSpotlightTap,
                         ::testing::Values(TapCase{"Centre", {0.f, 0.f}, true},
                                           TapCase{"OnTheCircle", {45.f, 0.f}, true},
                                           TapCase{"OnTheCircleBelow", {0.f, -45.f}, true},
                                           TapCase{"OnePointOutside", {46.f, 0.f}, false},
                                           TapCase{"JustOutsideDiagonally", {32.f, 32.f}, false}),
                         [](const auto& param) { return std::string(param.param.name); });

// ---- messages and busy demonstrations -----------------------------------------------------

TEST_F(GuideLayerTest, AnOpenMessageTakesTheFirstTapAndOnlyInsideItsPanel) {
    startTutorial();
    ASSERT_TRUE(messageShown());
    // The sword switch lies inside the panel: the tap closes the message and nothing more.
    runner.tap(spotlight(0));
    // The tap hit both the panel and the spotlight, and only the panel may take it. A second tap
    // at the same place is needed to start the demonstration.
    EXPECT_FALSE(messageShown());
    EXPECT_FALSE(guide()->getIsBusy());
    EXPECT_TRUE(overlayShown());
    runner.tap(spotlight(0));
    EXPECT_TRUE(guide()->getIsBusy());

    // Steps until the first demonstration hands over to the second step, which opens the next
    // message. The limit of 600 frames ends the loop if it does not.
    for (int f = 0; f < 600 && guide()->getGuideStep() == 1; ++f) runner.step(1);
    ASSERT_EQ(guide()->getGuideStep(), 2);
    // The joystick lies outside the panel: taps there do nothing while the message is open.
    ASSERT_TRUE(messageShown());
    runner.tap(spotlight(1));
    EXPECT_TRUE(messageShown());
    EXPECT_FALSE(guide()->getIsBusy());
    closeMessage();
    runner.tap(spotlight(1));
    EXPECT_TRUE(guide()->getIsBusy());
}

TEST_F(GuideLayerTest, TapsDuringADemonstrationDoNotRestartIt) {
    startTutorial();
    closeMessage();
    runner.tap(spotlight(0));
    // Holding a reference keeps the node's address from being reused, so the comparison below
    // cannot mistake a newly made demonstration for the first one.
    engine::RefPtr<engine::Node> running = demonstration();
    ASSERT_NE(running.get(), nullptr);

    // Five taps spread over one second, while the demonstration is still running.
    for (int i = 0; i < 5; ++i) {
        runner.stepSeconds(0.2f);
        runner.tap(spotlight(0));
    }
    EXPECT_EQ(demonstration(), running.get());
    EXPECT_EQ(running->getParent(), guide());
    EXPECT_EQ(hero()->getWeaponIndex(), 2);
}

TEST_F(GuideLayerTest, TheHudButtonsAndTheJoystickNeverReact) {
    startTutorial();
    // With the message closed, it cannot be the one that swallows the touches below.
    closeMessage();
    const Vec2 start = hero()->getPosition();
    const float magic = hero()->getMagicValue();

    // Attack, guardian, fireball, black flame, pause menu, portrait.
    for (Vec2 button : {Vec2(735.f, 66.f), Vec2(613.f, 58.f), Vec2(748.f, 178.f), Vec2(648.f, 141.f),
                        Vec2(754.f, 437.f), Vec2(75.f, 438.f)}) {
        runner.tap(button);
        runner.step(2);
    }
    // The joystick is also tried with a drag: the finger goes down on its centre, moves 2 points
    // further right each frame, and lifts 60 points away. The hero must not have moved afterwards.
    runner.touchDown(spotlight(1));
    for (int f = 0; f < 30; ++f) {
        runner.touchMove(spotlight(1) + Vec2(static_cast<float>(2 * f), 0.f));
        runner.step(1);
    }
    runner.touchUp(spotlight(1) + Vec2(60.f, 0.f));
    runner.step(2);

    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), battle.get());
    EXPECT_EQ(hero()->getActionState(), ActionStateIdle);
    EXPECT_EQ(hero()->getPosition(), start);
    EXPECT_EQ(hero()->getMagicValue(), magic);
    EXPECT_FALSE(hero()->isInAegorForm());
    EXPECT_FALSE(field()->getPause());
    EXPECT_FALSE(guide()->getIsBusy());
    EXPECT_EQ(guide()->getGuideStep(), 1);
}

// ---- what the demonstrations do ---------------------------------------------------------

class SwordOfTheProfile : public GuideLayerTest, public ::testing::WithParamInterface<int> {};

// Starting with the third sword is a case of its own: the demonstration must then leave it at
// index 2 rather than switch on to another one.
TEST_P(SwordOfTheProfile, TheTutorialAlwaysSwitchesToTheThirdSword) {
    profile()->setWeaponIndex(GetParam());
    startTutorial();
    // The battle takes the sword from the profile, so the profile must be set before the tutorial
    // starts.
    ASSERT_EQ(hero()->getWeaponIndex(), GetParam());
    playSpotlight(0);
    EXPECT_EQ(hero()->getWeaponIndex(), 2);
    EXPECT_EQ(profile()->getWeaponIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(EverySword, SwordOfTheProfile, ::testing::Values(0, 1, 2));

TEST_F(GuideLayerTest, AfterTheFireballEightEnemiesStandOnAnEllipseFacingTheHero) {
    startTutorial();
    playSpotlightsUpTo(3);
    ASSERT_FALSE(HasFatalFailure());
    engine::Array<Enemy>* enemies = field()->getEnemies();
    ASSERT_GE(enemies->count(), 8u);
    // The index runs on over the waves: 5, 6 and 8 enemies bring it to 19.
    EXPECT_EQ(guide()->getGuideEnemyIndex(), 5 + 6 + 8);

    const Vec2 h = hero()->getPosition();
    // New enemies are added at the end of the list, so the last eight are the ones placed on the
    // ellipse.
    const size_t first = enemies->count() - 8;
    for (size_t i = 0; i < 8; ++i) {
        Enemy* e = enemies->objectAtIndex(first + i);
        // The eight stand 45 degrees apart, starting at 22.5. The first is therefore about 148
        // points right of the hero and 31 above. The half step keeps every one clearly left or
        // right of the hero, so the direction it should face is unambiguous.
        const float a = static_cast<float>(i) * 3.14159265f / 4.f + 3.14159265f / 8.f;
        // The walkable strip may cut the top or bottom of the ellipse off.
        const float cb = e->getCenterToBottom();
        // An enemy's position is its centre while the strip bounds its feet, so both limits are
        // raised by the distance from centre to bottom.
        const float y = std::clamp(h.y + 80.f * std::sin(a), cb, static_cast<float>(ROAD_WIDTH) + cb);
        EXPECT_NEAR(e->getPositionX() - h.x, 160.f * std::cos(a), 1.f) << "enemy " << i;
        EXPECT_NEAR(e->getPositionY(), y, 1.f) << "enemy " << i;
        EXPECT_EQ(e->getFaceLeft(), e->getPositionX() > h.x) << "enemy " << i;
    }
}

// Before the guardian's blows every enemy gets its end of death: the dead leave the list
// (adjacent ones too), the ones with a life left and the living stand at full health.
TEST_F(GuideLayerTest, GuardianAttackSettlesDyingAndRevivingEnemiesWithoutSkippingAny) {
    startTutorial();
    playSpotlightsUpTo(5);
    ASSERT_FALSE(HasFatalFailure());
    // The references keep removed enemies alive, so that their missing parent can still be checked
    // after the tap.
    std::vector<engine::RefPtr<Enemy>> dead, revived, living;
    int i = 0;
    // The loop runs over a copy of the list, so hurting an enemy cannot disturb it.
    for (const auto& held : field()->getEnemies()->snapshot()) {
        Enemy* e = held.get();
        e->setUnHurtable(false);
        // In each group of four, the first two lose their last life, the third loses one of two,
        // and the fourth stays alive. The dead are neighbours on purpose: removing one while
        // walking the list by index would skip the next.
        switch (i++ % 4) {
            case 0:
            case 1:
                e->setLives(1);
                e->hurtWithDamage(3, 1e9f, false, true, 2);
                dead.push_back(held);
                break;
            case 2:
                e->setLives(2);
                e->hurtWithDamage(3, 1e9f, false, true, 2);
                revived.push_back(held);
                break;
            default:
                // The living are brought down to 1 health, so that finding them at full health
                // later proves they were healed.
                e->setCurHP(1.f);
                living.push_back(held);
                break;
        }
    }
    // Four dead make at least two neighbouring pairs: with eight enemies they are numbers 0, 1, 4
    // and 5.
    ASSERT_GE(dead.size(), 4u);
    // Taken after the blows and before the tap. The count must fall by the dead alone and only
    // when they are settled.
    const int aliveBefore = field()->getTotalAliveEnemy();

    closeMessage();
    runner.tap(spotlight(6));
    // No frame is stepped between the tap and the checks below, so the settling has to happen
    // within the tap itself.
    ASSERT_TRUE(guide()->getIsBusy());

    engine::Array<Enemy>* enemies = field()->getEnemies();
    EXPECT_EQ(enemies->count(), revived.size() + living.size());
    for (const auto& e : dead) {
        EXPECT_FALSE(enemies->containsObject(e.get()));
        EXPECT_EQ(e->getParent(), nullptr);
    }
    for (const auto* group : {&revived, &living}) {
        for (const auto& e : *group) {
            EXPECT_TRUE(enemies->containsObject(e.get()));
            EXPECT_EQ(e->getCurHP(), e->getInitHP());
            EXPECT_EQ(e->getActionState(), ActionStateIdle);
        }
    }
    EXPECT_EQ(field()->getTotalAliveEnemy(), aliveBefore - static_cast<int>(dead.size()));

    for (int f = 0; f < 600 && guide()->getGuideStep() == 7; ++f) runner.step(1);
    EXPECT_EQ(guide()->getGuideStep(), 8);
}

// ---- the end ------------------------------------------------------------------------------

TEST_F(GuideLayerTest, TheLastSpotlightSavesThePlayedFlagAndSendsTheHeroRight) {
    startTutorial();
    playSpotlightsUpTo(kLastSpotlight - 1);
    ASSERT_FALSE(HasFatalFailure());
    closeMessage();
    runner.tap(spotlight(kLastSpotlight));

    // A second store on the same directory shows what is on disk, not what the shared profile
    // holds in memory. The store and the inventory are declared before the manager that points to
    // them, so they outlive it. No frame has passed since the tap, so the flag is saved at once.
    engine::SettingsStore store(data.path());
    engine::MemoryInventory goods;
    UserDataManager reread(&store, &goods);
    ASSERT_TRUE(reread.loadUserData());
    EXPECT_TRUE(reread.getHasGuidePlay());

    runner.stepSeconds(1.9f);
    EXPECT_FALSE(hero()->isInAegorForm());
    EXPECT_EQ(hero()->getActionState(), ActionStateWalk);
    const float x = hero()->getPositionX();
    runner.stepSeconds(0.5f);
    // More than 100 points in half a second shows that the hero is really travelling, not just
    // playing the walk.
    EXPECT_GT(hero()->getPositionX(), x + 100.f);
}

TEST_F(GuideLayerTest, TheWholeTutorialPlaysThroughToTheStageSelect) {
    startTutorial();
    playSpotlightsUpTo(kLastSpotlight);
    ASSERT_FALSE(HasFatalFailure());
    engine::Director* director = engine::Director::getInstance();
    // The battle must leave by itself within 1200 frames, or the check below fails.
    for (int f = 0; f < 60 * 20 && director->getRunningScene() == battle.get(); ++f) runner.step(1);

    engine::Scene* next = director->getRunningScene();
    ASSERT_NE(next, battle.get());
    const auto& layers = next->getChildren();
    EXPECT_TRUE(std::any_of(layers.begin(), layers.end(),
                            [](engine::Node* c) { return dynamic_cast<SelectScene*>(c) != nullptr; }));
    EXPECT_EQ(field()->getTotalAliveEnemy(), 0);
    // The index has reached the number of configured enemies, so none of the tutorial's enemies
    // was left out.
    EXPECT_EQ(guide()->getGuideEnemyIndex(), ParamManager::getGuideEnemyConfigCount());
    EXPECT_GE(profile()->getUnlockSceneID(), 1);
    EXPECT_TRUE(profile()->getHasGuidePlay());
}

}  // namespace
