// Bitmap-font labels: where each glyph goes (offsets, advances, kerning, lines and
// alignment), what reaches the renderer (pages, tint, scale), and fonts that fail.

#include <gtest/gtest.h>

#include <cmath>

#include "TextFixture.h"
#include "support/TempDir.h"
#include "engine/render/LabelBMFont.h"
#include "engine/render/RecordingRenderer.h"

using engine::LabelBMFont;
using engine::Rect;
using engine::TextHAlignment;

namespace {

// Checks bitmap-font labels at two levels: the glyph quads a label holds after layout, and the
// batches it emits when visited. Layout tests read the quads and content size straight from the
// label. The drawing test goes through drawn, which visits the node in one frame of a fresh
// RecordingRenderer under an identity transform, so recorded positions carry just the label's own
// transform. Fixture paths resolve because TextTest points the shared FileUtils at the fixtures;
// the last test switches that root before it creates a label.
engine::RecordingRenderer drawn(engine::Node* node) {
    engine::RecordingRenderer r;
    r.beginFrame();
    node->visit(r, engine::AffineTransform::identity());
    return r;
}

struct PlacementCase {
    const char* what;
    const char* text;
    TextHAlignment alignment;
    engine::Size size;
    std::vector<Rect> quads;
};

TEST_F(TextTest, GlyphsFollowOffsetsAdvancesKerningAndAlignment) {
    // Rects are x, y, width, height with y growing upwards, so the first of two lines sits one
    // line height higher, at 2 + 10 = 12. The centred "A" has 10 − 5 = 5 spare, yet lands at 3 and
    // not 3.5: the half, 2.5, is floored to 2 before the x offset of 1 is added.
    const PlacementCase cases[] = {
        // A at pen 0 (x offset 1); kerning A→V −1 moves V's pen from 5 to 4.
        {"kerned pair", "AV", TextHAlignment::Left, {9, 10}, {{1, 2, 4, 6}, {4, 2, 4, 6}}},
        {"space advances without a quad", "A A", TextHAlignment::Left, {13, 10}, {{1, 2, 4, 6}, {9, 2, 4, 6}}},
        {"unknown characters are skipped", "AZA", TextHAlignment::Left, {10, 10}, {{1, 2, 4, 6}, {6, 2, 4, 6}}},
        {"two lines, left", "A\nAA", TextHAlignment::Left, {10, 20}, {{1, 12, 4, 6}, {1, 2, 4, 6}, {6, 2, 4, 6}}},
        {"two lines, centred", "A\nAA", TextHAlignment::Center, {10, 20}, {{3, 12, 4, 6}, {1, 2, 4, 6}, {6, 2, 4, 6}}},
        {"two lines, right", "A\nAA", TextHAlignment::Right, {10, 20}, {{6, 12, 4, 6}, {1, 2, 4, 6}, {6, 2, 4, 6}}},
        {"UTF-8", "\xC3\xA9", TextHAlignment::Left, {5, 10}, {{0, 2, 4, 8}}},
        {"empty", "", TextHAlignment::Left, {0, 10}, {}},
    };
    for (const PlacementCase& c : cases) {
        LabelBMFont* label = LabelBMFont::create(c.text, "fnt/tiny.fnt");
        ASSERT_NE(label, nullptr) << c.what;
        // Set after creation, so the setter itself has to move the quads already laid out.
        label->setAlignment(c.alignment);
        EXPECT_EQ(label->getContentSize(), c.size) << c.what;
        // Fatal on a mismatch, because the loop below indexes the label's quads by the expected
        // count.
        ASSERT_EQ(label->getGlyphQuads().size(), c.quads.size()) << c.what;
        for (size_t i = 0; i < c.quads.size(); ++i) EXPECT_EQ(label->getGlyphQuads()[i].rect, c.quads[i]) << c.what << " " << i;
    }
}

TEST_F(TextTest, EachPageIsABatchAndTheTintAndScaleReachTheVertices) {
    LabelBMFont* label = LabelBMFont::create("AV", "fnt/tiny.fnt");
    ASSERT_NE(label, nullptr);
    // With the default centre anchor the vertices would be shifted by half the scaled size, and
    // the corners below would not match.
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setColor(engine::Color3B(255, 30, 30));
    label->setScale(0.5f);
    auto r = drawn(label);
    // The two glyphs live on different pages, so a single batch cannot hold them.
    ASSERT_EQ(r.draws().size(), 2u);
    EXPECT_EQ(r.draws()[0].texture, label->getTexture(0));
    EXPECT_EQ(r.draws()[1].texture, label->getTexture(1));
    const auto& a = r.draws()[0].vertices;
    ASSERT_EQ(a.size(), 6u);
    EXPECT_EQ(a[0].color, engine::Color4B(255, 30, 30, 255));
    // A's quad (1, 2)-(5, 8) at half size; its picture is the page's (0, 0, 4, 6).
    EXPECT_EQ(a[0].position, engine::Vec2(0.5f, 1));
    EXPECT_EQ(a[5].position, engine::Vec2(2.5f, 4));
    // Texture v runs downwards while y runs upwards: the quad's bottom-left corner takes v = 6/16,
    // and its top-right corner v = 0.
    EXPECT_EQ(a[0].texCoord, engine::Vec2(0, 6.f / 16));
    EXPECT_EQ(a[5].texCoord, engine::Vec2(4.f / 16, 0));
    label->setOpacity(0);
    EXPECT_TRUE(drawn(label).draws().empty());
}

TEST_F(TextTest, SetStringRelaysTheLabelOut) {
    LabelBMFont* label = LabelBMFont::create("A", "fnt/tiny.fnt");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize().width, 5);
    label->setString("AAA\nA");
    EXPECT_EQ(label->getString(), "AAA\nA");
    EXPECT_EQ(label->getLineCount(), 2u);
    // The longest line gives the width, 3 × 5 = 15, and the two lines give 2 × 10 = 20.
    EXPECT_EQ(label->getContentSize(), engine::Size(15, 20));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(TextTest, AFontThatCannotLoadGivesNoLabelAndSaysWhy) {
    auto missing = LabelBMFont::load("1", "fnt/none.fnt");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("fnt/none.fnt"), std::string::npos) << missing.error();
    testing_support::TempDir dir;
    std::string text = readText("fnt/tiny.fnt");
    testing_support::writeFile(dir / "f.fnt", text);
    // Just the first page is copied beside the font, so loading has to fail on the second.
    testing_support::writeFile(dir / "tiny_0.png", readText("fnt/tiny_0.png"));
    auto lostPage = LabelBMFont::load("1", (dir / "f.fnt").string());
    ASSERT_FALSE(lostPage.ok());
    EXPECT_NE(lostPage.error().find("tiny_1.png"), std::string::npos) << lostPage.error();
    EXPECT_EQ(LabelBMFont::create("1", "fnt/none.fnt"), nullptr);
}

TEST_F(TextTest, TheDamageNumberFontShowsANegativeNumber) {
    useGameAssets();
    LabelBMFont* number = LabelBMFont::create("-57", "fonts/vornak.fnt");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getGlyphQuads().size(), 3u);
    // A single line is exactly one line height tall, whatever the glyphs' own heights.
    EXPECT_EQ(number->getContentSize().height, static_cast<float>(number->getConfiguration().lineHeight));
    LabelBMFont* hud = LabelBMFont::create("12", "fonts/arial_white.fnt");
    ASSERT_NE(hud, nullptr);
    EXPECT_GT(hud->getContentSize().width, 0);
}

}  // namespace
