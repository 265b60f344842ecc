// TTF labels: their size and lines right after each change, the pixels they make, the
// font-name table, and the real SDL2_ttf rasteriser on the game's font.

#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/platform/sdl/SdlTextRasteriser.h"
#include "engine/render/FontNames.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/RecordingRenderer.h"

using engine::LabelTTF;
using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

TEST_F(TextTest, ALabelIsAsLargeAsItsTextUntilGivenABox) {
    // Five characters at size 20 come out 50 wide and 20 high, so the fixture's rasteriser gives
    // each character half the font size and each line the whole of it. The other sizes and
    // positions in these tests follow from that rule.
    LabelTTF* label = LabelTTF::create("hello", "Marker Felt", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(50, 20));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The widest line sets the width and the line count the height: "bb" is 2 × 10 = 20 wide, and
    // two lines of 20 make 40.
    label->setString("a\nbb");
    EXPECT_EQ(label->getContentSize(), Size(20, 40));
    EXPECT_EQ(label->getLayout().lines.size(), 2u);
    label->setDimensions(Size(400, 100));
    label->setVerticalAlignment(TextVAlignment::Center);
    EXPECT_EQ(label->getContentSize(), Size(400, 100));
    // Two lines take 40 of the 100 points; half of the 60 left over goes above them, so the first
    // line's top is 30, counted from the top of the box.
    EXPECT_EQ(label->getLayout().lines[0].top, 30);
    label->setHorizontalAlignment(TextHAlignment::Right);
    EXPECT_EQ(label->getLayout().lines[1].x, 380);
}

// A screen that shows the design small raises every label to a floor; larger ones and
// labels made before it stay as asked.
TEST_F(TextTest, TheSmallestFontSizeRaisesSmallerLabelsOnly) {
    LabelTTF* before = LabelTTF::create("hi", "Marker Felt", 14);
    LabelTTF::setSmallestFontSize(18);
    LabelTTF* small = LabelTTF::create("hi", "Marker Felt", 14);
    LabelTTF* large = LabelTTF::create("hi", "Marker Felt", 26, Size(200, 0), TextHAlignment::Left);
    // The floor is shared by all labels. It is cleared before "asked" is made, so that label gets
    // 18 by request, and before the ASSERT, whose early return would otherwise leave the floor
    // raised.
    LabelTTF::setSmallestFontSize(0);
    LabelTTF* asked = LabelTTF::create("hi", "Marker Felt", 18);
    ASSERT_TRUE(before && small && large && asked);
    EXPECT_FLOAT_EQ(before->getFontSize(), 14);
    EXPECT_FLOAT_EQ(small->getFontSize(), 18);
    // An equal size shows that the raised label is also laid out at 18 and does not merely report
    // it.
    EXPECT_EQ(small->getContentSize(), asked->getContentSize());
    EXPECT_FLOAT_EQ(large->getFontSize(), 26);
    LabelTTF::setSmallestFontSize(16);
    // The floor acts on setFontSize too, even for a label made without one: 12 becomes 16. The
    // result is stored at that moment, so the label still reads 16 after the floor is cleared.
    before->setFontSize(12);
    LabelTTF::setSmallestFontSize(0);
    EXPECT_FLOAT_EQ(before->getFontSize(), 16);
}

TEST_F(TextTest, TheStoryBoxWrapsLongLinesAtItsWidth) {
    // The label starts empty and gets its text later, so the box given here has to be kept and
    // applied again by setString.
    LabelTTF* label = LabelTTF::create("", "Marker Felt", 20, Size(100, 60), TextHAlignment::Left, TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    label->setString("a few words that wrap");
    const auto& lines = label->getLayout().lines;
    // At 10 points a character the box holds ten. "a few words" would need 110, so it breaks after
    // "few"; "words that" needs exactly 100 and still fits. The space at a break belongs to
    // neither line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "a few");
    EXPECT_EQ(lines[1].text, "words that");
    EXPECT_EQ(lines[2].text, "wrap");
    EXPECT_EQ(lines[0].top, 0);  // three 20-point lines fill the 60-point box
}

TEST_F(TextTest, PixelsAreWhiteWhereTheLinesAreAndTheColourTintsThem) {
    LabelTTF* label = LabelTTF::create("ab", "Marker Felt", 20, Size(100, 60), TextHAlignment::Center, TextVAlignment::Bottom);
    ASSERT_NE(label, nullptr);
    // The colour travels in the vertices while the texture stays white, so the two checks below
    // look in different places: the vertex colour for the tint, the pixels for the shape.
    label->setFontFillColor(engine::Color3B(107, 222, 255));
    engine::RecordingRenderer r;
    r.beginFrame();
    label->visit(r, engine::AffineTransform::identity());
    ASSERT_EQ(r.draws().size(), 1u);
    EXPECT_EQ(r.draws()[0].vertices[0].color, engine::Color4B(107, 222, 255, 255));
    engine::Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 100);
    EXPECT_EQ(texture->getPixelsHigh(), 60);
    // "ab" is 20 wide, centred (x 40..60), on the bottom line (rows 40..60 from the top).
    EXPECT_EQ(texture->pixelAt(50, 50), engine::Color4B(255, 255, 255, 255));
    // Both points lie inside the box but off the text, the first left of x 40 and the second above
    // row 40; alpha 0 there means the unused part of the box is transparent.
    EXPECT_EQ(texture->pixelAt(30, 50).a, 0);
    EXPECT_EQ(texture->pixelAt(50, 30).a, 0);
    // Pixels are made again only after a change.
    const int before = rasteriser->linesRendered;
    label->visit(r, engine::AffineTransform::identity());
    EXPECT_EQ(rasteriser->linesRendered, before);
    // "abcd" is 40 wide and so covers x 30..70 when centred; x 35 was blank under "ab". The check
    // reads it through the texture pointer taken earlier, so the label must refill that same
    // texture and not replace it.
    label->setString("abcd");
    label->visit(r, engine::AffineTransform::identity());
    EXPECT_EQ(rasteriser->linesRendered, before + 1);
    EXPECT_EQ(texture->pixelAt(35, 50).a, 255);
}

// The opening's texts wait at opacity 0 before they fade in: nothing of them can show,
// so their lines are rasterised on the first frame they do, not before; a multiplied
// label darkens even at opacity 0 and is drawn.
TEST_F(TextTest, ALabelFadedOutIsRasterisedWhenItFirstShows) {
    LabelTTF* label = LabelTTF::create("ab", "Marker Felt", 20);
    ASSERT_NE(label, nullptr);
    label->setOpacity(0);
    engine::RecordingRenderer r;
    r.beginFrame();
    label->visit(r, engine::AffineTransform::identity());
    EXPECT_TRUE(r.draws().empty());
    // This count is absolute, so the test needs a rasteriser that has rendered nothing yet.
    // Measuring the text for its size does not add to it.
    EXPECT_EQ(rasteriser->linesRendered, 0);
    EXPECT_EQ(label->getContentSize(), Size(20, 20)) << "it still takes its room";
    label->setOpacity(1);
    label->visit(r, engine::AffineTransform::identity());
    EXPECT_EQ(rasteriser->linesRendered, 1);
    // Both visits fall in one frame, so a single draw also proves that the first visit added none.
    ASSERT_EQ(r.draws().size(), 1u);

    LabelTTF* shade = LabelTTF::create("ab", "Marker Felt", 20);
    ASSERT_NE(shade, nullptr);
    shade->setOpacity(0);
    shade->setBlendFunc(engine::BlendMode::Multiply);
    shade->visit(r, engine::AffineTransform::identity());
    EXPECT_EQ(rasteriser->linesRendered, 2);
}

TEST_F(TextTest, WithoutARasteriserLabelsTakeRoomButDrawNothing) {
    engine::setFontRasteriser(nullptr);
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this call only, and the text is dropped unchecked, to keep
    // it out of the test output.
    LabelTTF* label = LabelTTF::create("four", "Marker Felt", 20);
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(label, nullptr);
    // Only a width above zero is asked for; the exact size without a rasteriser is left open.
    EXPECT_GT(label->getContentSize().width, 0);
    engine::RecordingRenderer r;
    r.beginFrame();
    label->visit(r, engine::AffineTransform::identity());
    EXPECT_TRUE(r.draws().empty());
}

TEST(FontNames, MarkerFeltAndUnknownNamesUseTheShippedFont) {
    EXPECT_EQ(engine::fontFileForName("Marker Felt"), "fonts/ComicNeue-Bold.otf");
    EXPECT_EQ(engine::fontFileForName("Helvetica"), "fonts/ComicNeue-Bold.otf");
    EXPECT_EQ(engine::fontFileForName(""), "fonts/ComicNeue-Bold.otf");
    EXPECT_EQ(engine::fontFileForName("fonts/Other.ttf"), "fonts/Other.ttf");
    // The checks above compare names only; this one makes sure that the fallback file really is
    // among the assets.
    EXPECT_TRUE(engine::FileUtils(KAELUN_ASSETS_DIR, {}).isFileExist(engine::defaultFontFile()));
}

// A long-lived label (a status line) shown in another language after the switch takes
// that language's face with its next text; until then it keeps the one it has.
TEST_F(TextTest, ALabelTakesANameNewFileWithItsNextText) {
    useGameAssets();
    engine::LabelTTF* label = engine::LabelTTF::create("Level up!", "Marker Felt", 20);
    ASSERT_NE(label, nullptr);
    engine::setFontFileForName("Marker Felt", "fonts/NotoSansCJK-ja.otf");
    EXPECT_EQ(engine::fontFileForName("Marker Felt"), "fonts/NotoSansCJK-ja.otf");
    std::string seen;
    // Notes the font path of each measurement and passes the call on, so the layout stays that of
    // the plain box rasteriser.
    struct Spy : BoxRasteriser {
        // Not owned. It must be set before the spy is installed, because measure writes through it
        // without a check.
        std::string* path;
        float measure(const std::string& p, int size, std::string_view s) override {
            *path = p;
            return BoxRasteriser::measure(p, size, s);
        }
    };
    auto spy = std::make_shared<Spy>();
    spy->path = &seen;
    // Installed after the label was made, so "seen" can only hold paths from the setString calls
    // that follow.
    engine::setFontRasteriser(spy);
    label->setString("レベルアップ！");
    EXPECT_NE(seen.find("NotoSansCJK-ja.otf"), std::string::npos) << seen;
    // Takes the replacement back, as the last check shows. The table is shared, so a replacement
    // left in place would reach later tests.
    engine::setFontFileForName("Marker Felt", "");
    label->setString("Level up!");
    EXPECT_NE(seen.find("ComicNeue-Bold.otf"), std::string::npos) << seen;
    EXPECT_EQ(engine::fontFileForName("Marker Felt"), "fonts/ComicNeue-Bold.otf");
}

TEST(SdlText, TheGamesFontMeasuresAndDrawsLines) {
    engine::SdlTextRasteriser ttf;
    const std::string font = std::string(KAELUN_ASSETS_DIR) + "/fonts/ComicNeue-Bold.otf";
    auto m = ttf.metrics(font, 20);
    ASSERT_TRUE(m.ok()) << m.error();
    // The bounds are loose because the exact line height comes from the font's own metrics, not
    // from the point size alone.
    EXPECT_GE(m.value().lineHeight, 20.f);
    EXPECT_LT(m.value().lineHeight, 40.f);
    const float one = ttf.measure(font, 20, "Skip");
    EXPECT_GT(one, 20.f);
    // More than twice one word, because the space between the two has a width of its own.
    EXPECT_GT(ttf.measure(font, 20, "Skip Skip"), 2 * one);
    EXPECT_EQ(ttf.measure(font, 20, ""), 0.f);
    auto line = ttf.renderLine(font, 20, "Skip");
    ASSERT_TRUE(line.ok()) << line.error();
    EXPECT_NEAR(line.value().width, one, 2);
    size_t inked = 0;
    // Four bytes make a pixel and alpha is the last, hence the start at 3 and the step of 4. Each
    // comparison adds 0 or 1, so this counts pixels more than half opaque.
    for (size_t i = 3; i < line.value().rgba.size(); i += 4) inked += line.value().rgba[i] > 128;
    EXPECT_GT(inked, 50u);
    // A font that cannot be opened comes back as an error that names its path, and rendering with
    // it fails in the same way.
    auto missing = ttf.metrics("/nowhere/font.ttf", 20);
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nowhere/font.ttf"), std::string::npos);
    EXPECT_FALSE(ttf.renderLine("/nowhere/font.ttf", 20, "x").ok());
}

}  // namespace
