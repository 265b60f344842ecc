/*
 * Draws one tile layer from a shared atlas. init copies the layer's data and collects the distinct
 * pictures its gids use. Each draw then maps the window back into node space to pick a range of
 * cells, looks up each gid in that range and adds six vertices per tile to a batch, which goes to
 * the renderer whenever the picture changes. Rows are stored from the top but node space has y up,
 * so the position, the row range and the tile placement each turn y round.
 */
#include "engine/tilemap/TMXLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Renderer.h"

namespace engine {
namespace {

// Corner of the drawn quad (x right, y down, 0..1) → where it samples the tile, undoing
// Tiled's order of flips: diagonal first, then horizontal, then vertical.
Vec2 sourceCorner(float dx, float dy, uint32_t gid) {
    // The steps run backwards because they go from the drawn corner to the source. With the
    // diagonal and horizontal bits set, the drawn top-left (0, 0) becomes (1, 0), then (0, 1): it
    // shows the tile's bottom-left, a quarter turn clockwise.
    if (gid & TileFlags::kVertical) dy = 1.f - dy;
    if (gid & TileFlags::kHorizontal) dx = 1.f - dx;
    if (gid & TileFlags::kDiagonal) std::swap(dx, dy);
    return {dx, dy};
}

}  // namespace

TMXLayer* TMXLayer::create(const TMXLayerInfo& info, const TMXMapInfo& map, std::shared_ptr<const TMXTileAtlas> atlas) {
    return createAutoreleased<TMXLayer>(info, map, std::move(atlas));
}

bool TMXLayer::init(const TMXLayerInfo& info, const TMXMapInfo& map, std::shared_ptr<const TMXTileAtlas> atlas) {
    if (!Node::init() || !atlas) return false;
    _info = info;
    _atlas = std::move(atlas);
    _tileSize = Size(static_cast<float>(map.tileWidth), static_cast<float>(map.tileHeight));
    setContentSize(Size(_tileSize.width * static_cast<float>(_info.width), _tileSize.height * static_cast<float>(_info.height)));
    setAnchorPoint(Vec2(0, 0));
    // Tiled's offsets point down; ours up.
    setPosition(Vec2(_info.offset.x, -_info.offset.y));
    setVisible(_info.visible);
    // Scanned once in file order, so the main picture is that of the first cell that has a source.
    // Empty cells have none and are passed over.
    for (uint32_t gid : _info.gids) {
        auto src = _atlas->find(gid);
        if (!src) continue;
        if (!_mainTexture) _mainTexture = src->texture;
        if (std::find(_textures.begin(), _textures.end(), src->texture) == _textures.end()) {
            _textures.push_back(src->texture);
        }
    }
    return true;
}

void TMXLayer::setAliasTexParameters() {
    for (Texture2D* t : _textures) t->setAliasTexParameters();
}

void TMXLayer::setAntiAliasTexParameters() {
    for (Texture2D* t : _textures) t->setAntiAliasTexParameters();
}

// The bounds test has to come first, since gidAt indexes the vector unchecked.
uint32_t TMXLayer::tileGIDAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= _info.width || row >= _info.height) return 0;
    return TileFlags::tileId(_info.gidAt(col, row));
}

uint32_t TMXLayer::tileFlagsAt(int col, int row) const {
    if (col < 0 || row < 0 || col >= _info.width || row >= _info.height) return 0;
    return _info.gidAt(col, row) & TileFlags::kAll;
}

// Tiles grow up and right from their cell, so the range is widened by the largest tile on the left
// and below. Tile offsets may point either way, so reach widens all four sides.
TMXLayer::CellRange TMXLayer::visibleCells(const AffineTransform& nodeToWorld) const {
    const Size win = Director::getInstance()->getWinSize();
    const Rect view = nodeToWorld.inverted().applyToRect(Rect(0, 0, win.width, win.height));
    float reach = 0;
    for (const TMXTilesetInfo& ts : _atlas->tilesets()) {
        reach = std::max({reach, std::fabs(ts.tileOffset.x), std::fabs(ts.tileOffset.y)});
    }
    const Size big = _atlas->largestTile();
    const float tw = _tileSize.width, th = _tileSize.height;
    // Clamping before the cast keeps a far-off view from overflowing int. The limits lie one cell
    // outside the layer, so a view wholly to the left gives col0 = 0 and col1 = -1, an empty range
    // that draw's loop skips.
    auto clampCol = [&](float v) { return static_cast<int>(std::clamp(std::floor(v), -1.f, static_cast<float>(_info.width))); };
    auto clampRow = [&](float v) { return static_cast<int>(std::clamp(std::floor(v), -1.f, static_cast<float>(_info.height))); };
    CellRange r{};
    r.col0 = std::max(0, clampCol((view.getMinX() - big.width - reach) / tw));
    r.col1 = std::min(_info.width - 1, clampCol((view.getMaxX() + reach) / tw));
    // Rows counted from the bottom first, then turned into the file's rows from the top.
    const int bottom0 = std::max(0, clampRow((view.getMinY() - big.height - reach) / th));
    const int bottom1 = std::min(_info.height - 1, clampRow((view.getMaxY() + reach) / th));
    // With 10 rows, bottom rows 2 to 5 become file rows 4 to 7; the ends swap, keeping row0 the
    // smaller.
    r.row0 = _info.height - 1 - bottom1;
    r.row1 = _info.height - 1 - bottom0;
    return r;
}

void TMXLayer::appendTile(std::vector<Vertex>& out, int col, int row, uint32_t gid, const TMXTileSource& src,
                          const AffineTransform& nodeToWorld, const Color4B& color) const {
    float w = src.rect.size.width, h = src.rect.size.height;
    // A diagonal flip exchanges the axes, so a 32 x 64 tile covers 64 x 32 on screen. The source
    // rectangle keeps its own shape.
    if (gid & TileFlags::kDiagonal) std::swap(w, h);
    const float x0 = static_cast<float>(col) * _tileSize.width + src.offset.x;
    // Row 0 of a 10-row layer with 32-pixel tiles starts at y = 288. The tile offset points down,
    // hence the minus.
    const float y0 = static_cast<float>(_info.height - 1 - row) * _tileSize.height - src.offset.y;
    const float texW = static_cast<float>(src.texture->getPixelsWide());
    const float texH = static_cast<float>(src.texture->getPixelsHigh());
    auto corner = [&](float dx, float dy) {
        const Vec2 s = sourceCorner(dx, dy, gid);
        Vertex v;
        v.position = nodeToWorld.apply(Vec2(x0 + dx * w, y0 + (1.f - dy) * h));
        v.color = color;
        v.texCoord = Vec2((src.rect.origin.x + s.x * src.rect.size.width) / texW,
                          (src.rect.origin.y + s.y * src.rect.size.height) / texH);
        return v;
    };
    // Two triangles sharing the tl-br edge, both wound the same way.
    const Vertex bl = corner(0, 1), br = corner(1, 1), tl = corner(0, 0), tr = corner(1, 0);
    out.insert(out.end(), {bl, br, tl, tl, br, tr});
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // An inherited opacity of 255 with a layer opacity of 0.5 gives 127.5, rounded to 128.
    const uint8_t alpha = static_cast<uint8_t>(std::lround(getDisplayedOpacity() * std::clamp(_info.opacity, 0.f, 1.f)));
    if (alpha == 0 || _textures.empty()) return;
    const Color3B c = getDisplayedColor();
    const Color4B color{c.r, c.g, c.b, alpha};
    const CellRange cells = visibleCells(nodeToWorld);
    std::vector<Vertex>& batch = _batch;
    batch.clear();
    const Texture2D* batchTexture = nullptr;
    auto flush = [&] {
        if (!batch.empty()) renderer.drawTriangles(batchTexture, batch.data(), batch.size(), BlendMode::Normal);
        batch.clear();
    };
    for (int row = cells.row0; row <= cells.row1; ++row) {
        for (int col = cells.col0; col <= cells.col1; ++col) {
            const uint32_t gid = _info.gidAt(col, row);
            auto src = _atlas->find(gid);
            if (!src) continue;
            // The flush must precede the new assignment, because the lambda sends the waiting
            // vertices with whatever batchTexture holds at that moment. Tiles are not sorted by
            // picture, so overlapping ones keep their row and column order.
            if (src->texture != batchTexture) {
                flush();
                batchTexture = src->texture;
            }
            appendTile(batch, col, row, gid, *src, nodeToWorld, color);
        }
    }
    // Sends the last run of tiles, which no change of picture has pushed out.
    flush();
}

}  // namespace engine
