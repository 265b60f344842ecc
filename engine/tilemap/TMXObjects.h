#pragma once
// What a Tiled map says beside its tiles: the map's custom properties, its object
// layers with their objects, and the tilesets it names. Every item keeps the line it
// stands on, so a tool checking a map can point at the line to fix.
//
// Objects made from a template (template="enemy.tx") take the template's type, size
// and properties; what the object itself says wins, property by property. Tiled writes
// an object's kind as "type" (and, in some versions, "class"); both are read.
//
// This reader is lenient about tiles (it never decodes layer data) and strict about
// what it reads: a property or object attribute that is not what it claims is an error
// naming the file and line.

#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/FileUtils.h"
#include "engine/storage/Result.h"

namespace engine {

struct TMXProperty {
    std::string name;
    std::string type;   // "string" when Tiled left it out
    std::string value;
    int line = 0;
};

struct TMXObject {
    int id = 0;
    std::string name;
    std::string type;
    double x = 0, y = 0;  // pixels from the map's top-left, as Tiled writes them
    double width = 0, height = 0;
    std::vector<TMXProperty> properties;
    std::string templateName;  // as written, empty without a template
    int line = 0;

    const TMXProperty* property(std::string_view name) const;
};

struct TMXObjectLayer {
    std::string name;
    int line = 0;
    std::vector<TMXObject> objects;
};

struct TMXTilesetReference {
    std::string source;  // as written; empty for a tileset inside the map
    int line = 0;
};

struct TMXObjectData {
    std::vector<TMXProperty> properties;  // the map's own
    std::vector<TMXObjectLayer> objectLayers;
    std::vector<TMXTilesetReference> tilesets;

    const TMXProperty* property(std::string_view name) const;
    const TMXObjectLayer* objectLayer(std::string_view name) const;
};

// Reads a map's properties, object layers and tileset references. `filename` names the
// document in messages and anchors the names of templates. Problems with single objects
// (a template that cannot be read) are collected in `problems`, each naming file and
// line; only a document that cannot be read at all fails.
Result<TMXObjectData> readTmxObjects(std::string_view xml, std::string_view filename, std::vector<std::string>& problems,
                                     const FileUtils& files = FileUtils::shared());

}  // namespace engine
