/*
 * Summarises a data file as JSON by running it through the engine's own loaders. inspectFile
 * settles the path and the asset root, then picks an inspector by extension; .xml files are sorted
 * further by their root element. Each inspector returns a Result with either the JSON text or an
 * error message, which inspectFile turns into its bool and two output strings. The asset root
 * belongs to the shared FileUtils, so it may differ while an inspection runs and is put back at
 * the end.
 */
#include "engine/platform/Inspector.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/armature/ArmatureInspect.h"
#include "engine/core/Json.h"
#include "engine/platform/Platform.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Plist.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXTileAtlas.h"

namespace engine {
namespace {

using Summary = Result<std::string>;

// Writes one complete object, so it fits both as an array element and after a key. A collection of
// images has no single picture or column count to report, so it gives the number of its tiles
// instead.
void writeTileset(JsonWriter& w, const TMXTilesetInfo& ts) {
    w.beginObject().key("name").value(ts.name).key("firstGid").value(ts.firstGid);
    w.key("tileWidth").value(ts.tileWidth).key("tileHeight").value(ts.tileHeight).key("tileCount").value(ts.tileCount);
    if (!ts.source.empty()) w.key("source").value(ts.source);
    if (ts.isImageCollection()) {
        w.key("images").value(ts.tiles.size());
    } else {
        w.key("image").value(ts.image).key("imageWidth").value(ts.imageWidth).key("imageHeight").value(ts.imageHeight);
        w.key("columns").value(ts.columns);
    }
    w.endObject();
}

Summary inspectTmx(const std::string& file) {
    auto map = TMXMapInfo::load(file);
    if (!map.ok()) return Summary::failure(map.error());
    // A map that parses but whose atlas cannot be built counts as a failure. The tilesets below
    // are read from the atlas, not from the parsed map.
    auto atlas = TMXTileAtlas::load(map.value());
    if (!atlas.ok()) return Summary::failure(atlas.error());
    const TMXMapInfo& m = map.value();
    JsonWriter w;
    w.beginObject().key("file").value(file).key("kind").value("tmx");
    w.key("width").value(m.width).key("height").value(m.height);
    w.key("tileWidth").value(m.tileWidth).key("tileHeight").value(m.tileHeight);
    w.key("layers").beginArray();
    for (const TMXLayerInfo& l : m.layers) {
        w.beginObject().key("name").value(l.name).key("width").value(l.width).key("height").value(l.height);
        w.key("tiles").value(l.nonEmptyCount()).key("visible").value(l.visible).key("opacity").value(l.opacity).endObject();
    }
    w.endArray().key("tilesets").beginArray();
    for (const TMXTilesetInfo& ts : atlas.value()->tilesets()) writeTileset(w, ts);
    w.endArray().key("objectGroups").beginArray();
    for (const std::string& g : m.objectGroups) w.value(g);
    w.endArray().endObject();
    return w.str();
}

Summary inspectTsx(const std::string& file) {
    auto ts = loadTileset(file);
    if (!ts.ok()) return Summary::failure(ts.error());
    // The atlas loader takes a map, so the lone tileset is wrapped in an otherwise unfilled one
    // that carries the tileset's own file name.
    TMXMapInfo holder;
    holder.filename = file;
    holder.tilesets.push_back(ts.value());
    auto atlas = TMXTileAtlas::load(holder);
    if (!atlas.ok()) return Summary::failure(atlas.error());
    JsonWriter w;
    w.beginObject().key("file").value(file).key("kind").value("tsx").key("tileset");
    // The holder was given one tileset, so the first entry is the one asked about.
    writeTileset(w, atlas.value()->tilesets()[0]);
    w.endObject();
    return w.str();
}

Summary inspectFnt(const std::string& file) {
    auto font = BMFontConfiguration::loadFile(file);
    if (!font.ok()) return Summary::failure(font.error());
    const BMFontConfiguration& f = font.value();
    JsonWriter w;
    w.beginObject().key("file").value(file).key("kind").value("fnt").key("face").value(f.face);
    w.key("size").value(f.fontSize).key("lineHeight").value(f.lineHeight).key("base").value(f.base);
    w.key("glyphs").value(f.glyphs.size()).key("kernings").value(f.kernings.size());
    w.key("pages").beginArray();
    for (const std::string& page : f.pages) {
        // Every page has to load: one bad page fails the whole summary, and the JSON written so
        // far is dropped with the writer.
        auto texture = TextureCache::getInstance().loadImage(page);
        if (!texture.ok()) return Summary::failure(file + ": page " + texture.error());
        w.beginObject().key("file").value(page).key("width").value(texture.value()->getPixelsWide());
        w.key("height").value(texture.value()->getPixelsHigh()).endObject();
    }
    w.endArray().endObject();
    return w.str();
}

Summary inspectPng(const std::string& file) {
    // The size comes from the loaded texture, so a picture that will not load gives an error and
    // no summary.
    auto texture = TextureCache::getInstance().loadImage(file);
    if (!texture.ok()) return Summary::failure(texture.error());
    JsonWriter w;
    w.beginObject().key("file").value(file).key("kind").value("png");
    w.key("width").value(texture.value()->getPixelsWide()).key("height").value(texture.value()->getPixelsHigh());
    w.endObject();
    return w.str();
}

// A dictionary under "frames" is what marks a sprite sheet; any other property list is summarised
// by its root's type and its keys or size.
bool isSpriteSheet(const Value& root) { return root["frames"].isDict(); }

Summary inspectPlist(const std::string& file) {
    auto root = Plist::loadFile(file);
    if (!root.ok()) return Summary::failure(root.error());
    JsonWriter w;
    w.beginObject().key("file").value(file);
    if (isSpriteSheet(root.value())) {
        SpriteFrameCache& frames = SpriteFrameCache::getInstance();
        // The frames go into the shared cache, and their names are then asked for under the same
        // file string. If the cache has no list for it, the count is 0 and the array empty.
        if (Status s = frames.addSpriteFramesWithFile(file); !s.ok()) return Summary::failure(s.error());
        const std::vector<std::string>* names = frames.frameNamesOfFile(file);
        w.key("kind").value("spritesheet").key("frameCount").value(names ? names->size() : 0u).key("frames").beginArray();
        if (names) {
            for (const std::string& n : *names) w.value(n);
        }
        w.endArray();
    } else {
        const Value& v = root.value();
        w.key("kind").value("plist").key("root").value(v.typeName());
        if (v.isDict()) {
            w.key("keyCount").value(v.dict().size()).key("keys").beginArray();
            for (const auto& [key, value] : v.dict()) w.value(key);
            w.endArray();
        } else {
            w.key("count").value(v.size());
        }
    }
    w.endObject();
    return w.str();
}

Summary inspectXml(const std::string& file) {
    auto bytes = FileUtils::shared().readFile(file);
    if (!bytes.ok()) return Summary::failure(bytes.error());
    pugi::xml_document doc;
    // Only the root's name decides; the loaders below report any breakage themselves.
    doc.load_buffer(bytes.value().data(), bytes.value().size());
    // When there is no root element, pugixml gives an empty name, not a null pointer, so the
    // string can be built without a check.
    const std::string root = doc.document_element().name();
    if (root == "skeleton") {
        std::string error;
        std::string json = describeArmatureFile(FileUtils::shared().fullPathForFilename(file), error);
        // Empty JSON is the sign of failure; the fallback text covers the case where no reason was
        // given.
        if (json.empty()) return Summary::failure(error.empty() ? file + ": cannot read the armature" : error);
        return json;
    }
    // A file without a root goes to the property list loader too, so that the error comes from
    // there.
    if (root == "plist" || root == "dict" || root.empty()) return inspectPlist(file);
    return Summary::failure(file + ": <" + root + "> is neither a property list nor an armature skeleton");
}

// Lets "MAP.TMX" match ".tmx"; a name with no extension gives an empty string. The characters pass
// through unsigned char because tolower is undefined for negative values other than EOF.
std::string lowerExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// A path that names a file as typed is taken as it stands; anything else is an asset.
std::string locate(const std::string& path) {
    // With an error code, a path that cannot be examined counts as no regular file instead of
    // throwing.
    std::error_code ec;
    // From /work/game, "../maps/a.tmx" becomes "/work/maps/a.tmx"; the dots are resolved in the
    // text alone, without following links.
    if (std::filesystem::is_regular_file(path, ec)) return std::filesystem::absolute(path, ec).lexically_normal().string();
    return path;
}

// A loose file (outside the asset root, such as a map being made) is read as though its
// folder were the root: it may name files beside and below it, and nothing else.
class LooseFileRoot {
public:
    // The old root is saved even when it stays in force, so the destructor can restore it without
    // a test. For a loose /work/maps/a.tmx the root becomes /work/maps.
    explicit LooseFileRoot(const std::string& file) : _previous(FileUtils::shared().assetRoot()) {
        if (!FileUtils::shared().isUnderAssetRoot(file)) {
            FileUtils::shared().setAssetRoot(std::filesystem::path(file).parent_path());
        }
    }
    ~LooseFileRoot() { FileUtils::shared().setAssetRoot(_previous); }
    // A copy would restore the root a second time, perhaps after someone else had set a new one.
    LooseFileRoot(const LooseFileRoot&) = delete;
    LooseFileRoot& operator=(const LooseFileRoot&) = delete;

private:
    std::filesystem::path _previous;
};

}  // namespace

bool inspectFile(const std::string& path, std::string& jsonOut, std::string& errorOut) {
    // Installed before any loader runs, so an inspection does not depend on runApplication having
    // been called.
    installImageDecoder();
    installZlibInflater();
    // Clearing both means that a failure leaves jsonOut empty and a success leaves errorOut empty,
    // whatever the caller passed in.
    jsonOut.clear();
    errorOut.clear();
    const std::string file = locate(path);
    const std::string ext = lowerExtension(path);
    // Has to stand before the existence check and outlive the loaders, since both look files up
    // through the shared FileUtils; it restores the root on either return.
    LooseFileRoot root(file);
    Summary summary = Summary::failure("");
    // Existence is tested first, so a missing file is reported as missing even when its extension
    // is unknown.
    if (!FileUtils::shared().isFileExist(file)) summary = Summary::failure(path + ": no such file");
    else if (ext == ".tmx") summary = inspectTmx(file);
    else if (ext == ".tsx") summary = inspectTsx(file);
    else if (ext == ".fnt") summary = inspectFnt(file);
    else if (ext == ".png") summary = inspectPng(file);
    else if (ext == ".plist") summary = inspectPlist(file);
    else if (ext == ".xml") summary = inspectXml(file);
    else summary = Summary::failure(path + ": unknown kind of data file (" + (ext.empty() ? "no extension" : ext) + ")");
    if (!summary.ok()) {
        errorOut = summary.error();
        // Every message names the file, whichever loader wrote it.
        if (errorOut.find(file) == std::string::npos && errorOut.find(path) == std::string::npos) errorOut = path + ": " + errorOut;
        return false;
    }
    jsonOut = std::move(summary.value());
    return true;
}

}  // namespace engine
