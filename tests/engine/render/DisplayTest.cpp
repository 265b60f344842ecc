// The headless display: exact-fit stretching of the design space and screenshots.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/render/LayerColor.h"
#include "engine/render/ScissorScope.h"
#include "engine/render/TextureCache.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// Reads a pixel with y counted from the bottom, as in design space, while the image stores its top
// row first. In a picture 480 high, y 230 is row 480 - 1 - 230 = 249. The caller must keep x and y
// inside the image.
Color4B pixel(const Image& img, int x, int yFromBottom) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(img.height - 1 - yFromBottom) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

class DisplayTest : public ::testing::Test {
protected:
    // The decoder is needed by the test that loads its screenshot back. Dropping the director
    // gives each test a new one, whatever ran before.
    void SetUp() override {
        installImageDecoder();
        Director::destroyInstance();
    }
    void TearDown() override {
        Director::destroyInstance();
        TextureCache::purge();
    }
    // Draws one frame of the scene and returns it. The capture has to be asked for before
    // mainLoop(), because it takes the next frame. The renderer is unset afterwards, so the
    // director keeps no pointer to a display that the test owns. Without a capture the result is a
    // default Image.
    Image render(Display& d, Scene* s) {
        Director* dir = Director::getInstance();
        dir->runWithScene(s);
        dir->setRenderer(&d.renderer());
        d.captureNextFrame();
        dir->mainLoop(1.f / 60.f, true);
        dir->setRenderer(nullptr);
        auto img = d.takeCapture();
        return img ? *img : Image{};
    }
};

TEST_F(DisplayTest, DesignSpaceIsStretchedToTheOutputInBothDirections) {
    struct Case { int w, h; };
    // 1600 x 480 doubles x alone, 400 x 960 halves x and doubles y, and 800 x 480 leaves both as
    // they are.
    for (Case c : {Case{1600, 480}, Case{400, 960}, Case{800, 480}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        DisplayOptions o;
        o.headless = true;
        o.renderer = RendererChoice::Software;
        o.width = c.w;
        o.height = c.h;
        auto d = Display::open(o);
        ASSERT_TRUE(d.ok()) << d.error();
        EXPECT_EQ(d.value()->outputPixels(), Size(static_cast<float>(c.w), static_cast<float>(c.h)));
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 400, 240));  // the lower-left quarter
        const Image img = render(*d.value(), s);
        // The capture keeps the design size whatever the output size, so the same sample points
        // serve all three cases.
        ASSERT_EQ(img.width, 800);
        ASSERT_EQ(img.height, 480);
        // The points lie ten to either side of the edges at 400 and 240. Even on the output 400
        // wide that is five pixels, enough to stay clear of a softened edge.
        EXPECT_GT(pixel(img, 390, 230).r, 200);
        EXPECT_LT(pixel(img, 410, 230).r, 50);
        EXPECT_LT(pixel(img, 390, 250).r, 50);
        // Done while the display is still alive, as it goes at the end of the pass, and so that
        // the next pass runs its scene on a new director.
        Director::destroyInstance();
    }
}

TEST_F(DisplayTest, ScissorBoxIsInDesignPointsOnAStretchedOutput) {
    class Clipped : public Node {
    public:
        void visit(Renderer& r, const AffineTransform& t) override {
            // The scope lasts until visit() returns, so the children drawn by Node::visit() fall
            // under it.
            ScissorScope clip(r, Rect(100, 100, 100, 50));
            Node::visit(r, t);
        }
    };
    DisplayOptions o;
    o.headless = true;
    o.renderer = RendererChoice::Software;
    // The output is twice the design size. A box read as pixels would cover only 50 to 100 across
    // in design points, and the first check below would find black.
    o.width = 1600;
    o.height = 960;
    auto d = Display::open(o);
    ASSERT_TRUE(d.ok()) << d.error();
    Scene* s = Scene::create();
    auto* clip = new Clipped();
    // The class has no create() of its own, so init() and autorelease() are called by hand.
    clip->init();
    clip->autorelease();
    clip->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    s->addChild(clip);
    const Image img = render(*d.value(), s);
    EXPECT_GT(pixel(img, 150, 125).r, 200);
    EXPECT_LT(pixel(img, 95, 125).r, 50);
    EXPECT_LT(pixel(img, 205, 125).r, 50);
    EXPECT_LT(pixel(img, 150, 155).r, 50) << "y counts from the bottom";
    EXPECT_LT(pixel(img, 150, 95).r, 50);
}

TEST_F(DisplayTest, ScreenshotSurvivesAPngRoundTrip) {
    // The options are given by position, so this line depends on the order of the fields in
    // DisplayOptions.
    auto d = Display::open(DisplayOptions{true, 800, 480, "t", RendererChoice::Auto, false});
    ASSERT_TRUE(d.ok()) << d.error();
    Scene* s = Scene::create();
    LayerColor* box = LayerColor::create(Color4B(10, 200, 30, 255), 50, 50);
    box->setPosition(700, 400);
    s->addChild(box);
    const Image img = render(*d.value(), s);
    testing_support::TempDir dir;
    const std::string path = (dir.path() / "shot.png").string();
    ASSERT_TRUE(savePng(img, path).ok());
    auto back = TextureCache::getInstance().loadImage(path);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value()->getPixelsWide(), 800);
    // PNG loses nothing, so the whole buffer must match byte for byte, including row and channel
    // order.
    EXPECT_EQ(back.value()->getPixels(), img.rgba);
    // The box spans 700 to 750 and 400 to 450. pixelAt() counts rows from the top, so its middle
    // at y 425 is row 54.
    EXPECT_EQ(back.value()->pixelAt(725, 479 - 425), Color4B(10, 200, 30, 255));
}

TEST_F(DisplayTest, ScreenshotToAnUnwritablePlaceFailsNamingIt) {
    Image img;
    img.width = 2;
    img.height = 2;
    // Four pixels of four bytes make the image complete, which leaves the path as the only reason
    // to fail.
    img.rgba.assign(16, 255);
    Status saved = savePng(img, "/nonexistent-dir/shot.png");
    ASSERT_FALSE(saved.ok());
    EXPECT_NE(saved.error().find("/nonexistent-dir/shot.png"), std::string::npos);
}

}  // namespace
