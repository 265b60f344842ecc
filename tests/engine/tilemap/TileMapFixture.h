#pragma once
// Tile-map tests read the small maps of tests/fixtures as assets, decode pictures with
// the platform's decoder and decompress layers with the platform's inflater.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/platform/zlib/ZlibInflate.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "support/EngineFixture.h"

class TileMapTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::installImageDecoder();
        engine::installZlibInflater();
        _previousRoot = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(KAELUN_FIXTURES_DIR);
    }
    void TearDown() override {
        engine::TextureCache::purge();
        engine::FileUtils::shared().setAssetRoot(_previousRoot);
        EngineTest::TearDown();
    }

private:
    std::filesystem::path _previousRoot;
};

inline std::string readFixture(const std::string& name) {
    auto bytes = engine::FileUtils(KAELUN_FIXTURES_DIR, {}).readFile(name);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? bytes.value() : std::string();
}
