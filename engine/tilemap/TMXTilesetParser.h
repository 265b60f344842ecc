#pragma once
// Reads one <tileset> element, embedded in a map or the root of a .tsx file
// (internal to the tile-map loader).

#include <pugixml.hpp>

#include <string_view>

#include "engine/storage/Result.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace engine::tmx {

// `file` is the document the element stands in: picture names are relative to it, and
// must stay under the asset root of `files`.
Result<TMXTilesetInfo> parseTilesetElement(const pugi::xml_node& element, std::string_view file, const FileUtils& files);

}  // namespace engine::tmx
