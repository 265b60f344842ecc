#pragma once
// A level made outside the code: one folder with "level.tmx" (the playing field, its map
// properties standing for the level tables' fields, and an object layer "enemies" with one
// object per release), optional background maps, and an optional "story.xml" with a
// "strings.xml" beside it for the level's own lines. docs/levels.md describes the format.
//
// Reading a folder checks all of it and names every problem with its file and line (or
// object id); a level with any problem is never played.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"

// One line of a level's own opening or closing story.
struct LevelStoryLine {
    std::string portrait;  // sprite frame of the speaker
    std::string textKey;   // the level's own strings first, then the game's
};

struct CustomLevel {
    std::filesystem::path folder;
    std::string name;        // the map's "name" property, else the folder's name
    _GameLevel level;        // scene and level it stands for, enemies, the opening batch, story counts
    std::vector<_EnemyConfig> enemies;  // release order
    std::string fieldMap;    // full path of level.tmx
    std::string middleMap;   // a full path or a game asset name; empty for none
    std::string farMap;
    int roadRows = 7;        // the walkable strip, in tile rows from the bottom
    bool hasHeroX = false;
    float heroX = 0.f;       // points from the map's left edge
    std::vector<LevelStoryLine> openStory;
    std::vector<LevelStoryLine> endStory;
    std::vector<std::pair<std::string, std::string>> strings;  // the level's own texts, key → text

    // The level's own text of `key`, or null.
    const std::string* text(const std::string& key) const;
};

struct LevelReading {
    std::shared_ptr<const CustomLevel> level;  // null when problems is not empty
    std::vector<std::string> problems;         // "file:line: what", or "file: object N: what"
};

namespace LevelFolder {

inline constexpr const char* kFieldFile = "level.tmx";
inline constexpr const char* kStoryFile = "story.xml";
inline constexpr const char* kStringsFile = "strings.xml";
inline constexpr const char* kEnemyLayer = "enemies";
// The smallest field: the screen's width, so the opening batch has room past its
// clearance from the hero's start.
inline constexpr int kMinFieldWidth = 800;
inline constexpr int kMaxStanding = 20;
inline constexpr int kMaxEnemies = 200;
inline constexpr float kMaxFactor = 100.f;

// Reads and checks the folder; every problem found is listed.
LevelReading read(const std::filesystem::path& folder);

// The enemy kind of a name ("fenwa" … "dolmir"), or -1.
int kindNamed(const std::string& name);
const char* kindName(int kind);

// Level folders under `root` (each a folder holding level.tmx), sorted by name.
std::vector<std::filesystem::path> listLevels(const std::filesystem::path& root);

}  // namespace LevelFolder

namespace LevelFolder {
// Reads the folder's story.xml and strings.xml into `level` (`folder` as messages name
// it, `absolute` to open it), adding each problem.
void readStory(const std::filesystem::path& folder, const std::filesystem::path& absolute, CustomLevel& level,
               std::vector<std::string>& problems);
// A JSON summary of a level that read cleanly, as --inspect prints it.
std::string summaryJson(const CustomLevel& level);
// The problems, one a line.
std::string problemsText(const std::vector<std::string>& problems);
}  // namespace LevelFolder
