/*
 * Copies one campaign level into a folder by editing its map's text instead of writing a map anew,
 * so whatever the edit does not touch stays byte for byte. The map is read twice: parsed, for its
 * size and tilesets, and as text, which receives the property block and the enemy layer. The
 * tilesets are copied first, then the map is written, then the story. The first step that fails
 * fills the error and ends the export, and files written before it stay in the folder.
 */
#include "app/LevelExport.h"

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <fstream>
#include <span>
#include <vector>

#include "app/ResMgr.h"
#include "data/LevelFolder.h"
#include "data/ParamManager.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Plist.h"
#include "engine/tilemap/TMXMapInfo.h"

namespace fs = std::filesystem;

namespace {

// Enemies stand on the map in release order, this far apart at most, on this tile row
// from the bottom: where they stand does not matter in play, only their order does.
constexpr double kObjectSpacing = 96;
constexpr int kObjectRowFromBottom = 3;

// The shortest decimal text that reads back as the same float.
std::string floatText(float v) {
    char buf[32];
    // Nine significant digits are enough to tell any two floats apart, so a finite value has
    // matched by the last round. 0.1f stops at one digit with "0.1", where a fixed nine would give
    // "0.100000001".
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
}

// Alpha comes first, as Tiled writes colours, and is fully opaque: 255, 128, 0 becomes
// "#ffff8000".
std::string tint(const engine::Color3B& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#ff%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

// An empty type leaves the attribute out, which in TMX means a string. The value goes in as it is,
// without XML escaping, so callers pass only text free of quotes, ampersands and angle brackets.
std::string property(const std::string& name, const std::string& type, const std::string& value, const char* indent) {
    return std::string(indent) + "<property name=\"" + name + "\"" + (type.empty() ? "" : " type=\"" + type + "\"") +
           " value=\"" + value + "\"/>\n";
}

bool sameRun(const _EnemyConfig& a, const _EnemyConfig& b) {
    return a.type == b.type && a.hpFactor == b.hpFactor && a.damageFactor == b.damageFactor &&
           a.expFactor == b.expFactor && a.color == b.color;
}

// The result is a view into `storage`, which must therefore outlive it and not grow meanwhile.
// Entries are appended, so it has to come in empty. The tutorial counts from 0 in a table of its
// own; any other level owns `enemyNum` consecutive entries from its start position.
std::span<const _EnemyConfig> spawnList(const _GameLevel& level, std::vector<_EnemyConfig>& storage) {
    const bool tutorial = level.scene == kTutorialScene;
    const int first = tutorial ? 0 : ParamManager::getEnemyStartPos(level.scene, level.level);
    for (int i = 0; i < level.enemyNum; ++i)
        storage.push_back(tutorial ? *ParamManager::getGuideEnemyConfig(i) : *ParamManager::getEnemyConfig(first + i));
    return storage;
}

// `nextId` is advanced past every object written, and the caller needs that final value for the
// map's nextobjectid.
std::string enemyLayer(std::span<const _EnemyConfig> enemies, const engine::TMXMapInfo& map, int layerId, int& nextId) {
    const double width = map.width * map.tileWidth;
    // The row shrinks its step to keep one spacing free at both ends. On a map 1920 wide, 21
    // enemies get (1920 - 192) / 20 = 86.4, while 5 enemies would get 432 and are held to 96. With
    // fewer than two there is no gap to divide by.
    const double step = enemies.size() > 1 ? std::min(kObjectSpacing, (width - 2 * kObjectSpacing) / double(enemies.size() - 1))
                                           : 0;
    // TMX measures y downwards from the top, so a map of 10 rows of 64 puts the enemies at (10 -
    // 3) * 64 = 448.
    const double y = (map.height - kObjectRowFromBottom) * map.tileHeight;
    std::string out = " <objectgroup id=\"" + std::to_string(layerId) + "\" name=\"" + std::string(LevelFolder::kEnemyLayer) + "\">\n";
    int wave = 0;
    for (size_t i = 0; i < enemies.size(); ++i) {
        const _EnemyConfig& e = enemies[i];
        // Only neighbours are compared, so the types A A B A are numbered 1 1 2 3: a kind that
        // returns later starts a new wave.
        if (i == 0 || !sameRun(enemies[i - 1], e)) ++wave;
        char pos[64];
        std::snprintf(pos, sizeof pos, "x=\"%.2f\" y=\"%.0f\"", kObjectSpacing + step * static_cast<double>(i), y);
        out += "  <object id=\"" + std::to_string(nextId++) + "\" type=\"" + LevelFolder::kindName(e.type) + "\" " + pos +
               ">\n   <properties>\n";
        const char* in = "    ";
        out += property("damageFactor", "float", floatText(e.damageFactor), in);
        out += property("expFactor", "float", floatText(e.expFactor), in);
        out += property("hpFactor", "float", floatText(e.hpFactor), in);
        out += property("tint", "color", tint(e.color), in);
        out += property("wave", "int", std::to_string(wave), in);
        out += "   </properties>\n   <point/>\n  </object>\n";
    }
    return out + " </objectgroup>\n";
}

// Replaces the number of the map's attribute `name` (nextobjectid="7").
void setMapAttribute(std::string& text, size_t mapEnd, const std::string& name, int value) {
    // The leading space keeps the name from matching the tail of a longer attribute.
    const std::string spelled = " " + name + "=\"";
    const size_t at = text.find(spelled);
    // A hit beyond the map tag belongs to some other element. A map without the attribute is left
    // without it.
    if (at == std::string::npos || at > mapEnd) return;
    const size_t start = at + spelled.size();
    text.replace(start, text.find('"', start) - start, std::to_string(value));
}

// The layer ids Tiled has handed out: the map's nextlayerid, or 1.
int nextLayerId(const std::string& text) {
    const size_t at = text.find(" nextlayerid=\"");
    // 14 is the length of the text searched for, so atoi starts at the first digit and stops at
    // the closing quote. Zero or unreadable digits give 1.
    return at == std::string::npos ? 1 : std::max(1, std::atoi(text.c_str() + at + 14));
}

// The campaign map's text with the level's properties in place of its own and the
// enemy layer added at the end.
std::string fieldText(std::string text, const std::string& properties, const std::string& enemies, int layerId, int nextId) {
    // Starting at "<map" skips the '>' that closes the XML declaration.
    const size_t mapEnd = text.find('>', text.find("<map"));
    const size_t firstChild = text.find('<', mapEnd);
    const size_t own = text.find("<properties>", mapEnd);
    // Layers and objects can have property blocks too. Only one that is the first element after
    // the map tag is the map's own; without this test a layer's properties would be deleted.
    if (own != std::string::npos && own == firstChild) {
        const size_t close = text.find("</properties>", own);
        const size_t lineEnd = text.find('\n', close);
        const size_t lineStart = text.rfind('\n', own) + 1;
        // Whole lines go, from the start of the one holding the opening tag through the newline
        // after the closing tag, so no blank line is left behind.
        text.erase(lineStart, lineEnd + 1 - lineStart);
    }
    text.insert(text.find('\n', mapEnd) + 1, properties);
    text.insert(text.rfind("</map>"), enemies);
    const size_t mapTagEnd = text.find('>', text.find("<map"));
    // Tiled gives new objects and layers their ids from these two counters, so they have to lie
    // past the ids used here. The enemy layer took the old nextlayerid itself, hence the + 1.
    setMapAttribute(text, mapTagEnd, "nextobjectid", nextId);
    setMapAttribute(text, mapTagEnd, "nextlayerid", layerId + 1);
    return text;
}

bool writeFile(const fs::path& path, const std::string& bytes, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // The flush pushes the buffered bytes out now, so a full disk shows up here and not unseen in
    // the destructor.
    if (out.flush()) return true;
    error = path.string() + ": cannot write";
    return false;
}

// Only the file name is kept, so everything lands side by side in the folder whatever directory
// the asset came from.
bool copyAsset(const std::string& asset, const fs::path& folder, std::string& error) {
    auto bytes = engine::FileUtils::shared().readFile(asset);
    if (!bytes.ok()) {
        error = bytes.error();
        return false;
    }
    return writeFile(folder / fs::path(asset).filename(), bytes.value(), error);
}

bool writeStory(const _GameLevel& level, const fs::path& folder, std::string& error) {
    // Having no story to write counts as success, and neither story file is created.
    if (level.scene == kTutorialScene || level.openStoryNum + level.endStoryNum == 0) return true;
    engine::ValueDict story;
    engine::ValueDict strings;
    const engine::Value& texts = ResMgr::getInstance()->getStrMgr();
    for (int isEnd = 0; isEnd <= 1; ++isEnd) {
        const int count = isEnd ? level.endStoryNum : level.openStoryNum;
        // A part without lines gets no key at all, rather than an empty list.
        if (count == 0) continue;
        const int first = ParamManager::getStoryStartPos(level.scene, level.level, isEnd);
        engine::ValueArray lines;
        for (int i = 0; i < count; ++i) {
            const _StoryInfo* item = ParamManager::getStoryItem(first + i);
            engine::ValueDict line;
            line.set("portrait", item->portrait);
            line.set("text", item->textKey);
            lines.emplace_back(std::move(line));
            // The story file holds only text keys; the words go into the strings file under the
            // same keys, in whatever language ResMgr has loaded at the time.
            strings.set(item->textKey, texts[item->textKey].asString(item->textKey));
        }
        story.set(isEnd ? "end" : "open", std::move(lines));
    }
    return writeFile(folder / LevelFolder::kStoryFile, engine::Plist::serialize(std::move(story)), error) &&
           writeFile(folder / LevelFolder::kStringsFile, engine::Plist::serialize(std::move(strings)), error);
}

}  // namespace

bool exportCampaignLevel(int scene, int level, const fs::path& folder, std::string& error) {
    // The pair must name an existing level, because the result is dereferenced at once.
    const _GameLevel& info = *ParamManager::getGameLevel(scene, level);
    const std::string field = "maps/level" + std::to_string(info.scene) + "-" + std::to_string(info.level) + "-1.tmx";
    auto map = engine::TMXMapInfo::load(field);
    auto text = engine::FileUtils::shared().readFile(field);
    if (!map.ok() || !text.ok()) {
        error = map.ok() ? text.error() : map.error();
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists is no error, so exporting again writes over the earlier files.
    if (ec) {
        error = folder.string() + ": cannot create the folder (" + ec.message() + ")";
        return false;
    }
    for (const engine::TMXTilesetInfo& ts : map.value().tilesets) {
        // A tileset may name an external file, one shared image, or an image for each tile; empty
        // names are skipped for the first two.
        if (!ts.source.empty() && !copyAsset(ts.source, folder, error)) return false;
        if (!ts.image.empty() && !copyAsset(ts.image, folder, error)) return false;
        for (const auto& [id, tile] : ts.tiles) {
            if (!copyAsset(tile.image, folder, error)) return false;
        }
    }
    const std::string sl = std::to_string(info.scene) + "-" + std::to_string(info.level);
    const char* in = "  ";
    const std::string properties = " <properties>\n" + property("far", "", sl, in) + property("level", "int", std::to_string(info.level), in) +
                                   property("maxEnemyNum", "int", std::to_string(info.maxEnemyNum), in) +
                                   property("middle", "", sl, in) + property("name", "", "campaign " + sl, in) +
                                   property("scene", "int", std::to_string(info.scene), in) + " </properties>\n";
    std::vector<_EnemyConfig> storage;
    int nextId = 1;
    const int layerId = nextLayerId(text.value());
    // This has to run before fieldText, which needs `nextId` as the layer leaves it. `storage` is
    // declared out here because the span points into it.
    const std::string enemies = enemyLayer(spawnList(info, storage), map.value(), layerId, nextId);
    return writeFile(folder / LevelFolder::kFieldFile, fieldText(text.value(), properties, enemies, layerId, nextId), error) &&
           writeStory(info, folder, error);
}
