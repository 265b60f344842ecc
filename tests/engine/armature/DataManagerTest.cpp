// Loading armature files: once per file, by armature name, child armatures from the
// same file, and broken files refused with a message while the good ones stay usable.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/armature/ArmatureFixture.h"
#include "engine/armature/ArmatureInspect.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Binary mode keeps line endings as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before anything loads it.
    std::ofstream(path, std::ios::binary) << text;
}

// A copy of the fixture in a temporary folder, its XML edited by `edit`.
struct EditedFixture {
    testing_support::TempDir dir;
    std::string png, plist, xml;

    // The edit receives the whole XML text and returns what is written in its place. The picture
    // and the plist are copied unchanged, so a load that fails does so because of the XML edit.
    explicit EditedFixture(const std::function<std::string(std::string)>& edit) {
        png = (dir / "arm.png").string();
        plist = (dir / "arm.plist").string();
        xml = (dir / "arm.xml").string();
        // Without an error_code argument, copy_file throws when the source is missing, so a lost
        // fixture ends the test here instead of showing up later as a load error.
        std::filesystem::copy_file(armatureFixture("arm.png"), png);
        std::filesystem::copy_file(armatureFixture("arm.plist"), plist);
        writeText(xml, edit(readText(armatureFixture("arm.xml"))));
    }
};

using DataManager = ArmatureTest;

TEST_F(DataManager, KnowsEveryArmatureOfTheFileAndAddingAgainIsHarmless) {
    auto& manager = ArmatureDataManager::getInstance();
    EXPECT_TRUE(manager.hasArmature("arm"));
    EXPECT_TRUE(manager.hasArmature("arm-tool"));
    // SetUp has already loaded these three files, so this pointer comes from the first load. The
    // check below compares addresses, not contents.
    const ArmatureData* before = manager.getArmatureData("arm");
    Status again = manager.addArmatureFileInfo(armatureFixture("arm.png"), armatureFixture("arm.plist"),
                                               armatureFixture("arm.xml"));
    EXPECT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(manager.getArmatureData("arm"), before) << "not parsed a second time";
    EXPECT_NE(SpriteFrameCache::getInstance().spriteFrameByName("arm_upper.png"), nullptr);
}

TEST_F(DataManager, MalformedFileIsRefusedWithItsNameAndNothingOfItIsKept) {
    // SetUp loaded the intact fixture under the same name. Unless it is purged, "arm" would still
    // be known and the last two checks could not tell whether the broken file left anything
    // behind.
    resetArmatureCaches();
    // Keeping the first third of the text cuts the document off before its root element is closed,
    // so it is not well-formed XML.
    EditedFixture broken([](std::string xml) { return xml.substr(0, xml.size() / 3); });
    Status s = ArmatureDataManager::getInstance().addArmatureFileInfo(broken.png, broken.plist, broken.xml);
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find(broken.xml), std::string::npos) << s.error();
    EXPECT_FALSE(ArmatureDataManager::getInstance().hasArmature("arm"));
    EXPECT_EQ(Armature::create("arm"), nullptr);
}

TEST_F(DataManager, MissingFileIsAnErrorNotACrash) {
    // All three paths are missing, and the error has to name the XML one.
    Status s = ArmatureDataManager::getInstance().addArmatureFileInfo("armature/none.png", "armature/none.plist",
                                                                      "armature/none.xml");
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("none.xml"), std::string::npos) << s.error();
}

TEST_F(DataManager, PictureMissingFromTheAtlasIsNamed) {
    // The intact "arm" from SetUp has to go first, so that the armature created below can only
    // come from the edited file.
    resetArmatureCaches();
    EditedFixture edited([](std::string xml) {
        const std::string from = "arm_fist.png";
        // Only the first occurrence changes. If the name were not in the fixture, find would give
        // npos and replace would throw, so the test cannot pass on an unedited file.
        xml.replace(xml.find(from), from.size(), "arm_glove.png");
        return xml;
    });
    Status s = ArmatureDataManager::getInstance().addArmatureFileInfo(edited.png, edited.plist, edited.xml);
    // A failed status does not mean that nothing was registered: unlike the truncated file above,
    // this one leaves its armature available.
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.error().find("\"arm_glove.png\""), std::string::npos) << s.error();
    // The skeleton itself is fine and still plays; the missing picture shows nothing.
    Armature* arm = Armature::create("arm");
    ASSERT_NE(arm, nullptr);
    arm->getAnimation()->play("swing");
    EXPECT_EQ(arm->getAnimation()->getCurrentMovementID(), "swing");
}

// ---- the inspector's summary -------------------------------------------------------------

TEST(ArmatureInspect, SummarisesBonesAndMovementsWithTheirGameDurations) {
    std::string error;
    const std::string json = describeArmatureFile(armatureFixture("arm.xml"), error);
    // This has to stop the test, because parsing the empty string returned on failure would throw.
    ASSERT_TRUE(error.empty()) << error;
    const nlohmann::json v = nlohmann::json::parse(json);
    EXPECT_EQ(v.at("name").get<std::string>(), "arm");
    ASSERT_EQ(v.at("armatures").size(), 2u);
    const nlohmann::json& arm = v.at("armatures").at(0);
    EXPECT_EQ(arm.at("name").get<std::string>(), "arm");
    ASSERT_EQ(arm.at("bones").size(), 3u);
    EXPECT_EQ(arm.at("bones").at(1).at("name").get<std::string>(), "lower");
    EXPECT_EQ(arm.at("bones").at(1).at("parent").get<std::string>(), "upper");
    const nlohmann::json& swing = arm.at("movements").at(0);
    EXPECT_EQ(swing.at("name").get<std::string>(), "swing");
    EXPECT_EQ(swing.at("duration").get<int>(), 20);
    // 60 frames per second at speed 0.5 is 30 frames per second, so 20 frames last 20 / 30, about
    // 0.667 seconds.
    EXPECT_NEAR(swing.at("seconds").get<double>(), 20.0 / 30.0, 1e-6) << "60 fps data at speed 0.5";
    EXPECT_FALSE(swing.at("loop").get<bool>());
    EXPECT_TRUE(arm.at("movements").at(1).at("loop").get<bool>());
}

TEST(ArmatureInspect, BrokenFilesGiveOneLineNamingTheFile) {
    // The zero becomes a capital letter O. The value still starts with a digit, so a parser that
    // stops at the first bad character would quietly read 3; the whole attribute has to be a
    // number.
    EditedFixture badNumber([](std::string xml) {
        const std::string from = "x=\"30\"";
        xml.replace(xml.find(from), from.size(), "x=\"3O\"");
        return xml;
    });
    // The inspector is given only the XML path, yet it has to notice a picture that the atlas
    // lacks. EditedFixture places the plist beside the XML under the same stem.
    EditedFixture lostFrame([](std::string xml) {
        const std::string from = "arm_blade_b.png";
        xml.replace(xml.find(from), from.size(), "arm_blade_c.png");
        return xml;
    });
    struct Case {
        std::string file, expected;
    };
    for (const Case& c : {Case{badNumber.xml, "x=\"3O\" is not a number"},
                          Case{lostFrame.xml, "\"arm_blade_c.png\""},
                          Case{armatureFixture("missing.xml"), "missing.xml"}}) {
        std::string error;
        // An empty summary is the failure signal and the reason arrives through the out parameter,
        // which starts fresh for each case.
        EXPECT_TRUE(describeArmatureFile(c.file, error).empty());
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
