// A scripted player clears level 1-1 with the HUD's stick and attack button alone, reads
// the stories, walks into the door, and arrives in level 1-2.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BattleFixture.h"
#include "engine/armature/Armature.h"
#include "hud/HudLayer.h"
#include "hud/KVRocker.h"
#include "ui/KVButton.h"

namespace {

using engine::Vec2;

// The HUD's stick: centre (96, 97), radius 70.
const Vec2 kStickCentre{96.f, 97.f};
constexpr float kStickPush = 50.f;
constexpr int kStickFinger = 0;
constexpr int kAttackFinger = 1;

class ScriptedPlayer {
public:
    ScriptedPlayer(engine::HeadlessRunner& runner, GameLayer* field) : runner(runner), field(field) {
        KVButton* attack = field->getHud()->getAttackButton();
        attackAt = attack->getParent()->convertToWorldSpace(attack->getPosition());
    }

    // Walks one frame towards `target`; true once the hero stands there (within `slack`).
    bool walkTowards(Vec2 target, float slack) {
        const Vec2 d = target - field->getHero()->getPosition();
        if (std::fabs(d.x) <= slack && std::fabs(d.y) <= slack * 0.5f) {
            letGo();
            return true;
        }
        push(d.normalized());
        return false;
    }
    void letGo() {
        if (!held) return;
        runner.touchUp(kStickCentre + lastPush * kStickPush, kStickFinger);
        held = false;
    }
    // One frame of fighting `enemy`: close in beside it on its lane, face it, strike.
    void fight(Enemy* enemy) {
        Player* hero = field->getHero();
        const Vec2 e = enemy->getPosition();
        const float side = hero->getPositionX() <= e.x ? -1.f : 1.f;
        const Vec2 spot(e.x + side * (hero->getCenterToSides() + 25.f), e.y);
        if (!walkTowards(spot, 20.f)) return;
        const bool facesEnemy = hero->getFaceLeft() == (side > 0.f);
        if (!facesEnemy) {
            push({-side, 0.f});  // a nudge towards the enemy turns the hero
            return;
        }
        if (++frames % 8 == 0) {
            // A quick thumb on the attack button.
            runner.touchDown(attackAt, kAttackFinger);
            runner.touchUp(attackAt, kAttackFinger);
        }
    }

private:
    void push(Vec2 dir) {
        const Vec2 at = kStickCentre + dir * kStickPush;
        if (!held) runner.touchDown(at, kStickFinger);
        else runner.touchMove(at, kStickFinger);
        lastPush = dir;
        held = true;
    }

    engine::HeadlessRunner& runner;
    GameLayer* field;
    bool held = false;
    Vec2 lastPush;
    Vec2 attackAt;
    int frames = 0;
};

Enemy* nearestLiving(GameLayer* field) {
    Enemy* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (Enemy* e : *field->getEnemies()) {
        if (e->getLives() < 1) continue;
        const float d = e->getPosition().distance(field->getHero()->getPosition());
        if (d < bestD) {
            bestD = d;
            best = e;
        }
    }
    return best;
}

TEST_F(BattleTest, ScriptedPlayerClearsLevelOneOneAndLeavesThroughTheDoor) {
    GameScene* battle = startLevel(1, 1);
    GameLayer* f = field();
    ASSERT_NE(f, nullptr);
    readStoryIfShown();
    ASSERT_FALSE(f->getPause());
    ASSERT_NE(f->getHud(), nullptr);
    ASSERT_NE(f->getHud()->getAttackButton(), nullptr);

    ScriptedPlayer player(runner, f);
    int kills = 0;
    int lastCount = f->getTotalAliveEnemy();
    constexpr int kFightFrames = 60 * 60 * 8;
    for (int frame = 0; frame < kFightFrames && f->getTotalAliveEnemy() > 0; ++frame) {
        if (Enemy* target = nearestLiving(f)) player.fight(target);
        else player.letGo();  // the next one comes when a corpse has gone
        runner.step(1);
        if (f->getTotalAliveEnemy() < lastCount) kills += lastCount - f->getTotalAliveEnemy();
        lastCount = f->getTotalAliveEnemy();
    }
    ASSERT_EQ(f->getTotalAliveEnemy(), 0) << "the player felled " << kills << " of 10";
    EXPECT_EQ(kills, 10);

    runner.step(1);
    readStoryIfShown();
    const Vec2 door = f->getDoor()->getPosition();
    for (int frame = 0; frame < 60 * 60 && engine::Director::getInstance()->getRunningScene() == battle; ++frame) {
        player.walkTowards(door, 30.f);
        runner.step(1);
    }
    GameScene* next = runningBattle();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(next, battle) << "the door must lead on";
    EXPECT_EQ(next->getGameLevelInfo(), ParamManager::getGameLevel(1, 2));
    // 1-1 is not its scene's last level: nothing is unlocked, the scene stays current.
    EXPECT_EQ(profile()->getUnlockSceneID(), 1);
    EXPECT_EQ(profile()->getLastSceneID(), 1);
}

}  // namespace
