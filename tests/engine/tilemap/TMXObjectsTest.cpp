// What a map says beside its tiles: properties, object layers (also inside groups and
// from templates) and tileset references, each with the line it stands on.

#include "engine/tilemap/TMXObjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempDir.h"

using engine::readTmxObjects;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a missing fixture shows up only when the text is parsed.
std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

constexpr const char* kMap = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.9" orientation="orthogonal" width="4" height="3" tilewidth="8" tileheight="8">
 <properties>
  <property name="scene" type="int" value="3"/>
  <property name="note">two
lines</property>
 </properties>
 <tileset firstgid="1" source="tiles.tsx"/>
 <group name="g">
  <objectgroup id="2" name="enemies">
   <object id="7" class="fenwa" x="10.5" y="20"/>
   <object id="8" template="guard.tx" x="30" y="20">
    <properties>
     <property name="hp" value="own"/>
    </properties>
   </object>
  </objectgroup>
 </group>
</map>
)";

// "hp" is also set by object 8 itself, while "wave", the type and the size are given only here, so
// one object shows both overriding and inheriting.
constexpr const char* kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<template>
 <object type="sishi" width="16" height="8">
  <properties>
   <property name="hp" value="template"/>
   <property name="wave" type="int" value="2"/>
  </properties>
 </object>
</template>
)";

class TMXObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::shared().setAssetRoot(tmp.path() / "assets");
        // The stream is a temporary: it closes at the end of the statement, so the template is
        // fully written before a test reads it.
        std::ofstream(tmp.path() / "guard.tx") << kTemplate;
    }
    testing_support::TempDir tmp;
    // Built from tmp, so it must be declared after it. No file is written at this path; the tests
    // pass the text themselves, and the path serves to find templates beside the map and to start
    // messages.
    std::string map = (tmp.path() / "level.tmx").string();
};

TEST_F(TMXObjectsTest, ReadsPropertiesObjectsAndTilesetsWithTheirLines) {
    std::vector<std::string> problems;
    auto data = readTmxObjects(kMap, map, problems);
    ASSERT_TRUE(data.ok()) << data.error();
    EXPECT_TRUE(problems.empty());
    const engine::TMXProperty* scene = data.value().property("scene");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->value, "3");
    EXPECT_EQ(scene->type, "int");
    EXPECT_EQ(scene->line, 4);
    // This value is the element's text, not an attribute, and keeps its line break.
    EXPECT_EQ(data.value().property("note")->value, "two\nlines");
    ASSERT_EQ(data.value().tilesets.size(), 1u);
    EXPECT_EQ(data.value().tilesets[0].source, "tiles.tsx");
    EXPECT_EQ(data.value().tilesets[0].line, 8);
    const engine::TMXObjectLayer* layer = data.value().objectLayer("enemies");
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->objects.size(), 2u);
    const engine::TMXObject& first = layer->objects[0];
    EXPECT_EQ(first.id, 7);
    EXPECT_EQ(first.type, "fenwa");  // Tiled 1.9 writes an object's type as "class"
    EXPECT_EQ(first.x, 10.5);
    EXPECT_EQ(first.line, 11);
}

TEST_F(TMXObjectsTest, AnObjectTakesItsTemplateButItsOwnPropertiesWin) {
    std::vector<std::string> problems;
    auto data = readTmxObjects(kMap, map, problems);
    ASSERT_TRUE(data.ok()) << data.error();
    const engine::TMXObject& guard = data.value().objectLayer("enemies")->objects[1];
    EXPECT_EQ(guard.type, "sishi");
    EXPECT_EQ(guard.width, 16);
    EXPECT_EQ(guard.property("hp")->value, "own");
    ASSERT_NE(guard.property("wave"), nullptr);
    EXPECT_EQ(guard.property("wave")->value, "2");
    // Used on the object's line, so a checker points at the object.
    EXPECT_EQ(guard.property("wave")->line, guard.line);
}

TEST_F(TMXObjectsTest, AMissingOrEscapingTemplateIsAProblemNotAFailure) {
    std::string text = kMap;
    // The 8 is the length of "guard.tx". The new path climbs out of the map's folder.
    text.replace(text.find("guard.tx"), 8, "../guard.tx");
    std::vector<std::string> problems;
    auto data = readTmxObjects(text, map, problems);
    // A template that can't be used leaves the rest of the map readable: the result is still ok
    // and the trouble goes into the list.
    ASSERT_TRUE(data.ok()) << data.error();
    ASSERT_EQ(problems.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(problems[0].rfind(map + ":12: object 8: template", 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("outside the folder"), std::string::npos) << problems[0];
}

TEST_F(TMXObjectsTest, ABrokenDocumentFailsNamingTheFileAndLine) {
    std::vector<std::string> problems;
    std::string text = kMap;
    // Cuts the text before the group's closing tag, leaving both group and map open, so the XML
    // itself is broken.
    text.resize(text.find("</group>"));
    auto data = readTmxObjects(text, map, problems);
    ASSERT_FALSE(data.ok());
    EXPECT_EQ(data.error().rfind(map + ": line ", 0), 0u) << data.error();
    // Well-formed XML this time, but the id is not a number. That fails the whole read, unlike a
    // bad template, and the message puts the line straight after the path.
    auto bad = readTmxObjects(R"(<map><objectgroup name="e"><object id="x"/></objectgroup></map>)", map, problems);
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().find(map + ":1: "), std::string::npos) << bad.error();
}

TEST(TMXObjectsRealFiles, ReadsTheObjectLayersTiledWrote) {
    const std::filesystem::path forest = std::filesystem::path(KAELUN_FIXTURES_DIR) / "real/tiled/forest/forest.tmx";
    engine::FileUtils::shared().setAssetRoot(forest.parent_path());
    std::vector<std::string> problems;
    auto data = readTmxObjects(slurp(forest), forest.string(), problems);
    ASSERT_TRUE(data.ok()) << data.error();
    const engine::TMXObjectLayer* bg0 = data.value().objectLayer("bg0");
    ASSERT_NE(bg0, nullptr);
    ASSERT_EQ(bg0->objects.size(), 4u);
    EXPECT_EQ(bg0->objects[0].id, 35);
    EXPECT_EQ(bg0->objects[3].x, 480);
    auto warp = readTmxObjects(slurp(std::filesystem::path(KAELUN_FIXTURES_DIR) / "real/tiled/mapobject.tmx"), "m.tmx", problems);
    ASSERT_TRUE(warp.ok()) << warp.error();
    // at() throws on an empty layer, so a missing object fails the test instead of reading past
    // the end.
    EXPECT_EQ(warp.value().objectLayer("Objects")->objects.at(0).type, "WARP");
    // Both reads were given the same list, so this covers the two maps at once.
    EXPECT_TRUE(problems.empty());
}

}  // namespace
