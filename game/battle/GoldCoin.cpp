/*
 * Runs a coin's life as a chain of armature movements, where the end of one picks the next. A
 * finished drop leads to the idle movement, and a finished vanish leads to removal. GameLayer
 * takes the coin off its list as the pickup starts, so a vanishing coin is not collected twice.
 */
#include "battle/GoldCoin.h"

#include "battle/BattleArmature.h"
#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"

GoldCoin* GoldCoin::node(GameLayer* game) {
    auto* coin = new GoldCoin();
    if (!coin->init(game)) {
        delete coin;
        return nullptr;
    }
    coin->autorelease();
    return coin;
}

bool GoldCoin::init(GameLayer* game) {
    if (!engine::Node::init()) return false;
    theGame = game;
    addBattleArmatureFile("gold");
    armature = engine::Armature::create("gold");
    // Failing here makes node() delete the coin and return null, and the dropping loop skips it.
    if (!armature) return false;
    armature->getAnimation()->connectMovementEvent(
        *this, [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            OnAnimationEvent(a, type, movement);
        });
    armature->setAnchorPoint({0.5f, 0.5f});
    armature->getAnimation()->setSpeedScale(0.5f);
    armature->setPosition(0.f, 0.f);
    addChild(armature, 1);
    return true;
}

void GoldCoin::playDrop() { armature->getAnimation()->play("drop"); }

void GoldCoin::playIdle() { armature->getAnimation()->play("normal"); }

void GoldCoin::playPickup() { armature->getAnimation()->play("vanish"); }

void GoldCoin::OnAnimationEvent(engine::Armature*, int eventType, const std::string& movementName) {
    if (eventType != engine::COMPLETE) return;
    if (movementName == "drop") {
        playIdle();
    } else if (movementName == "vanish") {
        // Leave the field from an action, not from inside the armature's own update.
        runAction(engine::CallFunc::create([this] { getRemoved(); }));
    }
}

void GoldCoin::getRemoved() {
    setVisible(false);
    unscheduleAllSelectors();
    removeAllChildrenWithCleanup(true);
    // Detaching comes last: the field's list has already let go of the coin, so the parent may
    // hold the last reference.
    removeFromParentAndCleanup(true);
}
