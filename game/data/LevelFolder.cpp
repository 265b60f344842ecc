/*
 * Turns a level folder into a CustomLevel, or into a list of problems with file names and, where
 * known, line numbers. LevelFolder::read settles the path and hands over to a Checker, which reads
 * the field map first and then the story. The Checker's methods add to one shared problem list and
 * mostly carry on after a fault, so one reading can report many; the level is handed out only if
 * that list stays empty. Order matters within the field: tilesets are checked before the map is
 * loaded, the map's size bounds the later checks, and the scene must be known before the enemies
 * are counted. The rest lists the level folders under a root, maps enemy kinds to names and back,
 * and writes a level or its problems as text.
 */
#include "data/LevelFolder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <system_error>

#include "data/ParamManager.h"
#include "engine/core/Json.h"
#include "engine/core/ParseNumber.h"
#include "engine/storage/FileUtils.h"
#include "engine/tilemap/TMXMapInfo.h"
#include "engine/tilemap/TMXObjects.h"

namespace fs = std::filesystem;

namespace {

// The enemy kinds by the names players know them by, in kind order.
constexpr std::array<const char*, kEnemyKindCount> kKindNames = {"fenwa",   "falwood", "sishi", "gravik",
                                                                  "nocta",   "serkath", "ruvel", "dolmir"};
// Waves only order the releases and are not kept in the level, so gaps mean nothing: waves 1, 5
// and 900 give the same result as 0, 1 and 2.
constexpr int kMaxWave = 1000;
// The properties readMapProperties accepts. A new one must be added here as well as read there, or
// a level that uses it is turned down as having an unknown property.
constexpr const char* kMapProperties[] = {"name", "scene", "level", "maxEnemyNum", "heroX", "roadRows", "middle", "far"};
// The same kind of list for one enemy object, checked in readRelease. Kind and position are not in
// it because they come from the object's own type and x.
constexpr const char* kEnemyProperties[] = {"hpFactor", "damageFactor", "expFactor", "tint", "wave"};

// The whole text must be the number: "12" and "-4" pass, while "", "+5", "12 " and "3.0" do not. A
// value too large for long long sets ec and is refused too.
std::optional<long long> wholeNumber(const std::string& text) {
    long long v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Infinities and NaN are refused here because the callers' range tests could not catch a NaN:
// every comparison with it is false, so it would pass as in range.
std::optional<double> realNumber(const std::string& text) {
    double v = 0;
    const char* end = engine::parseNumber(text.data(), text.data() + text.size(), v);
    if (!end || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Tiled writes colours as #AARRGGBB (or #RRGGBB); the alpha is not used.
std::optional<engine::Color3B> colour(const std::string& text) {
    // Seven characters are # and six digits, nine are # and eight; eight hex digits just fill the
    // 32 bits of value.
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The casts keep the low byte of each shift, which is what drops the alpha. "#80FF4010" gives
    // 0x80FF, 0x80FF40 and 0x80FF4010, so red 255, green 64, blue 16.
    return engine::Color3B(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value));
}

// A name written in the level that must stay inside its folder: plain, relative, no "..".
bool staysInFolder(const std::string& name) {
    // Judged on the text alone, without touching the disk. The backslash is refused on every
    // platform, since it separates folders on some and is an ordinary character on others.
    // "tiles/ground.tsx" passes; "a/../b.tsx" does not, although it would end up inside.
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) return false;
    const fs::path p(name);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    return std::none_of(p.begin(), p.end(), [](const fs::path& part) { return part == ".."; });
}

// Never throws: a name too long or unreadable for the file system is simply not there.
bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// One reading of one folder. The problems gather in a member so that the methods can return what
// they managed to read and leave the verdict to run().
class Checker {
public:
    // Messages name files as the caller named the folder; loading uses absolute names.
    Checker(const fs::path& folder, const fs::path& absolute)
        : _folder(folder), _absolute(absolute), _fieldName((folder / LevelFolder::kFieldFile).string()) {}

    // The story is read even when the field failed, so the author of a level sees the faults of
    // both at once.
    LevelReading run() {
        auto level = std::make_shared<CustomLevel>();
        level->folder = _folder;
        level->level.scene = -1;  // until the map says
        level->name = _folder.filename().string();
        // A path with a trailing slash has an empty filename: for "levels/cave/" the parent path
        // is "levels/cave", which yields "cave". The map's own name property may replace this
        // later.
        if (level->name.empty()) level->name = _folder.parent_path().filename().string();
        readField(*level);
        LevelFolder::readStory(_folder, _absolute, *level, _problems);
        LevelReading out;
        out.problems = std::move(_problems);
        if (out.problems.empty()) out.level = std::move(level);
        return out;
    }

private:
    void problem(int line, const std::string& what) {
        _problems.push_back(_fieldName + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what);
    }
    // At the line of the property at fault, or of the object itself.
    void objectProblem(const engine::TMXObject& o, const std::string& what, const engine::TMXProperty* at = nullptr) {
        problem(at ? at->line : o.line, "object " + std::to_string(o.id) + ": " + what);
    }

    // Stops early only when the file can't be read or its objects can't be parsed, as nothing is
    // left to check then.
    void readField(CustomLevel& level) {
        level.fieldMap = (_absolute / LevelFolder::kFieldFile).string();
        auto bytes = engine::readWholeFile(_fieldName, _fieldName);
        if (!bytes.ok()) {
            _problems.push_back(_fieldName + ": missing (a level folder holds its field as " + LevelFolder::kFieldFile + ")");
            return;
        }
        // Faults that still leave usable data. They are added before data is tested, so they are
        // kept even if the parse as a whole fails.
        std::vector<std::string> objectProblems;
        auto data = engine::readTmxObjects(bytes.value(), level.fieldMap, objectProblems);
        for (std::string& p : objectProblems) _problems.push_back(std::move(p));
        if (!data.ok()) {
            _problems.push_back(data.error());
            return;
        }
        const bool tilesetsFound = checkTilesets(data.value());
        MapSize size;
        // With a tileset missing the map is not loaded and size stays unknown. The properties and
        // enemies are still checked, only with looser bounds.
        if (tilesetsFound) size = checkMapLoads(level.fieldMap);
        readMapProperties(data.value(), size, level);
        readEnemies(data.value(), size, level);
    }

    // While known is false the other figures are 0 and must not be used as limits.
    // readMapProperties then falls back to wide limits, and readRelease skips its position check.
    struct MapSize {
        bool known = false;
        int width = 0, height = 0;  // points
        int rows = 0;
        int tileHeight = 0;
    };

    // Goes through all the tilesets rather than stopping at the first bad one. An empty source
    // means the tileset is written in the map itself, so there is no file to look for.
    bool checkTilesets(const engine::TMXObjectData& data) {
        bool allThere = true;
        for (const engine::TMXTilesetReference& t : data.tilesets) {
            if (t.source.empty()) continue;
            if (!staysInFolder(t.source)) {
                problem(t.line, "tileset \"" + t.source + "\" lies outside the level folder (name files beside or below level.tmx)");
                allThere = false;
            } else if (!isFile(_absolute / t.source)) {
                problem(t.line, "tileset \"" + t.source + "\" is missing");
                allThere = false;
            }
        }
        return allThere;
    }

    // Loads the map as the battle would and checks each tileset's pictures.
    MapSize checkMapLoads(const std::string& file) {
        MapSize size;
        auto map = engine::TMXMapInfo::load(file);
        if (!map.ok()) {
            _problems.push_back(map.error());
            return size;
        }
        for (const engine::TMXTilesetInfo& ts : map.value().tilesets) {
            std::vector<std::string> pictures;
            if (!ts.image.empty()) pictures.push_back(ts.image);
            // A tileset may have one picture for all its tiles or a picture per tile; both kinds
            // go through the same test.
            for (const auto& [id, tile] : ts.tiles) pictures.push_back(tile.image);
            for (const std::string& picture : pictures) {
                if (engine::FileUtils::shared().isFileExist(picture)) continue;
                _problems.push_back((ts.source.empty() ? file : ts.source) + ": picture " + picture + " of tileset \"" +
                                    ts.name + "\" is missing");
                // One missing picture is reported per tileset, so a lost picture folder doesn't
                // give a message for every tile.
                break;
            }
        }
        const engine::TMXMapInfo& m = map.value();
        // Set before the width test: a field that is too narrow is a problem, but its size is real
        // and still serves the later checks.
        size.known = true;
        size.width = m.width * m.tileWidth;
        size.height = m.height * m.tileHeight;
        size.rows = m.height;
        size.tileHeight = m.tileHeight;
        if (size.width < LevelFolder::kMinFieldWidth) {
            problem(0, "the field is " + std::to_string(size.width) + " points wide, too short for the enemies (at least " +
                           std::to_string(LevelFolder::kMinFieldWidth) + ")");
        }
        return size;
    }

    // An integer property in [lo, hi]; `fallback` when absent (none: required).
    std::optional<int> intProperty(const engine::TMXObjectData& data, const char* name, int lo, int hi,
                                   std::optional<int> fallback) {
        // An absent property gives the fallback, or a problem if there is none. A bad value gives
        // a problem and no number, never the fallback, so callers leave the level's field as it
        // was.
        const engine::TMXProperty* p = data.property(name);
        if (!p) {
            if (!fallback) problem(0, "the map property \"" + std::string(name) + "\" is missing");
            return fallback;
        }
        auto v = wholeNumber(p->value);
        // Compared as long long, before the cast below, so a huge number is refused instead of
        // being cut down to an int that happens to fit.
        if (!v || *v < lo || *v > hi) {
            problem(p->line, "the map property \"" + std::string(name) + "\" is \"" + p->value + "\", not a whole number from " +
                                 std::to_string(lo) + " to " + std::to_string(hi));
            return std::nullopt;
        }
        return static_cast<int>(*v);
    }

    void readMapProperties(const engine::TMXObjectData& data, const MapSize& size, CustomLevel& level) {
        for (const engine::TMXProperty& p : data.properties) {
            if (!std::any_of(std::begin(kMapProperties), std::end(kMapProperties), [&](const char* n) { return p.name == n; }))
                problem(p.line, "unknown map property \"" + p.name + "\"");
        }
        if (const engine::TMXProperty* n = data.property("name"); n && !n->value.empty()) level.name = n->value;
        const auto scene = intProperty(data, "scene", 0, kSceneCount - 1, std::nullopt);
        if (scene) {
            // The scene is within the table here, so its level count can be looked up. That count
            // limits the level number: scene 8 has one level, so level 2 is refused there. Without
            // a valid scene the level property is not checked at all.
            level.level.scene = *scene;
            const int levels = ParamManager::getGameScene(*scene)->levelNum;
            if (auto l = intProperty(data, "level", 1, levels, 1)) level.level.level = *l;
        }
        // On the tutorial's rules its lessons release the enemies, not the waves.
        const bool tutorial = scene && *scene == kTutorialScene;
        // Outside the tutorial scene the opening batch must be given and be at least 1. In the
        // tutorial scene it may be left out or be 0. A missing or bad scene counts as not the
        // tutorial.
        if (auto standing = intProperty(data, "maxEnemyNum", tutorial ? 0 : 1, LevelFolder::kMaxStanding,
                                        tutorial ? std::optional<int>(0) : std::nullopt))
            level.level.maxEnemyNum = *standing;
        const int rowsMax = size.known ? size.rows : 1 << 16;
        const engine::TMXProperty* rows = data.property("roadRows");
        // Read with a wide range first so that 0 or too many rows get the clearer message below.
        // The default of 7 is tested as well: a map of 5 rows without roadRows is reported, with
        // no line since there is no property to point at.
        if (auto r = intProperty(data, "roadRows", 0, 1 << 16, 7)) {
            if (*r < 1 || *r > rowsMax) {
                problem(rows ? rows->line : 0, "no walkable strip: roadRows is " + std::to_string(*r) + ", the map has " +
                                                   std::to_string(rowsMax) + " rows (give 1 to " + std::to_string(rowsMax) + ")");
            } else {
                level.roadRows = *r;
            }
        }
        if (const engine::TMXProperty* x = data.property("heroX")) {
            const auto v = realNumber(x->value);
            // The far edge itself is allowed. With the width unknown, the limit is just a number
            // so large that ordinary positions pass.
            const double right = size.known ? size.width : 1e9;
            if (!v) problem(x->line, "the hero's start heroX is \"" + x->value + "\", not a number");
            else if (*v < 0 || *v > right)
                problem(x->line, "the hero's start heroX " + x->value + " is off the map (0 to " +
                                     std::to_string(static_cast<int>(right)) + ")");
            else {
                level.hasHeroX = true;
                level.heroX = static_cast<float>(*v);
            }
        }
        // The last argument picks the file when a campaign background is named: part 2 for the
        // middle, part 3 for the far one.
        level.middleMap = background(data, "middle", 2);
        level.farMap = background(data, "far", 3);
    }

    // A background: a map file in the folder, or a campaign level's own ("S" or "S-L").
    std::string background(const engine::TMXObjectData& data, const char* name, int part) {
        const engine::TMXProperty* p = data.property(name);
        if (!p || p->value.empty()) return {};
        const std::string& v = p->value;
        const size_t dash = v.find('-');
        // Without a dash the whole text is the scene and the level is 1: "3" as the middle
        // background gives maps/level3-1-2.tmx. A name such as "cave-2.tmx" fails as a number on
        // both sides and is taken as a file below.
        const auto s = wholeNumber(v.substr(0, dash));
        const auto l = dash == std::string::npos ? std::optional<long long>(1) : wholeNumber(v.substr(dash + 1));
        if (s && l) {
            if (*s < 0 || *s >= kSceneCount || *l < 1 || *l > ParamManager::getGameScene(static_cast<int>(*s))->levelNum) {
                problem(p->line, "the " + std::string(name) + " background \"" + v + "\" names no campaign level");
                return {};
            }
            return "maps/level" + std::to_string(*s) + "-" + std::to_string(*l) + "-" + std::to_string(part) + ".tmx";
        }
        if (!staysInFolder(v)) {
            problem(p->line, "the " + std::string(name) + " background \"" + v + "\" lies outside the level folder");
            return {};
        }
        const fs::path file = (_absolute / v).lexically_normal();
        if (!isFile(file)) {
            problem(p->line, "the " + std::string(name) + " background \"" + v + "\" is missing");
            return {};
        }
        // Loaded only to find out whether it can be; the map is dropped and the level keeps just
        // the path.
        if (auto map = engine::TMXMapInfo::load(file.string()); !map.ok()) {
            _problems.push_back(map.error());
            return {};
        }
        return file.string();
    }

    // A factor left out is 1, which leaves the kind's figure as it is. loIncluded decides whether
    // the lower bound itself counts: damage and experience may be scaled to 0, health may not.
    std::optional<float> factor(const engine::TMXObject& o, const char* name, float lo, bool loIncluded) {
        const engine::TMXProperty* p = o.property(name);
        if (!p) return 1.f;
        const auto v = realNumber(p->value);
        if (!v || *v > LevelFolder::kMaxFactor || *v < lo || (!loIncluded && *v == lo)) {
            const std::string top = engine::formatNumber(LevelFolder::kMaxFactor);
            const std::string range = loIncluded ? "from " + engine::formatNumber(lo) + " to " + top
                                                 : "above " + engine::formatNumber(lo) + ", at most " + top;
            objectProblem(o, std::string(name) + " is \"" + p->value + "\", not a number " + range, p);
            return std::nullopt;
        }
        return static_cast<float>(*v);
    }

    // An enemy with its sorting keys. Only config goes into the level; wave and x have done their
    // work once the list is sorted.
    struct Release {
        int wave = 0;
        double x = 0;
        _EnemyConfig config;
    };

    // Faults are noted in ok rather than returned at once, so an object with a bad kind and a bad
    // tint gets both messages. No release is returned if any test failed.
    std::optional<Release> readRelease(const engine::TMXObject& o, const MapSize& size) {
        bool ok = true;
        for (const engine::TMXProperty& p : o.properties) {
            if (!std::any_of(std::begin(kEnemyProperties), std::end(kEnemyProperties), [&](const char* n) { return p.name == n; })) {
                objectProblem(o, "unknown property \"" + p.name + "\"", &p);
                ok = false;
            }
        }
        Release r;
        r.x = o.x;
        r.config.type = LevelFolder::kindNamed(o.type);
        if (r.config.type < 0) {
            std::string known;
            for (const char* n : kKindNames) known += (known.empty() ? "" : ", ") + std::string(n);
            objectProblem(o, "unknown enemy kind \"" + o.type + "\" (the kinds are " + known + ")");
            ok = false;
        }
        // All three are read before the test, because joining the calls with && would stop at the
        // first bad factor and leave the others unreported.
        const auto hp = factor(o, "hpFactor", 0.f, false);
        const auto damage = factor(o, "damageFactor", 0.f, true);
        const auto exp = factor(o, "expFactor", 0.f, true);
        if (hp && damage && exp) {
            r.config.hpFactor = *hp;
            r.config.damageFactor = *damage;
            r.config.expFactor = *exp;
        } else {
            ok = false;
        }
        if (const engine::TMXProperty* t = o.property("tint")) {
            if (auto c = colour(t->value)) r.config.color = *c;
            else {
                objectProblem(o, "tint is \"" + t->value + "\", not a colour #RRGGBB or #AARRGGBB", t);
                ok = false;
            }
        }
        if (const engine::TMXProperty* w = o.property("wave")) {
            const auto v = wholeNumber(w->value);
            if (!v || *v < 0 || *v > kMaxWave) {
                objectProblem(o, "wave is \"" + w->value + "\", not a whole number from 0 to " + std::to_string(kMaxWave), w);
                ok = false;
            } else {
                r.wave = static_cast<int>(*v);
            }
        }
        // Both edges count as on the map. The x is only a sorting key here and is not stored with
        // the enemy.
        if (size.known && (o.x < 0 || o.x > size.width)) {
            objectProblem(o, "stands at x " + engine::formatNumber(o.x) + ", off the map (0 to " + std::to_string(size.width) + ")");
            ok = false;
        }
        if (!ok) return std::nullopt;
        return r;
    }

    // Needs the level's scene, so it must run after readMapProperties. Too many enemies is
    // reported, yet they are still read so that their own faults show up too.
    void readEnemies(const engine::TMXObjectData& data, const MapSize& size, CustomLevel& level) {
        const engine::TMXObjectLayer* layer = data.objectLayer(LevelFolder::kEnemyLayer);
        if (!layer) {
            problem(0, "no object layer \"" + std::string(LevelFolder::kEnemyLayer) + "\" (one object per enemy released)");
            return;
        }
        if (layer->objects.empty()) problem(layer->line, "the layer \"enemies\" holds no enemy");
        if (layer->objects.size() > static_cast<size_t>(LevelFolder::kMaxEnemies)) {
            problem(layer->line, "the layer \"enemies\" holds " + std::to_string(layer->objects.size()) + " enemies (at most " +
                                     std::to_string(LevelFolder::kMaxEnemies) + ")");
        }
        std::vector<Release> releases;
        for (const engine::TMXObject& o : layer->objects) {
            if (auto r = readRelease(o, size)) releases.push_back(*r);
        }
        // Lower waves come first and, within a wave, enemies further left; equal ones keep their
        // order in the layer. Wave 1 at x 300, wave 0 at 900 and wave 0 at 400 are released as
        // 400, 900, 300.
        std::stable_sort(releases.begin(), releases.end(),
                         [](const Release& a, const Release& b) { return a.wave != b.wave ? a.wave < b.wave : a.x < b.x; });
        for (const Release& r : releases) level.enemies.push_back(r.config);
        // Counted, never read from the map, so the number can't disagree with the list.
        level.level.enemyNum = static_cast<int>(level.enemies.size());
        // Compares the objects in the layer, not the enemies accepted, so an object already
        // reported as faulty doesn't also cause a wrong count. If no valid scene was read, it is
        // still -1 and this test is passed over.
        if (level.level.scene == kTutorialScene && layer->objects.size() != static_cast<size_t>(kGuideEnemyConfigCount)) {
            problem(layer->line, "on the tutorial's rules (scene 0) the lessons release exactly " +
                                     std::to_string(kGuideEnemyConfigCount) + " enemies; the layer holds " +
                                     std::to_string(layer->objects.size()));
        }
    }

    fs::path _folder;
    fs::path _absolute;
    std::string _fieldName;
    // In the order found. run() moves the list out, so a Checker is good for one run.
    std::vector<std::string> _problems;
};

}  // namespace

// Searches from the front, so the first entry with the key wins; null means the level has no such
// text. The pointer leads into strings and is valid only as long as that entry is.
const std::string* CustomLevel::text(const std::string& key) const {
    for (const auto& [k, v] : strings) {
        if (k == key) return &v;
    }
    return nullptr;
}

namespace LevelFolder {

// Faults of the path itself come back as a single problem without a Checker being made. A path
// that can't be examined counts as not being a folder.
LevelReading read(const fs::path& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return {nullptr, {folder.string() + ": not a level folder"}};
    const fs::path absolute = fs::absolute(folder, ec).lexically_normal();
    if (ec) return {nullptr, {folder.string() + ": " + ec.message()}};
    return Checker(folder, absolute).run();
}

// The position in kKindNames is the kind, so its order must match g_EnemyInfo. These are not the
// armature names of that table: kind 1 is "falwood" here and "falwoodshangren" there. Case
// matters, and an unknown name gives -1.
int kindNamed(const std::string& name) {
    for (size_t i = 0; i < kKindNames.size(); ++i) {
        if (name == kKindNames[i]) return static_cast<int>(i);
    }
    return -1;
}

// Any int gives a name, as the kind is clamped into the table first: -1 gives "fenwa" and 9 gives
// "dolmir".
const char* kindName(int kind) { return kKindNames[static_cast<size_t>(std::clamp(kind, 0, kEnemyKindCount - 1))]; }

// A root that doesn't exist gives an empty list. A folder is listed for having a field file,
// whatever the file holds; only read() tells whether the level is good.
std::vector<fs::path> listLevels(const fs::path& root) {
    std::vector<fs::path> out;
    std::error_code ec;
    // Stepped with error codes: a folder that turns unreadable midway ends the list, not the game.
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate error code, so an entry that can't be examined is passed over without ending
        // the loop, which watches ec.
        std::error_code kind;
        if (it->is_directory(kind) && isFile(it->path() / kFieldFile)) out.push_back(it->path());
    }
    // Directories are walked in no particular order; sorting gives the same list each time.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace LevelFolder

namespace LevelFolder {

std::string summaryJson(const CustomLevel& level) {
    engine::JsonWriter w;
    w.beginObject()
        .key("kind").value("level")
        .key("name").value(level.name)
        .key("scene").value(level.level.scene)
        .key("level").value(level.level.level)
        .key("enemies").value(level.level.enemyNum)
        .key("maxEnemyNum").value(level.level.maxEnemyNum)
        .key("roadRows").value(level.roadRows)
        .key("open_story").value(level.level.openStoryNum)
        .key("end_story").value(level.level.endStoryNum)
        .key("kinds").beginArray();
    // One name per enemy in release order, repeats included, so three of a kind appear three
    // times.
    for (const _EnemyConfig& e : level.enemies) w.value(kindName(e.type));
    w.endArray().endObject();
    return w.str();
}

// Line breaks go between problems, with none at the end; an empty list gives an empty text.
std::string problemsText(const std::vector<std::string>& problems) {
    std::string out;
    for (const std::string& p : problems) out += (out.empty() ? "" : "\n") + p;
    return out;
}

}  // namespace LevelFolder
