#pragma once
// Reads armature XML (docs/formats.md, "Skeletal animation") into SkeletonData.
//
// Everything is checked before anything is returned: a document that is not
// well-formed or truncated, a missing or repeated name, a number that is not one, a
// track or event naming a bone the armature lacks, a parent listed after its child, a
// child armature that is not in the file (or shows itself), keys out of order or out of
// the movement, an unknown easing or display type. The message names the file, the
// line and the problem.

#include <string_view>

#include "engine/armature/ArmatureData.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Result.h"

namespace engine {

// `fileName` is what messages call the document.
Result<SkeletonData> parseSkeleton(std::string_view xml, std::string_view fileName);
// Reads an asset (or absolute path) through the path resolver, then parses it.
Result<SkeletonData> loadSkeletonFile(std::string_view fileName, const FileUtils& files = FileUtils::shared());

}  // namespace engine
