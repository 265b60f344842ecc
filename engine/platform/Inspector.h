#pragma once
// The asset inspector behind `kaelun --inspect FILE`: loads one data file with the
// game's own loaders (pictures decoded, tilesets and font pages loaded too) and
// summarises it as one JSON object, or says in one line what is wrong.
//
// The kind follows the extension: .tmx, .tsx (tile maps), .fnt (bitmap fonts), .png,
// .plist (property lists; sprite sheets list their frames) and .xml (a property list
// such as fonts/strings.xml, or an armature skeleton). `path` is a file path, or an
// asset name when no such file exists.

#include <string>

namespace engine {

// True with the summary in `jsonOut`; false with one line naming the file in `errorOut`.
bool inspectFile(const std::string& path, std::string& jsonOut, std::string& errorOut);

}  // namespace engine
