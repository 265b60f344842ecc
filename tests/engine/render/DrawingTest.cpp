// What a player sees: colour layers, sprites under tint and transforms, scissored bars
// and batching, read back from real frames.

#include "ScreenFixture.h"

#include "engine/render/LayerColor.h"
#include "engine/render/ScissorScope.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

using namespace engine;

namespace {

const Color4B kBlack(0, 0, 0, 255);
// Gray and not black, so that the half of the sprite that the tint turns black stands out from the
// background.
const Color4B kGray(60, 60, 60, 255);

class DrawingTest : public ScreenTest {};

// The layer made without a size fills the screen, and 255 * 128 / 255 gives blue 128 over black.
// The box, added later, covers 100 to 300 across and 50 to 150 up; the other points lie outside it
// to the left, right and top.
TEST_P(DrawingTest, ColourLayerFillsWithItsColourAndOpacity) {
    scene->addChild(LayerColor::create(Color4B(0, 0, 255, 128)));
    LayerColor* box = LayerColor::create(Color4B(255, 0, 0, 255), 200, 100);
    box->setPosition(100, 50);
    scene->addChild(box);
    const Image img = frame();
    EXPECT_THAT(at(img, 150, 100), NearColor(Color4B(255, 0, 0, 255)));
    EXPECT_THAT(at(img, 50, 100), NearColor(Color4B(0, 0, 128, 255))) << "half-opaque blue over black";
    EXPECT_THAT(at(img, 310, 100), NearColor(Color4B(0, 0, 128, 255)));
    EXPECT_THAT(at(img, 150, 160), NearColor(Color4B(0, 0, 128, 255)));
}

// A 40 × 20 picture: white on the left half, red on the right, tinted cyan so the
// white half shows cyan and the red half black, on a gray background.
struct Placement {
    const char* what;
    float scaleX, scaleY, rotation;
    // Screen points where the left and the right half of the picture should be found.
    Vec2 whiteSide, redSide;
};

TEST_P(DrawingTest, SpriteLandsWhereItsTransformPutsIt) {
    // Unturned, the white half is sampled 10 left of the centre. Scaling comes before rotation:
    // mirroring moves that point to 10 right, and a clockwise quarter turn then takes it to 10
    // below, (400, 230). The doubled case samples 30 from the centre, beyond the plain picture's
    // edge at 20, so it also proves the growth.
    const Placement cases[] = {
        {"plain", 1, 1, 0, {390, 240}, {410, 240}},
        {"mirrored", -1, 1, 0, {410, 240}, {390, 240}},
        {"turned clockwise", 1, 1, 90, {400, 250}, {400, 230}},
        {"flipped upside down", 1, -1, 90, {400, 250}, {400, 230}},
        {"mirrored and turned", -1, 1, 90, {400, 230}, {400, 250}},
        {"doubled", 2, 2, 0, {370, 240}, {430, 240}},
    };
    std::vector<uint8_t> px(40 * 20 * 4);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            uint8_t* p = &px[(y * 40 + x) * 4];
            p[0] = 255; p[1] = x < 20 ? 255 : 0; p[2] = x < 20 ? 255 : 0; p[3] = 255;
        }
    Texture2D* tex = Texture2D::createWithRGBA(px.data(), 40, 20);
    scene->addChild(LayerColor::create(kGray));
    Sprite* s = Sprite::createWithTexture(tex);
    s->setPosition(400, 240);
    s->setColor(Color3B(0, 255, 255));
    scene->addChild(s);
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.what);
        // One sprite serves all cases, so each pass sets all three values and nothing is left over
        // from the pass before.
        s->setScaleX(c.scaleX);
        s->setScaleY(c.scaleY);
        s->setRotation(c.rotation);
        const Image img = frame();
        EXPECT_THAT(at(img, c.whiteSide.x, c.whiteSide.y), NearColor(Color4B(0, 255, 255, 255)));
        EXPECT_THAT(at(img, c.redSide.x, c.redSide.y), NearColor(kBlack));
        // No case reaches more than 20 above the centre, so a point 60 above it must show the
        // background.
        EXPECT_THAT(at(img, 400, 300), NearColor(kGray)) << "nothing far above";
    }
}

TEST_P(DrawingTest, SpriteOpacityBlendsOverWhatIsBelow) {
    scene->addChild(LayerColor::create(Color4B(0, 0, 200, 255)));
    Sprite* s = Sprite::createWithTexture(solid(50, 50, Color4B(255, 255, 255, 255)));
    s->setPosition(400, 240);
    s->setOpacity(128);
    scene->addChild(s);
    // At 128 of 255 the white adds 128 to each channel, and the blue below keeps about 99 of its
    // 200, giving about 227.
    EXPECT_THAT(at(frame(), 400, 240), NearColor(Color4B(128, 128, 227, 255)));
}

TEST_P(DrawingTest, SheetFramesShowRightSideUpAndInPlace) {
    const std::string file = std::string(KAELUN_FIXTURES_DIR) + "/sheets/sheet-format2.plist";
    // The frames have to be loaded before the sprites are made, as an unknown frame name yields
    // null.
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(file).ok());
    Sprite* turned = Sprite::createWithSpriteFrameName("rotated.png");  // 8 × 16 shown
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");  // 32 × 32, yellow upper right
    ASSERT_TRUE(turned && trimmed);
    turned->setPosition(200, 240);
    // The picture then covers 184 to 216 across and 208 to 272 up. The three points below would
    // show other colours if the frame were drawn as it lies in the sheet, unturned.
    turned->setScale(4);  // 32 × 64 on screen
    trimmed->setPosition(600, 240);
    trimmed->setScale(2);
    scene->addChild(turned);
    scene->addChild(trimmed);
    const Image img = frame();
    EXPECT_THAT(at(img, 190, 260), NearColor(Color4B(0, 0, 255, 255))) << "top left blue";
    EXPECT_THAT(at(img, 210, 260), NearColor(Color4B(255, 255, 255, 255))) << "top right white";
    EXPECT_THAT(at(img, 200, 220), NearColor(Color4B(0, 255, 0, 255))) << "bottom green";
    // Kept part: (20..28) of 32 in both axes, doubled around the centre: 608..624.
    EXPECT_THAT(at(img, 616, 256), NearColor(Color4B(255, 255, 0, 255)));
    EXPECT_THAT(at(img, 600, 240), NearColor(kBlack)) << "the trimmed-away centre stays empty";
    // Two points past the kept part's edge at 624, so a picture placed or scaled slightly wrong is
    // caught.
    EXPECT_THAT(at(img, 626, 256), NearColor(kBlack));
}

// Shows only the left `percent` of its children, as a health bar does.
class PercentBar : public Node {
public:
    static PercentBar* create() { return createAutoreleased<PercentBar>(); }
    // Not limited here: -5 gives a scissor of negative width and 150 one wider than the bar. The
    // test expects the first to show nothing and the second the whole picture.
    float percent = 100;
    void visit(Renderer& r, const AffineTransform& parentToWorld) override {
        // Takes the bar's own 200 x 20 area to world space, where the scissor is set. For a bar at
        // (100, 100) and 30 percent the scissor becomes 60 x 20 from that corner.
        const Rect box = parentToWorld.concat(nodeToParentTransform()).applyToRect(Rect(0, 0, 200, 20));
        ScissorScope clip(r, Rect(box.origin, Size(box.size.width * percent / 100.f, box.size.height)));
        // The parent's transform is passed on, not the combined one, because Node::visit() adds
        // this node's own. Passing the combined one would shift the children twice.
        Node::visit(r, parentToWorld);
    }
};

TEST_P(DrawingTest, ScissoredBarShowsOnlyItsPercentage) {
    struct Case {
        float percent;
        bool leftEnd, justInside, justOutside;
    };
    const Case cases[] = {{30, true, true, false}, {0, false, false, false}, {-5, false, false, false},
                          {100, true, true, true}, {150, true, true, true}};
    PercentBar* bar = PercentBar::create();
    bar->setPosition(100, 100);
    Sprite* picture = Sprite::createWithTexture(solid(200, 20, Color4B(255, 255, 255, 255)));
    // With its anchor at the lower-left corner the picture starts at the bar's origin and fills
    // exactly the area that the scissor is computed from.
    picture->setAnchorPoint({0, 0});
    bar->addChild(picture);
    scene->addChild(bar);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        bar->percent = c.percent;
        const Image img = frame();
        // The expected edge is limited to the picture: 160 for 30 percent, 100 for -5 and 300 for
        // 150.
        const float edge = 100 + 200 * std::max(0.f, std::min(c.percent, 100.f)) / 100.f;
        auto lit = [&](float x) { return at(img, x, 110).r > 200; };
        EXPECT_EQ(lit(102), c.leftEnd);
        // For 0 and -5 percent this point is 97, left of the bar, so it is dark like the rest.
        EXPECT_EQ(lit(edge - 3), c.justInside);
        // A full bar has no dark part inside the picture, so the point is held at 298, which must
        // be lit. That is why justOutside is true for 100 and 150.
        EXPECT_EQ(lit(std::min(edge + 3, 298.f)), c.justOutside);
        EXPECT_FALSE(lit(100 + 200 + 3)) << "never past the picture";
    }
}

TEST_P(DrawingTest, NestedScissorsIntersect) {
    class Nested : public Node {
    public:
        void visit(Renderer& r, const AffineTransform& t) override {
            ScissorScope outer(r, Rect(0, 0, 400, 480));
            // Only 300 to 400 lies in both boxes. If the inner scissor replaced the outer one, the
            // point at 410 would be lit. The scopes end in reverse order, the inner one first.
            ScissorScope inner(r, Rect(300, 0, 500, 480));
            Node::visit(r, t);
        }
    };
    Nested* clip = new Nested();
    clip->init();
    clip->autorelease();
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    scene->addChild(clip);
    const Image img = frame();
    EXPECT_LT(at(img, 290, 240).r, 50);
    EXPECT_GT(at(img, 350, 240).r, 200);
    EXPECT_LT(at(img, 410, 240).r, 50);
}

TEST_P(DrawingTest, ConsecutiveSpritesOfOneTextureShareADrawCall) {
    RefPtr<Texture2D> a = solid(8, 8, Color4B(255, 0, 0, 255));
    // No sprite uses this texture until after the first frame, so the reference held here is what
    // keeps it alive until then.
    RefPtr<Texture2D> b = solid(8, 8, Color4B(0, 255, 0, 255));
    for (int i = 0; i < 10; ++i) {
        Sprite* s = Sprite::createWithTexture(a.get());
        s->setPosition(20.f + 10 * i, 20);
        scene->addChild(s);
    }
    frame();
    EXPECT_EQ(display().renderer().lastFrameStats().drawCalls, 1u);
    for (int i = 0; i < 10; ++i) {
        // Starts with b on purpose: the first row ends with a, and a sprite using a would join
        // that run. So the count is one call for the old row plus one for each of the ten new
        // sprites.
        Sprite* s = Sprite::createWithTexture(i % 2 ? a.get() : b.get());
        s->setPosition(20.f + 10 * i, 60);
        scene->addChild(s);
    }
    const Image img = frame();
    EXPECT_EQ(display().renderer().lastFrameStats().drawCalls, 11u) << "one run of a, then ten alternations";
    // The sprites are 8 wide and 10 apart, so each point reads a single sprite: number 0 uses b,
    // number 1 uses a.
    EXPECT_THAT(at(img, 20, 60), NearColor(Color4B(0, 255, 0, 255)));
    EXPECT_THAT(at(img, 30, 60), NearColor(Color4B(255, 0, 0, 255)));
}

TEST_P(DrawingTest, AliasedTextureKeepsHardEdgesWhenEnlarged) {
    const uint8_t px[] = {255, 255, 255, 255, 0, 0, 0, 255};  // white | black
    Texture2D* tex = Texture2D::createWithRGBA(px, 2, 1);
    tex->setAliasTexParameters();
    Sprite* s = Sprite::createWithTexture(tex);
    s->setScale(100);
    s->setPosition(400, 240);
    scene->addChild(s);
    const Image img = frame();
    // Enlarged, the picture spans 300 to 500 with the colour change at 400. Smooth filtering would
    // blend between the pixel centres at 350 and 450, giving a gray of about 133 here instead of
    // white.
    EXPECT_THAT(at(img, 398, 240), NearColor(Color4B(255, 255, 255, 255)));
    EXPECT_THAT(at(img, 402, 240), NearColor(kBlack));
}

KAELUN_BOTH_BACKENDS(DrawingTest);

}  // namespace
