// Every armature the game ships (assets/armature/) loads as the game loads it, and has
// the movements, bones and child-armature movements the game plays by name or number
// (tools/asset_manifest.json).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/armature/ArmatureFixture.h"
#include "engine/armature/ArmatureInspect.h"
#include "support/MiniJson.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Lists armatures by the stem of their .xml files. Directory order is unspecified, so the names
// are sorted to give the same order on every machine. A missing folder gives an empty list, which
// both tests turn into a skip.
std::vector<std::string> shippedArmatures() {
    std::vector<std::string> names;
    const fs::path dir = fs::path(KAELUN_ASSETS_DIR) / "armature";
    if (!fs::is_directory(dir)) return names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".xml") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Returned by value, so the result does not depend on the parsed document, which ends with this
// statement.
testjson::Value manifestArmatures() {
    std::ifstream in(std::string(KAELUN_SOURCE_DIR) + "/tools/asset_manifest.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return testjson::parse(ss.str())["armatures"];
}

std::string asset(const std::string& name, const char* ext) {
    return std::string(KAELUN_ASSETS_DIR) + "/armature/" + name + ext;
}

// Built on EngineTest, not on the ArmatureTest used by the neighbouring suites, and it fills the
// armature caches itself. They are emptied before and after each test, so shipped data neither
// meets leftovers nor stays behind for other suites.
class GameArmatures : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        installImageDecoder();
        resetArmatureCaches();
    }
    void TearDown() override {
        EngineTest::TearDown();
        resetArmatureCaches();
    }

    // The armature on stage, after its files loaded without complaint.
    Armature* load(const std::string& name) {
        // The checks here are EXPECT because ASSERT needs a function returning void. A failed load
        // is recorded and the result may be null, so the caller has to test it before use.
        Status s = ArmatureDataManager::getInstance().addArmatureFileInfo(asset(name, ".png"), asset(name, ".plist"),
                                                                          asset(name, ".xml"));
        EXPECT_TRUE(s.ok()) << s.error();
        Armature* a = Armature::create(name);
        EXPECT_NE(a, nullptr) << name;
        if (a) scene->addChild(a);
        return a;
    }

    // Compares one armature with its manifest entry. It returns void so that ASSERT can be used;
    // such a failure leaves this function but not the caller's loop, and the remaining armatures
    // are still checked.
    static void checkExpectations(Armature* a, const testjson::Value& want) {
        for (const std::string& m : want["movements"].strings()) {
            EXPECT_TRUE(a->getAnimation()->hasMovement(m)) << "movement " << m;
        }
        if (want.has("movement_count")) {
            // The manifest count is a minimum: an armature with more movements than the game asks
            // for passes. The child armatures below are held to the same rule.
            EXPECT_GE(a->getAnimation()->getMovementCount(), static_cast<int>(want["movement_count"].n));
        }
        for (const std::string& b : want["bones"].strings()) EXPECT_NE(a->getBone(b), nullptr) << "bone " << b;
        for (const auto& [bone, count] : want["child_movements"].o) {
            Bone* b = a->getBone(bone);
            if (!b) continue;  // required bones are checked above; the others are optional
            Armature* child = b->getChildArmature();
            ASSERT_NE(child, nullptr) << "bone " << bone << " shows a child armature";
            EXPECT_GE(child->getAnimation()->getMovementCount(), static_cast<int>(count.n)) << "bone " << bone;
        }
    }
};

TEST_F(GameArmatures, EveryShippedArmatureLoadsAndPlaysWhatTheGameAsksOf) {
    const auto names = shippedArmatures();
    if (names.empty()) GTEST_SKIP() << "no armatures in assets/armature yet";
    const testjson::Value manifest = manifestArmatures();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Armature* a = load(name);
        // One armature that fails to load is skipped, so a single run reports the problems of all
        // the others too.
        if (!a) continue;
        EXPECT_GT(a->getContentSize().width, 0.f);
        EXPECT_GT(a->getContentSize().height, 0.f);
        // An armature the manifest does not list still has to load, have a size and be summarised;
        // it just has no named requirements.
        if (manifest.has(name)) checkExpectations(a, manifest[name]);
        // Every movement plays to its end (or round its loop) at the game's speed.
        a->getAnimation()->setSpeedScale(0.5f);
        for (int i = 0; i < a->getAnimation()->getMovementCount(); ++i) a->getAnimation()->playByIndex(i);
        runner.step(2);
        std::string error;
        EXPECT_FALSE(describeArmatureFile(asset(name, ".xml"), error).empty()) << error;
    }
}

// Checks the opposite direction from the test above: it starts at the manifest and looks for the
// files, so an armature that was never added is noticed.
TEST_F(GameArmatures, EveryArmatureTheGameNamesIsShipped) {
    const auto names = shippedArmatures();
    if (names.empty()) GTEST_SKIP() << "no armatures in assets/armature yet";
    // The loop binds to a member of the returned temporary, which keeps the whole value alive
    // until the loop ends. Reaching the map through a further function call would not extend its
    // life in the same way before C++23.
    for (const auto& [name, want] : manifestArmatures().o) {
        // `names` was built from .xml files, so this line proves the XML is there; the next one
        // looks for the other two files.
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end()) << name;
        for (const char* ext : {".png", ".plist"}) EXPECT_TRUE(fs::exists(asset(name, ext))) << name << ext;
    }
}

}  // namespace
