#pragma once
// A JSON summary of an armature XML file for the asset inspector (`kaelun --inspect`):
//   {"file", "name", "frameRate",
//    "armatures": [{"name", "bones": [{"name", "parent", "z", "displays": [...]}],
//                   "movements": [{"name", "index", "duration", "seconds", "loop", "events"}]}]}
// `duration` is in frames of data, `seconds` what it lasts at the game's speed scale 0.5.
// The file is read as the game reads it; the atlas property list beside it (same name,
// ".plist") must hold every picture a bone shows. On failure the result is empty and
// `error` holds one line naming the file and the problem.

#include <filesystem>
#include <string>

namespace engine {

std::string describeArmatureFile(const std::filesystem::path& xmlPath, std::string& error);

}  // namespace engine
