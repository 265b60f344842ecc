#pragma once
// The pictures behind a map's tilesets, loaded through the texture cache, and where
// each tile lies in them.

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Result.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace engine {

struct TMXTileSource {
    Texture2D* texture = nullptr;
    Rect rect;          // pixels from the picture's top-left
    Vec2 offset;        // the tileset's drawing offset, pixels, x right and y down
};

class TMXTileAtlas {
public:
    // Fails, naming the tileset and the picture, when a picture cannot be loaded.
    static Result<std::shared_ptr<TMXTileAtlas>> load(const TMXMapInfo& map);

    // The picture and rectangle of a gid (flip bits ignored); nothing for gid 0 or a
    // tile that lies outside its picture.
    std::optional<TMXTileSource> find(uint32_t gid) const;
    // Largest tile of any tileset, in pixels: how far a tile may stick out of its cell.
    Size largestTile() const { return _largest; }
    const std::vector<TMXTilesetInfo>& tilesets() const { return _tilesets; }
    // Every picture the atlas holds, each once.
    std::vector<Texture2D*> textures() const;

private:
    struct Pictures {
        RefPtr<Texture2D> grid;
        std::map<uint32_t, RefPtr<Texture2D>> perTile;
    };
    Status loadTileset(TMXTilesetInfo& ts, Pictures& pictures);

    std::vector<TMXTilesetInfo> _tilesets;
    std::vector<Pictures> _pictures;
    Size _largest;
};

}  // namespace engine
