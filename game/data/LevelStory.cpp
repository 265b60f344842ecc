// A level folder's own story: "story.xml" (the opening and closing lines) and
// "strings.xml" (their texts), both property lists like the game's own strings.
#include <algorithm>
#include <array>
#include <system_error>

#include "data/LevelFolder.h"
#include "engine/storage/Plist.h"

namespace fs = std::filesystem;

namespace {

using Problems = std::vector<std::string>;

// The only portraits a story line may name, the same six frames g_storyinfo uses. The count is
// spelled out: a seventh name needs it raised, and a count above the number of names would leave
// null pointers for the comparison in readLines.
constexpr std::array<const char*, 6> kPortraits = {"dialog_role_kaelun.png", "dialog_role_serkath.png",
                                                   "dialog_role_nocta.png",  "dialog_role_telvo.png",
                                                   "dialog_role_ruvel.png",  "dialog_role_dolmir.png"};
// Applies to "open" and "end" separately, so a story can hold up to 100 lines in all.
constexpr size_t kMaxStoryLines = 50;

// The error_code form of exists does not throw; a path that cannot be examined counts as absent,
// and readStory then skips that file.
bool isThere(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

// Appends the good lines to `out` and reports the others, so one pass names every bad line. An
// array over the limit is refused whole, with nothing appended.
void readLines(const std::string& shown, const std::string& part, const engine::Value& lines,
           std::vector<LevelStoryLine>& out, Problems& problems) {
    if (!lines.isArray() || lines.size() > kMaxStoryLines) {
        problems.push_back(shown + ": \"" + part + "\" must be an array of at most " + std::to_string(kMaxStoryLines) + " lines");
        return;
    }
    for (size_t i = 0; i < lines.size(); ++i) {
        const engine::Value& line = lines[i];
        const std::string where = shown + ": " + part + " line " + std::to_string(i + 1) + ": ";
        const std::string portrait = line["portrait"].asString();
        const std::string text = line["text"].asString();
        // A line with a text but an empty portrait passes here and is reported below as an unknown
        // portrait.
        if (!line.isDict() || text.empty()) {
            problems.push_back(where + "needs a \"portrait\" and a \"text\" key");
            continue;
        }
        if (std::none_of(kPortraits.begin(), kPortraits.end(), [&](const char* p) { return portrait == p; })) {
            problems.push_back(where + "unknown portrait \"" + portrait + "\"");
            continue;
        }
        out.push_back({portrait, text});
    }
}

// Opens `file` but names `shown` in its own messages; a load failure is passed on in the loader's
// words. Good texts are kept even when others in the dict are refused.
void readStrings(const fs::path& file, const std::string& shown, CustomLevel& level, Problems& problems) {
    auto loaded = engine::Plist::loadFile(file.string());
    if (!loaded.ok()) {
        problems.push_back(loaded.error());
        return;
    }
    if (!loaded.value().isDict()) {
        problems.push_back(shown + ": holds a " + std::string(loaded.value().typeName()) + ", not a dict of texts");
        return;
    }
    for (const auto& [key, text] : loaded.value().dict()) {
        if (!text.isString()) problems.push_back(shown + ": text of \"" + key + "\" is not a string");
        else level.strings.emplace_back(key, text.asString());
    }
}

}  // namespace

namespace LevelFolder {

// Both files are optional and independent: a bad strings.xml is reported and the story is still
// read. `folder` is tested for existence while `absolute` is opened, so both must name the same
// directory. Text keys are not looked up here.
void readStory(const fs::path& folder, const fs::path& absolute, CustomLevel& level, std::vector<std::string>& problems) {
    const fs::path strings = folder / LevelFolder::kStringsFile;
    if (isThere(strings)) readStrings(absolute / LevelFolder::kStringsFile, strings.string(), level, problems);
    const fs::path story = folder / LevelFolder::kStoryFile;
    if (!isThere(story)) return;
    const std::string shown = story.string();
    auto loaded = engine::Plist::loadFile((absolute / LevelFolder::kStoryFile).string());
    if (!loaded.ok()) {
        problems.push_back(loaded.error());
        return;
    }
    if (!loaded.value().isDict()) {
        problems.push_back(shown + ": holds a " + std::string(loaded.value().typeName()) + ", not a dict with \"open\" and \"end\"");
        return;
    }
    for (const auto& [key, lines] : loaded.value().dict()) {
        // A misspelt key such as "opening" is reported instead of silently losing its lines, and
        // the other entries are still read.
        if (key != "open" && key != "end") {
            problems.push_back(shown + ": unknown entry \"" + key + "\" (only \"open\" and \"end\")");
            continue;
        }
        readLines(shown, key, lines, key == "open" ? level.openStory : level.endStory, problems);
    }
    // Counted after the loop, so only accepted lines count: three opening lines with one unknown
    // portrait give 2, beside a problem that keeps the level from being played.
    level.level.openStoryNum = static_cast<int>(level.openStory.size());
    level.level.endStoryNum = static_cast<int>(level.endStory.size());
}

}  // namespace LevelFolder
