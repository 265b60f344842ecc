// Every armature the game ships (assets/armature/) loads as the game loads it, and has
// the movements, bones and child-armature movements the game plays by name or number
// (tools/asset_manifest.json).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/armature/ArmatureFixture.h"
#include "engine/armature/ArmatureInspect.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Gives the file names without extension, taken from the .xml files alone. A missing folder gives
// an empty list, which the tests below treat as a reason to skip. Directory order is unspecified,
// so sorting keeps the order of failures the same between runs.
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

// An object keyed by armature name. A manifest that is missing, malformed or without "armatures"
// makes this throw, so the calling test fails instead of checking nothing.
nlohmann::json manifestArmatures() {
    std::ifstream in(std::string(KAELUN_SOURCE_DIR) + "/tools/asset_manifest.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str()).at("armatures");
}

std::string asset(const std::string& name, const char* ext) {
    return std::string(KAELUN_ASSETS_DIR) + "/armature/" + name + ext;
}

// Unlike ArmatureTest, this starts with empty caches and no fixture, so each armature comes from
// the shipped files.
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
        Status s = ArmatureDataManager::getInstance().addArmatureFileInfo(asset(name, ".png"), asset(name, ".plist"),
                                                                          asset(name, ".xml"));
        // A failed load is recorded but does not stop the method, since a skeleton with a missing
        // picture can still be created. The file's stem must also be the armature's name for
        // create to find it.
        EXPECT_TRUE(s.ok()) << s.error();
        Armature* a = Armature::create(name);
        EXPECT_NE(a, nullptr) << name;
        if (a) scene->addChild(a);
        return a;
    }

    // Each list of the manifest's entry is optional; a missing one asks for nothing.
    static void checkExpectations(Armature* a, const nlohmann::json& want) {
        for (const std::string& m : want.value("movements", std::vector<std::string>{})) {
            EXPECT_TRUE(a->getAnimation()->hasMovement(m)) << "movement " << m;
        }
        if (want.contains("movement_count")) {
            // A minimum, not an exact count: movements played by number need their index to exist,
            // so a count of 5 asks for 0 to 4 and extra ones do no harm.
            EXPECT_GE(a->getAnimation()->getMovementCount(), want.at("movement_count").get<int>());
        }
        for (const std::string& b : want.value("bones", std::vector<std::string>{}))
            EXPECT_NE(a->getBone(b), nullptr) << "bone " << b;
        // Kept in a named variable because items() only refers to the object it iterates over;
        // calling it on the temporary would leave the loop reading a destroyed value.
        const nlohmann::json children = want.value("child_movements", nlohmann::json::object());
        for (const auto& [bone, count] : children.items()) {
            Bone* b = a->getBone(bone);
            if (!b) continue;  // required bones are checked above; the others are optional
            Armature* child = b->getChildArmature();
            // A failed ASSERT returns from this method only. The remaining bones of this armature
            // go unchecked, while the caller carries on with it.
            ASSERT_NE(child, nullptr) << "bone " << bone << " shows a child armature";
            EXPECT_GE(child->getAnimation()->getMovementCount(), count.get<int>()) << "bone " << bone;
        }
    }
};

// The caches are cleared only around the whole test, so the armatures pile up in one manager and
// one scene, as loads of different files must not disturb each other.
TEST_F(GameArmatures, EveryShippedArmatureLoadsAndPlaysWhatTheGameAsksOf) {
    const auto names = shippedArmatures();
    if (names.empty()) GTEST_SKIP() << "no armatures in assets/armature yet";
    const nlohmann::json manifest = manifestArmatures();
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Armature* a = load(name);
        // load has already recorded the failure, so the loop moves on to the next armature.
        if (!a) continue;
        EXPECT_GT(a->getContentSize().width, 0.f);
        EXPECT_GT(a->getContentSize().height, 0.f);
        // A manifest entry is optional here: an armature without one is still measured, played and
        // described.
        if (manifest.contains(name)) checkExpectations(a, manifest.at(name));
        // Every movement plays to its end (or round its loop) at the game's speed.
        a->getAnimation()->setSpeedScale(0.5f);
        for (int i = 0; i < a->getAnimation()->getMovementCount(); ++i) a->getAnimation()->playByIndex(i);
        runner.step(2);
        std::string error;
        EXPECT_FALSE(describeArmatureFile(asset(name, ".xml"), error).empty()) << error;
    }
}

// The opposite direction to the test above, from manifest to files, which catches an armature that
// is named but absent and so never reached by a loop over the folder.
TEST_F(GameArmatures, EveryArmatureTheGameNamesIsShipped) {
    const auto names = shippedArmatures();
    if (names.empty()) GTEST_SKIP() << "no armatures in assets/armature yet";
    const nlohmann::json manifest = manifestArmatures();
    for (const auto& [name, want] : manifest.items()) {
        EXPECT_TRUE(std::find(names.begin(), names.end(), name) != names.end()) << name;
        // The .xml needs no check of its own, because the list of names was built from those
        // files.
        for (const char* ext : {".png", ".plist"}) EXPECT_TRUE(fs::exists(asset(name, ext))) << name << ext;
    }
}

}  // namespace
