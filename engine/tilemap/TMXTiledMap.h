#pragma once
// A Tiled map as a node: one TMXLayer child per tile layer, in file order (z-order =
// the layer's index), the map's lower-left corner at the node's origin (anchor (0, 0)).
// Content size = map size in tiles × tile size in points (one pixel = one point).

#include <memory>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/storage/Result.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTileAtlas.h"

namespace engine {

class TMXTiledMap : public Node {
public:
    // Null when the map, a tileset or a picture cannot be loaded; the reason goes to
    // stderr once, naming the file.
    static TMXTiledMap* create(std::string_view filename);
    // The same, with the reason for the caller.
    static Result<TMXTiledMap*> load(std::string_view filename);
    static Result<TMXTiledMap*> createWithInfo(TMXMapInfo info);

    // Width and height in tiles; tile width and height in points.
    Size getMapSize() const { return {static_cast<float>(_info.width), static_cast<float>(_info.height)}; }
    Size getTileSize() const { return {static_cast<float>(_info.tileWidth), static_cast<float>(_info.tileHeight)}; }
    // Null when no layer has that name.
    TMXLayer* getLayer(std::string_view name) const;
    const std::vector<TMXLayer*>& getLayers() const { return _layers; }
    const TMXMapInfo& getMapInfo() const { return _info; }
    const TMXTileAtlas& getAtlas() const { return *_atlas; }

    TMXTiledMap() = default;

private:
    bool initWithAtlas(TMXMapInfo info, std::shared_ptr<const TMXTileAtlas> atlas);

    TMXMapInfo _info;
    std::shared_ptr<const TMXTileAtlas> _atlas;
    std::vector<TMXLayer*> _layers;   // children, kept by the scene graph
};

}  // namespace engine
