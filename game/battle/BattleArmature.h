#pragma once
// The battle's armature files and its one-shot effects.
//
// BattleEffect is the one-shot animation the battle draws its effects with: created
// with an armature name, play(movement) shows that movement once and the node removes
// itself when it completes. It is the UI kit's KVArmature when that is built in.

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/Signal.h"
#include "engine/core/Node.h"

// Loads "armature/<name>.png", ".plist" and ".xml"; adding the same files again is harmless.
void addBattleArmatureFile(const std::string& name);

#include "battle/BattleParts.h"

#ifdef KAELUN_HAVE_KVARMATURE
#include "ui/KVArmature.h"
using BattleEffect = KVArmature;
#else
class BattleEffect : public engine::Node, public engine::EventReceiver {
public:
    static BattleEffect* create(const std::string& armatureName);
    bool init(const std::string& armatureName);
    void play(const std::string& movement);

private:
    engine::Armature* armature = nullptr;
    std::string movementName;
};
#endif
