// Hit feedback: flashes, damage numbers, the critical hit's flash, vibration and
// hit-stop shake, the blood splash and the black flame's bursts over the field.
#include <algorithm>
#include <cstdio>

#include "actors/Enemy.h"
#include "actors/Player.h"
#include "app/PlatBridge.h"
#include "app/PlayerOptions.h"
#include "battle/GameLayer.h"
#include "battle/GameScene.h"
#include "battle/ScreenShake.h"
#include "engine/actions/Actions.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LayerColor.h"
#include "engine/core/Saturating.h"
#include "profile/UserDataManager.h"
#include "ui/KVArmature.h"

namespace {

constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrength = 8.f;
constexpr int kVibrateMs = 100;

constexpr const char* kNumberFont = "fonts/vornak.fnt";
constexpr float kNumberRise = 50.f;
constexpr float kNumberSeconds = 0.3f;
constexpr float kNumberGap = 2.f;  // between numbers stacked over a group of enemies
const engine::Color3B kCritNumberColor(255, 30, 30);

// A damage number never shows more digits than this.
constexpr int kMaxShownDamage = 999999;

// Whole points of a damage for its number: NaN and huge values saturate, and a number
// must not read "--5".
int shownDamage(float damage) { return std::clamp(engine::saturatingTruncate(damage), 0, kMaxShownDamage); }

// With "reduce flashing" the critical light is this: a faint warm veil that is gone in
// a moment, instead of a bright burst over the whole screen.
const engine::Color4B kSoftCritTint(255, 236, 200, 20);  // under half the light's brightest texel
constexpr float kSoftCritSeconds = 0.1f;

// The centre of the 800 × 480 screen, for the screen-fixed critical flash.
const engine::Vec2 kScreenCentre(400.f, 240.f);

// Five burst points per pattern, in screen coordinates.
const engine::Vec2 kSolbrandPatterns[3][5] = {
    {{148, 397}, {217, 42}, {414, 217}, {540, 454}, {769, 292}},
    {{62, 334}, {295, 201}, {469, 265}, {603, 422}, {769, 222}},
    {{70, 401}, {203, 209}, {334, 445}, {447, 261}, {715, 455}},
};

int effectDepth(const Rolebase* target) {
    return static_cast<int>(static_cast<float>(TILEMAP_HEIGHT) -
                            (target->getPositionY() - target->getCenterToBottom()) + 1.f);
}

// A one-shot flash drawn just in front of the struck actor.
KVArmature* addEffectAt(GameLayer* field, Rolebase* target) {
    KVArmature* effect = KVArmature::create("hit");
    if (!effect) return nullptr;
    effect->setAnchorPoint({0.5f, 0.5f});
    effect->setPosition(target->getPosition());
    field->addChild(effect, effectDepth(target));
    field->reorderChild(effect, target->getZOrder() + 1);
    return effect;
}

}  // namespace

void GameLayer::showHitEffect(Rolebase* target, bool isCrit, float damage) {
    if (!target) return;
    KVArmature* effect = addEffectAt(this, target);
    if (!dynamic_cast<Enemy*>(target)) {
        // The hero only flashes: no number and no shake, critical or not.
        if (effect) effect->play("general-hit");
        return;
    }
    const int value = shownDamage(damage);
    if (isCrit) {
        if (effect) effect->play("crit-hit");
        PlatBridge::vibrate(kVibrateMs);
        shake();
        showCritEffect();
        showFlyNumber(1, value, target->getPosition(), target->getZOrder() + 1);
    } else {
        if (effect) effect->play("general-hit");
        showFlyNumber(0, value, target->getPosition(), target->getZOrder() + 1);
    }
}

void GameLayer::showCritEffect() {
    if (!gameScene || !gameScene->getSkillLayer()) return;
    if (PlayerOptions::isReduceFlashing()) {
        engine::LayerColor* tint = engine::LayerColor::create(kSoftCritTint);
        if (!tint) return;
        gameScene->getSkillLayer()->addChild(tint, 1);
        tint->runAction(engine::Sequence::create(
            engine::FadeOut::create(kSoftCritSeconds),
            engine::CallFuncN::create([](engine::Node* n) { n->removeFromParentAndCleanup(true); })));
        return;
    }
    KVArmature* flash = KVArmature::create("crit-light");
    if (!flash) return;
    flash->setAnchorPoint({0.5f, 0.5f});
    flash->setPosition(kScreenCentre);
    // On the skill layer, so the flash stays put while the field shakes.
    gameScene->getSkillLayer()->addChild(flash, 1);
    flash->play("crit-light");
}

void GameLayer::showBoodEffect(Rolebase* target) {
    if (!target) return;
    if (KVArmature* effect = addEffectAt(this, target)) effect->play("blood3");
}

void GameLayer::showFlyNumber(int isCrit, int value, const engine::Vec2& position, int zOrder) {
    char text[16];
    std::snprintf(text, sizeof text, "-%d", value);
    engine::LabelBMFont* label = engine::LabelBMFont::create(text, kNumberFont);
    if (!label) return;
    if (isCrit == 1) label->setColor(kCritNumberColor);
    // Critical numbers twice as large (and red); ordinary ones small in the font's colour.
    label->setScale(isCrit == 1 ? 1.0f : 0.5f);
    label->setPosition(position.x, position.y + kNumberRise);
    addChild(label, static_cast<int>(position.y + kNumberRise));
    reorderChild(label, zOrder);
    const float lift = liftClearOfOtherNumbers(label);
    label->runAction(engine::Sequence::create(
        engine::MoveTo::create(kNumberSeconds, {position.x, position.y + 2 * kNumberRise + lift}),
        engine::FadeOut::create(kNumberSeconds),
        engine::CallFuncN::create([](engine::Node* n) { n->removeFromParentAndCleanup(true); })));
    flyNumbers.emplace_back(label);
}

float GameLayer::liftClearOfOtherNumbers(engine::Node* label) {
    // A blow on a group of enemies standing close together would print their numbers
    // over each other ("-11-11-11-111"): a new number that would cover one still showing
    // goes up to just above it, so every number reads.
    std::erase_if(flyNumbers, [](const engine::RefPtr<engine::Node>& n) { return n->getParent() == nullptr; });
    const float start = label->getPositionY();
    for (size_t pass = 0; pass <= flyNumbers.size(); ++pass) {
        bool moved = false;
        for (const engine::RefPtr<engine::Node>& other : flyNumbers) {
            const engine::Rect mine = label->getBoundingBox();
            const engine::Rect theirs = other->getBoundingBox();
            if (!mine.intersectsRect(theirs)) continue;
            label->setPosition(label->getPositionX(), label->getPositionY() + (theirs.getMaxY() - mine.getMinY()) + kNumberGap);
            moved = true;
        }
        if (!moved) break;
    }
    return label->getPositionY() - start;
}

void GameLayer::shake() {
    // The hit-stop: the battle freezes while the field shakes; actions keep running.
    holdPause(PauseOwner::HitStop, true);
    // A shake still running is stopped, which puts the field back where it found it,
    // so the new one starts from the same place.
    stopAllActions();
    // Without the shake the hit-stop stays: the blow still lands with the same weight.
    const float strength = PlayerOptions::isScreenShakeOn() ? kShakeStrength : 0.f;
    runAction(engine::Sequence::create(ScreenShake::create(kShakeSeconds, strength),
                                       engine::CallFunc::create([this] { shakeEnd(); })));
}

void GameLayer::shakeEnd() { holdPause(PauseOwner::HitStop, false); }

void GameLayer::releaseSolbrandSkill() {
    const int pattern = GetRandomInt(0, 2);
    const bool upgraded = UserDataManager::sharedUserDataManager()->getItemSolbrandUpdata() > 1;
    for (const engine::Vec2& onScreen : kSolbrandPatterns[pattern]) {
        KVArmature* burst = KVArmature::create("skill-fire");
        if (!burst) continue;
        burst->setAnchorPoint({0.5f, 0.5f});
        // Screen points into field points, so the bursts cover what is on screen.
        const engine::Vec2 p = onScreen - getPosition();
        burst->setPosition(p);
        const int z = static_cast<int>(static_cast<float>(TILEMAP_HEIGHT) -
                                       (p.y - burst->getContentSize().height * 0.5f));
        addChild(burst, z);
        burst->play(upgraded ? "drag" : "blackfire");
    }
}
