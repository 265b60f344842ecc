#include "ui/KVArmature.h"

#include "engine/actions/Actions.h"
#include "engine/armature/Armature.h"

namespace {
// Every effect of the game plays at half its data's rate.
constexpr float kEffectSpeedScale = 0.5f;
}  // namespace

KVArmature* KVArmature::create(const std::string& armatureName) {
    return engine::createAutoreleased<KVArmature>(armatureName);
}

bool KVArmature::init(const std::string& armatureName) {
    if (!engine::Node::init()) return false;
    armature = engine::Armature::create(armatureName);
    if (!armature) return false;
    armature->getAnimation()->connectMovementEvent(
        *this, [this](engine::Armature* source, engine::MovementEventType type, const std::string& id) {
            OnAnimationEvent(source, type, id);
        });
    armature->setPosition(0.f, 0.f);
    armature->setAnchorPoint({0.5f, 0.5f});
    addChild(armature);
    return true;
}

void KVArmature::play(const std::string& movement) {
    movementName = movement;
    armature->getAnimation()->setSpeedScale(kEffectSpeedScale);
    armature->getAnimation()->play(movement);
}

// The removal waits for the next action step: the armature is still delivering this
// event when it arrives.
void KVArmature::OnAnimationEvent(engine::Armature*, engine::MovementEventType type, const std::string& movementId) {
    if (type != engine::COMPLETE || movementId != movementName) return;
    runAction(engine::CallFunc::create([this] { getRemove(); }));
}

void KVArmature::getRemove() {
    engine::RefPtr<KVArmature> keep = this;
    removeAllChildrenWithCleanup(true);
    armature = nullptr;
    removeFromParentAndCleanup(true);
}
