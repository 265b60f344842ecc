#include "battle/BattleArmature.h"

#include "engine/actions/Actions.h"
#include "engine/armature/ArmatureDataManager.h"

void addBattleArmatureFile(const std::string& name) {
    const std::string stem = "armature/" + name;
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(stem + ".png", stem + ".plist", stem + ".xml");
}

#ifndef KAELUN_HAVE_KVARMATURE
BattleEffect* BattleEffect::create(const std::string& armatureName) {
    return engine::createAutoreleased<BattleEffect>(armatureName);
}

bool BattleEffect::init(const std::string& armatureName) {
    if (!engine::Node::init()) return false;
    armature = engine::Armature::create(armatureName);
    if (!armature) return false;
    armature->getAnimation()->connectMovementEvent(
        *this, [this](engine::Armature*, engine::MovementEventType type, const std::string& id) {
            if (type != engine::COMPLETE || id != movementName) return;
            // Removed from an action, not from inside the armature's own update.
            runAction(engine::CallFunc::create([this] { removeFromParentAndCleanup(true); }));
        });
    armature->setPosition(0.f, 0.f);
    armature->setAnchorPoint({0.5f, 0.5f});
    addChild(armature);
    return true;
}

void BattleEffect::play(const std::string& movement) {
    movementName = movement;
    armature->getAnimation()->setSpeedScale(0.5f);
    armature->getAnimation()->play(movement);
}
#endif
