#pragma once
// One tile layer of a map, drawn as textured quads batched per picture. Only the
// cells that can reach the screen are drawn. Flipped tiles (the gid's horizontal,
// vertical and diagonal bits) are mirrored as Tiled shows them.
//
// Node space: the layer's lower-left corner is (0, 0), content size = map size in
// tiles × tile size; row 0 of the file is the top row. A tile larger than the grid
// cell stands on the cell's lower-left corner and reaches up and right, as in Tiled.
// The layer's offset from the file is its position; its opacity multiplies the node's.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTileAtlas.h"

namespace engine {

class TMXLayer : public Node {
public:
    static TMXLayer* create(const TMXLayerInfo& info, const TMXMapInfo& map, std::shared_ptr<const TMXTileAtlas> atlas);
    bool init(const TMXLayerInfo& info, const TMXMapInfo& map, std::shared_ptr<const TMXTileAtlas> atlas);

    const std::string& getLayerName() const { return _info.name; }
    Size getLayerSize() const { return {static_cast<float>(_info.width), static_cast<float>(_info.height)}; }
    Size getMapTileSize() const { return _tileSize; }
    // The picture most of the layer is drawn from (its first tile's); null for a layer
    // without tiles. Sampling set on it reaches every map sharing that picture.
    Texture2D* getTexture() const { return _mainTexture; }
    // Nearest or smooth sampling for every picture the layer draws from.
    void setAliasTexParameters();
    void setAntiAliasTexParameters();

    // Column from the left, row from the top, as in the file; 0 outside the layer.
    uint32_t tileGIDAt(int col, int row) const;        // without the flip bits
    uint32_t tileFlagsAt(int col, int row) const;      // only the flip bits
    float getLayerOpacity() const { return _info.opacity; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    TMXLayer() = default;

private:
    struct CellRange { int col0, col1, row0, row1; };  // inclusive rows from the top
    CellRange visibleCells(const AffineTransform& nodeToWorld) const;
    void appendTile(std::vector<Vertex>& out, int col, int row, uint32_t gid, const TMXTileSource& src,
                    const AffineTransform& nodeToWorld, const Color4B& color) const;

    TMXLayerInfo _info;
    Size _tileSize;
    std::shared_ptr<const TMXTileAtlas> _atlas;
    Texture2D* _mainTexture = nullptr;   // kept alive by the atlas
    std::vector<Texture2D*> _textures;   // every picture this layer uses
    std::vector<Vertex> _batch;          // a draw's vertices, kept so a warm frame allocates nothing
};

}  // namespace engine
