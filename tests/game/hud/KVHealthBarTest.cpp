// Percentage bars: how much of the bar picture is drawn, and where the cut falls when
// the bar sits under a scaled or mirrored parent.

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/render/RecordingRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "hud/KVClipSprite.h"
#include "hud/KVHealthBar.h"
#include "support/EngineFixture.h"

namespace {

// Checks what a health bar hands to the renderer instead of comparing pixels. A test builds a bar
// from an in-memory picture, visits the scene into a recording renderer, and intersects the
// recorded quad with its scissor box to get the width that shows. The picture is 100 wide, so at
// scale 1 a percentage is also the expected width. The bar() helper sets barTexture and barDraw()
// searches by it, so the bar has to be built before its draw is looked up.
constexpr int kBarWidth = 100;
constexpr int kBarHeight = 10;

engine::Sprite* picture(int width, int height, const char* name) {
    // Four bytes per pixel, all 255, give an opaque white picture of exactly the size passed on
    // with it.
    const std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 255);
    return engine::Sprite::createWithTexture(engine::Texture2D::createWithRGBA(pixels.data(), width, height, name));
}

// The drawn quad of one sprite draw, cut by its scissor box: the visible width.
float visibleWidth(const engine::RecordingRenderer::Draw& d) {
    // Taking the extremes over all vertices makes the result independent of vertex order, which a
    // mirrored parent reverses on screen.
    float minX = d.vertices.front().position.x, maxX = minX;
    for (const auto& v : d.vertices) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    if (!d.scissor) return maxX - minX;
    // The overlap of quad and scissor: a quad from 300 to 400 cut by a box from 300 to 350 shows
    // 50. A box that misses the quad would give a negative number, hence the floor at 0.
    return std::max(0.f, std::min(maxX, d.scissor->getMaxX()) - std::max(minX, d.scissor->getMinX()));
}

class KVHealthBarTest : public EngineTest {
protected:
    const engine::RecordingRenderer& draw() {
        renderer.beginFrame();
        // Starting from the identity transform lets the tests state expected boxes directly from
        // the positions and scales they set.
        scene->visit(renderer, engine::AffineTransform::identity());
        EXPECT_TRUE(renderer.isBalanced());
        return renderer;
    }
    // The one draw of the bar picture's texture.
    const engine::RecordingRenderer::Draw& barDraw() {
        const auto& draws = draw().draws();
        auto it = std::find_if(draws.begin(), draws.end(), [&](const auto& d) { return d.texture == barTexture; });
        EXPECT_NE(it, draws.end());
        return *it;
    }
    // Builds a bar without a background, so the bar picture is the only thing it can draw. Without
    // a parent it goes straight under the scene.
    KVHealthBar* bar(int percent, engine::Node* parent = nullptr) {
        engine::Sprite* s = picture(kBarWidth, kBarHeight, "bar");
        barTexture = s->getTexture();
        KVHealthBar* b = KVHealthBar::nodeWithSprite(nullptr, s, percent);
        (parent ? parent : scene)->addChild(b);
        return b;
    }

    engine::RecordingRenderer renderer;
    // Compared by pointer, so the size or name of a texture plays no part in finding the draw.
    const engine::Texture2D* barTexture = nullptr;
};

struct PercentCase {
    const char* name;
    int percent;
    float visible;
    // Test output names the case (and never prints its padding bytes).
    friend void PrintTo(const PercentCase& c, std::ostream* os) { *os << c.name; }
};

class PercentTest : public KVHealthBarTest, public ::testing::WithParamInterface<PercentCase> {};

TEST_P(PercentTest, DrawsThatShareOfThePictureFromTheLeft) {
    // Created at 100 and changed afterwards, so the tested value goes through setPercent and not
    // through creation.
    KVHealthBar* b = bar(100);
    b->setPosition(120, 434);
    b->setPercent(GetParam().percent);
    const auto& d = barDraw();
    EXPECT_FLOAT_EQ(visibleWidth(d), GetParam().visible);
    // A scissor is expected in every case, even at 0 and at 100 percent. The assertion is fatal
    // because the next line reads the box.
    ASSERT_TRUE(d.scissor.has_value());
    EXPECT_FLOAT_EQ(d.scissor->getMinX(), 120.f) << "the cut keeps the left end";
}

// Both ends are clamped: -5 shows the same as 0, and 150 shows the same 100 units as 100.
INSTANTIATE_TEST_SUITE_P(Bar, PercentTest,
                         ::testing::Values(PercentCase{"BelowZeroDrawsNothing", -5, 0.f},
                                           PercentCase{"ZeroDrawsNothing", 0, 0.f},
                                           PercentCase{"Half", 50, 50.f},
                                           PercentCase{"Whole", 100, 100.f},
                                           PercentCase{"AboveAHundredIsStillWhole", 150, 100.f}),
                         [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(KVHealthBarTest, ThePercentGivenAtCreationIsTheFirstDrawn) {
    bar(30);
    EXPECT_FLOAT_EQ(visibleWidth(barDraw()), 30.f);
}

TEST_F(KVHealthBarTest, TheBackgroundIsNeverCut) {
    engine::Sprite* background = picture(110, 14, "bar-bg");
    engine::Sprite* s = picture(kBarWidth, kBarHeight, "bar");
    barTexture = s->getTexture();
    KVHealthBar* b = KVHealthBar::nodeWithSprite(background, s, 10);
    scene->addChild(b);
    const auto& draws = draw().draws();
    // Fatal, since the checks below index both draws.
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].texture, background->getTexture()) << "background below the bar";
    EXPECT_FALSE(draws[0].scissor.has_value());
    // Ten percent is measured on the 100 wide bar picture, not on the 110 wide background.
    EXPECT_FLOAT_EQ(visibleWidth(draws[1]), 10.f);
}

TEST_F(KVHealthBarTest, UnderAScaledParentTheCutScalesWithThePicture) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(50, 60);
    parent->setScale(2.f);
    scene->addChild(parent);
    bar(25, parent);
    const auto& d = barDraw();
    ASSERT_TRUE(d.scissor.has_value());
    // 25 percent of 100 is 25, doubled by the parent to 50; the height 10 becomes 20, and the box
    // starts at the parent's position.
    EXPECT_EQ(*d.scissor, engine::Rect(50, 60, 50, 20));
    EXPECT_FLOAT_EQ(visibleWidth(d), 50.f);
}

TEST_F(KVHealthBarTest, UnderAMirroredParentTheCutStartsAtThePicturesLeftEdgeOnScreen) {
    engine::Node* parent = engine::Node::create();
    parent->setPosition(400, 240);
    parent->setScaleX(-1.f);
    scene->addChild(parent);
    bar(50, parent);  // on screen from x 300 to 400
    const auto& d = barDraw();
    ASSERT_TRUE(d.scissor.has_value());
    // Mirroring maps the picture's own left end to x 400, yet the box covers 300 to 350, not 350
    // to 400: the cut is anchored on screen, not in the picture.
    EXPECT_EQ(*d.scissor, engine::Rect(300, 240, 50, 10));
    EXPECT_FLOAT_EQ(visibleWidth(d), 50.f);
}

TEST_F(KVHealthBarTest, TheViewRectFollowsEveryAncestorsScale) {
    engine::Node* outer = engine::Node::create();
    outer->setScaleY(-2.f);
    outer->setPosition(0, 200);
    scene->addChild(outer);
    engine::Node* inner = engine::Node::create();
    inner->setScaleX(3.f);
    outer->addChild(inner);
    KVClipSprite* clip = KVClipSprite::nodeWithSprite(picture(kBarWidth, kBarHeight, "bar"));
    inner->addChild(clip);
    // Width 100 times 3 is 300 and height 10 times 2 is 20. The negative y scale runs the picture
    // down from 200 to 180, so the rectangle starts at 180 and keeps a positive height.
    EXPECT_EQ(clip->getViewRect(), engine::Rect(0, 180, 300, 20));
}

TEST_F(KVHealthBarTest, AHiddenBarDrawsNothingAndLeavesNoScissor) {
    KVHealthBar* b = bar(100);
    b->setVisible(false);
    EXPECT_TRUE(draw().draws().empty());
    EXPECT_TRUE(renderer.scissorsPushed().empty());
}

TEST_F(KVHealthBarTest, ABarWithoutPictureIgnoresPercents) {
    // With neither background nor picture the bar must still be created, accept a new percentage
    // and be visited.
    KVHealthBar* b = KVHealthBar::nodeWithSprite(nullptr, nullptr, 50);
    ASSERT_NE(b, nullptr);
    b->setPercent(20);
    scene->addChild(b);
    EXPECT_TRUE(draw().draws().empty());
}

}  // namespace
