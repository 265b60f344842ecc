/*
 * Turns one tileset element into a TMXTilesetInfo, either as a grid cut from one picture or as a
 * collection with a picture per tile. The common attributes are read first; an image child then
 * selects the grid form, and tile children are read only when there is none. Each helper returns a
 * Status whose text is passed up unchanged, so the first problem met ends the parse.
 */
#include "engine/tilemap/TMXTilesetParser.h"

#include <algorithm>

#include "engine/tilemap/TMXAttributes.h"

namespace engine::tmx {
namespace {

constexpr long long kMaxTileSide = 4096;
constexpr long long kMaxPictureSide = 16384;
constexpr long long kMaxTileId = 1 << 24;

using TilesetResult = Result<TMXTilesetInfo>;

Status readImage(const pugi::xml_node& image, std::string_view file, const FileUtils& files, std::string& source,
                 int& width, int& height) {
    const char* src = image.attribute("source").value();
    if (!*src) return Status::failure("<image> has no source");
    auto named = files.referencedName(file, src);
    if (!named.ok()) return Status::failure("<image> source " + named.error());
    auto w = intAttribute(image, "width", 0, kMaxPictureSide, 0);
    if (!w.ok()) return Status::failure(w.error());
    auto h = intAttribute(image, "height", 0, kMaxPictureSide, 0);
    if (!h.ok()) return Status::failure(h.error());
    // The outputs are written only after all the checks have passed, so a failure leaves the
    // caller's values as they were.
    source = std::move(named.value());
    width = static_cast<int>(w.value());
    height = static_cast<int>(h.value());
    return success();
}

// Tiled counts grid columns from the picture when the file does not say.
void completeGrid(TMXTilesetInfo& ts, bool hasColumns, bool hasCount) {
    // The last column has no gap after it, so one spacing is added before dividing. A picture 272
    // wide with margin 1, spacing 2 and tiles 32 wide gives (272 - 2 + 2) / 34 = 8 columns.
    // Margins wider than the picture make the sum negative, which the lower limit turns into 0.
    if (!hasColumns && ts.imageWidth > 0) {
        ts.columns = std::max(0, (ts.imageWidth - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
    }
    if (!hasCount && ts.imageHeight > 0 && ts.columns > 0) {
        // The rows follow the same rule and only whole rows count. This runs after the column step
        // because it multiplies by the column count, which may just have been worked out.
        const int rows = std::max(0, (ts.imageHeight - 2 * ts.margin + ts.spacing) / (ts.tileHeight + ts.spacing));
        ts.tileCount = rows * ts.columns;
    }
}

Status readCollectionTile(const pugi::xml_node& tile, std::string_view file, const FileUtils& files, TMXTilesetInfo& ts) {
    auto id = intAttribute(tile, "id", 0, kMaxTileId);
    if (!id.ok()) return Status::failure(id.error());
    const pugi::xml_node image = tile.child("image");
    if (!image) return success();  // a tile with only properties or an animation
    TMXTileImage entry;
    int w = 0, h = 0;
    if (Status s = readImage(image, file, files, entry.image, w, h); !s.ok()) return s;
    auto x = intAttribute(tile, "x", 0, kMaxPictureSide, 0);
    auto y = intAttribute(tile, "y", 0, kMaxPictureSide, 0);
    // The rectangle's size defaults to the picture's declared size, or to 0 when the picture
    // declares none.
    auto rw = intAttribute(tile, "width", 0, kMaxPictureSide, w);
    auto rh = intAttribute(tile, "height", 0, kMaxPictureSide, h);
    for (const auto* r : {&x, &y, &rw, &rh}) {
        if (!r->ok()) return Status::failure(r->error());
    }
    // A zero size means "the whole picture", settled once the picture is loaded.
    entry.rect = Rect(static_cast<float>(x.value()), static_cast<float>(y.value()),
                      static_cast<float>(rw.value()), static_cast<float>(rh.value()));
    // The check needs both picture sizes, so it is skipped when either is undeclared. An x without
    // a width is refused here: in a picture 64 wide, x = 16 takes the default width 64 and ends at
    // 80.
    if (w > 0 && h > 0 && (x.value() + rw.value() > w || y.value() + rh.value() > h)) {
        return Status::failure("tile " + std::to_string(id.value()) + ": its rectangle leaves its " +
                               std::to_string(w) + " x " + std::to_string(h) + " picture");
    }
    const auto localId = static_cast<uint32_t>(id.value());
    if (ts.tiles.count(localId)) return Status::failure("tile " + std::to_string(localId) + " is defined twice");
    ts.tiles.emplace(localId, std::move(entry));
    // Ids may have gaps, so the count is the highest id plus one and not the number of entries:
    // ids 0 and 5 give 6. A larger tilecount from the file is kept.
    ts.tileCount = std::max(ts.tileCount, static_cast<int>(localId) + 1);
    return success();
}

}  // namespace

Result<TMXTilesetInfo> parseTilesetElement(const pugi::xml_node& element, std::string_view file, const FileUtils& files) {
    TMXTilesetInfo ts;
    ts.name = element.attribute("name").value();
    auto tw = intAttribute(element, "tilewidth", 1, kMaxTileSide);
    auto th = intAttribute(element, "tileheight", 1, kMaxTileSide);
    auto spacing = intAttribute(element, "spacing", 0, kMaxTileSide, 0);
    auto margin = intAttribute(element, "margin", 0, kMaxTileSide, 0);
    auto columns = intAttribute(element, "columns", 0, kMaxPictureSide, 0);
    auto count = intAttribute(element, "tilecount", 0, kMaxTileId, 0);
    // All six results are tested before any value is taken, and the first bad one in this order
    // supplies the message.
    for (const auto* r : {&tw, &th, &spacing, &margin, &columns, &count}) {
        if (!r->ok()) return TilesetResult::failure(r->error());
    }
    ts.tileWidth = static_cast<int>(tw.value());
    ts.tileHeight = static_cast<int>(th.value());
    ts.spacing = static_cast<int>(spacing.value());
    ts.margin = static_cast<int>(margin.value());
    ts.columns = static_cast<int>(columns.value());
    ts.tileCount = static_cast<int>(count.value());

    if (const pugi::xml_node offset = element.child("tileoffset")) {
        auto ox = numberAttribute(offset, "x", 0);
        auto oy = numberAttribute(offset, "y", 0);
        if (!ox.ok()) return TilesetResult::failure(ox.error());
        if (!oy.ok()) return TilesetResult::failure(oy.error());
        ts.tileOffset = Vec2(static_cast<float>(ox.value()), static_cast<float>(oy.value()));
    }

    if (const pugi::xml_node image = element.child("image")) {
        if (Status s = readImage(image, file, files, ts.image, ts.imageWidth, ts.imageHeight); !s.ok()) {
            return TilesetResult::failure(s.error());
        }
        // A written columns of 0 counts as absent and is worked out from the picture, whereas a
        // written tilecount of 0 is kept.
        completeGrid(ts, element.attribute("columns") && ts.columns > 0, element.attribute("tilecount"));
        return ts;
    }
    for (pugi::xml_node tile : element.children("tile")) {
        if (Status s = readCollectionTile(tile, file, files, ts); !s.ok()) return TilesetResult::failure(s.error());
    }
    return ts;
}

}  // namespace engine::tmx
