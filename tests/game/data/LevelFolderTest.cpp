// Reading a level folder: a sound one gives the level tables' fields, its release order
// and its story; each kind of broken one is refused with a message naming the file and
// the line or object to fix.

#include "data/LevelFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/GameEnvironment.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// The tests work on a copy of this folder, so the example in the source tree is read but not
// edited.
const fs::path kExample = fs::path(KAELUN_SOURCE_DIR) / "examples" / "levels" / "river-skirmish";

// Binary mode keeps the line endings as they are, so multi-line search strings match byte for byte
// and a rewrite changes nothing else. A file that cannot be opened reads as an empty string, which
// edit() then reports as text not found.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int lineOf(const std::string& text, const std::string& part) {
    const size_t at = text.find(part);
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// Gives each test its own temp directory with a fresh copy of the example, so one test's edits
// cannot reach another.
class LevelFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::useGameAssets(tmp.path() / "data");
        // Without options this creates `lvl` and copies the files directly inside the example.
        // Subfolders would be left out.
        fs::copy(kExample, level);
    }
    // Replaces `from` by `to` in the folder's file; the line `to` ends up on.
    int edit(const std::string& file, const std::string& from, const std::string& to) {
        // Changes the first match only, so `from` must be long enough to pick out the intended
        // place. Where a value such as 3 occurs more than once, callers include part of the
        // following line in `from`.
        std::string text = slurp(level / file);
        const size_t at = text.find(from);
        // A fatal ASSERT needs a function returning void, so this records the failure and the next
        // line leaves the file untouched.
        EXPECT_NE(at, std::string::npos) << from;
        if (at == std::string::npos) return 0;
        text.replace(at, from.size(), to);
        std::ofstream(level / file, std::ios::trunc | std::ios::binary) << text;
        // Searches the edited text from the top, so `to` must not already occur earlier in the
        // file. When `to` spans several lines, the result is the line it starts on.
        return lineOf(text, to);
    }

    // Must stay declared before `level`, whose initializer calls tmp.path(): members are
    // initialised in declaration order.
    testing_support::TempDir tmp;
    fs::path level = tmp.path() / "lvl";
};

TEST_F(LevelFolderTest, TheExampleReadsAsTheLevelTablesWouldHoldIt) {
    const LevelReading r = LevelFolder::read(level);
    // Fatal, because the next line dereferences r.level, which is null for a refused folder.
    ASSERT_TRUE(r.problems.empty()) << LevelFolder::problemsText(r.problems);
    const CustomLevel& l = *r.level;
    EXPECT_EQ(l.name, "River skirmish");
    EXPECT_EQ(l.level.scene, 3);
    EXPECT_EQ(l.level.level, 1);
    EXPECT_EQ(l.level.maxEnemyNum, 3);
    EXPECT_EQ(l.level.enemyNum, 6);
    EXPECT_EQ(l.heroX, 80.f);
    // The map names its middle background by campaign level, "3-1", and the reader turns that into
    // the path of a map file.
    EXPECT_EQ(l.middleMap, "maps/level3-1-2.tmx");
    EXPECT_EQ(l.level.openStoryNum, 2);
    EXPECT_EQ(l.level.endStoryNum, 1);
    ASSERT_NE(l.text("river-open-2"), nullptr);
    EXPECT_EQ(*l.text("river-open-2"), "Cross if you can, ninja.");
    // Object 2 is grey, object 5 yellow with 0.8 damage; unset factors read as 1.
    EXPECT_EQ(l.enemies[1].color, engine::Color3B(150, 150, 150));
    // The file writes this tint as #ffffff00, alpha first: after the leading ff come red ff, green
    // ff and blue 00, hence 255, 255, 0.
    EXPECT_EQ(l.enemies[4].color, engine::Color3B(255, 255, 0));
    EXPECT_FLOAT_EQ(l.enemies[4].damageFactor, 0.8f);
    EXPECT_FLOAT_EQ(l.enemies[4].hpFactor, 1.f);
}

// Both edits make the order in the file differ from the release order, so a reader that kept the
// file's order would fail here.
TEST_F(LevelFolderTest, ReleasesGoByWaveThenByX) {
    // Move the wave-3 sishi to wave 0 and the first fenwa right of every other wave-1 enemy.
    edit("level.tmx", "value=\"3\"/>\n    <property name=\"damageFactor\"", "value=\"0\"/>\n    <property name=\"damageFactor\"");
    // At x 96 this fenwa would lead wave 1. At 250 it comes after the enemies at 160 and 224.
    edit("level.tmx", "type=\"fenwa\" x=\"96\"", "type=\"fenwa\" x=\"250\"");
    const LevelReading r = LevelFolder::read(level);
    ASSERT_TRUE(r.problems.empty()) << LevelFolder::problemsText(r.problems);
    std::vector<int> kinds;
    for (const _EnemyConfig& e : r.level->enemies) kinds.push_back(e.type);
    // sishi; wave 1: grey fenwa (160), falwood (224), fenwa (250); wave 2: fenwa, falwood.
    EXPECT_EQ(kinds, (std::vector<int>{2, 0, 1, 0, 0, 1}));
    // The kinds alone cannot tell the two wave-1 fenwas apart, as both are 0. The grey colour
    // proves that the one at 160 comes first.
    EXPECT_EQ(r.level->enemies[1].color, engine::Color3B(150, 150, 150));
}

// One way to break the example: a single text replacement and the complaint it must cause.
struct Broken {
    const char* name;
    const char* file;  // the file edited
    const char* from;
    const char* to;
    const char* says;  // a part of the problem
    bool atLine;       // the problem names the line the edit landed on
};

// Joins the fixture's folder copy and edit() with a table row, so every row starts from an
// unbroken example.
class BrokenLevel : public LevelFolderTest, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenLevel, IsRefusedNamingTheFileAndWhere) {
    const Broken& b = GetParam();
    const int line = edit(b.file, b.from, b.to);
    const LevelReading r = LevelFolder::read(level);
    EXPECT_EQ(r.level, nullptr);
    ASSERT_FALSE(r.problems.empty());
    const std::string where = (level / b.file).string() + (b.atLine ? ":" + std::to_string(line) + ": " : ": ");
    const bool named = std::any_of(r.problems.begin(), r.problems.end(), [&](const std::string& p) {
        // rfind with position 0 tests only the start of the string. One matching problem is
        // enough, so a row still passes if its edit causes further complaints.
        return p.rfind(where, 0) == 0 && p.find(b.says) != std::string::npos;
    });
    EXPECT_TRUE(named) << "wanted " << where << "..." << b.says << "\ngot:\n" << LevelFolder::problemsText(r.problems);
}

// A macro rather than a constant, because the table joins it to its neighbouring string literals
// at compile time.
#define LONG_NAME "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"

// Rows that need a property the example lacks insert it before heroX, so the reported line is the
// inserted one. SceneMissing replaces its text with nothing, which leaves no line to look up, so
// its atLine is false. In FieldTooShort the map is 1280 points wide at 32 per tile, so 40 columns;
// at 16 per tile that makes the 640 in the message.
const Broken kBroken[] = {
    {"UnknownKind", "level.tmx", "type=\"sishi\"", "type=\"goblin\"", "object 6: unknown enemy kind \"goblin\"", true},
    {"FieldTooShort", "level.tmx", "tilewidth=\"32\" tileheight=\"32\" infinite", "tilewidth=\"16\" tileheight=\"32\" infinite",
     "640 points wide, too short for the enemies", false},
    {"NoWalkableStrip", "level.tmx", "<property name=\"heroX\"", "<property name=\"roadRows\" type=\"int\" value=\"0\"/>\n  <property name=\"heroX\"",
     "no walkable strip", true},
    {"StripTallerThanTheMap", "level.tmx", "<property name=\"heroX\"", "<property name=\"roadRows\" value=\"16\"/>\n  <property name=\"heroX\"",
     "no walkable strip: roadRows is 16, the map has 15 rows", true},
    {"StartOffTheMap", "level.tmx", "value=\"80\"", "value=\"1300\"", "heroX 1300 is off the map (0 to 1280)", true},
    {"TilesetMissing", "level.tmx", "source=\"river-road.tsx\"", "source=\"lost.tsx\"", "tileset \"lost.tsx\" is missing", true},
    {"TilesetPictureMissing", "river-road.tsx", "source=\"river-road.png\"", "source=\"nowhere.png\"", "nowhere.png", false},
    // Longer than a file name may be: the file system's refusal is "missing", not a crash.
    {"TilesetNameTooLong", "level.tmx", "source=\"river-road.tsx\"", "source=\"" LONG_NAME ".tsx\"", "is missing", true},
    {"TilesetClimbsOut", "level.tmx", "source=\"river-road.tsx\"", "source=\"../../maps/river-road.tsx\"",
     "lies outside the level folder", true},
    {"TilesetAbsolute", "level.tmx", "source=\"river-road.tsx\"", "source=\"/etc/passwd\"", "lies outside the level folder", true},
    {"BackgroundClimbsOut", "level.tmx", "name=\"middle\" value=\"3-1\"", "name=\"middle\" value=\"../x/level.tmx\"",
     "the middle background \"../x/level.tmx\" lies outside the level folder", true},
    {"BackgroundNoCampaignLevel", "level.tmx", "name=\"far\" value=\"3-1\"", "name=\"far\" value=\"3-9\"",
     "the far background \"3-9\" names no campaign level", true},
    {"SceneOutOfRange", "level.tmx", "name=\"scene\" type=\"int\" value=\"3\"", "name=\"scene\" type=\"int\" value=\"16\"",
     "\"scene\" is \"16\", not a whole number from 0 to 15", true},
    {"LevelOutOfRange", "level.tmx", "<property name=\"heroX\"", "<property name=\"level\" value=\"4\"/>\n  <property name=\"heroX\"",
     "\"level\" is \"4\", not a whole number from 1 to 3", true},
    {"StandingOutOfRange", "level.tmx", "value=\"3\"/>\n  <property name=\"heroX\"", "value=\"0\"/>\n  <property name=\"heroX\"",
     "\"maxEnemyNum\" is \"0\"", true},
    {"SceneMissing", "level.tmx", "<property name=\"scene\" type=\"int\" value=\"3\"/>", "",
     "the map property \"scene\" is missing", false},
    {"UnknownMapProperty", "level.tmx", "<property name=\"heroX\"", "<property name=\"maxEnemynum\" value=\"2\"/>\n  <property name=\"heroX\"",
     "unknown map property \"maxEnemynum\"", true},
    {"FactorOutOfRange", "level.tmx", "name=\"hpFactor\" type=\"float\" value=\"1.2\"", "name=\"hpFactor\" type=\"float\" value=\"-1\"",
     "object 4: hpFactor is \"-1\"", true},
    {"FactorNotANumber", "level.tmx", "name=\"damageFactor\" type=\"float\" value=\"0.8\"", "name=\"damageFactor\" type=\"float\" value=\"lots\"",
     "object 5: damageFactor is \"lots\"", true},
    {"WaveNotANumber", "level.tmx", "name=\"wave\" type=\"int\" value=\"3\"", "name=\"wave\" type=\"int\" value=\"3.5\"",
     "object 6: wave is \"3.5\"", true},
    {"TintNotAColour", "level.tmx", "value=\"#ffffff00\"", "value=\"yellow\"", "object 5: tint is \"yellow\"", true},
    {"EnemyOffTheMap", "level.tmx", "x=\"500\"", "x=\"9000\"", "object 6: stands at x 9000, off the map", true},
    {"NoEnemyLayer", "level.tmx", "name=\"enemies\"", "name=\"foes\"", "no object layer \"enemies\"", false},
    {"TemplateMissing", "level.tmx", "<object id=\"6\" type=\"sishi\"", "<object id=\"6\" template=\"gone.tx\" type=\"sishi\"",
     "object 6: ", true},
    {"TemplateClimbsOut", "level.tmx", "<object id=\"6\" type=\"sishi\"", "<object id=\"6\" template=\"../../../x.tx\" type=\"sishi\"",
     "object 6: template '../../../x.tx' lies outside the folder", true},
    {"BrokenXml", "level.tmx", "</objectgroup>", "</objectgrou", "broken XML", false},
    {"StoryPortraitUnknown", "story.xml", "dialog_role_nocta.png", "dialog_role_goblin.png",
     "open line 2: unknown portrait \"dialog_role_goblin.png\"", false},
    {"StoryUnknownPart", "story.xml", "<key>end</key>", "<key>ending</key>", "unknown entry \"ending\"", false},
    {"StringNotAText", "strings.xml", "<string>Cross if you can, ninja.</string>", "<integer>3</integer>",
     "text of \"river-open-2\" is not a string", false},
};

// The row's name becomes part of the test's name, so names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, BrokenLevel, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& i) { return std::string(i.param.name); });

TEST_F(LevelFolderTest, EveryProblemIsNamedNotOnlyTheFirst) {
    edit("level.tmx", "type=\"sishi\"", "type=\"goblin\"");
    edit("level.tmx", "type=\"falwood\" x=\"224\"", "type=\"imp\" x=\"224\"");
    edit("level.tmx", "value=\"80\"", "value=\"-5\"");
    const LevelReading r = LevelFolder::read(level);
    // The exact count also shows that no mistake is reported twice or sets off a follow-on
    // problem: two unknown kinds and one start left of the map make three.
    EXPECT_EQ(r.problems.size(), 3u) << LevelFolder::problemsText(r.problems);
}

TEST_F(LevelFolderTest, AFolderWithoutAFieldIsRefused) {
    fs::remove(level / "level.tmx");
    const LevelReading r = LevelFolder::read(level);
    // Fatal, since the next line indexes the first problem.
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_NE(r.problems[0].find("level.tmx: missing"), std::string::npos);
    // A folder that does not exist at all is likewise reported as one problem, not thrown as a
    // file system error.
    EXPECT_EQ(LevelFolder::read(tmp.path() / "nothing").problems.size(), 1u);
}

TEST_F(LevelFolderTest, TheListHoldsOnlyFoldersWithAField) {
    // The parent has to exist first, because fs::copy creates only the last folder of its target
    // path.
    fs::create_directories(tmp.path() / "levels");
    // Copied as b before a, so the expected a, b order is by name and not by creation.
    fs::copy(level, tmp.path() / "levels" / "b");
    fs::copy(level, tmp.path() / "levels" / "a");
    fs::create_directories(tmp.path() / "levels" / "empty");
    // A plain file beside the folders must be passed over, even with a map's extension.
    std::ofstream(tmp.path() / "levels" / "stray.tmx") << "x";
    const auto found = LevelFolder::listLevels(tmp.path() / "levels");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].filename(), "a");
    EXPECT_EQ(found[1].filename(), "b");
}

}  // namespace
