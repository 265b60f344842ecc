/*
 * Runs an opponent from spawn to removal. A decision picks walking, idling or an attack; an attack
 * plays a movement and schedules timed hits that test the attack box against the hero; the end of
 * the movement, reported by the armature, returns the enemy to idle. Hit reactions and death take
 * the same route, so movement names tie the play functions to OnAnimationEvent. Two pieces of
 * state hold back new decisions: nextDecisionTime, moved on by decisions and cooldowns, and
 * actionState. Kinds supply their own bands, blows and projectiles to the shared helpers.
 */
#include "actors/Enemy.h"

#include <cmath>

#include "actors/Battlefield.h"
#include "actors/HealthGauge.h"
#include "actors/Player.h"
#include "actors/SingleBullet.h"
#include "app/Config.h"
#include "app/RunReport.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"

namespace {

// The final boss's body is drawn with its own fixed offset instead of being centred.
constexpr int kFinalBossType = 7;
// Stands in for half the body height, so the final boss's hitbox is 200 points tall whatever size
// its armature has.
constexpr float kFinalBossCenterToBottom = 100.f;
const engine::Vec2 kFinalBossArmatureOffset(-60.f, 100.f);

// Until a kind defines its first blow, its reach is a small box in front of the body.
const engine::Size kDefaultAttackSize(80.f, 20.f);

// Knock-backs of the hit reactions, in points.
constexpr float kBlockKnockBack = 30.f;
constexpr float kBeatenKnockBack = 40.f;
constexpr float kDeathKnockBack = 60.f;
constexpr float kFallKnockBack = 80.f;
constexpr float kLaunchKnockBack = 400.f;
// The black-flame strike comes from above the body.
const engine::Vec2 kStrikeOverlayOffset(0.f, 100.f);

void addArmatureFiles(const std::string& name) {
    const std::string base = "armature/" + name;
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(base + ".png", base + ".plist", base + ".xml");
}

int healthPercent(float cur, float init) {
    // The cast truncates: 45 of 60 gives 75, while 1 of 300 gives 0, so a living enemy can show an
    // empty bar. A zero or negative initial value gives 0 instead of dividing.
    return init > 0.f ? static_cast<int>(cur / init * 100.f) : 0;
}

}  // namespace

Enemy* Enemy::nodeWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    // The last argument is the block rate, which is 0 for the plain enemy.
    return buildKind<Enemy>(game, param, config, 0.f);
}

Enemy::Enemy() = default;

// Returning false makes buildKind delete the enemy, so only a missing body armature is treated as
// failure. The health bar and the overlay may be missing, and their users test for null.
bool Enemy::initWithTheGame(Battlefield* game, const _EnemyParam& param, const _EnemyConfig& config) {
    if (!engine::Node::init()) return false;
    theGame = game;
    type = config.type;
    hpFactor = config.hpFactor;
    damageFactor = config.damageFactor;
    expFactor = config.expFactor;
    tintColor = config.color;
    enemyParam = param;
    // The factors are applied to this enemy's own copy, so a record with 200 hp and a factor of
    // 1.5 gives 300. Everything read from enemyParam later, getExpValue included, is already
    // scaled.
    enemyParam.hp *= hpFactor;
    enemyParam.damage *= damageFactor;
    enemyParam.exp *= expFactor;

    addArmatureFiles(enemyParam.name);
    addArmatureFiles("injured");

    armature = engine::Armature::create(enemyParam.name);
    if (armature == nullptr) return false;
    // Movement ends drive the state changes: without this connection an attack or a hit reaction
    // would not return to idle, and a death would not reach playDeadEnd.
    armature->getAnimation()->connectMovementEvent(
        *this, [this](engine::Armature* a, engine::MovementEventType t, const std::string& movement) {
            OnAnimationEvent(a, t, movement);
        });
    armature->getAnimation()->connectFrameEvent(
        *this, [this](engine::Armature*, engine::Bone* bone, const std::string& name) { onFrameEvent(bone, name); });
    armature->getAnimation()->setSpeedScale(0.5f);
    armature->setColor(tintColor);
    addChild(armature, 1);

    const engine::Size body = armature->getContentSize();
    if (type == kFinalBossType) {
        centerToBottom = kFinalBossCenterToBottom;
        armature->setPosition(kFinalBossArmatureOffset);
    } else {
        centerToBottom = body.height / 2;
        // The offset runs from the anchor to the middle of the body, and its negative puts that
        // middle on the node's origin. A 100 by 200 body anchored at (0, 0) moves to (-50, -100);
        // one anchored at its centre stays at the origin.
        armature->setPosition(-getNodeOffset(armature, engine::Vec2(0.5f, 0.5f)));
    }
    centerToSides = body.width / 2;

    // Must come before the health bar is made, because its starting percentage is computed from
    // curHP and initHP.
    initHP = curHP = enemyParam.hp;
    damage = enemyParam.damage;
    walkSpeed = enemyParam.walkSpeed;
    lives = enemyParam.lives;

    // The box is relative to the node and symmetrical around it: half sizes of 40 and 60 give an
    // origin of (-40, -60) and a size of 80 by 120.
    setHitbox(createBoundingBoxWithOrigin(engine::Vec2(-centerToSides, -centerToBottom),
                                          engine::Size(2 * centerToSides, 2 * centerToBottom)));
    setAttackBox(createBoundingBoxWithOrigin(engine::Vec2(centerToSides, 0), kDefaultAttackSize));

    if (theGame != nullptr) {
        healthBar = theGame->makeHealthBar("value_enemy_hp_bg.png", "value_enemy_hp.png", healthPercent(curHP, initHP));
    }
    if (healthBar != nullptr) {
        healthBar->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // Just above the body; the bar is a child, so this is relative to the enemy.
        healthBar->setPosition(engine::Vec2(0, body.height / 2));
        addChild(healthBar, 2);
        healthBar->setVisible(false);
    }

    injuredArmature = engine::Armature::create("injured");
    if (injuredArmature != nullptr) {
        injuredArmature->getAnimation()->setSpeedScale(0.5f);
        injuredArmature->setVisible(false);
        addChild(injuredArmature, 2);
    }
    return true;
}

// Gives the distance from the node's anchor to the point p, where p is a fraction of the content
// size: (0, 0) is the lower left corner and (1, 1) the upper right. The node's scale is not taken
// into account.
engine::Vec2 Enemy::getNodeOffset(const engine::Node* node, engine::Vec2 p) {
    const engine::Vec2& anchor = node->getAnchorPoint();
    const engine::Size& size = node->getContentSize();
    return engine::Vec2((p.x - anchor.x) * size.width, (p.y - anchor.y) * size.height);
}

void Enemy::update(float dt) {
    Rolebase::update(dt);
    // The bar is refreshed from curHP each frame, so code that changes the health need not touch
    // it.
    if (healthBar != nullptr) healthBar->setPercent(healthPercent(curHP, initHP));
}

// ---- decisions ----

void Enemy::runAI() {
    const double now = GetCurTime();
    // A kind with a walk speed of zero takes no decisions through this default rule.
    if (now < nextDecisionTime || enemyParam.walkSpeed == 0.f || actionState == ActionStateKnockedOut) return;
    Rolebase* hero = currentHero();
    if (hero == nullptr) return;
    // Set before the distance is looked at, so a hero more than a window width away also delays
    // the next look by 200 to 500 ms. decideByBands differs here: it leaves the time alone when no
    // band fits.
    nextDecisionTime = now + GetRandomInt(200, 500);
    const engine::Vec2 toHero = hero->getPosition() - getPosition();
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    if (toHero.lengthSquared() <= 100.f * 100.f) {
        // With r drawn evenly from 0 to 10, 0 to 7 attack and 8 to 10 idle, which is 8 chances in
        // 11 to attack. In the wider range below, 0 to 4 walk and 5 to 10 idle.
        if (GetRandomInt(0, 10) <= 7) {
            doAttack(0.5f);
        } else {
            idle();
        }
    } else if (toHero.lengthSquared() <= winWidth * winWidth) {
        nextDecisionTime = now + GetRandomInt(500, 1000);
        if (GetRandomInt(0, 10) > 4) {
            idle();
        } else {
            walkWithDirection(toHero.normalized());
        }
    }
}

Rolebase* Enemy::currentHero() const { return theGame != nullptr ? theGame->getHero() : nullptr; }

bool Enemy::mayDecide(double now) const {
    return now >= nextDecisionTime && actionState != ActionStateHurt && actionState != ActionStateKnockedOut;
}

engine::Vec2 Enemy::attackSpot() const {
    Rolebase* hero = currentHero();
    if (hero == nullptr) return getPosition();
    const engine::Vec2 heroPos = hero->getPosition();
    // Half the hero's width plus half the attack box's width. With 30 and 40 the reach is 70, so
    // an enemy to the right of a hero at x 300 aims for x 370.
    const float reach = hero->getCenterToSides() + attackBox.actual.size.width / 2;
    const float side = getPosition().x > heroPos.x ? 1.f : -1.f;
    engine::Vec2 spot(heroPos.x + side * reach, heroPos.y);
    // With the hero against an edge of the map, our side of him may be off it: an enemy
    // walking there would stand pressed to the edge for ever. Take his other side.
    const engine::Rect area = theGame->walkableArea(*this);
    // If the walkable area ended at x 350 in that example, the spot would move to x 230. The other
    // side is not tested again.
    if (spot.x < area.getMinX() || spot.x > area.getMaxX()) spot.x = heroPos.x - side * reach;
    return spot;
}

// Bands and rows are both searched in order and the first match wins, so limits must rise from
// band to band and upToR from row to row. An entry placed after a wider one would not be reached.
void Enemy::decideByBands(const std::vector<DecisionBand>& bands, engine::Vec2 target,
                          const std::function<void(float, float)>& attack3) {
    const double now = GetCurTime();
    if (!mayDecide(now) || currentHero() == nullptr) return;
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    const float d2 = getPosition().distanceSquared(target);
    const DecisionBand* band = nullptr;
    for (const DecisionBand& b : bands) {
        // kOneWindow is negative and has to be replaced before squaring, or it would count as a
        // limit of one point.
        const float limit = b.limit == kOneWindow ? winWidth : b.limit;
        if (d2 <= limit * limit) {
            band = &b;
            break;
        }
    }
    if (band == nullptr) return;  // too far: keep doing what it does, look again next frame

    // The delay is set before the choice runs, so a cooldown started by the chosen attack
    // overwrites it.
    nextDecisionTime = now + GetRandomInt(band->minMs, band->maxMs);
    const int r = GetRandomInt(0, 10);
    const DecisionRow* row = nullptr;
    for (const DecisionRow& candidate : band->rows) {
        if (r <= candidate.upToR) {
            row = &candidate;
            break;
        }
    }
    // A draw above the last row's upToR does nothing, but the delay is already set. With a last
    // row of 8, draws of 9 and 10 let the current action go on until the next decision.
    if (row == nullptr) return;

    const engine::Vec2 towards = (target - getPosition()).normalized();
    switch (row->choice) {
    case Choice::Attack:
        doAttack(row->p1);
        break;
    case Choice::Attack3:
        if (attack3) attack3(row->p1, row->p2);
        break;
    case Choice::Walk:
        walkWithDirection(towards);
        break;
    case Choice::Idle:
        idle();
        break;
    case Choice::WaitThenAttack:
        // Replaces the band's own delay. It must stay ahead of doAttack, or it would overwrite the
        // cooldown the attack sets.
        nextDecisionTime = now + GetRandomInt(800, 1000);
        doAttack(row->p1);
        break;
    case Choice::AttackThenWalk:
        doAttack(row->p1);
        walkWithDirection(towards);
        break;
    }
}

// ---- attacks ----

bool Enemy::mayStartAttack() const {
    Rolebase* hero = currentHero();
    if (hero == nullptr) return false;
    if (std::fabs(hero->getPosition().y - getPosition().y) > kLaneHalfHeight) return false;
    // An attack already under way blocks a second one, which would restart the movement and
    // schedule another set of hits.
    return actionState != ActionStateAttack && actionState != ActionStateKnockedOut;
}

void Enemy::faceHero() {
    // With both at the same x the comparison is false, so the enemy faces right.
    if (Rolebase* hero = currentHero()) setFaceLeft(getPosition().x > hero->getPosition().x);
}

// p is the chance of the first attack: 0.5 splits evenly, and 0 leaves only the second. When a
// guard fails nothing changes, neither facing nor state nor cooldown.
void Enemy::doAttack(float p) {
    if (!mayStartAttack()) return;
    faceHero();
    if (engine::Random::nextFloat() < p) {
        doAttack1();
    } else {
        doAttack2();
    }
    // Keeps mayStartAttack false until the movement's completion event calls idle().
    actionState = ActionStateAttack;
}

void Enemy::chooseAmongThree(float p1, float p2, const std::function<void()>& attack3) {
    if (!mayStartAttack()) return;
    faceHero();
    if (engine::Random::nextFloat() < p1) {
        doAttack1();
    } else if (engine::Random::nextFloat() < p2) {
        // This is a fresh draw, so p2 is the chance of the second attack once the first has been
        // ruled out. With p1 and p2 both 0.5 the three attacks come up 50, 25 and 25 percent of
        // the time.
        doAttack2();
    } else {
        attack3();
    }
    actionState = ActionStateAttack;
}

void Enemy::doAttack1() { playMovement("attack-1"); }

void Enemy::doAttack2() { playMovement("attack-2"); }

void Enemy::startMelee(const MeleeAttack& attack, const std::function<void()>& hit) {
    // Scales the origin to this body: (1, -0.5) with half sizes of 40 and 60 becomes (40, -30).
    // The box size is in points and is not scaled.
    const engine::Vec2 origin(attack.originInBody.x * centerToSides, attack.originInBody.y * centerToBottom);
    startMelee(attack, origin, hit);
}

void Enemy::startMelee(const MeleeAttack& attack, engine::Vec2 boxOrigin, const std::function<void()>& hit) {
    playMovement(attack.movement);
    updateAttackBoundingBox(createBoundingBoxWithOrigin(boxOrigin, attack.size));
    scheduleHits(attack.hitTimes, hit);
    // Counted from the start of the blow, not its end, so a cooldown shorter than the movement
    // runs out while the attack is still playing.
    coolDown(attack.cooldownMinMs, attack.cooldownMaxMs);
}

void Enemy::scheduleHits(const std::vector<float>& times, const std::function<void()>& fn) {
    if (times.empty()) return;
    std::vector<engine::FiniteTimeAction*> steps;
    // The attack's movement plays on through a pause; a blow (or a throw) falling due
    // while the battle is paused waits at the hit gate and lands when the pause ends.
    auto land = [this, fn] { landHit(fn); };
    float previous = 0.f;
    for (float t : times) {
        steps.push_back(engine::DelayTime::create(t - previous));
        steps.push_back(engine::CallFunc::create(land));
        previous = t;
    }
    runAction(engine::Sequence::create(steps));
}

void Enemy::coolDown(int minMs, int maxMs) { nextDecisionTime = GetCurTime() + GetRandomInt(minMs, maxMs); }

// Tests the hero at the moment the blow lands, so one who has left the lane or the box since the
// attack began is not hurt. The actual rectangles are compared, which puts both boxes in the same
// coordinates.
void Enemy::checkCollection(int blowDamage) {
    Rolebase* hero = currentHero();
    if (hero == nullptr) return;
    if (std::fabs(hero->getPosition().y - getPosition().y) >= kLaneHalfHeight) return;
    if (!hero->getHitbox().actual.intersectsRect(attackBox.actual)) return;
    hero->hurtWithDamage(HurtTypeNormal, static_cast<float>(blowDamage), false, false,
                         faceLeft ? AttackerFacesLeft : AttackerFacesRight);
}

// Returns null when there is no hero or the projectile cannot be made, so callers must test the
// result before using it. The sound plays before the projectile is created.
SingleBullet* Enemy::throwBullet(const BulletSpec& spec, float bulletDamage, engine::Vec2 start) {
    Rolebase* hero = currentHero();
    if (hero == nullptr) return nullptr;
    playSound("sounds/aegor_attack1.mp3");
    _bulletParam param;
    param.damage = bulletDamage;
    param.speed = spec.speed;
    param.name = spec.picture;
    param.type = static_cast<BULLET_TYPE_E>(spec.type);
    param.startPosition = start;
    param.bulletKnockDown = spec.knockDown;
    SingleBullet* bullet = SingleBullet::nodeWithTheGame(theGame, this, hero, param);
    if (bullet == nullptr) return nullptr;
    // Done after creation, when the projectile has already moved from the start point towards the
    // hero; the box is placed around that new position.
    bullet->setAttackBox(createBoundingBoxWithOrigin(spec.boxOrigin, spec.boxSize));
    bullet->setRotate(spec.spins);
    // Lower on the screen draws later, like the actors' own depth ordering.
    const float winHeight = engine::Director::getInstance()->getWinSize().height;
    const float feet = bullet->getPositionY() - bullet->getAttackBox().actual.size.height / 2;
    // Takes the place of the fixed z-order given at initialization. In a window 640 high, feet at
    // 200 give 440 and feet at 100 give 540, so the lower projectile is drawn in front.
    bullet->setZOrder(static_cast<int>(winHeight - feet));
    return bullet;
}

// ---- bones ----

engine::Rect Enemy::getBoneBoundingBox(const std::string& name) const {
    // A missing armature or bone gives a default rectangle, which callers cannot tell apart from a
    // real result.
    if (armature == nullptr || armature->getBone(name) == nullptr) return engine::Rect();
    return armature->getBoneBoundingBoxInParent(name);
}

// Returns the origin of the bone's box, not its middle.
engine::Vec2 Enemy::getCenterPosition() const { return getBoneBoundingBox("centre-point").origin; }

engine::Armature* Enemy::boneArmature(engine::Armature* owner, const std::string& bone) const {
    if (owner == nullptr) return nullptr;
    engine::Bone* b = owner->getBone(bone);
    if (b == nullptr) return nullptr;
    if (engine::Armature* shown = b->getChildArmature()) return shown;
    // A bone hidden in the current pose still carries its armature for when it shows.
    for (size_t i = 0; i < b->getDisplayCount(); ++i) {
        // Takes the first display that is an armature and skips plain sprites, so a bone with
        // several armatures yields the one with the lowest index.
        if (auto* child = dynamic_cast<engine::Armature*>(b->getDisplayNode(static_cast<int>(i)))) return child;
    }
    return nullptr;
}

void Enemy::playMovement(const std::string& name) {
    if (armature != nullptr) armature->getAnimation()->play(name);
}

void Enemy::playSound(const char* file) const {
    if (!Config::isSoundOn()) return;
    engine::AudioEngine::getInstance().playEffect(file, false, stereoPlace());
}

// The bar appears with a hit reaction and is hidden again by idle, walk, attack and death.
void Enemy::showHealthBar(bool shown) {
    if (healthBar != nullptr) healthBar->setVisible(shown);
}

// ---- hooks ----

void Enemy::playIdle() {
    if (armature != nullptr) armature->setColor(tintColor);
    playMovement("stand");
    showHealthBar(false);
    setUnHurtable(false);  // the end of every reaction makes the enemy hittable again
}

void Enemy::playWalk() {
    if (armature != nullptr) armature->setColor(tintColor);
    playMovement("walk");
    showHealthBar(false);
}

void Enemy::playAttack() {
    if (armature != nullptr) armature->setColor(tintColor);
    playMovement("attack-1");
    showHealthBar(false);
}

void Enemy::playBlock() {
    playMovement("block");
    walkBack(kBlockKnockBack);
}

void Enemy::playDead() {
    // The report counts a kill when the last life is lost: the door may be taken
    // while the corpse is still falling.
    if (lives < 1) RunReport::shared().noteKill();
    if (armature != nullptr) armature->setColor(tintColor);
    walkBack(kDeathKnockBack);
    playMovement("death");
    showHealthBar(false);
    if (theGame != nullptr) theGame->showBoodEffect(this);
    playSound("sounds/enemy_dead.mp3");
}

// The movement started here decides how the reaction ends, since OnAnimationEvent matches it by
// name. Cases that set the enemy unhurtable need such a match, because playIdle is what clears the
// flag. A plain hit leaves it hittable, so further blows can land during "beaten".
void Enemy::playHurt(int hurtType, float hurtDamage, bool isCrit, bool knockDown) {
    // The spark matches the sword that struck.
    if (engine::Armature* spark = boneArmature(injuredArmature, "e2")) {
        if (Player* hero = Player::getCurPlayer()) spark->getAnimation()->playByIndex(hero->getWeaponIndex());
    }
    switch (hurtType) {
    case HurtTypeNormal:
        if (knockDown) {
            playMovement("fall");
            walkBack(kFallKnockBack);
            setUnHurtable(true);
        } else {
            playMovement("beaten");
            walkBack(kBeatenKnockBack);
        }
        break;
    case HurtTypeLaunched:
        playMovement("jifei");
        walkBack(kLaunchKnockBack);
        showOverlay("jifei", engine::Vec2(0, 0));
        setUnHurtable(true);
        break;
    case HurtTypeBurning:
        playMovement("ranshao");
        walkBack(kFallKnockBack);
        showOverlay("ranshao", engine::Vec2(0, 0));
        setUnHurtable(true);
        break;
    case HurtTypeFromAbove:
        playMovement("leipi");
        showOverlay("leipi", kStrikeOverlayOffset);
        setUnHurtable(true);
        break;
    // An unknown type starts no movement and no knock-back, yet the bar, the hit effect and the
    // sound below still follow.
    default:
        break;
    }
    showHealthBar(true);
    if (theGame != nullptr) theGame->showHitEffect(this, isCrit, hurtDamage);
    playSound(isCrit ? "sounds/kaelun_crit.mp3" : "sounds/enemy_beaten.mp3");
}

void Enemy::showOverlay(const std::string& movement, engine::Vec2 at) {
    if (injuredArmature == nullptr) return;
    // Positioned and started before it is shown, so the previous effect's pose does not appear at
    // the old place.
    injuredArmature->setPosition(at);
    injuredArmature->getAnimation()->play(movement);
    injuredArmature->setVisible(true);
}

void Enemy::hideOverlay() {
    if (injuredArmature != nullptr) injuredArmature->setVisible(false);
}

// ---- armature events ----

void Enemy::OnAnimationEvent(engine::Armature*, int eventType, const std::string& movement) {
    if (eventType != engine::COMPLETE) return;
    // Any movement that puts the enemy into an attack or a hit reaction must be named in this
    // chain. One that is left out would end without idle(), and the enemy would stay in that
    // state. "stand" and "walk" need no entry.
    if (movement == "attack-1" || movement == "attack-2" || movement == "attack-3" || movement == "skill-1" ||
        movement == "beaten" || movement == "block" || movement == "fall") {
        idle();
    } else if (movement == "ranshao" || movement == "leipi") {
        idle();
        hideOverlay();
    } else if (movement == "jifei") {
        hideOverlay();
        idle();
    } else if (movement == "death") {
        // Out of the armature's own update: the end of a death may remove the enemy.
        runAction(engine::CallFunc::create([this] { playDeadEnd(); }));
    }
}

void Enemy::onFrameEvent(engine::Bone*, const std::string& name) {
    // "sound:<cue>" marks a footstep or swing in the animation. The game has no sound of
    // its own for those cues, so they are recognised and stay silent.
    static const std::string kSoundCue = "sound:";
    // The strict size test leaves out a bare "sound:" with no cue after it.
    if (name.size() > kSoundCue.size() && name.compare(0, kSoundCue.size(), kSoundCue) == 0) {
        (void)Config::isSoundOn();
    }
}

// ---- death ----

void Enemy::playDeadEnd() {
    if (lives < 1) {
        getRemoved();
    } else {
        revive();
    }
}

void Enemy::getRemoved() {
    // Read before the removal: the last call must not touch this enemy any more.
    Battlefield* game = theGame;
    if (game != nullptr) {
        // Called while the enemy is still in the enemies array and still has its children, so the
        // battlefield can read it. onEnemyGetRemoved comes last, once the enemy is out of both the
        // array and the scene.
        game->onEnemyKilled(this);
        if (engine::Array<Enemy>* enemies = game->getEnemies()) enemies->removeObject(this);
    }
    setVisible(false);
    unscheduleAllSelectors();
    // These children are about to be released, and the null tests in the play functions rely on
    // the pointers being cleared.
    armature = nullptr;
    injuredArmature = nullptr;
    healthBar = nullptr;
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);  // may be the last reference
    if (game != nullptr) game->onEnemyGetRemoved();
}
