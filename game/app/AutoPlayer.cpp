#include "app/AutoPlayer.h"

#include <cmath>
#include <cstdio>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/RunReport.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "engine/armature/Armature.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"

namespace {
constexpr const char* kTickKey = "autoplay";
constexpr long kTapInterval = 30;         // frames between taps on a story or a message box
constexpr long kAttackInterval = 8;       // frames between attack taps: the combo needs < 800 ms
constexpr float kLaneTolerance = 25.f;    // blows land within 60 points in y; stay well inside
constexpr float kReach = 110.f;           // the first combo box is 130 points wide from the body's edge
constexpr float kSkillMagic = 100.f;

engine::Scheduler& scheduler() { return engine::Director::getInstance()->getScheduler(); }

bool alive(const Enemy* e) { return e->getLives() >= 1 && e->getActionState() != ActionStateKnockedOut; }
}  // namespace

AutoPlayer::AutoPlayer(bool campaign) : _campaign(campaign) {
    scheduler().schedule([this](float dt) { tick(dt); }, this, kTickKey, 0.f, engine::Scheduler::kRepeatForever, 0.f,
                         false);
}

AutoPlayer::~AutoPlayer() {
    if (engine::Director::exists()) scheduler().unscheduleAllForTarget(this);
}

void AutoPlayer::tick(float) {
    ++_frame;
    reportLevels();
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (auto* battle = dynamic_cast<GameScene*>(scene)) playBattle(battle);
    else playScreen(scene);
}

void AutoPlayer::reportLevels() {
    if (!_campaign) return;
    const auto& levels = RunReport::shared().levels();
    // A level is finished once the next one began (or the run ended it).
    while (_levelsReported < levels.size() &&
           (_levelsReported + 1 < levels.size() || !RunReport::shared().inLevel())) {
        const auto& l = levels[_levelsReported++];
        std::printf("level %d-%d %s in %ld frames: %d kills, %d knock-outs, %d gold\n", l.scene, l.level,
                    l.cleared ? "cleared" : "left", l.frames, l.kills, l.knockouts, l.goldGained);
        std::fflush(stdout);
    }
}

void AutoPlayer::tap(float x, float y) {
    if (_frame - _lastTapFrame < kTapInterval) return;
    _lastTapFrame = _frame;
    auto& touches = engine::Director::getInstance()->getTouchDispatcher();
    touches.touchDown(90, {x, y});
    touches.touchUp(90, {x, y});
}

void AutoPlayer::playBattle(GameScene* scene) {
    GameLayer* game = scene->getGameLayer();
    if (!game || !game->getHero()) return;
    if (game->getPause()) {
        // A story or a box is open: (400, 190) is inside the story panel and on a lone OK button.
        tap(400, 190);
        return;
    }
    fight(game);
}

void AutoPlayer::fight(GameLayer* game) {
    Player* hero = game->getHero();
    if (hero->getLocked() || hero->getActionState() == ActionStateKnockedOut) return;
    const engine::Vec2 me = hero->getPosition();

    Enemy* target = nullptr;
    float best = 1e30f;
    int near = 0;
    if (auto* enemies = game->getEnemies()) {
        for (Enemy* e : *enemies) {
            if (!alive(e)) continue;
            float d = me.distanceSquared(e->getPosition());
            if (d < 300.f * 300.f) ++near;
            if (d < best) {
                best = d;
                target = e;
            }
        }
    }

    if (hero->isInAegorForm() == false && hero->getHealthPercent() < 35.f && hero->getMagicValue() >= kSkillMagic &&
        target) {
        game->onClickAegorwand();
        return;
    }
    if (!hero->isInAegorForm() && near >= 3 && hero->getMagicValue() >= kSkillMagic) {
        if (game->onClickSkillSolbrand()) return;
    }

    engine::Vec2 goal;
    if (target) {
        engine::Vec2 them = target->getPosition();
        float side = them.x >= me.x ? -1.f : 1.f;  // stand on our side of the enemy
        goal = {them.x + side * (hero->getCenterToSides() + target->getCenterToSides() * 0.5f + 20.f), them.y};
        float dx = them.x - me.x, dy = them.y - me.y;
        bool facing = (dx < 0) == hero->getFaceLeft();
        float gap = std::fabs(dx) - hero->getCenterToSides() - target->getCenterToSides();
        if (std::fabs(dy) < kLaneTolerance && gap < kReach && facing) {
            if (_walking) {
                game->RockerTouchEnded(nullptr);
                _walking = false;
            }
            if (_frame - _lastAttackFrame >= kAttackInterval) {
                _lastAttackFrame = _frame;
                if (hero->getMagicValue() >= 50.f + kSkillMagic && gap < 400.f && hero->getAttackStep() == 4 &&
                    !hero->isInAegorForm()) {
                    if (game->onClickSkillEmberorbshu()) return;
                }
                game->onClickAttackNormal();
            }
            return;
        }
    } else if (game->getTotalAliveEnemy() == 0) {
        engine::Armature* door = game->getDoor();
        goal = door ? door->getPosition() : engine::Vec2(static_cast<float>(TILEMAP_WIDTH), me.y);
    } else {
        goal = {me.x + 200.f, me.y};  // the next enemy is on its way
    }
    engine::Vec2 dir = goal - me;
    if (dir.length() < 8.f) {
        if (_walking) game->RockerTouchEnded(nullptr);
        _walking = false;
        return;
    }
    game->RockerHoldingDirection(nullptr, dir.normalized());
    _walking = true;
}

void AutoPlayer::playScreen(engine::Scene*) {
    // Front-end screens tap their way to the next battle (logo skip, start, stage marker).
    tap(750, 50);
}
