#pragma once
// What a Tiled map file says, read and checked but not yet drawn: the map's size,
// its tilesets (from the map itself or from .tsx files) and its tile layers.
//
// Accepted: orthogonal, finite maps; tile layers with XML, CSV, base64, base64+zlib
// or base64+gzip data; grid tilesets over one picture (margin, spacing, tile offset)
// and image-collection tilesets (one picture per tile, or a sub-rectangle of one).
// Gids keep their flip bits; every gid names a tile of a tileset. Object groups are
// counted, image layers and properties are skipped, parallax factors are ignored.
// A malformed or truncated file is an error naming the file and what is wrong.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Result.h"

namespace engine {

// The top bits of a gid: how the tile is mirrored. The fourth is the hexagonal
// 120° rotation bit, masked off like the others.
namespace TileFlags {
constexpr uint32_t kHorizontal = 0x80000000u;
constexpr uint32_t kVertical = 0x40000000u;
constexpr uint32_t kDiagonal = 0x20000000u;
constexpr uint32_t kHexRotation = 0x10000000u;
constexpr uint32_t kAll = kHorizontal | kVertical | kDiagonal | kHexRotation;
inline uint32_t tileId(uint32_t gid) { return gid & ~kAll; }
}  // namespace TileFlags

struct TMXTileImage {
    std::string image;      // asset name of the picture
    Rect rect;              // the part of the picture, pixels from its top-left
};

struct TMXTilesetInfo {
    std::string name;
    std::string source;     // the .tsx asset name, empty when embedded in the map
    uint32_t firstGid = 1;
    int tileWidth = 0;
    int tileHeight = 0;
    int spacing = 0;
    int margin = 0;
    int columns = 0;        // 0 for an image collection
    int tileCount = 0;      // tiles the gids may reach: last local id + 1
    Vec2 tileOffset;        // pixels, x right and y down, as Tiled writes it
    // Grid tilesets: one picture.
    std::string image;
    int imageWidth = 0;
    int imageHeight = 0;
    // Image collections: local tile id → its picture.
    std::map<uint32_t, TMXTileImage> tiles;

    bool isImageCollection() const { return image.empty(); }
    // Where local tile `id` lies in the grid picture, pixels from its top-left.
    Rect gridRect(uint32_t id) const;
};

struct TMXLayerInfo {
    std::string name;
    int width = 0;           // tiles
    int height = 0;
    std::vector<uint32_t> gids;  // row-major, top row first, flip bits kept
    Vec2 offset;             // pixels, x right and y down
    float opacity = 1.f;
    bool visible = true;

    uint32_t gidAt(int col, int row) const { return gids[static_cast<size_t>(row) * width + col]; }
    size_t nonEmptyCount() const;
};

struct TMXMapInfo {
    std::string filename;
    int width = 0;           // tiles
    int height = 0;
    int tileWidth = 0;       // pixels (= points)
    int tileHeight = 0;
    std::vector<TMXTilesetInfo> tilesets;   // ascending firstGid
    std::vector<TMXLayerInfo> layers;       // tile layers in file (drawing) order
    std::vector<std::string> objectGroups;  // names, for tools

    // The tileset a gid's tile belongs to, or null for gid 0.
    const TMXTilesetInfo* tilesetForGid(uint32_t gid) const;

    // Reads a map through the path resolver; tilesets and pictures are named relative
    // to the file that names them.
    static Result<TMXMapInfo> load(std::string_view filename, const FileUtils& files = FileUtils::shared());
    // `filename` names the document in messages and anchors relative paths.
    static Result<TMXMapInfo> parse(std::string_view xml, std::string_view filename,
                                    const FileUtils& files = FileUtils::shared());
};

// A .tsx file on its own (firstGid 1).
Result<TMXTilesetInfo> loadTileset(std::string_view filename, const FileUtils& files = FileUtils::shared());

}  // namespace engine
