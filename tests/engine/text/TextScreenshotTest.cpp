// Text on a real headless screen: TTF and bitmap-font labels put pixels where their
// text stands, in their colour, and nowhere else.

#include <gtest/gtest.h>

#include "engine/platform/sdl/SdlTextRasteriser.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/FontRasteriser.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/storage/FileUtils.h"
#include "tests/engine/render/ScreenFixture.h"

namespace {

class TextOnScreen : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        previousRoot = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
        engine::installSdlTextRasteriser();
    }
    void TearDown() override {
        ScreenTest::TearDown();
        engine::BMFontConfiguration::purgeCache();
        engine::FileUtils::shared().setAssetRoot(previousRoot);
    }
    // Pixels in the design rectangle that are lit, and how many of those are reddish.
    struct Ink {
        int lit = 0;
        int red = 0;
    };
    static Ink inkIn(const engine::Image& img, const engine::Rect& r) {
        Ink ink;
        for (int y = static_cast<int>(r.getMinY()); y < static_cast<int>(r.getMaxY()); ++y) {
            for (int x = static_cast<int>(r.getMinX()); x < static_cast<int>(r.getMaxX()); ++x) {
                const engine::Color4B c = at(img, static_cast<float>(x), static_cast<float>(y));
                if (c.r + c.g + c.b > 150) {
                    ++ink.lit;
                    ink.red += c.r > 150 && c.g < 120 && c.b < 120;
                }
            }
        }
        return ink;
    }
    std::filesystem::path previousRoot;
};

TEST_P(TextOnScreen, TtfAndBitmapTextInkOnlyTheirOwnBoxes) {
    engine::LabelTTF* skip = engine::LabelTTF::create("Skip", "Marker Felt", 40);
    ASSERT_NE(skip, nullptr);
    skip->setPosition(200, 360);
    scene->addChild(skip);
    // A short line in the story's 400 × 100 box, left-aligned and vertically centred.
    engine::LabelTTF* story = engine::LabelTTF::create("Hi", "Marker Felt", 20, engine::Size(400, 100),
                                                       engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    ASSERT_NE(story, nullptr);
    story->setAnchorPoint(engine::Vec2(0, 0));
    story->setPosition(50, 50);
    scene->addChild(story);
    engine::LabelBMFont* damage = engine::LabelBMFont::create("-57", "fonts/vornak.fnt");
    ASSERT_NE(damage, nullptr);
    damage->setColor(engine::Color3B(255, 30, 30));
    damage->setPosition(600, 360);
    scene->addChild(damage);

    const engine::Image img = frame();
    ASSERT_EQ(img.width, 800);
    EXPECT_GT(inkIn(img, skip->getBoundingBox()).lit, 100);
    const Ink red = inkIn(img, damage->getBoundingBox());
    EXPECT_GT(red.lit, 100);
    EXPECT_GT(red.red, red.lit / 2);
    const Ink storyInk = inkIn(img, engine::Rect(50, 50, 400, 100));
    EXPECT_GT(storyInk.lit, 20);
    EXPECT_EQ(inkIn(img, engine::Rect(250, 50, 200, 100)).lit, 0);   // right part of the box: empty
    EXPECT_EQ(inkIn(img, engine::Rect(50, 50, 400, 25)).lit, 0);     // below the centred line
    EXPECT_EQ(inkIn(img, engine::Rect(50, 125, 400, 25)).lit, 0);    // above it
    EXPECT_EQ(inkIn(img, engine::Rect(0, 200, 800, 80)).lit, 0);     // between the labels
}

KAELUN_BOTH_BACKENDS(TextOnScreen);

}  // namespace
