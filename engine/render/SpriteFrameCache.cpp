/*
 * Reads sprite sheets and hands out their frames by name. A file load picks a texture, then passes
 * the parsed sheet to addSpriteFramesWithDictionary, which turns each entry into a FrameSpec
 * through the reader for its format, checks it against the texture, and only then creates frames.
 * Three maps hold the result: frames by name, aliases pointing to frame names, and the names each
 * sheet brought in. The last one also marks a sheet as loaded, so it has to change together with
 * the frames when a sheet is removed.
 */
#include "engine/render/SpriteFrameCache.h"

#include <filesystem>
#include <cmath>
#include <optional>
#include <variant>

#include "engine/core/DataErrors.h"
#include "engine/render/SheetGeometry.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Plist.h"

namespace engine {
namespace {

// One frame as the sheet describes it, before it is tied to a texture.
struct FrameSpec {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    // Only format 3 fills this.
    std::vector<std::string> aliases;
};

// The text continues a sentence that starts with the frame's name, hence wording such as "is not a
// dictionary".
struct FrameError {
    std::string what;
};

using FrameResult = std::variant<FrameSpec, FrameError>;

// A value of another type reads like an absent key. Callers with a default then use it, while a
// string that is present but malformed is an error.
std::optional<std::string> stringEntry(const Value& dict, const char* key) {
    const Value& v = dict[key];
    if (!v.isString()) return std::nullopt;
    return v.asString();
}

std::string missing(const char* key, const char* kind) {
    return std::string("\"") + key + "\" is missing or not " + kind;
}

// Format 0 keeps each number under its own key. Only the four rectangle numbers are required; the
// original size falls back to the rectangle's size, which means untrimmed.
FrameResult readFormat0(const Value& d, FrameSpec spec) {
    for (const char* key : {"x", "y", "width", "height"}) {
        if (!d[key].isNumber()) return FrameError{missing(key, "a number")};
    }
    spec.rect = Rect(d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(), d["height"].asFloat());
    spec.offset = Vec2(d["offsetX"].asFloat(), d["offsetY"].asFloat());
    // Old packers wrote the untrimmed size negated; only its magnitude means anything.
    const float ow = std::abs(d["originalWidth"].asFloat(spec.rect.size.width));
    const float oh = std::abs(d["originalHeight"].asFloat(spec.rect.size.height));
    spec.originalSize = Size(ow, oh);
    return spec;
}

// Formats 1 and 2 store geometry as brace strings. Only "frame" is required.
FrameResult readFormat1or2(const Value& d, FrameSpec spec, int format) {
    auto frame = stringEntry(d, "frame");
    auto rect = frame ? sheet::parseRect(*frame) : std::nullopt;
    if (!rect) return FrameError{missing("frame", "a rectangle like {{x,y},{w,h}}")};
    spec.rect = *rect;
    auto offset = stringEntry(d, "offset");
    // Three outcomes: no string gives a zero offset, a good string gives its point, and a bad one
    // gives an empty optional that becomes the error below.
    auto off = offset ? sheet::parsePoint(*offset) : std::optional<Vec2>(Vec2());
    if (!off) return FrameError{missing("offset", "a point like {x,y}")};
    spec.offset = *off;
    auto source = stringEntry(d, "sourceSize");
    auto size = source ? sheet::parseSize(*source) : std::optional<Size>(rect->size);
    if (!size) return FrameError{missing("sourceSize", "a size like {w,h}")};
    spec.originalSize = *size;
    // Format 1 never looks at rotation, so its frames keep the default of false.
    if (format == 2) {
        const Value& rotated = d["rotated"];
        // The null test lets an absent key through; a string such as "true" is refused.
        if (!rotated.isNull() && !rotated.isBool()) return FrameError{missing("rotated", "<true/> or <false/>")};
        spec.rotated = rotated.asBool(false);
        // Checked for shape only. The trim comes from the offset and source size, so the parsed
        // rectangle is dropped.
        auto colorRect = stringEntry(d, "sourceColorRect");
        if (colorRect && !sheet::parseRect(*colorRect)) {
            return FrameError{missing("sourceColorRect", "a rectangle like {{x,y},{w,h}}")};
        }
    }
    return spec;
}

// Format 3 uses its own key names and is the only one with aliases. Only "textureRect" is
// required.
FrameResult readFormat3(const Value& d, FrameSpec spec) {
    auto tr = stringEntry(d, "textureRect");
    auto rect = tr ? sheet::parseRect(*tr) : std::nullopt;
    if (!rect) return FrameError{missing("textureRect", "a rectangle like {{x,y},{w,h}}")};
    auto sz = stringEntry(d, "spriteSize");
    auto spriteSize = sz ? sheet::parseSize(*sz) : std::optional<Size>(rect->size);
    if (!spriteSize) return FrameError{missing("spriteSize", "a size like {w,h}")};
    // The position comes from textureRect but the size from spriteSize; textureRect's own size
    // serves only when spriteSize is absent.
    spec.rect = Rect(rect->origin, *spriteSize);
    auto so = stringEntry(d, "spriteOffset");
    auto off = so ? sheet::parsePoint(*so) : std::optional<Vec2>(Vec2());
    if (!off) return FrameError{missing("spriteOffset", "a point like {x,y}")};
    spec.offset = *off;
    auto ss = stringEntry(d, "spriteSourceSize");
    // Without a source size the frame counts as untrimmed.
    auto source = ss ? sheet::parseSize(*ss) : std::optional<Size>(*spriteSize);
    if (!source) return FrameError{missing("spriteSourceSize", "a size like {w,h}")};
    spec.originalSize = *source;
    const Value& rotated = d["textureRotated"];
    if (!rotated.isNull() && !rotated.isBool()) return FrameError{missing("textureRotated", "<true/> or <false/>")};
    spec.rotated = rotated.asBool(false);
    const Value& aliases = d["aliases"];
    if (!aliases.isNull() && !aliases.isArray()) return FrameError{missing("aliases", "an array")};
    for (const Value& a : aliases.array()) {
        if (!a.isString()) return FrameError{"\"aliases\" holds something that is not a string"};
        spec.aliases.push_back(a.asString());
    }
    return spec;
}

// Runs the reader for the format, then applies the checks common to all formats. The caller has
// already limited format to 0 to 3, so whatever is not 0 or 3 here is 1 or 2.
FrameResult readFrame(const std::string& name, const Value& d, int format) {
    FrameSpec spec;
    spec.name = name;
    if (!d.isDict()) return FrameError{"is not a dictionary"};
    FrameResult r = format == 0 ? readFormat0(d, spec)
                  : format == 3 ? readFormat3(d, spec)
                                : readFormat1or2(d, spec, format);
    if (auto* s = std::get_if<FrameSpec>(&r)) {
        if (s->rect.size.width <= 0 || s->rect.size.height <= 0 || s->rect.origin.x < 0 ||
            s->rect.origin.y < 0) {
            return FrameError{"has an empty or negative rectangle"};
        }
        // One side being too small replaces both: a 40x30 rectangle with a 32x64 source becomes
        // 40x30.
        if (s->originalSize.width < s->rect.size.width || s->originalSize.height < s->rect.size.height) {
            s->originalSize = s->rect.size;  // a source smaller than its own trim is a packer slip
        }
    }
    return r;
}

// The frame's footprint in the texture (a rotated frame lies on its side).
bool fitsTexture(const FrameSpec& f, const Texture2D& t) {
    const float w = f.rotated ? f.rect.size.height : f.rect.size.width;
    const float h = f.rotated ? f.rect.size.width : f.rect.size.height;
    // Touching the edge is allowed. A rotated 30x50 frame at x 10 reaches x 60, so it fits a
    // texture 60 pixels wide.
    return f.rect.origin.x + w <= static_cast<float>(t.getPixelsWide()) &&
           f.rect.origin.y + h <= static_cast<float>(t.getPixelsHigh());
}

// For example, "ui/menu.plist" gives "ui/menu.png".
std::string defaultTextureFor(std::string_view plist) {
    return std::filesystem::path(plist).replace_extension(".png").string();
}

Status fail(std::string_view sheetName, const std::string& what) {
    return Status::failure(std::string(sheetName) + ": " + what);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

// Loading, lookup and removal must all use this key. Normalising makes different spellings of a
// path, such as "a/../b.plist" and "b.plist", meet in one entry.
std::string SpriteFrameCache::keyFor(std::string_view plist) const {
    return FileUtils::shared().fullPathForFilename(plist).lexically_normal().string();
}

namespace {
// A sheet that does not load is a data problem wherever it is asked for.
Status reported(Status s) {
    if (!s.ok()) DataErrors::report(s.error());
    return s;
}
}  // namespace

Status SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist) {
    // An empty file name and a null texture tell loadSheet to find the texture itself.
    return reported(loadSheet(plist, {}, nullptr));
}

Status SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, std::string_view textureFile) {
    return reported(loadSheet(plist, std::string(textureFile), nullptr));
}

Status SpriteFrameCache::addSpriteFramesWithFile(std::string_view plist, Texture2D* texture) {
    // Caught here because loadSheet takes a null texture as a request to find one.
    if (!texture) return reported(fail(plist, "no texture given"));
    return reported(loadSheet(plist, {}, texture));
}

// A given texture wins, then a given file name, then the name in the metadata, and last the
// plist's name with ".png".
Status SpriteFrameCache::loadSheet(std::string_view plist, const std::string& textureFile,
                                   Texture2D* texture) {
    // Returns before any file is read, so a texture passed for a sheet already loaded has no
    // effect.
    if (_namesByFile.count(keyFor(plist))) return success();
    auto doc = Plist::loadFile(plist);
    if (!doc.ok()) return Status::failure(doc.error());
    const Value& root = doc.value();
    if (!texture) {
        std::string file = textureFile;
        if (file.empty()) {
            const Value& meta = root["metadata"];
            // "textureFileName" is preferred; "realTextureFileName" is its fallback.
            std::string named = meta["textureFileName"].asString(meta["realTextureFileName"].asString());
            if (named.empty()) {
                file = defaultTextureFor(plist);
            } else {
                // Only a name taken from the sheet is resolved against the plist; a file given by
                // the caller goes to the texture cache as it is.
                auto sibling = FileUtils::shared().referencedName(plist, named);
                if (!sibling.ok()) return fail(plist, "texture " + sibling.error());
                file = std::move(sibling.value());
            }
        }
        auto loaded = TextureCache::getInstance().loadImage(file);
        if (!loaded.ok()) return fail(plist, "texture " + loaded.error());
        texture = loaded.value();
    }
    return addSpriteFramesWithDictionary(root, texture, plist);
}

// Does not consult _namesByFile, so a direct call under a known sheet name reads the sheet again
// and replaces frames of the same name.
Status SpriteFrameCache::addSpriteFramesWithDictionary(const Value& sheetValue, Texture2D* texture,
                                                       std::string_view sheetName) {
    if (!texture) return fail(sheetName, "no texture");
    if (!sheetValue.isDict()) return fail(sheetName, "the root is not a dictionary");
    const Value& frames = sheetValue["frames"];
    if (!frames.isDict()) return fail(sheetName, "no \"frames\" dictionary");
    const Value& formatValue = sheetValue["metadata"]["format"];
    if (!formatValue.isNull() && !formatValue.isInteger()) {
        return fail(sheetName, "metadata \"format\" is not an integer");
    }
    // A sheet without a format entry is read as format 0.
    const int format = formatValue.asInt(0);
    if (format < 0 || format > 3) {
        return fail(sheetName, "sprite-sheet format " + std::to_string(format) + " is not supported (0 to 3 are)");
    }
    // Everything is checked before anything is kept, so a bad sheet leaves the cache as it was.
    std::vector<FrameSpec> specs;
    for (const auto& [name, entry] : frames.dict()) {
        FrameResult r = readFrame(name, entry, format);
        if (auto* e = std::get_if<FrameError>(&r)) return fail(sheetName, "frame \"" + name + "\" " + e->what);
        specs.push_back(std::get<FrameSpec>(std::move(r)));
        // The result was moved from above, so the check uses the stored copy.
        if (!fitsTexture(specs.back(), *texture)) {
            return fail(sheetName, "frame \"" + name + "\" lies outside its texture (" +
                                       std::to_string(texture->getPixelsWide()) + "x" +
                                       std::to_string(texture->getPixelsHigh()) + ")");
        }
    }
    std::vector<std::string> names;
    for (const FrameSpec& s : specs) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, s.rect, s.rotated, s.offset, s.originalSize);
        // The map's reference keeps the autoreleased frame alive. A frame of the same name from
        // another sheet is replaced.
        _frames[s.name] = frame;
        // An alias stores a name, not a frame, so it follows whichever frame later holds that
        // name.
        for (const std::string& alias : s.aliases) _aliases[alias] = s.name;
        names.push_back(s.name);
    }
    // Written last: from here on loadSheet treats the file as loaded.
    _namesByFile[keyFor(sheetName)] = std::move(names);
    return success();
}

// Frames added this way are not listed under any sheet, and a null frame is ignored.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) _frames[name] = frame;
}

// Real names win over aliases, and an alias is followed one step only. No reference is added for
// the caller, who must retain a frame to keep it beyond its removal.
SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const {
    const std::string key(name);
    if (auto it = _frames.find(key); it != _frames.end()) return it->second.get();
    if (auto alias = _aliases.find(key); alias != _aliases.end()) {
        if (auto it = _frames.find(alias->second); it != _frames.end()) return it->second.get();
    }
    return nullptr;
}

// Null means the sheet is not loaded. The pointer leads into the map and dies when the sheet is
// removed.
const std::vector<std::string>* SpriteFrameCache::frameNamesOfFile(std::string_view plist) const {
    auto it = _namesByFile.find(keyFor(plist));
    return it == _namesByFile.end() ? nullptr : &it->second;
}

void SpriteFrameCache::removeSpriteFramesFromFile(std::string_view plist) {
    auto it = _namesByFile.find(keyFor(plist));
    if (it == _namesByFile.end()) return;
    for (const std::string& name : it->second) removeSpriteFrameByName(name);
    // Erased after the loop, which is still reading names from this entry.
    _namesByFile.erase(it);
}

// Drops the frame and every alias leading to it. Given an alias, it removes only that alias and
// the frame stays.
void SpriteFrameCache::removeSpriteFrameByName(std::string_view name) {
    // The copy keeps the name valid even if the view points into an entry erased below.
    const std::string key(name);
    _frames.erase(key);
    for (auto a = _aliases.begin(); a != _aliases.end();) {
        a = (a->second == key || a->first == key) ? _aliases.erase(a) : std::next(a);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    _frames.clear();
    _aliases.clear();
    _namesByFile.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count of 1 is the cache's own reference. Sprites hold the texture and not the frame,
        // so a frame being shown can be dropped here while its sprite goes on drawing.
        it = it->second->getReferenceCount() == 1 ? _frames.erase(it) : std::next(it);
    }
}

}  // namespace engine
