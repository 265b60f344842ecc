// Every source of damage against every owner of the battle's pause: a hit that falls due
// while the battle is paused does not land under the pause, and lands once when it ends;
// none is lost and none lands twice. The critical blow's second test is the exception:
// it belongs to the blow that started the hit-stop, and lands under it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "actors/EnemyFalwood.h"
#include "actors/EnemyFenwa.h"
#include "EnemyBattle.h"
#include "PlayerTestFixture.h"
#include "hud/HudLayer.h"
#include "hud/SettingLayer.h"
#include "story/StoryLayer.h"
#include "ui/KVMsgBox.h"

namespace {

using engine::Vec2;
using enemy_battle::EnemyBattleTest;

constexpr int kFenwa = 0, kFalwood = 1;
constexpr float kEnemyBody = 60.f;  // the test skeleton's centerToSides
constexpr float kToughness = 100000.f;

using hero_test::nextDrawIsCritical;

class PausedHitsFixture : public EnemyBattleTest {
protected:
    HudLayer* hud() const { return battle->getHudLayer(); }

    // An enemy standing in front of the hero (to his right) that takes every hit.
    Enemy* target(float gap = 20.f) {
        Enemy* e = spawn<Enemy>(kFenwa, hero->getPosition() + Vec2(hero->getCenterToSides() + gap, 0));
        e->setInitHP(kToughness);
        e->setCurHP(kToughness);
        e->setBlockRate(0.f);
        hero->setFaceLeft(false);
        return e;
    }
    static float lost(const Enemy* e) { return kToughness - e->getCurHP(); }
};

}  // namespace

// The owners of the pause, each held and let go the way the game does it: 0 the pause
// menu, 1 the Back box, 2 a story, 3 a critical hit's freeze, 4 plain setPause.
class PausedHitsTest : public PausedHitsFixture, public testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void holdPause(int owner) {
        switch (owner) {
            case 0: hud()->menuOnMenu(nullptr); ASSERT_NE(SettingLayer::getCurSettingLayer(), nullptr); break;
            case 1: hud()->keyBackClicked(); ASSERT_NE(KVMsgBox::getCurMsgBox(), nullptr); break;
            case 2: {
                game->holdPause(PauseOwner::Story, true);  // the story's hold is taken by whoever opens it
                StoryLayer* story = StoryLayer::nodeWithTheGame(game, 0, 2, 0);
                ASSERT_NE(story, nullptr);
                battle->addChild(story, 5);
                break;
            }
            case 3: game->shake(); break;  // a critical hit's freeze
            case 4: game->setPause(true); break;
        }
        ASSERT_TRUE(game->getPause());
    }
    void letGoOfPause(int owner) {
        switch (owner) {
            case 0: SettingLayer::getCurSettingLayer()->menuOnReturnGame(nullptr); break;
            case 1: hud()->keyBackClicked(); break;  // Back again cancels the box
            case 2: tapThroughTheStory(); break;
            case 3: runner.stepSeconds(0.3f); break;  // it lets go by itself
            case 4: game->setPause(false); break;
        }
    }
    void tapThroughTheStory() {
        for (int i = 0; i < 10 && game->isPausedBy(PauseOwner::Story); ++i) runner.tap(kInsideStoryPanel);
    }
    static constexpr Vec2 kInsideStoryPanel{420.f, 100.f};
};

TEST_P(PausedHitsTest, AHitFallingDueUnderThePauseLandsOnceWhenItEnds) {
    const auto [owner, sourceIndex] = GetParam();
    Enemy* victim = nullptr;
    float heroHpBefore = 0.f;
    float whole = 0.f;
    float due = 0.f;

    // Each source sets up its attack, says when its hit falls due, what it deals in all,
    // and how to read what it has dealt so far.
    auto startSource = [&]() -> float {
        switch (sourceIndex) {
            case 0: {  // the hero's combo blow: lands at the tap
                victim = target();
                nextDrawIsCritical(false);
                game->onClickAttackNormal();
                whole = hero->getDamageNormal(0);
                return 0.f;
            }
            case 1: {  // the fireball: half a second into the cast
                victim = target(100.f);
                EXPECT_TRUE(game->onClickSkillEmberorbshu());
                whole = hero->getDamageNormal(2);
                return 0.5f;
            }
            case 2: {  // the black flame: when its full-screen opening has played
                victim = target(400.f);
                EXPECT_TRUE(game->onClickSkillSolbrand());
                whole = float(ParamManager::getSkillInfoByTypeAndLever(2, 1)->damage + 4 * hero->getExpLevel() + 50);
                return 1.5f;
            }
            case 3: {  // the guardian's swing: two strikes, at 0.2 and 0.4 s
                game->onClickAegorwand();
                EXPECT_TRUE(hero->isInAegorForm());
                runner.stepSeconds(2.5f);  // the opening and the change
                EXPECT_FALSE(hero->getLocked());
                victim = target(150.f);
                game->onClickAttackNormal();
                whole = 2 * hero->getDamageNormal(0);
                return 0.2f;
            }
            case 4: {  // an enemy's blow: 0.3 s into its swing
                heroHpBefore = hero->getCurHP();
                auto* fenwa = spawn<EnemyFenwa>(kFenwa, hero->getPosition() + Vec2(kEnemyBody + 40, 0),
                                                [](_EnemyParam& p) { p.damage = 10; });
                fenwa->setBlockRate(0.f);
                fenwa->doAttack(1.f);
                whole = 10.f;
                return 0.3f;
            }
            case 5: {  // a thrown kunai, in flight towards the hero
                heroHpBefore = hero->getCurHP();
                auto* falwood = spawn<EnemyFalwood>(kFalwood, hero->getPosition() + Vec2(300, 0),
                                                    [](_EnemyParam& p) { p.damage = 9; });
                falwood->doAttack(1.f);
                whole = 9.f;
                return 0.2f;
            }
        }
        return 0.f;
    };
    auto damage = [&]() -> float {
        if (victim) return lost(victim);
        return heroHpBefore - hero->getCurHP();
    };

    if (sourceIndex == 0) {
        holdPause(owner);
        due = startSource();
    } else {
        due = startSource();
        runner.stepSeconds(due - 0.1f);
        ASSERT_FLOAT_EQ(damage(), 0.f) << "nothing was due yet";
        holdPause(owner);
    }
    runner.stepSeconds(0.2f);  // past the moment the hit fell due, still inside a hit-stop
    EXPECT_TRUE(game->getPause());
    EXPECT_FLOAT_EQ(damage(), 0.f) << "a hit landed under the pause";

    letGoOfPause(owner);
    EXPECT_FALSE(game->getPause());
    runner.stepSeconds(1.f);  // the rest of the attack, and a kunai's remaining flight
    EXPECT_FLOAT_EQ(damage(), whole) << "every hit lands once the pause is over, and only once";
}

namespace {

std::string caseName(const testing::TestParamInfo<std::tuple<int, int>>& param) {
    static const char* const owners[] = {"PauseMenu", "BackBox", "Story", "HitStop", "SetPause"};
    static const char* const sources[] = {"Blow", "Fireball", "BlackFlame", "GuardianSwing", "EnemyBlow", "Kunai"};
    return std::string(owners[std::get<0>(param.param)]) + "_" + sources[std::get<1>(param.param)];
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(OwnersBySources, PausedHitsTest,
                         testing::Combine(testing::Range(0, 5), testing::Range(0, 6)), caseName);

// A critical blow's first test starts the hit-stop; its second test, with the combo
// step's own box, is the same blow and lands at once, under that freeze.
TEST_F(PausedHitsFixture, TheCriticalBlowsSecondTestLandsUnderItsOwnHitStop) {
    // Small bodies, so each enemy stands in one box only. With the hero's centerToBottom
    // at 60, the boxes reach up from his centre line: the first step's from -30 to 20
    // points, the critical one's from 0 to 50, the second step's from 30 to 80.
    hero->setCenterToBottom(60.f);
    auto smallBody = [&](Enemy* e, float y) {
        e->setHitbox(e->createBoundingBoxWithOrigin(Vec2(-10, -2), engine::Size(20, 4)));
        e->setPosition(Vec2(e->getPositionX(), hero->getPositionY() + y));
        return e;
    };
    Enemy* low = smallBody(target(30.f), 25.f);    // in the critical box only
    Enemy* high = smallBody(target(30.f), 55.f);   // in the step's box only
    const Vec2 stand = hero->getPosition();
    nextDrawIsCritical(false);
    game->onClickAttackNormal();  // step 1: below both
    runner.stepSeconds(0.6f);
    hero->setPosition(stand);  // back from the lunges, so both stay in reach
    nextDrawIsCritical(false);
    game->onClickAttackNormal();  // step 2: hits the high one
    ASSERT_EQ(hero->getAttackStep(), 2);
    const float highBefore = lost(high);
    ASSERT_GT(highBefore, 0.f);
    ASSERT_FLOAT_EQ(lost(low), 0.f);
    runner.stepSeconds(0.6f);
    hero->setPosition(stand);

    nextDrawIsCritical(true);
    game->onClickAttackNormal();
    ASSERT_EQ(hero->getBodyArmature()->getAnimation()->getCurrentMovementID(), "attack-5");
    EXPECT_TRUE(game->isPausedBy(PauseOwner::HitStop));
    EXPECT_FLOAT_EQ(lost(low), hero->getDamageCrit(0));
    EXPECT_FLOAT_EQ(lost(high) - highBefore, hero->getDamageNormal(0)) << "the second test waited";
    runner.stepSeconds(0.5f);
    EXPECT_FALSE(game->getPause());
    EXPECT_FLOAT_EQ(lost(high) - highBefore, hero->getDamageNormal(0)) << "and must not land again";
}
