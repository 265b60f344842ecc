// `--inspect`: each kind of data file summarised as the game loads it, and every
// broken or unknown file refused with one line that names it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/Inspector.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "support/DeepXml.h"
#include "support/TempDir.h"

namespace {

// Both directories come from the build as macros, so the tests do not depend on the working
// directory.
const std::string kFixtures = KAELUN_FIXTURES_DIR;
const std::string kAssets = KAELUN_ASSETS_DIR;

// Points the shared file access at the game's assets for each test and undoes it afterwards. The
// asset root, the caches and the pool outlive a single test, so whatever is left in them would
// carry over into the next.
class Inspect : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before it is overwritten, since TearDown needs the old root.
        previousRoot = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(kAssets);
    }
    void TearDown() override {
        // The caches are emptied before the pool is drained, so both kinds of owner have let go of
        // the loaded objects by the end.
        engine::SpriteFrameCache::purge();
        engine::TextureCache::purge();
        // No frame runs here, so nothing else empties the pool the loaders filled.
        engine::AutoreleasePool::current().drain();
        engine::FileUtils::shared().setAssetRoot(previousRoot);
    }
    std::filesystem::path previousRoot;
};

struct SummaryCase {
    // Either a path below the fixtures directory or one relative to the asset root.
    std::string file;
    // Matched as plain text, so a piece that spans several keys also fixes their order and the
    // lack of spaces between them.
    std::vector<std::string> parts;  // pieces the JSON must hold
    // Only a case whose file refers to something outside its own folder needs to name another
    // root.
    std::string root = kAssets;      // the asset root it is inspected under
};

TEST_F(Inspect, EachKindOfFileIsSummarised) {
    // "tiles" counts filled cells, not the layer's area: the ground layer is 4 by 3, which makes
    // 12 cells, yet reports 8, and the level's road layer fills 700 of 1500.
    const SummaryCase cases[] = {
        {kFixtures + "/tmx/layers.tmx",
         {"\"kind\":\"tmx\"", "\"width\":4", "\"height\":3", "\"tileWidth\":8", "\"name\":\"ground\"", "\"tiles\":8",
          "\"name\":\"over\",\"width\":4,\"height\":3,\"tiles\":1", "\"visible\":false", "\"firstGid\":5", "\"images\":1",
          "\"source\":", "sub/tiles.tsx", "\"objectGroups\":[\"spawns\"]"}},
        {kFixtures + "/real/tiled/forest/forest.tmx", {"\"width\":40", "\"tiles\":22", "\"tileCount\":14"}},
        {kFixtures + "/real/tiled/mapobject.tmx", {"\"width\":100", "\"tiles\":0", "\"tilesets\":[]"}},
        // Its picture is "../tiles.png": inside the fixtures as a root, not inside its own folder.
        {kFixtures + "/tmx/sub/tiles.tsx", {"\"kind\":\"tsx\"", "\"name\":\"shared\"", "\"tileCount\":4", "\"columns\":2", "\"imageWidth\":16"}, kFixtures},
        {kFixtures + "/real/fnt/dejavuserif20_txt.fnt", {"\"kind\":\"fnt\"", "\"glyphs\":95", "\"lineHeight\":23", "\"base\":19", "\"width\":128"}},
        {kFixtures + "/real/fnt/dejavuserif20_xml.fnt", {"\"glyphs\":95", "\"face\":\"DejaVu Serif\""}},
        {kFixtures + "/fnt/tiny.fnt", {"\"kernings\":1", "tiny_1.png"}},
        {kFixtures + "/tmx/single.png", {"\"kind\":\"png\"", "\"width\":12", "\"height\":20"}},
        {"maps/level1-1-1.tmx", {"\"width\":100", "\"height\":15", "\"name\":\"road\",\"width\":100,\"height\":15,\"tiles\":700"}},
        {"ui/gameui.plist", {"\"kind\":\"spritesheet\"", "\"frames\":[\""}},
        {"fonts/strings.xml", {"\"kind\":\"plist\"", "\"root\":\"dict\"", "\"keys\":[\"", "\"skip\""}},
        {"fonts/vornak.fnt", {"\"kind\":\"fnt\""}},
        {"armature/door.xml", {"\"armatures\":[", "\"movements\":["}},
    };
    for (const SummaryCase& c : cases) {
        // Set for every case, so a root chosen by one does not carry over to the next.
        engine::FileUtils::shared().setAssetRoot(c.root);
        std::string json, error;
        // Stops the test on a failure, because front() and back() below need a string that is not
        // empty.
        ASSERT_TRUE(engine::inspectFile(c.file, json, error)) << c.file << ": " << error;
        EXPECT_TRUE(error.empty());
        EXPECT_EQ(json.front(), '{') << c.file;
        EXPECT_EQ(json.back(), '}') << c.file;
        // Only the first 600 characters of the summary go into the failure output, as a large
        // map's can be long.
        for (const std::string& part : c.parts) EXPECT_NE(json.find(part), std::string::npos) << c.file << " lacks " << part << "\n" << json.substr(0, 600);
    }
}

// The name serves twice: its extension tells the inspector which reader to use, and the error must
// contain it. The message is the piece of text that shows why the file was refused.
struct BrokenCase {
    const char* name;
    std::string bytes;
    const char* message;
};

TEST_F(Inspect, BrokenMissingAndUnknownFilesAreOneLineNamingTheFile) {
    testing_support::TempDir dir;
    // Each file fails at a different point. The 2 by 2 map needs four tiles but lists two, and
    // where a picture or tileset is missing, the error must name that file as well as the one
    // inspected.
    const BrokenCase cases[] = {
        {"cut.tmx", "<?xml version=\"1.0\"?><map orientation=\"orthogonal\" width=\"2\"", "broken XML"},
        {"nolayers.tmx", "<map width=\"2\" height=\"2\" tilewidth=\"8\" tileheight=\"8\"><layer name=\"a\"><data encoding=\"csv\">1,0</data></layer></map>", "holds 2 tiles"},
        {"lost.tmx", "<map width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"><tileset firstgid=\"1\" source=\"gone.tsx\"/></map>", "gone.tsx"},
        {"nopicture.tsx", "<tileset name=\"t\" tilewidth=\"8\" tileheight=\"8\"><image source=\"gone.png\"/></tileset>", "gone.png"},
        {"font.fnt", "info face=\"x\"\ncommon lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\n", "page 0 is not named"},
        {"page.fnt", "common lineHeight=10 base=8 scaleW=16 scaleH=16 pages=1\npage id=0 file=\"gone.png\"\nchars count=1\n"
                     "char id=65 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1 page=0 chnl=15\n", "gone.png"},
        {"picture.png", "not a png at all", "picture.png"},
        {"list.plist", "<plist><dict><key>a</key></dict></plist>", "list.plist"},
        {"other.xml", "<html/>", "neither a property list nor an armature"},
        {"notes.txt", "hello", "unknown kind of data file"},
    };
    for (const BrokenCase& c : cases) {
        // A full path into the temporary directory, outside the asset root that SetUp chose.
        const std::string file = (dir / c.name).string();
        testing_support::writeFile(file, c.bytes);
        std::string json, error;
        EXPECT_FALSE(engine::inspectFile(file, json, error)) << c.name;
        // A refusal must not leave half a summary behind for a caller to print.
        EXPECT_TRUE(json.empty()) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name << ": " << error;
    }
    std::string json, error;
    // This file was never written, so here opening it is what fails, not its content.
    EXPECT_FALSE(engine::inspectFile((dir / "absent.tmx").string(), json, error));
    EXPECT_NE(error.find("absent.tmx"), std::string::npos) << error;
}

// Every reader of outside data refuses a file nested past its bound, with one line,
// instead of recursing until the stack runs out.
TEST_F(Inspect, DeeplyNestedFilesAreRefusedInOneLine) {
    using namespace testing_support;
    testing_support::TempDir dir;
    // Depths in the thousands are there to exhaust a reader that recurses without a limit, while
    // 300 sits just past the bound and catches a limit set too loosely. The two property lists
    // have the same bytes under different extensions, so both ways of recognising one are covered.
    const BrokenCase cases[] = {
        {"groups.tmx", deepGroupMap(10000), "nested too deeply"},
        {"groups-just-over.tmx", deepGroupMap(300), "nested too deeply"},
        {"deep.tsx", deepTileset(20000), "nested too deeply"},
        {"elements.fnt", deepFontXml(20000), "nested too deeply"},
        {"elements-just-over.fnt", deepFontXml(300), "nested too deeply"},
        {"skeleton.xml", deepSkeleton(20000), "nested too deeply"},
        {"values.plist", deepPlist(20000), "nested too deeply"},
        {"strings.xml", deepPlist(20000), "nested too deeply"},
    };
    for (const BrokenCase& c : cases) {
        const std::string file = (dir / c.name).string();
        testing_support::writeFile(file, c.bytes);
        std::string json, error;
        EXPECT_FALSE(engine::inspectFile(file, json, error)) << c.name;
        // Error text is cut to 300 characters in the failure output, in case a reader quotes the
        // nested content.
        EXPECT_NE(error.find(c.name), std::string::npos) << c.name << ": " << error.substr(0, 300);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error.substr(0, 300);
        EXPECT_EQ(error.find('\n'), std::string::npos) << c.name;
    }
}

TEST_F(Inspect, NestingWithinTheBoundStillLoads) {
    testing_support::TempDir dir;
    const std::string file = (dir / "groups.tmx").string();
    // With the 300 levels refused above, this places the bound for nested groups at 200 or more
    // and below 300.
    testing_support::writeFile(file, testing_support::deepGroupMap(200));
    std::string json, error;
    ASSERT_TRUE(engine::inspectFile(file, json, error)) << error;
    // Success alone would not show that the content was read, so the name "deep" must also turn up
    // in the summary.
    EXPECT_NE(json.find("\"name\":\"deep\""), std::string::npos) << json;
}

}  // namespace
