#pragma once
// The battle's armature files.

#include <string>

// Loads "armature/<name>.png", ".plist" and ".xml"; adding the same files again is harmless.
void addBattleArmatureFile(const std::string& name);
