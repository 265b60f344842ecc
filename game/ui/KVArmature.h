#pragma once
// A one-shot skeletal effect: shows one movement of an armature and removes itself
// when that movement completes. A movement the armature lacks never completes, so the
// effect then stays until its owner removes it.

#include <string>

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/Signal.h"
#include "engine/core/Node.h"

namespace engine {
class Armature;
}

class KVArmature : public engine::Node, public engine::EventReceiver {
public:
    // Null when no armature of that name is loaded.
    static KVArmature* create(const std::string& armatureName);
    bool init(const std::string& armatureName);

    void play(const std::string& movement);
    void OnAnimationEvent(engine::Armature* source, engine::MovementEventType type, const std::string& movementId);
    void getRemove();

    engine::Armature* getArmature() const { return armature; }

    KVArmature() = default;

private:
    engine::Armature* armature = nullptr;  // child
    std::string movementName;
};
