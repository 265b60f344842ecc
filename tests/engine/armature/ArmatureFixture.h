#pragma once
// The hand-written fixture armature "arm" (tests/fixtures/armature/arm.*): bones
// upper → lower → tool, the tool showing the child armature "arm-tool"; movements
// swing (once, events at 10 and 20), wave (loops, event at 0), tuck (step easing),
// point (holds the upper bone turned 90° clockwise).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/EngineFixture.h"

inline std::string armatureFixture(const std::string& file) {
    return std::string(KAELUN_FIXTURES_DIR) + "/armature/" + file;
}

inline void resetArmatureCaches() {
    engine::ArmatureDataManager::purge();
    engine::SpriteFrameCache::purge();
    engine::TextureCache::purge();
}

// Every movement and frame event an armature reported, as "START swing", "hit@lower", ...
struct EventLog {
    std::vector<std::string> lines;
    std::vector<engine::ScopedConnection> connections;

    void listen(engine::Armature* a) {
        connections.emplace_back(a->getAnimation()->connectMovementEvent(
            [this](engine::Armature*, engine::MovementEventType type, const std::string& movement) {
                static const char* kNames[] = {"START", "COMPLETE", "LOOP_COMPLETE"};
                lines.push_back(std::string(kNames[type]) + " " + movement);
            }));
        connections.emplace_back(a->getAnimation()->connectFrameEvent(
            [this](engine::Armature*, engine::Bone* bone, const std::string& name) {
                lines.push_back(name + "@" + (bone ? bone->getName() : std::string("-")));
            }));
    }
    size_t count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : lines) n += l == line ? 1 : 0;
        return n;
    }
};

// A running scene with the fixture loaded.
class ArmatureTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::installImageDecoder();
        resetArmatureCaches();
        engine::Status loaded = engine::ArmatureDataManager::getInstance().addArmatureFileInfo(
            armatureFixture("arm.png"), armatureFixture("arm.plist"), armatureFixture("arm.xml"));
        ASSERT_TRUE(loaded.ok()) << loaded.error();
    }
    void TearDown() override {
        EngineTest::TearDown();
        resetArmatureCaches();
    }

    // A fixture armature on the scene, played at `speed`.
    engine::Armature* addArm(float speed = 1.f) {
        engine::Armature* a = engine::Armature::create("arm");
        EXPECT_NE(a, nullptr);
        if (!a) return nullptr;
        a->getAnimation()->setSpeedScale(speed);
        scene->addChild(a);
        return a;
    }
};
