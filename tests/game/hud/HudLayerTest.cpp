// The battle HUD played like a player plays it: taps on its buttons, the Back key, and
// frames of a real battle.

#include <set>
#include <string>
#include <vector>

#include "HudBattleTest.h"
#include "app/ResMgr.h"
#include "engine/core/GameClock.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/SpriteFrameCache.h"
#include "hud/KVSkillButton.h"
#include "ui/KVButton.h"

namespace {

// Drives real battles through the HUD's buttons and the Back key, then reads back what the HUD
// shows and what state the hero and the battle are in. The helpers first bring the field to a
// known state: a chosen number of idle enemies, a fixed distance between hero and enemy, or a
// target that outlasts the blows. The tests then tap or step frames, and usually let one more
// frame run before looking, since the HUD picks up the battle's values as frames pass. While the
// battle is paused that refresh stops too, so tests that rely on it need a running battle.
class HudLayerTest : public HudBattleTest {
protected:
    // Fells every enemy but the newest until only `survivors` are alive and nothing is
    // left to come; the dead are gone from the list. The survivors stand still.
    void thinOutTo(int survivors) {
        // The loop is bounded at 7200 frames, so a field that does not thin out ends in the
        // assertions below and not in a hang.
        for (int f = 0; f < 60 * 120; ++f) {
            // The loop walks a snapshot, so a change to the live list during a blow cannot upset
            // it.
            auto list = field()->getEnemies()->snapshot();
            // Both numbers must agree: the alive total also counts enemies still to come, and the
            // list may still hold fallen ones.
            if (field()->getTotalAliveEnemy() == survivors && static_cast<int>(list.size()) == survivors) break;
            int spared = 0;
            // Walking from the back spares the newest. With one survivor wanted and A, B, C on the
            // field, C is spared and A and B are struck; if D arrives later, C is struck in its
            // turn.
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                Enemy* e = it->get();
                if (e->getLives() < 1) continue;
                if (spared < survivors) {
                    ++spared;
                    continue;
                }
                kill(e);
            }
            runner.step(1);
        }
        ASSERT_EQ(field()->getTotalAliveEnemy(), survivors);
        ASSERT_EQ(static_cast<int>(field()->getEnemies()->count()), survivors);
        for (Enemy* e : *field()->getEnemies()) {
            e->idle();
            // Idling alone would last only until the enemy's next decision, so that moment is put
            // far out of reach.
            e->setNextDecisionTime(1e12f);
        }
    }
    // Puts the hero and the last enemy where a test wants them and lets one frame run.
    void standApart(float heroX, float enemyX) {
        hero()->idle();
        hero()->setPosition(heroX, 150);
        Enemy* last = field()->getEnemies()->lastObject();
        last->setPosition(enemyX, 150);
        runner.step(1);
        // The distance is checked after the frame has run, because the arrow tests depend on a
        // margin of a single point.
        ASSERT_FLOAT_EQ(last->getPositionX() - hero()->getPositionX(), enemyX - heroX) << "nobody moved";
    }
    // Level 1-2 down to one enemy that no blow fells, within the hero's reach.
    void standBeforeATarget() {
        startLevel(1, 2);
        thinOutTo(1);
        Enemy* target = field()->getEnemies()->lastObject();
        hero()->setPosition(400, 150);
        hero()->idle();
        target->setPosition(470, 150);
        target->setInitHP(1e9f);
        target->setCurHP(1e9f);
    }
    // A blow nobody survives, struck from above.
    static void kill(Enemy* e) {
        // An enemy already knocked out or without lives is left alone. One with lives to spare is
        // struck again on a later pass of thinOutTo.
        if (e->getLives() >= 1 && e->getActionState() != ActionStateKnockedOut) e->hurtWithDamage(3, 1e9f, false, true, 2);
    }
};

// ---- guide arrow ----

TEST_F(HudLayerTest, TheArrowPointsAtTheLastEnemyOnlyWhenItIsFarOff) {
    startLevel(1, 2);
    thinOutTo(1);
    // The enemy is 801 - 300 = 501 points away, one more than the limit. The next case stands at
    // exactly 500 and must show nothing.
    standApart(300, 801);
    ASSERT_NE(guideArrow(), nullptr);
    EXPECT_TRUE(guideArrow()->isVisible());
    EXPECT_EQ(guideArrow()->getPosition(), engine::Vec2(750, 240));
    EXPECT_FLOAT_EQ(guideArrow()->getScaleX(), 1.f);

    standApart(300, 800);
    EXPECT_FALSE(guideArrow()->isVisible()) << "exactly 500 points is near enough";

    // Now the enemy is behind the hero: 799 - 1300 = -501. The arrow's place mirrors the other one
    // about the middle of the screen, 350 points to each side of x = 400.
    standApart(1300, 799);
    EXPECT_TRUE(guideArrow()->isVisible());
    EXPECT_EQ(guideArrow()->getPosition(), engine::Vec2(50, 240));
    EXPECT_FLOAT_EQ(guideArrow()->getScaleX(), -1.f) << "mirrored to point left";

    standApart(1300, 800);
    EXPECT_FALSE(guideArrow()->isVisible());
}

TEST_F(HudLayerTest, WithTwoEnemiesAliveThereIsNoArrow) {
    startLevel(1, 2);
    thinOutTo(2);
    standApart(300, 1500);
    EXPECT_FALSE(guideArrow()->isVisible());

    // The oldest enemy is felled, so the one left is the last in the list, which is the one
    // standApart moves.
    kill(field()->getEnemies()->objectAtIndex(0));
    for (int f = 0; f < 600 && field()->getTotalAliveEnemy() != 1; ++f) runner.step(1);
    standApart(300, 1500);
    EXPECT_TRUE(guideArrow()->isVisible()) << "the last one left gets its arrow";
}

// ---- tutorial ----

TEST_F(HudLayerTest, InTheTutorialBackDoesNothingAndNoArrowShows) {
    startLevel(0, 1);
    // One tutorial enemy left, far off to the right.
    const _EnemyConfig* config = ParamManager::getGuideEnemyConfig(0);
    // The enemy is put on the field by hand, and the alive total is then brought down to 1 by
    // reporting kills, without a fight.
    Enemy* last = GameLayer::makeNewEnemy(field(), *ParamManager::getEnemyBase(config->type), *config);
    ASSERT_NE(last, nullptr);
    if (!field()->getEnemies()) field()->setEnemies(engine::Array<Enemy>::create());
    field()->getEnemies()->addObject(last);
    field()->addChild(last);
    while (field()->getTotalAliveEnemy() > 1) field()->onEnemyKilled(last);
    last->idle();
    hero()->setPosition(300, 150);
    // One enemy alive and 900 points away would bring up the arrow in an ordinary level, so its
    // absence here is due to the tutorial.
    last->setPosition(1200, 150);

    const bool pausedBefore = battlePaused();
    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(backBox(), nullptr);
    EXPECT_EQ(KVMsgBox::getCurMsgBox(), nullptr);
    EXPECT_EQ(battlePaused(), pausedBefore);

    // A paused battle would leave the arrow as it was, and the loop below would then prove
    // nothing.
    ASSERT_FALSE(battlePaused()) << "the HUD refreshes";
    ASSERT_EQ(field()->getTotalAliveEnemy(), 1);
    for (int f = 0; f < 30; ++f) {
        runner.step(1);
        EXPECT_FALSE(guideArrow()->isVisible());
    }
}

// ---- guardian form ----

TEST_F(HudLayerTest, TheGuardianFormHidesSkillsAndSwordsAndShowsTheGuardiansHealth) {
    startQuietLevel();
    runner.tap(kGuardianButton);
    ASSERT_TRUE(hero()->isInAegorForm());
    runner.step(1);
    EXPECT_FALSE(hud()->getEmberorbButton()->isVisible());
    EXPECT_FALSE(hud()->getSolbrandButton()->isVisible());
    EXPECT_FALSE(hud()->getWeaponButton()->isVisible());
    EXPECT_TRUE(hud()->getAttackButton()->isVisible());
    EXPECT_EQ(healthBarPercent(), static_cast<int>(hero()->getAegorHPPercent()));

    // Reducing only the guardian's health pulls the two percentages apart, so a bar still showing
    // the hero's own health is caught two checks later.
    hero()->setCurAegorHP(hero()->getCurAegorHP() * 0.37f);
    runner.step(1);
    EXPECT_EQ(healthBarPercent(), static_cast<int>(hero()->getAegorHPPercent()));
    EXPECT_NE(healthBarPercent(), static_cast<int>(hero()->getHealthPercent()));

    // The hero is locked while the change plays, so the second tap waits for the lock to end, for
    // at most 600 frames.
    for (int f = 0; f < 600 && hero()->getLocked(); ++f) runner.step(1);  // the change plays out
    runner.tap(kGuardianButton);
    ASSERT_FALSE(hero()->isInAegorForm());
    runner.step(1);
    EXPECT_TRUE(hud()->getEmberorbButton()->isVisible());
    EXPECT_TRUE(hud()->getSolbrandButton()->isVisible());
    EXPECT_TRUE(hud()->getWeaponButton()->isVisible());
    EXPECT_EQ(healthBarPercent(), static_cast<int>(hero()->getHealthPercent()));
}

// ---- skills ----

TEST_F(HudLayerTest, ARejectedSkillTapStartsNoCoolDown) {
    startQuietLevel();
    hero()->useMagicValue(hero()->getMagicValue());  // nothing left to cast with
    runner.tap(kFireballButton);
    KVSkillButton* fireball = hud()->getEmberorbButton();
    // State, mask and button are checked separately, since a refused cast must leave none of them
    // looking like a cool-down.
    EXPECT_EQ(fireball->getState(), KVSkillButton::kReady);
    EXPECT_FALSE(fireball->getMaskSprite()->isVisible());
    EXPECT_TRUE(fireball->getButton()->isEnabled());
    EXPECT_TRUE(statusLine()->isVisible()) << "the hero says why";
    EXPECT_EQ(statusLine()->getTextLabel()->getString(), ResMgr::getInstance()->getString("status_nomagic"));
}

TEST_F(HudLayerTest, ACastSkillCoolsDownAndRefusesTapsMeanwhile) {
    startQuietLevel();
    KVSkillButton* fireball = hud()->getEmberorbButton();
    const float full = hero()->getMagicValue();
    runner.tap(kFireballButton);
    ASSERT_EQ(fireball->getState(), KVSkillButton::kCooling);
    const float afterOne = hero()->getMagicValue();
    EXPECT_LT(afterOne, full);

    runner.stepSeconds(2.f);
    runner.tap(kFireballButton);
    // The direct call reaches the skill without going through a touch, so the refusal must hold
    // there as well as for a tap.
    fireball->activeSkillButton();
    EXPECT_FLOAT_EQ(hero()->getMagicValue(), afterOne) << "no second cast during the cool-down";

    // This makes about 5.2 seconds since the cast, by which time the skill must be ready again.
    runner.stepSeconds(3.2f);
    EXPECT_EQ(fireball->getState(), KVSkillButton::kReady);
}

// ---- Back key ----

TEST_F(HudLayerTest, BackAsksBeforeLeavingAndASecondBackCancelsTheQuestion) {
    startQuietLevel();
    runner.pressBack();
    ASSERT_NE(backBox(), nullptr);
    // The arrow is found by its order of 3, so a box at 4 is drawn above it.
    EXPECT_EQ(backBox()->getZOrder(), 4);
    EXPECT_TRUE(field()->isPausedBy(PauseOwner::Dialog));

    runner.pressBack();
    runner.step(1);
    EXPECT_EQ(backBox(), nullptr);
    EXPECT_FALSE(battlePaused()) << "cancelling resumes the battle";
}

TEST_F(HudLayerTest, CancellingTheBackQuestionLeavesAnotherOwnersPause) {
    startQuietLevel();
    // The pause has several owners and lasts while one of them holds it. Cancel must release the
    // dialog's hold and leave the story's.
    field()->holdPause(PauseOwner::Story, true);
    runner.pressBack();
    runner.tap({490, 190});  // Cancel
    EXPECT_EQ(backBox(), nullptr);
    EXPECT_TRUE(field()->isPausedBy(PauseOwner::Story));
    EXPECT_TRUE(battlePaused());
}

TEST_F(HudLayerTest, ConfirmingTheBackQuestionLeavesTheBattle) {
    startQuietLevel();
    runner.pressBack();
    runner.tap({330, 190});  // OK
    runner.step(1);
    EXPECT_NE(engine::Director::getInstance()->getRunningScene(), battle.get());
}

// ---- status line ----

TEST_F(HudLayerTest, ANewStatusReplacesTheOldOneAndStaysTwoSecondsFromItsOwnStart) {
    startQuietLevel();
    field()->setPause(true);  // a still battle: the hero says nothing of his own
    const std::string eat = ResMgr::getInstance()->getString("status_eatrice");
    const std::string level = ResMgr::getInstance()->getString("status_upgradelevel");
    hud()->showStatus("status_eatrice");
    runner.stepSeconds(1.f);
    EXPECT_EQ(statusLine()->getTextLabel()->getString(), eat);
    hud()->showStatus("status_upgradelevel");
    runner.stepSeconds(1.5f);
    EXPECT_TRUE(statusLine()->isVisible()) << "2.5 s after the first, 1.5 s after the second";
    EXPECT_EQ(statusLine()->getTextLabel()->getString(), level);
    // That makes 2.1 seconds since the second status, just past its two.
    runner.stepSeconds(0.6f);
    EXPECT_FALSE(statusLine()->isVisible());
}

// ---- combo ----

// Whatever the draws (a critical blow freezes the field, and the HUD with it, for its
// hit-stop), every frame the battle runs shows the group exactly while there is a count.
TEST_F(HudLayerTest, TheComboGroupShowsExactlyWhileTheCountIsNotZero) {
    for (int64_t seed : {20240612LL, 7LL, 1LL, 99LL}) {
        SCOPED_TRACE(seed);
        // The seed is locked again before the level starts, so a failure can be repeated from the
        // seed in the trace.
        engine::Random::lockSeed(seed);
        standBeforeATarget();
        bool sawCombo = false;
        bool sawItEnd = false;
        for (int f = 0; f < 60 * 6; ++f) {
            // Twelve taps, one each 15 frames, fill the first three seconds. The other three pass
            // without a blow, so the combo has time to run out.
            if (f < 60 * 3 && f % 15 == 0) {
                runner.touchDown(kAttackButton);
                runner.touchUp(kAttackButton);
            }
            const int before = hero()->getCombo();
            runner.step(1);
            const int c = hero()->getCombo();
            if (!battlePaused()) {
                ASSERT_EQ(comboGroup()->isVisible(), c != 0) << "frame " << f;
            }
            sawCombo = sawCombo || c != 0;
            // The count is read on both sides of the step, so a drop to zero is seen in the very
            // frame it happens.
            sawItEnd = sawItEnd || (before != 0 && c == 0);
        }
        EXPECT_TRUE(sawCombo);
        EXPECT_TRUE(sawItEnd);
    }
}

TEST_F(HudLayerTest, ANewCountPopsUpAndShrinksBackWithinATenthOfASecond) {
    standBeforeATarget();
    float largest = 1.f;
    // The loop ends at the first frame in which the group is larger than normal, so that frame
    // must already show the full 1.3.
    for (int f = 0; f < 60 * 3 && largest <= 1.f; ++f) {
        if (f % 15 == 0) {
            runner.touchDown(kAttackButton);
            runner.touchUp(kAttackButton);
        }
        runner.step(1);
        largest = std::max(largest, comboGroup()->getScale());
    }
    EXPECT_FLOAT_EQ(largest, 1.3f);
    // The extra 0.02 seconds give the shrinking a frame or so to finish.
    runner.stepSeconds(0.12f);
    EXPECT_FLOAT_EQ(comboGroup()->getScale(), 1.f);
}

// ---- counters and swords ----

// Each counter shows its own value, and the portrait the hero's or the guardian's face.
// The values differ from each other, so a counter showing another's number is caught.
TEST_F(HudLayerTest, TheCountersAndThePortraitShowTheHerosValues) {
    startLevel(1, 2);
    hero()->addExp(hero()->getExpToNextLevel());  // level 2
    hero()->pickupRice(3);
    hero()->pickupBlueStone(5);
    UserDataManager::sharedUserDataManager()->addGoldCoin(37);
    // With one enemy felled the alive total differs from the level's enemyNum, so a counter that
    // kept showing the starting number would fail.
    kill(field()->getEnemies()->objectAtIndex(0));
    runner.step(1);
    // Counters are found by where they stand. A missing one returns text that is not a number, so
    // the comparison fails with a readable message instead of a null access.
    auto counter = [&](engine::Vec2 at) {
        auto* label = dynamic_cast<engine::LabelBMFont*>(childAt(at));
        return label ? label->getString() : std::string("(no counter)");
    };
    const int alive = field()->getTotalAliveEnemy();
    ASSERT_NE(alive, ParamManager::getGameLevel(1, 2)->enemyNum) << "the kill counts";
    EXPECT_EQ(counter({45, 390}), std::to_string(hero()->getExpLevel()));
    EXPECT_EQ(hero()->getExpLevel(), 2);
    EXPECT_EQ(counter({770, 367}), std::to_string(alive));
    EXPECT_EQ(counter({293, 442}), std::to_string(hero()->getRiceNum()));
    EXPECT_EQ(counter({275, 422}), std::to_string(hero()->getBlueStoneNum()));
    const int gold = UserDataManager::sharedUserDataManager()->getGoldCoin();
    EXPECT_EQ(counter({185, 390}), std::to_string(gold));
    // A set drops duplicates, so its size is 5 only if the values differ from one another. If gold
    // and rice were equal, two swapped counters would pass unnoticed.
    const std::set<int> shown{hero()->getExpLevel(), alive, hero()->getRiceNum(), hero()->getBlueStoneNum(), gold};
    EXPECT_EQ(shown.size(), 5u) << "five different numbers";

    // The portrait button sits two levels below the HUD, inside one of its children, and is
    // recognised by type and position. A button without a sprite as its normal image counts as not
    // showing the frame.
    auto portraitShows = [&](const char* frame) {
        for (engine::Node* child : hud()->getChildren())
            for (engine::Node* item : child->getChildren())
                if (auto* b = dynamic_cast<KVButton*>(item); b && b->getPosition() == engine::Vec2(75, 438)) {
                    auto* picture = dynamic_cast<engine::Sprite*>(b->getNormalImage());
                    return picture &&
                           picture->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(frame));
                }
        return false;
    };
    EXPECT_TRUE(portraitShows("head_kaelun.png"));
    runner.tap(kGuardianButton);
    ASSERT_TRUE(hero()->isInAegorForm());
    runner.step(1);
    EXPECT_TRUE(portraitShows("head_aegorward.png"));
    for (int f = 0; f < 600 && hero()->getLocked(); ++f) runner.step(1);
    runner.tap(kGuardianButton);
    ASSERT_FALSE(hero()->isInAegorForm());
    runner.step(1);
    EXPECT_TRUE(portraitShows("head_kaelun.png"));
}

TEST_F(HudLayerTest, TheSwordButtonShowsTheSwordInHand) {
    startQuietLevel();
    KVButton* sword = hud()->getWeaponButton();
    const char* const frames[] = {"wp_reedfangjian.png", "wp_voltwingjian.png", "wp_duskhiltjian.png"};
    for (int i = 0; i < 3; ++i) {
        hero()->switchWeapon(i, false);
        // No frame runs here, so the button is refreshed by a direct call. The picture is fetched
        // anew on each round, after that refresh.
        hud()->updateWeapons();
        auto* picture = dynamic_cast<engine::Sprite*>(sword->getNormalImage());
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(picture->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(frames[i])))
            << frames[i];
    }
}

TEST_F(HudLayerTest, TheSwordButtonSwitchesToTheNextSwordAndShowsIt) {
    startQuietLevel();
    const int before = hero()->getWeaponIndex();
    runner.tap(kSwordButton);
    // Without this check a tap that did nothing would pass, because the button would still match
    // the sword in hand.
    ASSERT_NE(hero()->getWeaponIndex(), before);
    const char* const frames[] = {"wp_reedfangjian.png", "wp_voltwingjian.png", "wp_duskhiltjian.png"};
    auto* picture = dynamic_cast<engine::Sprite*>(hud()->getWeaponButton()->getNormalImage());
    EXPECT_TRUE(picture->isFrameDisplayed(
        engine::SpriteFrameCache::getInstance().spriteFrameByName(frames[hero()->getWeaponIndex()])));
}

TEST_F(HudLayerTest, ThePortraitOpensTheCharacterScreenOverTheBattle) {
    startQuietLevel();
    runner.tap({75, 438});
    runner.step(1);
    engine::Director* director = engine::Director::getInstance();
    ASSERT_NE(director->getRunningScene(), battle.get());
    // Closing the screen must bring back the very same battle object, not a newly built one.
    director->popScene();
    runner.step(2);
    EXPECT_EQ(director->getRunningScene(), battle.get());
}

}  // namespace
