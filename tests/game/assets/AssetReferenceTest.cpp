// Every file, sprite frame, movement, bone and string key the game names exists in
// assets/: the names come from the asset manifest (what the game's data must provide)
// and from the string literals of the game's own code.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/ParamManager.h"
#include "engine/armature/ArmatureParser.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Plist.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string and no error; for the manifest, the JSON parser then throws on the empty text.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

using Names = std::vector<std::string>;

// A list the manifest may leave out of an entry: nothing is asked of it then.
Names listOf(const nlohmann::json& entry, const char* key) { return entry.value(key, Names{}); }

// The manifest, sheets and strings are parsed once for the whole suite and shared through static
// pointers, because gtest builds a new fixture object for each test.
class AssetReferenceTest : public ::testing::Test {
protected:
    // The file lookup and the manifest come first, since loading the sheets needs both. A failed
    // ASSERT returns from here at once and leaves the later pointers null, which delete accepts in
    // the teardown.
    static void SetUpTestSuite() {
        files = new FileUtils(KAELUN_ASSETS_DIR, fs::temp_directory_path());
        manifest = new nlohmann::json(nlohmann::json::parse(slurp(fs::path(KAELUN_SOURCE_DIR) / "tools/asset_manifest.json")));
        sheetFrames = new std::map<std::string, std::set<std::string>>();
        for (const auto& sheet : manifest->at("files").at("sprite_sheets").get<Names>()) {
            auto plist = engine::Plist::loadFile(sheet, *files);
            ASSERT_TRUE(plist.ok()) << plist.error();
            // Keeps only the frame names, grouped by the path of their sheet, so that a test can
            // ask about one sheet or about all of them.
            for (const auto& [name, v] : plist.value()["frames"].dict().entries()) (*sheetFrames)[sheet].insert(name);
        }
        auto strings = engine::Plist::loadFile("fonts/strings.xml", *files);
        ASSERT_TRUE(strings.ok()) << strings.error();
        stringKeys = new std::set<std::string>();
        for (const auto& [k, v] : strings.value().dict().entries()) stringKeys->insert(k);
    }
    static void TearDownTestSuite() {
        delete files;
        delete manifest;
        delete sheetFrames;
        delete stringKeys;
    }

    // Tells only that some listed sheet has the frame, not that this sheet is loaded when a screen
    // needs it. The loop over the screens asks that stricter question.
    static bool inAnySheet(const std::string& frame) {
        for (const auto& [sheet, frames] : *sheetFrames) {
            if (frames.count(frame)) return true;
        }
        return false;
    }

    static FileUtils* files;
    static nlohmann::json* manifest;
    static std::map<std::string, std::set<std::string>>* sheetFrames;
    static std::set<std::string>* stringKeys;
};

FileUtils* AssetReferenceTest::files = nullptr;
nlohmann::json* AssetReferenceTest::manifest = nullptr;
std::map<std::string, std::set<std::string>>* AssetReferenceTest::sheetFrames = nullptr;
std::set<std::string>* AssetReferenceTest::stringKeys = nullptr;

}  // namespace

TEST_F(AssetReferenceTest, EveryNamedFileExists) {
    const nlohmann::json& f = manifest->at("files");
    // These are keys of the manifest. at() throws when one is absent, so a renamed group fails the
    // test and is not skipped.
    for (const char* group : {"sounds", "fonts", "sprite_sheets", "sprite_sheet_textures", "images", "armature_files"}) {
        for (const auto& name : f.at(group).get<Names>()) EXPECT_TRUE(files->isFileExist(name)) << group << ": " << name;
    }
    for (int i = 0; i < ParamManager::getLevelCount(); ++i) {
        const _GameLevel& lv = g_gameLevleInfo[i];
        // Each level is made of three maps. Scene 3, level 2 needs maps/level3-2-1.tmx,
        // maps/level3-2-2.tmx and maps/level3-2-3.tmx.
        for (int part = 1; part <= 3; ++part) {
            std::string map = "maps/level" + std::to_string(lv.scene) + "-" + std::to_string(lv.level) + "-" +
                              std::to_string(part) + ".tmx";
            EXPECT_TRUE(files->isFileExist(map)) << map;
        }
    }
}

TEST_F(AssetReferenceTest, EveryFrameIsInASheetAndEveryScreenFindsItsFrames) {
    for (const auto& frame : manifest->at("frames").get<Names>()) EXPECT_TRUE(inAnySheet(frame)) << frame;
    // A screen can only use frames of the sheets cached on its way in; a screen opened
    // both over the front end and over a battle must find them on each way.
    for (const auto& [screen, info] : manifest->at("screens").items()) {
        // Each way is a list of the sheets cached on one route to the screen. A screen without
        // ways_in has a single route, made of its always_cached sheets.
        std::vector<Names> ways;
        if (info.contains("ways_in")) {
            ways = info.at("ways_in").get<std::vector<Names>>();
        } else {
            ways.push_back(listOf(info, "always_cached"));
        }
        for (const auto& way : ways) {
            // Built anew for each way, so a frame that only one route's sheets provide is still
            // reported for the other route. A sheet the manifest does not list counts as empty
            // here, because operator[] adds an empty set for it.
            std::set<std::string> reachable;
            for (const auto& sheet : way) reachable.insert((*sheetFrames)[sheet].begin(), (*sheetFrames)[sheet].end());
            for (const auto& frame : listOf(info, "frames"))
                EXPECT_TRUE(reachable.count(frame)) << screen << " cannot find " << frame << " (way in via " << way.front() << ")";
        }
    }
}

TEST_F(AssetReferenceTest, EveryArmatureHasItsMovementsBonesAndFrames) {
    // One name serves three times: for the skeleton file, for the main armature inside it and for
    // the atlas plist next to it.
    for (const auto& [name, want] : manifest->at("armatures").items()) {
        auto skeleton = engine::loadSkeletonFile("armature/" + name + ".xml", *files);
        ASSERT_TRUE(skeleton.ok()) << skeleton.error();
        const auto& sk = skeleton.value();
        // A skeleton file can hold several armatures, the children included. A negative index
        // means that none has this name.
        int main = sk.armatureIndex(name);
        ASSERT_GE(main, 0) << name;
        const engine::ArmatureData& arm = sk.armatures[static_cast<size_t>(main)];
        for (const auto& m : listOf(want, "movements")) EXPECT_GE(arm.movementIndex(m), 0) << name << ": " << m;
        for (const auto& b : listOf(want, "bones")) EXPECT_GE(arm.boneIndex(b), 0) << name << ": bone " << b;
        // Maps a bone to the least number of movements its child armature must have; more are
        // accepted.
        const nlohmann::json children = want.value("child_movements", nlohmann::json::object());
        for (const auto& [bone, count] : children.items()) {
            int bi = arm.boneIndex(bone);
            if (bi < 0) continue;  // optional bones are checked where listed as required
            bool found = false;
            for (const auto& d : arm.bones[static_cast<size_t>(bi)].displays) {
                // A bone can show plain images as well as armatures, and only an armature display
                // names a child with movements.
                if (d.type != engine::DisplayData::Type::Armature) continue;
                int ci = sk.armatureIndex(d.name);
                ASSERT_GE(ci, 0) << name << ": child " << d.name;
                EXPECT_GE(sk.armatures[static_cast<size_t>(ci)].movements.size(), count.get<size_t>())
                    << name << ": " << bone;
                // Without this flag, a bone that shows nothing but images would pass with no child
                // ever checked.
                found = true;
            }
            EXPECT_TRUE(found) << name << ": bone " << bone << " shows no child armature";
        }
        auto atlas = engine::Plist::loadFile("armature/" + name + ".plist", *files);
        ASSERT_TRUE(atlas.ok()) << atlas.error();
        const auto& frames = atlas.value()["frames"];
        // Goes through every armature in the file and not just the main one, as the images of
        // child armatures are looked up in the same atlas.
        for (const auto& a : sk.armatures) {
            for (const auto& b : a.bones) {
                for (const auto& d : b.displays) {
                    if (d.type == engine::DisplayData::Type::Image) {
                        EXPECT_TRUE(frames.dict().find(d.name) != nullptr) << name << ": frame " << d.name;
                    }
                }
            }
        }
    }
}

TEST_F(AssetReferenceTest, EveryStringKeyAndStoryLineExists) {
    for (const auto& key : manifest->at("string_keys").get<Names>()) EXPECT_TRUE(stringKeys->count(key)) << key;
    for (int i = 0; i < ParamManager::getStoryCount(); ++i) {
        const _StoryInfo* item = ParamManager::getStoryItem(i);
        EXPECT_TRUE(stringKeys->count(item->textKey)) << item->textKey;
        // The portrait must be in this very sheet; being in some other one is not enough, unlike
        // the general frame check.
        EXPECT_TRUE((*sheetFrames)["ui/gamescene.plist"].count(item->portrait)) << item->portrait;
    }
    // These keys are numbered from 1, so the loops ask for guideInfo1 to guideInfo8 and
    // guideOutInfo1 to guideOutInfo6. A longer guide needs its limit raised here.
    for (int i = 1; i <= 8; ++i) EXPECT_TRUE(stringKeys->count("guideInfo" + std::to_string(i)));
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(stringKeys->count("guideOutInfo" + std::to_string(i)));
}

// The game's own literals: files it opens, frames it shows, keys it looks up.
TEST_F(AssetReferenceTest, EveryNameInTheGameCodeExists) {
    // Movement names of all skeletons in one pool. The scan cannot tell which armature a play call
    // is made on, so a name passes when any armature has it.
    std::set<std::string> movements;
    for (const auto& entry : fs::directory_iterator(fs::path(KAELUN_ASSETS_DIR) / "armature")) {
        if (entry.path().extension() != ".xml") continue;
        auto sk = engine::loadSkeletonFile(entry.path().string(), *files);
        // A skeleton that does not load is passed over, and movements found only in it then count
        // as missing.
        if (!sk.ok()) continue;
        for (const auto& a : sk.value().armatures)
            for (const auto& m : a.movements) movements.insert(m.name);
    }
    // The raw strings use the delimiter re because the patterns themselves contain a bracket
    // followed by a quote, which would end a plain raw string. Group 1 is the whole name. A name
    // must begin with a letter, digit or underscore, so a bare ".png" used as a suffix does not
    // match.
    const std::regex fileLit(R"re("([A-Za-z0-9_][A-Za-z0-9_./-]*\.(png|plist|xml|tmx|fnt|mp3))")re");
    // Group 2 is the key, and it must be a literal in first place. The pattern does not look past
    // the closing quote, so the first piece of a joined key is checked as if it were a whole key.
    const std::regex keyCall(R"re((getString|showStatus)\(\s*"([A-Za-z0-9_]+)")re");
    // The word boundary keeps out longer names that end in play, such as replay.
    const std::regex playCall(R"re(\bplay\(\s*"([A-Za-z0-9_-]+)")re");
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(KAELUN_SOURCE_DIR) / "game")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // Has to be a named variable: the regex iterators below point into this string and would
        // dangle over a temporary.
        const std::string code = slurp(entry.path());
        const std::string where = entry.path().filename().string();
        for (std::sregex_iterator it(code.begin(), code.end(), fileLit), end; it != end; ++it) {
            std::string name = (*it)[1];
            // A name with a slash is a path under the assets, and a bare .png is a sprite frame.
            // Other bare names are counted but not looked up.
            if (name.find('/') != std::string::npos) {
                EXPECT_TRUE(files->isFileExist(name)) << where << ": " << name;
            } else if (name.ends_with(".png")) {
                EXPECT_TRUE(inAnySheet(name)) << where << ": frame " << name;
            }
            ++checked;
        }
        for (std::sregex_iterator it(code.begin(), code.end(), keyCall), end; it != end; ++it)
            EXPECT_TRUE(stringKeys->count((*it)[2])) << where << ": key " << (*it)[2];
        for (std::sregex_iterator it(code.begin(), code.end(), playCall), end; it != end; ++it)
            EXPECT_TRUE(movements.count((*it)[1])) << where << ": movement " << (*it)[1];
    }
    EXPECT_GT(checked, 0) << "the scan found no file names in the game code";
}
