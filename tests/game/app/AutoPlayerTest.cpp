// The bot in a real battle: it plays through the HUD's own controls, turns to a threat
// wherever it stands, and never aims for a place the hero cannot reach.

#include <gtest/gtest.h>

#include <memory>

#include "app/AutoPlayer.h"
#include "app/RunReport.h"
#include "game/hud/HudBattleTest.h"
#include "hud/KVRocker.h"
#include "hud/KVSkillButton.h"

namespace {

const char* paceName(BotPace pace) { return pace == BotPace::Human ? "human" : "perfect"; }

class AutoPlayerTest : public HudBattleTest {
protected:
    void TearDown() override {
        bot.reset();
        HudBattleTest::TearDown();
    }
    void play(BotPace pace) { bot = std::make_unique<AutoPlayer>(false, pace); }

    // A standing enemy that never decides (a kind that cannot walk), with health to spare.
    Enemy* standingEnemy(engine::Vec2 at) {
        _EnemyParam param = *ParamManager::getEnemyBase(0);
        param.walkSpeed = 0.f;
        param.hp = 1e6f;
        _EnemyConfig config;
        config.color = engine::Color3B(255, 255, 255);
        Enemy* enemy = Enemy::nodeWithTheGame(field(), param, config);
        enemy->setBlockRate(0.f);
        enemy->setPosition(at);
        enemy->setDesiredPosition(at);
        field()->getEnemies()->addObject(enemy);
        field()->addChild(enemy);
        enemy->idle();
        return enemy;
    }

    std::unique_ptr<AutoPlayer> bot;
};

// Where the lone enemy stands relative to the hero, who faces away from it.
enum class Spot { BehindWithinReach, OnTheHeroAtTheLeftEdge };

struct ThreatCase {
    Spot spot;
    BotPace pace;
};

class AutoPlayerThreatTest : public AutoPlayerTest, public ::testing::WithParamInterface<ThreatCase> {};

}  // namespace

TEST_P(AutoPlayerThreatTest, TheBotTurnsToTheThreatAndHitsIt) {
    startQuietLevel();
    const engine::Rect area = walkableArea(*hero());
    const float y = area.getMidY();
    const engine::Vec2 heroAt{GetParam().spot == Spot::BehindWithinReach ? 600.f : area.getMinX(), y};
    hero()->setPosition(heroAt);
    hero()->setDesiredPosition(heroAt);
    hero()->setFaceLeft(GetParam().spot == Spot::OnTheHeroAtTheLeftEdge);  // away from it
    Enemy* enemy = standingEnemy(heroAt);
    if (GetParam().spot == Spot::BehindWithinReach) {
        // Just where a bot standing on its side of the enemy would come to rest.
        const float x = heroAt.x - hero()->getCenterToSides() - enemy->getCenterToSides() * 0.5f - 20.f;
        enemy->setPosition(x, y);
        enemy->setDesiredPosition({x, y});
    }
    const float full = enemy->getCurHP();

    play(GetParam().pace);
    runner.stepSeconds(4.f);
    EXPECT_LT(enemy->getCurHP(), full) << "the bot never struck the enemy";
}

INSTANTIATE_TEST_SUITE_P(
    Spots, AutoPlayerThreatTest,
    ::testing::Values(ThreatCase{Spot::BehindWithinReach, BotPace::Perfect},
                      ThreatCase{Spot::BehindWithinReach, BotPace::Human},
                      ThreatCase{Spot::OnTheHeroAtTheLeftEdge, BotPace::Perfect},
                      ThreatCase{Spot::OnTheHeroAtTheLeftEdge, BotPace::Human}),
    [](const ::testing::TestParamInfo<ThreatCase>& param) {
        return std::string(param.param.spot == Spot::BehindWithinReach ? "Behind" : "AtTheLeftEdge") + "_" +
               paceName(param.param.pace);
    });

// With magic to spare and a crowd around him, the bot casts as often as the HUD lets a
// player: every cast goes through a skill button and starts its cool-down.
TEST_F(AutoPlayerTest, SkillsAreCastOnlyThroughTheHudButtonsAndTheirCoolDowns) {
    UserDataManager::sharedUserDataManager()->setBlueStone(100000);  // magic never runs out
    startQuietLevel();
    const engine::Vec2 me = hero()->getPosition();
    for (float dx : {-90.f, 90.f, 150.f, -150.f}) standingEnemy({me.x + dx, me.y});
    RunReport::shared().reset();
    RunReport::shared().beginLevel(1, 2);
    play(BotPace::Perfect);

    int coolDowns = 0;
    bool wasCooling[2] = {false, false};
    KVSkillButton* buttons[2] = {hud()->getEmberorbButton(), hud()->getSolbrandButton()};
    const float seconds = 30.f;
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        hero()->setCurHP(hero()->getInitHP());
        runner.step(1);
        for (int b = 0; b < 2; ++b) {
            const bool cooling = buttons[b]->getState() == KVSkillButton::kCooling;
            if (cooling && !wasCooling[b]) ++coolDowns;
            wasCooling[b] = cooling;
        }
    }
    const auto& cast = RunReport::shared().levels().back().skillsCast;
    const int skills = cast[static_cast<size_t>(ReportSkill::Fireball)] + cast[static_cast<size_t>(ReportSkill::BlackFlame)];
    EXPECT_GT(skills, 0) << "the crowd should draw skills";
    EXPECT_EQ(skills, coolDowns) << "a cast that bypassed the HUD's button";
    const int perButton = static_cast<int>(seconds / buttons[0]->getCdTime()) + 1;
    EXPECT_LE(skills, 2 * perButton);
}

// The bot walks with its thumb on the stick, as a player does: while it walks the stick is
// held and its ball pushed the hero's way; a stick that takes no touches leaves the hero
// standing, at either pace.
TEST_F(AutoPlayerTest, TheBotWalksThroughTheStickAsAFingerWould) {
    for (BotPace pace : {BotPace::Perfect, BotPace::Human}) {
        SCOPED_TRACE(paceName(pace));
        for (bool stickWorks : {true, false}) {
            startQuietLevel();
            KVRocker* stick = hud()->getRocker();
            if (!stickWorks) stick->Inactive();
            const float x0 = hero()->getPositionX();
            play(pace);  // no enemy on the field: the bot walks on to meet the next
            bool heldWhileWalking = false;
            for (int frame = 0; frame < 60; ++frame) {
                runner.step(1);
                heldWhileWalking = heldWhileWalking || (stick->getIsHeld() && hero()->getActionState() == ActionStateWalk);
            }
            if (stickWorks) {
                EXPECT_TRUE(heldWhileWalking);
                EXPECT_GT(hero()->getPositionX(), x0 + 100.f);
            } else {
                EXPECT_FLOAT_EQ(hero()->getPositionX(), x0) << "the bot walked the hero past the stick";
            }
            bot.reset();
        }
    }
}
