/*
 * Reads a Tiled map or tileset document into plain structs and stops with a message at the first
 * thing that does not fit. parse builds the XML tree and readMap takes the map's size first,
 * because layers are measured against it. readChildren then walks the elements, descending into
 * groups with the offset, opacity and visibility gathered so far. Gids are checked after the whole
 * tree is read and the tilesets are sorted, as tilesetForGid depends on ascending firstGid. Errors
 * travel up as Status or Result, gaining context such as the layer and file name on the way.
 */
#include "engine/tilemap/TMXMapInfo.h"

#include <algorithm>
#include <cstring>

#include "engine/tilemap/TMXAttributes.h"
#include "engine/tilemap/TMXTilesetParser.h"
#include "engine/tilemap/TileDataCodec.h"

namespace engine {
namespace {

using tmx::intAttribute;
using tmx::numberAttribute;

constexpr long long kMaxMapSide = 1 << 16;
// 64 MB of gids: far beyond any level, small enough to refuse a hostile header.
constexpr long long kMaxCells = 1 << 24;
// The 28 bits that TileFlags::kAll leaves free, so a firstgid can't collide with the flip bits.
constexpr long long kMaxGid = 0x0FFFFFFF;

using MapResult = Result<TMXMapInfo>;

// What an enclosing <group> passes to the layers inside it.
struct GroupState {
    // Totals from the root down to this group: offsets add up, in pixels with y down, opacities
    // multiply, and one hidden group hides what is inside it.
    Vec2 offset;
    float opacity = 1.f;
    bool visible = true;
};

Result<std::vector<uint32_t>> readXmlTiles(const pugi::xml_node& data, size_t count) {
    using R = Result<std::vector<uint32_t>>;
    std::vector<uint32_t> gids;
    gids.reserve(count);
    for (pugi::xml_node tile : data.children("tile")) {
        // Tested before the push, so an overlong list is refused at the first extra tile and the
        // reserved space is not outgrown.
        if (gids.size() == count) return R::failure("layer data holds more than " + std::to_string(count) + " tiles");
        // A tile without a gid is an empty cell. The range spans all 32 bits because flip bits are
        // part of the number.
        auto gid = intAttribute(tile, "gid", 0, 0xFFFFFFFFll, 0);
        if (!gid.ok()) return R::failure(gid.error());
        gids.push_back(static_cast<uint32_t>(gid.value()));
    }
    // A short list can't be let through: gidAt computes an index from column and row and trusts
    // the vector to hold width x height entries.
    if (gids.size() != count) {
        return R::failure("layer data holds " + std::to_string(gids.size()) + " tiles, the layer needs " +
                          std::to_string(count));
    }
    return gids;
}

Result<std::vector<uint32_t>> readLayerData(const pugi::xml_node& data, size_t count) {
    using R = Result<std::vector<uint32_t>>;
    if (data.child("chunk")) return R::failure("infinite maps (layer chunks) are not supported");
    const std::string encoding = data.attribute("encoding").value();
    const std::string compression = data.attribute("compression").value();
    // No encoding means the tiles are separate <tile> elements, so there is no text a compression
    // could apply to.
    if (encoding.empty()) {
        if (!compression.empty()) return R::failure("compression \"" + compression + "\" without an encoding");
        return readXmlTiles(data, count);
    }
    if (encoding == "csv") {
        if (!compression.empty()) return R::failure("CSV layer data cannot be compressed");
        return decodeCsvGids(data.text().get(), count);
    }
    if (encoding != "base64") return R::failure("unknown layer encoding \"" + encoding + "\"");
    // Stays None when the attribute is absent or empty; a name other than zlib or gzip is refused,
    // not decoded as plain bytes.
    Compression kind = Compression::None;
    if (compression == "zlib") kind = Compression::Zlib;
    else if (compression == "gzip") kind = Compression::Gzip;
    else if (!compression.empty()) return R::failure("unsupported layer compression \"" + compression + "\"");
    return decodeBase64Gids(data.text().get(), kind, count);
}

Result<TMXLayerInfo> readLayer(const pugi::xml_node& node, const TMXMapInfo& map, const GroupState& group) {
    using R = Result<TMXLayerInfo>;
    TMXLayerInfo layer;
    layer.name = node.attribute("name").value();
    auto fail = [&](const std::string& why) { return R::failure("layer \"" + layer.name + "\": " + why); };
    // A layer that leaves out its size takes the map's. One that states it must agree with the
    // map, which is compared once the attributes have been read.
    auto w = intAttribute(node, "width", 1, kMaxMapSide, map.width);
    auto h = intAttribute(node, "height", 1, kMaxMapSide, map.height);
    auto ox = numberAttribute(node, "offsetx", 0);
    auto oy = numberAttribute(node, "offsety", 0);
    auto opacity = numberAttribute(node, "opacity", 1);
    auto visible = intAttribute(node, "visible", 0, 1, 1);
    if (!w.ok()) return fail(w.error());
    if (!h.ok()) return fail(h.error());
    if (!ox.ok()) return fail(ox.error());
    if (!oy.ok()) return fail(oy.error());
    if (!opacity.ok()) return fail(opacity.error());
    if (!visible.ok()) return fail(visible.error());
    if (w.value() != map.width || h.value() != map.height) {
        return fail("is " + std::to_string(w.value()) + " x " + std::to_string(h.value()) + " tiles, the map " +
                    std::to_string(map.width) + " x " + std::to_string(map.height));
    }
    layer.width = map.width;
    layer.height = map.height;
    layer.offset = group.offset + Vec2(static_cast<float>(ox.value()), static_cast<float>(oy.value()));
    // Each factor is clamped to 0..1 before multiplying, so the product stays in that range at any
    // depth: a 0.5 layer in a 0.5 group within another 0.5 group ends at 0.125.
    layer.opacity = group.opacity * static_cast<float>(std::clamp(opacity.value(), 0.0, 1.0));
    layer.visible = group.visible && visible.value() == 1;
    const pugi::xml_node data = node.child("data");
    if (!data) return fail("has no <data>");
    // readMap has already limited this product to kMaxCells, which bounds what the decoders are
    // asked to produce.
    auto gids = readLayerData(data, static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height));
    if (!gids.ok()) return fail(gids.error());
    layer.gids = std::move(gids.value());
    return layer;
}

// Adds one tileset to the map, either embedded or from the file its source attribute names. Both
// ways lead to the same struct, and firstGid is filled in last because it belongs to the map's
// element, not to the tileset file.
Status readTileset(const pugi::xml_node& node, TMXMapInfo& map, const FileUtils& files) {
    auto first = intAttribute(node, "firstgid", 1, kMaxGid, 1);
    if (!first.ok()) return Status::failure(first.error());
    Result<TMXTilesetInfo> parsed = TMXTilesetInfo{};
    if (const char* source = node.attribute("source").value(); *source) {
        // The source is resolved against the map's own name, so map.filename must be set before
        // any element is read.
        auto named = files.referencedName(map.filename, source);
        if (!named.ok()) return Status::failure("tileset source " + named.error());
        parsed = loadTileset(named.value(), files);
    } else {
        parsed = tmx::parseTilesetElement(node, map.filename, files);
        if (!parsed.ok()) return Status::failure("tileset \"" + std::string(node.attribute("name").value()) + "\": " + parsed.error());
    }
    // Catches a failed loadTileset, whose message already carries the tileset's file name; the
    // embedded case has returned above.
    if (!parsed.ok()) return Status::failure(parsed.error());
    parsed.value().firstGid = static_cast<uint32_t>(first.value());
    map.tilesets.push_back(std::move(parsed.value()));
    return success();
}

// Declared ahead because readGroup and readChildren call each other, one round per nested <group>.
Status readChildren(const pugi::xml_node& parent, TMXMapInfo& map, const FileUtils& files, const GroupState& group);

Status readGroup(const pugi::xml_node& node, TMXMapInfo& map, const FileUtils& files, const GroupState& outer) {
    auto ox = numberAttribute(node, "offsetx", 0);
    auto oy = numberAttribute(node, "offsety", 0);
    auto opacity = numberAttribute(node, "opacity", 1);
    auto visible = intAttribute(node, "visible", 0, 1, 1);
    if (!ox.ok()) return Status::failure(ox.error());
    if (!oy.ok()) return Status::failure(oy.error());
    if (!opacity.ok()) return Status::failure(opacity.error());
    if (!visible.ok()) return Status::failure(visible.error());
    GroupState inner;
    inner.offset = outer.offset + Vec2(static_cast<float>(ox.value()), static_cast<float>(oy.value()));
    inner.opacity = outer.opacity * static_cast<float>(std::clamp(opacity.value(), 0.0, 1.0));
    inner.visible = outer.visible && visible.value() == 1;
    return readChildren(node, map, files, inner);
}

// Layers from all depths land in one flat list in document order, which keeps the drawing order
// once the groups are gone. A tileset may follow the layers that use it, since gids are checked
// later. Elements with other names are skipped.
Status readChildren(const pugi::xml_node& parent, TMXMapInfo& map, const FileUtils& files, const GroupState& group) {
    for (pugi::xml_node child : parent.children()) {
        const char* name = child.name();
        if (std::strcmp(name, "tileset") == 0) {
            if (Status s = readTileset(child, map, files); !s.ok()) return s;
        } else if (std::strcmp(name, "layer") == 0) {
            auto layer = readLayer(child, map, group);
            if (!layer.ok()) return Status::failure(layer.error());
            map.layers.push_back(std::move(layer.value()));
        } else if (std::strcmp(name, "objectgroup") == 0) {
            map.objectGroups.emplace_back(child.attribute("name").value());
        } else if (std::strcmp(name, "group") == 0) {
            if (Status s = readGroup(child, map, files, group); !s.ok()) return s;
        }
    }
    return success();
}

// Compares neighbours only, so the list must already be sorted by firstGid.
Status checkTilesets(const TMXMapInfo& map) {
    for (size_t i = 1; i < map.tilesets.size(); ++i) {
        const TMXTilesetInfo& prev = map.tilesets[i - 1];
        const TMXTilesetInfo& ts = map.tilesets[i];
        if (ts.firstGid == prev.firstGid) {
            return Status::failure("two tilesets start at gid " + std::to_string(ts.firstGid));
        }
        // A tileset starting at 1 with 100 tiles owns gids 1 to 100: the next may start at 101 but
        // not at 100. Gaps are allowed, and a count of 0 means unknown, so nothing is compared.
        if (prev.tileCount > 0 && prev.firstGid + static_cast<uint32_t>(prev.tileCount) > ts.firstGid) {
            return Status::failure("tileset \"" + prev.name + "\" overlaps the gids of tileset \"" + ts.name + "\"");
        }
    }
    return success();
}

// Turns a row-major index into a place for the message, counted from 0: index 23 in a layer 10
// wide is column 3, row 2.
std::string cellName(const TMXLayerInfo& layer, size_t index, uint32_t gid) {
    return "layer \"" + layer.name + "\", column " + std::to_string(index % layer.width) + " row " +
           std::to_string(index / layer.width) + ": gid " + std::to_string(gid);
}

Status checkGids(const TMXMapInfo& map) {
    for (const TMXLayerInfo& layer : map.layers) {
        for (size_t i = 0; i < layer.gids.size(); ++i) {
            const uint32_t gid = TileFlags::tileId(layer.gids[i]);
            if (gid == 0) continue;
            const TMXTilesetInfo* ts = map.tilesetForGid(gid);
            if (!ts) return Status::failure(cellName(layer, i, gid) + " belongs to no tileset");
            // Can't wrap below zero, because tilesetForGid returns a tileset only if its firstGid
            // is at most gid.
            const uint32_t local = gid - ts->firstGid;
            // The ids of an image collection may have holes, so each is looked up. A grid needs
            // just an upper bound, and with an unknown count any local id passes here.
            const bool known = ts->isImageCollection() ? ts->tiles.count(local) > 0
                                                       : (ts->tileCount == 0 || local < static_cast<uint32_t>(ts->tileCount));
            if (!known) {
                return Status::failure(cellName(layer, i, gid) + " is beyond the tiles of tileset \"" + ts->name + "\"");
            }
        }
    }
    return success();
}

Status readMap(const pugi::xml_node& root, TMXMapInfo& map, const FileUtils& files) {
    if (std::strcmp(root.name(), "map") != 0) {
        return Status::failure(std::string("the root element is <") + root.name() + ">, not <map>");
    }
    const std::string orientation = root.attribute("orientation").value();
    // A map that names no orientation is read as orthogonal.
    if (!orientation.empty() && orientation != "orthogonal") {
        return Status::failure("orientation \"" + orientation + "\" is not supported (only orthogonal)");
    }
    if (root.attribute("infinite").as_int() != 0) return Status::failure("infinite maps are not supported");
    auto w = intAttribute(root, "width", 1, kMaxMapSide);
    auto h = intAttribute(root, "height", 1, kMaxMapSide);
    auto tw = intAttribute(root, "tilewidth", 1, 4096);
    auto th = intAttribute(root, "tileheight", 1, 4096);
    for (const auto* r : {&w, &h, &tw, &th}) {
        if (!r->ok()) return Status::failure(r->error());
    }
    // Each side is at most 65536, so the product fits in long long. 65536 x 256 is exactly the
    // limit and still passes.
    if (w.value() * h.value() > kMaxCells) return Status::failure("the map has more cells than the loader takes");
    map.width = static_cast<int>(w.value());
    map.height = static_cast<int>(h.value());
    map.tileWidth = static_cast<int>(tw.value());
    map.tileHeight = static_cast<int>(th.value());
    if (Status s = readChildren(root, map, files, GroupState{}); !s.ok()) return s;
    // Lookup and the overlap check both need this order, whatever the file's own. A stable sort
    // keeps tilesets with equal firstGid in file order until checkTilesets refuses them.
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const TMXTilesetInfo& a, const TMXTilesetInfo& b) { return a.firstGid < b.firstGid; });
    if (Status s = checkTilesets(map); !s.ok()) return s;
    return checkGids(map);
}

}  // namespace

// With 4 columns, 32-pixel tiles, spacing 2 and margin 1, id 6 is column 2, row 1 and starts at
// (69, 35). Columns below 1 count as 1, which avoids dividing by zero.
Rect TMXTilesetInfo::gridRect(uint32_t id) const {
    const int cols = std::max(columns, 1);
    const int col = static_cast<int>(id % static_cast<uint32_t>(cols));
    const int row = static_cast<int>(id / static_cast<uint32_t>(cols));
    return Rect(static_cast<float>(margin + col * (tileWidth + spacing)),
                static_cast<float>(margin + row * (tileHeight + spacing)), static_cast<float>(tileWidth),
                static_cast<float>(tileHeight));
}

size_t TMXLayerInfo::nonEmptyCount() const {
    // The flip bits are stripped first, so a cell holding nothing but flip bits counts as empty.
    return static_cast<size_t>(std::count_if(gids.begin(), gids.end(),
                                             [](uint32_t g) { return TileFlags::tileId(g) != 0; }));
}

const TMXTilesetInfo* TMXMapInfo::tilesetForGid(uint32_t gid) const {
    const uint32_t id = TileFlags::tileId(gid);
    if (id == 0) return nullptr;
    const TMXTilesetInfo* found = nullptr;
    // The last tileset starting at or before the id wins: with starts 1 and 101, gid 100 belongs
    // to the first and 150 to the second. The tileset's end is not looked at, and an id below the
    // first start gives null.
    for (const TMXTilesetInfo& ts : tilesets) {
        if (ts.firstGid <= id) found = &ts;
    }
    return found;
}

Result<TMXMapInfo> TMXMapInfo::parse(std::string_view xml, std::string_view filename, const FileUtils& files) {
    const std::string prefix = std::string(filename) + ": ";
    pugi::xml_document doc;
    auto parsed = tmx::parseDocument(doc, xml);
    if (!parsed.ok()) return MapResult::failure(prefix + parsed.error());
    TMXMapInfo map;
    map.filename = std::string(filename);
    // The tree lives only for this call; the map keeps its own strings and numbers, so it outlasts
    // doc.
    if (Status s = readMap(doc.document_element(), map, files); !s.ok()) return MapResult::failure(prefix + s.error());
    return map;
}

Result<TMXMapInfo> TMXMapInfo::load(std::string_view filename, const FileUtils& files) {
    auto bytes = files.readFile(filename);
    if (!bytes.ok()) return MapResult::failure(bytes.error());
    return parse(bytes.value(), filename, files);
}

Result<TMXTilesetInfo> loadTileset(std::string_view filename, const FileUtils& files) {
    using R = Result<TMXTilesetInfo>;
    const std::string prefix = std::string(filename) + ": ";
    auto bytes = files.readFile(filename);
    if (!bytes.ok()) return R::failure(bytes.error());
    pugi::xml_document doc;
    auto parsed = tmx::parseDocument(doc, bytes.value());
    if (!parsed.ok()) return R::failure(prefix + parsed.error());
    const pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), "tileset") != 0) {
        return R::failure(prefix + "the root element is <" + root.name() + ">, not <tileset>");
    }
    // Passing the tileset's own name, not the map's, makes its pictures resolve relative to the
    // .tsx file.
    auto ts = tmx::parseTilesetElement(root, filename, files);
    if (!ts.ok()) return R::failure(prefix + ts.error());
    ts.value().source = std::string(filename);
    return ts;
}

}  // namespace engine
