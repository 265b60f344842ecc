/*
 * Loads the pictures behind a map's tilesets and tells which rectangle of which picture a gid
 * shows. load works on its own copy of the tilesets, because loadTileset fills in sizes the file
 * left out, and keeps _pictures parallel to them by index. After that, find and textures only
 * read. find counts on the ascending firstGid order that the map reader sets up.
 */
#include "engine/tilemap/TMXTileAtlas.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// The far edges may coincide with the picture's, so a tile in the last column or row still counts
// as inside.
bool inside(const Rect& r, const Texture2D& t) {
    return r.origin.x >= 0 && r.origin.y >= 0 && r.size.width > 0 && r.size.height > 0 &&
           r.getMaxX() <= static_cast<float>(t.getPixelsWide()) && r.getMaxY() <= static_cast<float>(t.getPixelsHigh());
}

}  // namespace

Status TMXTileAtlas::loadTileset(TMXTilesetInfo& ts, Pictures& pictures) {
    TextureCache& cache = TextureCache::getInstance();
    if (!ts.isImageCollection()) {
        auto texture = cache.loadImage(ts.image);
        if (!texture.ok()) return Status::failure("tileset \"" + ts.name + "\": " + texture.error());
        pictures.grid = texture.value();
        // The picture itself settles what the file left out.
        ts.imageWidth = texture.value()->getPixelsWide();
        ts.imageHeight = texture.value()->getPixelsHigh();
        if (ts.columns <= 0) {
            // The last column has no spacing after it, so one spacing is added before dividing: a
            // 136-pixel picture with margin 1, spacing 2 and 32-pixel tiles gives 136 / 34 = 4.
            ts.columns = std::max(1, (ts.imageWidth - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
        }
        _largest.width = std::max(_largest.width, static_cast<float>(ts.tileWidth));
        _largest.height = std::max(_largest.height, static_cast<float>(ts.tileHeight));
        return success();
    }
    for (auto& [id, tile] : ts.tiles) {
        auto texture = cache.loadImage(tile.image);
        if (!texture.ok()) return Status::failure("tileset \"" + ts.name + "\": " + texture.error());
        // A tile without a size of its own takes the whole picture's. This must happen before
        // _largest is updated, since the layer widens its visible range by that size.
        if (tile.rect.size.width <= 0 || tile.rect.size.height <= 0) {
            tile.rect.size = texture.value()->getContentSize();
        }
        pictures.perTile[id] = texture.value();
        _largest.width = std::max(_largest.width, tile.rect.size.width);
        _largest.height = std::max(_largest.height, tile.rect.size.height);
    }
    return success();
}

Result<std::shared_ptr<TMXTileAtlas>> TMXTileAtlas::load(const TMXMapInfo& map) {
    using R = Result<std::shared_ptr<TMXTileAtlas>>;
    auto atlas = std::make_shared<TMXTileAtlas>();
    atlas->_tilesets = map.tilesets;
    atlas->_pictures.resize(map.tilesets.size());
    for (size_t i = 0; i < atlas->_tilesets.size(); ++i) {
        if (Status s = atlas->loadTileset(atlas->_tilesets[i], atlas->_pictures[i]); !s.ok()) {
            return R::failure(map.filename + ": " + s.error());
        }
    }
    return atlas;
}

std::optional<TMXTileSource> TMXTileAtlas::find(uint32_t gid) const {
    const uint32_t id = TileFlags::tileId(gid);
    if (id == 0) return std::nullopt;
    // The list's size stands for "none found", which is what remains when the id lies below the
    // first firstGid.
    size_t index = _tilesets.size();
    for (size_t i = 0; i < _tilesets.size(); ++i) {
        if (_tilesets[i].firstGid <= id) index = i;
    }
    if (index == _tilesets.size()) return std::nullopt;
    const TMXTilesetInfo& ts = _tilesets[index];
    const Pictures& pictures = _pictures[index];
    const uint32_t local = id - ts.firstGid;
    TMXTileSource source;
    if (ts.isImageCollection()) {
        auto tile = ts.tiles.find(local);
        auto texture = pictures.perTile.find(local);
        if (tile == ts.tiles.end() || texture == pictures.perTile.end()) return std::nullopt;
        source = {texture->second.get(), tile->second.rect, ts.tileOffset};
    } else {
        if (!pictures.grid) return std::nullopt;
        source = {pictures.grid.get(), ts.gridRect(local), ts.tileOffset};
    }
    // Catches ids the map check lets through, such as one past the picture's end in a grid of
    // unknown tile count. The layer skips such a cell.
    if (!inside(source.rect, *source.texture)) return std::nullopt;
    return source;
}

// Lists each picture once, in tileset order, even if several tilesets share it. The pointers are
// borrowed from the atlas, so the caller must keep it alive while using them.
std::vector<Texture2D*> TMXTileAtlas::textures() const {
    std::vector<Texture2D*> out;
    auto add = [&](Texture2D* t) {
        if (t && std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    };
    for (const Pictures& p : _pictures) {
        add(p.grid.get());
        for (const auto& [id, t] : p.perTile) add(t.get());
    }
    return out;
}

}  // namespace engine
