#include "story/GuideLayer.h"

#include <cmath>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "battle/GameLayer.h"
#include "data/GameData.h"
#include "data/LevelFolder.h"
#include "data/ParamManager.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"
#include "engine/core/Array.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/DrawNode.h"
#include "engine/render/LayerColor.h"
#include "engine/render/Sprite.h"
#include "hud/HudLayer.h"
#include "hud/KVSkillButton.h"
#include "profile/UserDataManager.h"
#include "story/StoryLayer.h"
#include "story/Spotlight.h"
#include "ui/KVButton.h"

namespace {

constexpr int kStepCount = kGuideStepCount;  // spotlights
constexpr int kMessageZ = 5;
// The hero starts clear of the lesson's message: right of the speaker's portrait and high
// enough on the road that his feet are above the panel (the bottom 160 points), so the
// player sees him while reading what he is about to do.
constexpr float kHeroStartOffsetX = 300.f;
constexpr float kHeroStartY = 230.f;

constexpr const char* kRingPicture = "guide/guideCircle.png";

// The pulse a control gets when the tutorial presses it; tagged so a new press
// restarts it instead of fighting the one still running.
constexpr int kPulseTag = 0x6755;

constexpr int kSwordDuskhilt = 2;
const engine::Vec2 kWalkDiagonal{1.f, 0.7f};
const engine::Vec2 kWalkStraight{1.f, 0.f};
constexpr float kPi = 3.14159265f;

engine::FiniteTimeAction* wait(float seconds) { return engine::DelayTime::create(seconds); }

// a × (2u − 1): a fresh uniform draw in [−a, a).
float spread(float a) { return a * (2.f * engine::Random::nextFloat() - 1.f); }

void pulse(engine::Node* control) {
    if (!control) return;
    control->stopActionByTag(kPulseTag);
    engine::Action* action =
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.5f), engine::ScaleTo::create(0.152f, 0.9f),
                                 engine::ScaleTo::create(0.15f, 1.1f), engine::ScaleTo::create(0.15f, 1.0f));
    action->setTag(kPulseTag);
    control->runAction(action);
}

}  // namespace

GuideLayer* GuideLayer::create(GameLayer* game) {
    auto* layer = new GuideLayer();
    if (layer->init(game)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool GuideLayer::init(GameLayer* game) {
    if (!engine::Layer::init() || !game) return false;
    gameLayer = game;
    guideStep = 0;
    guideEnemyIndex = 0;
    isBusy = false;
    setTouchEnabled(true);
    if (Player* hero = gameLayer->getHero()) {
        hero->setPosition(hero->getCenterToSides() + kHeroStartOffsetX, kHeroStartY);
    }
    engine::RefPtr<engine::Node> firstWave = engine::Node::create();
    firstWave->setTag(1);
    addGuideEnemies(firstWave.get());
    guideNext();
    return true;
}

void GuideLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
}

// ---- spotlights ---------------------------------------------------------------------------

void GuideLayer::guideNext() {
    const int k = guideStep;
    if (k > kStepCount - 1) {
        removeFromGamescene();
        return;
    }
    if (StoryLayer* message = StoryLayer::nodeWithTheGame(gameLayer, k, 1, 0)) addChild(message, kMessageZ);
    addOverlay(k);
    addRing(k);
    guideStep = k + 1;
}

void GuideLayer::addOverlay(int index) {
    const size_t i = static_cast<size_t>(index);
    if (engine::ClippingNode* overlay = createSpotlight(mGuideCenters[i], mGuideRadius[i])) {
        addChild(overlay, 0, kOverlayTag);
        addSpotlightPrompt(overlay, mGuideCenters[i], mGuideRadius[i]);
    }
}

void GuideLayer::addRing(int index) {
    engine::Sprite* ring = engine::Sprite::create(kRingPicture);
    if (!ring) return;
    ring->setPosition(mGuideCenters[static_cast<size_t>(index)]);
    ring->setScale(mGuideScale[static_cast<size_t>(index)]);
    ring->runAction(engine::RepeatForever::create(engine::RotateBy::create(2.f, 360.f)));
    addChild(ring, 0, kRingTag);
}

void GuideLayer::clearGuideNodes() {
    if (getChildByTag(kDemonstrationTag)) removeChildByTag(kDemonstrationTag, true);
    if (getChildByTag(kRingTag)) removeChildByTag(kRingTag, true);
}

void GuideLayer::removeFromGamescene() {
    if (getChildByTag(kOverlayTag)) removeChildByTag(kOverlayTag, true);
}

// ---- taps -------------------------------------------------------------------------------------

void GuideLayer::addFocusTargets(std::vector<KVFocusTarget>& out) {
    const int s = guideStep;
    // Only while the spotlight is up: between a demonstration and the next spotlight a tap
    // in the old circle would only start the same demonstration again.
    if (s < 1 || s > kStepCount || isBusy || !getChildByTag(kOverlayTag)) return;
    const size_t index = static_cast<size_t>(s - 1);
    const engine::Vec2 at = convertToWorldSpace(mGuideCenters[index]);
    const float r = mGuideRadius[index];
    out.push_back({this, s, {at.x - r, at.y - r, 2 * r, 2 * r}, at});
}

bool GuideLayer::onTouchBegan(engine::Touch* touch) {
    const int s = guideStep;
    if (s < 1 || s > kStepCount || isBusy) return true;
    const size_t index = static_cast<size_t>(s - 1);
    const engine::Vec2 at = convertToNodeSpace(touch->getLocation());
    // A touch exactly on the circle counts as inside.
    if (at.distanceSquared(mGuideCenters[index]) > mGuideRadius[index] * mGuideRadius[index]) return true;
    isBusy = true;
    removeFromGamescene();
    startDemonstration(s);
    return true;
}

void GuideLayer::startDemonstration(int step) {
    switch (step) {
        case 1: guideSwitchWeapon(); break;
        case 2: guideWalk(); break;
        case 3: guideAttackNormal(); break;
        case 4: guideSkillCinder(); break;
        case 5: guideSkillSolbrand(); break;
        case 6: guideSkillAegor(); break;
        case 7: guideAegorAttack(); break;
        default: onAllFiniched(); break;
    }
}

// ---- demonstrations -------------------------------------------------------------------------

void GuideLayer::runDemonstration(const Steps& steps) {
    clearGuideNodes();
    engine::Node* runner = engine::Node::create();
    addChild(runner, 0, kDemonstrationTag);
    runner->runAction(engine::Sequence::create(steps));
}

engine::FiniteTimeAction* GuideLayer::call(void (GuideLayer::*step)()) {
    return engine::CallFunc::create([this, step] { (this->*step)(); });
}

engine::FiniteTimeAction* GuideLayer::wave(int number) {
    return engine::CallFunc::create([this, number] {
        engine::RefPtr<engine::Node> tagged = engine::Node::create();
        tagged->setTag(number);
        addGuideEnemies(tagged.get());
    });
}

void GuideLayer::guideSwitchWeapon() {
    runDemonstration({wait(0.5f), call(&GuideLayer::guideSwitchWeaponFunc), wait(0.8f),
                      call(&GuideLayer::onGuideFinishedFunc), wait(0.8f), call(&GuideLayer::guideNext)});
}

void GuideLayer::guideWalk() {
    runDemonstration({wait(0.5f), call(&GuideLayer::guideWalkFunc), wait(0.5f), call(&GuideLayer::guideStopWalkFunc),
                      wait(0.8f), call(&GuideLayer::onGuideFinishedFunc), wait(0.1f), call(&GuideLayer::guideNext)});
}

void GuideLayer::guideAttackNormal() {
    Steps steps{wait(0.5f)};
    for (int i = 0; i < 4; ++i) {
        steps.push_back(call(&GuideLayer::guideAttackNormalFunc));
        steps.push_back(wait(0.5f));
    }
    steps.insert(steps.end(), {call(&GuideLayer::onGuideFinishedFunc), wait(0.1f), wave(2), wait(0.5f),
                               call(&GuideLayer::guideNext)});
    runDemonstration(steps);
}

void GuideLayer::guideSkillCinder() {
    runDemonstration({wait(0.5f), call(&GuideLayer::guideSkillCinderFunc), wait(1.2f),
                      call(&GuideLayer::onGuideFinishedFunc), wait(0.5f), wave(3), wait(0.1f),
                      call(&GuideLayer::guideNext)});
}

void GuideLayer::guideSkillSolbrand() {
    runDemonstration({wait(0.5f), call(&GuideLayer::guideSkillSolbrandFunc), wait(1.5f),
                      call(&GuideLayer::onGuideFinishedFunc), wait(0.5f), wave(4), wait(0.1f),
                      call(&GuideLayer::guideNext)});
}

void GuideLayer::guideSkillAegor() {
    runDemonstration({wait(0.5f), call(&GuideLayer::guideSkillAegorFunc), call(&GuideLayer::guideAttackNormalFunc),
                      wait(0.5f), call(&GuideLayer::onGuideFinishedFunc), wait(0.1f), call(&GuideLayer::guideNext)});
}

void GuideLayer::guideAegorAttack() {
    settleEnemies();
    Steps steps{wait(1.0f)};
    for (int n = 5; n <= 7; ++n) {
        steps.insert(steps.end(), {call(&GuideLayer::guideAttackNormalFunc), wave(n), call(&GuideLayer::guideWalkFunc),
                                   wait(0.8f)});
    }
    steps.insert(steps.end(), {call(&GuideLayer::guideAttackNormalFunc), wait(0.5f),
                               call(&GuideLayer::guideAttackNormalFunc), wait(0.5f),
                               call(&GuideLayer::onGuideFinishedFunc), wait(0.5f), call(&GuideLayer::guideNext)});
    runDemonstration(steps);
}

// Removal takes an enemy out of the very list being walked, so the walk goes over a
// retained copy and skips whoever has left the list meanwhile.
void GuideLayer::settleEnemies() {
    engine::Array<Enemy>* enemies = gameLayer->getEnemies();
    if (!enemies) return;
    for (const auto& held : enemies->snapshot()) {
        Enemy* enemy = held.get();
        if (enemies->containsObject(enemy)) enemy->playDeadEnd();
    }
}

void GuideLayer::onAllFiniched() {
    UserDataManager* profile = UserDataManager::sharedUserDataManager();
    profile->setHasGuidePlay(true);
    profile->saveUserData();
    dismissStandingEnemies();
    runDemonstration({wait(0.5f), call(&GuideLayer::guideSkillAegorFunc), wait(0.5f),
                      call(&GuideLayer::guideWalkStraightFunc), wait(0.8f), call(&GuideLayer::onGuideFinishedFunc)});
}

// The demonstrations do not fell every tutorial enemy (the black flame leaves the ring
// standing, and blows miss whoever stands behind the hero or off his lane), and the
// player cannot fight here: the door, which waits for the last enemy, would never open.
// So whoever is still standing falls when the tutorial ends and leaves the field through
// the usual end of a death, which the battlefield counts.
void GuideLayer::dismissStandingEnemies() {
    engine::Array<Enemy>* enemies = gameLayer->getEnemies();
    if (!enemies) return;
    for (const auto& held : enemies->snapshot()) {
        Enemy* enemy = held.get();
        if (!enemies->containsObject(enemy) || enemy->getActionState() == ActionStateKnockedOut) continue;
        enemy->setLives(1);
        enemy->knockout();
    }
}

// ---- single steps -------------------------------------------------------------------------------

void GuideLayer::guideWalkFunc() {
    if (Player* hero = gameLayer->getHero()) hero->walkWithDirection(kWalkDiagonal);
}

void GuideLayer::guideWalkStraightFunc() {
    if (Player* hero = gameLayer->getHero()) hero->walkWithDirection(kWalkStraight);
}

void GuideLayer::guideStopWalkFunc() {
    if (Player* hero = gameLayer->getHero()) hero->idle();
}

// The HUD's own buttons are pressed, so the tutorial goes through exactly what a tap does.
void GuideLayer::guideAttackNormalFunc() {
    HudLayer* hud = gameLayer->getHud();
    KVButton* button = hud ? hud->getAttackButton() : nullptr;
    if (!button) return;
    button->activate();
    pulse(button);
}

void GuideLayer::guideSkillCinderFunc() {
    HudLayer* hud = gameLayer->getHud();
    KVSkillButton* button = hud ? hud->getEmberorbButton() : nullptr;
    if (!button) return;
    button->activeSkillButton();
    pulse(button);
}

void GuideLayer::guideSkillSolbrandFunc() {
    HudLayer* hud = gameLayer->getHud();
    KVSkillButton* button = hud ? hud->getSolbrandButton() : nullptr;
    if (!button) return;
    button->activeSkillButton();
    pulse(button);
}

void GuideLayer::guideSkillAegorFunc() {
    HudLayer* hud = gameLayer->getHud();
    if (KVButton* button = hud ? hud->getAegorButton() : nullptr) button->activate();
}

// Always the third sword, whatever the profile holds, so every player sees the same blows.
void GuideLayer::guideSwitchWeaponFunc() {
    if (Player* hero = gameLayer->getHero()) hero->switchWeapon(kSwordDuskhilt, true);
    HudLayer* hud = gameLayer->getHud();
    if (!hud) return;
    hud->updateWeapons();
    pulse(hud->getWeaponButton());
}

void GuideLayer::guideEnemyWalkFunc(engine::Node* enemy) {
    if (auto* e = dynamic_cast<Enemy*>(enemy)) e->playWalk();
}

void GuideLayer::guideEnemyStopFunc(engine::Node* enemy) {
    if (auto* e = dynamic_cast<Enemy*>(enemy)) e->idle();
}

void GuideLayer::onGuideFinishedFunc() { isBusy = false; }

// ---- tutorial enemies ---------------------------------------------------------------------------

Enemy* GuideLayer::makeNewGuideEnemy() {
    // A demonstration restarted after its wave came would ask for more than the list
    // holds; the battlefield counts exactly the list's enemies, so no extra ones come.
    if (guideEnemyIndex >= ParamManager::getGuideEnemyConfigCount()) return nullptr;
    // A custom level on the tutorial's rules brings its own 34 entries.
    const CustomLevel* custom = gameLayer ? gameLayer->getCustomLevel() : nullptr;
    const _EnemyConfig* config = custom ? &custom->enemies.at(static_cast<size_t>(guideEnemyIndex))
                                        : ParamManager::getGuideEnemyConfig(guideEnemyIndex);
    const _EnemyParam* param = ParamManager::getEnemyBase(config->type);
    Enemy* enemy = GameLayer::makeNewEnemy(gameLayer, *param, *config);
    if (!enemy) return nullptr;
    enemy->setFaceLeft(true);
    enemy->idle();
    // The fade runs on the body, not on the enemy: a revival stops the enemy's own
    // actions and must not leave it half transparent.
    if (engine::Armature* body = enemy->getArmature()) {
        body->setOpacity(0);
        body->runAction(engine::Sequence::create(wait(0.5f),
                                                 engine::FadeIn::create(0.5f + engine::Random::nextFloat())));
    }
    gameLayer->addChild(enemy);
    if (!gameLayer->getEnemies()) gameLayer->setEnemies(engine::Array<Enemy>::create());
    gameLayer->getEnemies()->addObject(enemy);
    guideEnemyIndex += 1;
    return enemy;
}

void GuideLayer::addGuideEnemies(engine::Node* object) {
    if (!object) return;
    switch (object->getTag()) {
        case 1: releaseLine(5, 260.f, 30.f, 150.f, 20.f, 0.f, 0.f, 0.f, 0.f); break;
        case 2: releaseLine(6, 360.f, 40.f, 0.f, 20.f, -280.f, -20.f, 20.f, 1.2f); break;
        case 3: releaseRing(); break;
        case 4: releaseLine(6, 360.f, 30.f, 0.f, 20.f, -280.f, -20.f, 10.f, 1.0f); break;
        case 5:
        case 6:
        case 7: releaseLine(3, 160.f, 30.f, 0.f, 20.f, -80.f, -20.f, 10.f, 1.0f); break;
        default: break;
    }
}

// Enemy i appears at (x0 + dx i, y ± ySpread) from the hero and, when walkSeconds is
// not 0, walks by (walkX0 + walkDx i, ± walkYSpread).
void GuideLayer::releaseLine(int count, float x0, float dx, float y, float ySpread, float walkX0, float walkDx,
                             float walkYSpread, float walkSeconds) {
    Player* hero = gameLayer->getHero();
    if (!hero) return;
    const engine::Vec2 origin = hero->getPosition();
    for (int i = 0; i < count; ++i) {
        Enemy* enemy = makeNewGuideEnemy();
        if (!enemy) return;
        const float fi = static_cast<float>(i);
        enemy->setPosition(origin + engine::Vec2(x0 + dx * fi, y + spread(ySpread)));
        if (walkSeconds > 0.f) walkIn(enemy, {walkX0 + walkDx * fi, spread(walkYSpread)}, walkSeconds);
    }
}

void GuideLayer::walkIn(Enemy* enemy, engine::Vec2 by, float seconds) {
    enemy->runAction(engine::Sequence::create(
        wait(engine::Random::nextFloat()),
        engine::CallFuncN::create([this](engine::Node* e) { guideEnemyWalkFunc(e); }),
        engine::MoveBy::create(seconds, by),
        engine::CallFuncN::create([this](engine::Node* e) { guideEnemyStopFunc(e); })));
}

// Eight enemies on an ellipse around the hero, all facing him.
void GuideLayer::releaseRing() {
    Player* hero = gameLayer->getHero();
    if (!hero) return;
    const engine::Vec2 origin = hero->getPosition();
    for (int i = 0; i < 8; ++i) {
        Enemy* enemy = makeNewGuideEnemy();
        if (!enemy) return;
        const float a = static_cast<float>(i) * kPi / 4.f + kPi / 8.f;
        const engine::Vec2 offset(160.f * std::cos(a), 80.f * std::sin(a));
        enemy->setPosition(origin + offset);
        if (offset.x < 0.f) enemy->setFaceLeft(false);
    }
}
