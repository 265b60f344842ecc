/*
 * Turns one name into three asset paths and registers them with the shared armature manager.
 */
#include "battle/BattleArmature.h"

#include "engine/armature/ArmatureDataManager.h"

void addBattleArmatureFile(const std::string& name) {
    const std::string stem = "armature/" + name;
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(stem + ".png", stem + ".plist", stem + ".xml");
}
