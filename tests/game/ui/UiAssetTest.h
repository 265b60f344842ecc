#pragma once
// The UI kit on the game's own pictures and strings: the battle's sprite sheet, the
// string table, and a fresh data directory for anything that saves.

#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

class UiAssetTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::installImageDecoder();
        engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
        engine::FileUtils::shared().setDataDirectory(data.path());
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/gameui.plist").ok());
    }

    testing_support::TempDir data;
};

// Receives a box's selectors and writes down each call.
class Receiver : public engine::Node {
public:
    void onOk() { log.push_back("ok"); }
    void onCancel() { log.push_back("cancel"); }
    std::vector<std::string> log;
};
