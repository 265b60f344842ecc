/*
 * Shared base for the text tests. TextTest swaps three pieces of global state around each test:
 * the image decoder is installed, the asset root moves to the fixtures, and a BoxRasteriser
 * becomes the font rasteriser. Labels then reach that rasteriser through the engine's global
 * setting, while the test keeps its own pointer to count rendered lines.
 */
#pragma once
// Text tests: assets and fixtures through the path resolver, pictures decoded by the
// platform, and a rasteriser with fixed metrics (every character 10 points wide, lines
// 20 points) wherever layout, not glyph shapes, is the point.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/FontRasteriser.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "support/EngineFixture.h"

class BoxRasteriser : public engine::FontRasteriser {
public:
    static float width(std::string_view s) {
        float n = 0;
        // Skips UTF-8 continuation bytes, so a character counts once however many bytes it takes.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n * 10.f;
    }
    engine::Result<engine::FontMetrics> metrics(const std::string&, int) override {
        return engine::FontMetrics{20.f, 16.f};
    }
    float measure(const std::string&, int, std::string_view s) override { return width(s); }
    engine::Result<engine::Image> renderLine(const std::string&, int, std::string_view s) override {
        engine::Image image;
        // Uses the same width function as measure, so a line's picture is exactly as wide as the
        // layout assumed.
        image.width = static_cast<int>(width(s));
        image.height = 20;
        // All four channels are 255: a solid white box, which lets tests find a line by its alpha.
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
        ++linesRendered;
        return image;
    }
    int linesRendered = 0;
};

class TextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::installImageDecoder();
        // Has to be read before the next line replaces it, or TearDown could not restore it.
        previousRoot = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(KAELUN_FIXTURES_DIR);
        rasteriser = std::make_shared<BoxRasteriser>();
        engine::setFontRasteriser(rasteriser);
    }
    void TearDown() override {
        engine::setFontRasteriser(nullptr);
        // Fonts and textures loaded under this test's root must not be served to a later test that
        // uses another.
        engine::BMFontConfiguration::purgeCache();
        engine::TextureCache::purge();
        engine::FileUtils::shared().setAssetRoot(previousRoot);
        EngineTest::TearDown();
    }
    void useGameAssets() { engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR); }

    std::shared_ptr<BoxRasteriser> rasteriser;
    std::filesystem::path previousRoot;
};

// Reads through its own FileUtils, so the shared asset root does not matter. A failed read marks
// the test as failed and returns an empty string.
inline std::string readText(const std::string& fixture) {
    auto bytes = engine::FileUtils(KAELUN_FIXTURES_DIR, {}).readFile(fixture);
    EXPECT_TRUE(bytes.ok()) << bytes.error();
    return bytes.ok() ? bytes.value() : std::string();
}
