// Loading pictures: a damaged file fails at load with its name, and a loaded picture
// holds its pixels only while something needs them (a draw uploads and lets them go).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/DataErrors.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Display.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "support/TempDir.h"

using namespace engine;
using testing_support::TempDir;

namespace {

// Drives the picture cache and the sprite drawing path through a headless software display, and
// checks when a picture's pixels are decoded, uploaded and let go. Files are damaged or read back
// as raw bytes, loaded through the cache, then drawn by the director for one or more frames. The
// cache, the director and the error list are global, so the fixture clears them around each test.
// A display must outlive the director's use of its renderer, so the tests detach the renderer
// before the display goes away.
const std::string kSheet = std::string(KAELUN_FIXTURES_DIR) + "/sheets/sheet.png";

// Binary mode keeps the bytes exact for the decoder and for the damage offsets. A file that can't
// be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class TextureLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        installImageDecoder();
        TextureCache::purge();
        DataErrors::clear();
    }
    void TearDown() override {
        // The director goes first, so no scene is still running when the cache under its sprites
        // is emptied.
        Director::destroyInstance();
        TextureCache::purge();
        AutoreleasePool::current().drain();
        DataErrors::clear();
    }
    // One frame of a sprite of the whole picture on a software display; `uploaded` says
    // whether the renderer made its copy of the picture (which needs its pixels decoded).
    Image drawn(Texture2D* texture, uint8_t opacity = 255, BlendMode blend = BlendMode::Normal,
                bool* uploaded = nullptr) {
        DisplayOptions o;
        o.headless = true;
        o.renderer = RendererChoice::Software;
        auto display = Display::open(o);
        // A fatal ASSERT needs a void function, so this one records the failure and returns an
        // empty image by hand.
        EXPECT_TRUE(display.ok()) << display.error();
        if (!display.ok()) return {};
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(400, 240);
        sprite->setOpacity(opacity);
        sprite->setBlendFunc(blend);
        scene->addChild(sprite);
        Director* director = Director::getInstance();
        director->runWithScene(scene);
        director->setRenderer(&display.value()->renderer());
        // The capture has to be asked for before the frame runs; takeCapture below collects it.
        display.value()->captureNextFrame();
        director->mainLoop(1.f / 60.f, true);
        // Read while the renderer is still attached and the display open, since both are gone once
        // this call returns.
        if (uploaded) *uploaded = texture->getNative() != nullptr;
        director->setRenderer(nullptr);
        auto image = display.value()->takeCapture();
        Director::destroyInstance();
        return image ? *image : Image{};
    }
    TempDir dir;
};

// `what` serves as both the case's label and its file name, which is how the test recognises the
// name in the error. `apply` takes its string by value, so each case damages a fresh copy.
struct Damage {
    const char* what;
    std::string (*apply)(std::string png);
};

TEST_F(TextureLoadTest, ADamagedPictureFailsAtLoadNamingItsFile) {
    const std::string whole = readAll(kSheet);
    // Guards the offsets below: on a file shorter than 20 bytes, size() - 20 would wrap round to a
    // huge index.
    ASSERT_GT(whole.size(), 100u);
    // The offsets follow the PNG layout. The closing IEND chunk takes 12 bytes, and the big-endian
    // width sits in bytes 16 to 19, so flipping the low bit of byte 18 changes the width by 256.
    const Damage cases[] = {
        {"cut in half", [](std::string p) { return p.substr(0, p.size() / 2); }},
        {"end marker missing", [](std::string p) { return p.substr(0, p.size() - 12); }},
        {"a byte of the image data flipped", [](std::string p) { p[p.size() - 20] ^= 0x5a; return p; }},
        {"the width changed", [](std::string p) { p[18] ^= 0x01; return p; }},
        {"only the signature", [](std::string p) { return p.substr(0, 8); }},
        {"not a picture", [](std::string) { return std::string("plain text, not a picture"); }},
    };
    for (const Damage& c : cases) {
        const std::filesystem::path file = dir / (std::string(c.what) + ".png");
        testing_support::writeFile(file, c.apply(whole));
        auto loaded = TextureCache::getInstance().loadImage(file.string());
        ASSERT_FALSE(loaded.ok()) << c.what;
        EXPECT_NE(loaded.error().find(c.what), std::string::npos) << c.what << ": " << loaded.error();
    }
    EXPECT_TRUE(TextureCache::getInstance().loadImage(kSheet).ok()) << "the undamaged file loads";
}

TEST_F(TextureLoadTest, PixelsAreDecodedWhenReadAndLetGoAfterTheUpload) {
    Texture2D* texture = TextureCache::getInstance().addImage(kSheet);
    ASSERT_NE(texture, nullptr);
    // Decodes a separate copy straight through the decoder, so the texture itself is still
    // undecoded for the checks below.
    auto decoded = TextureCache::getImageDecoder()->decode(readAll(kSheet), kSheet);
    ASSERT_TRUE(decoded.ok());
    const Image& expected = decoded.value();
    // The size is asked for before the pixels check, so reading it must not cause a decode either.
    EXPECT_EQ(texture->getPixelsWide(), expected.width);
    EXPECT_EQ(texture->getPixelsHigh(), expected.height);
    EXPECT_FALSE(texture->hasPixelsInMemory()) << "loading alone decodes nothing";

    EXPECT_EQ(texture->getPixels(), expected.rgba);
    // Rows follow each other with four bytes a pixel: in a picture 100 wide, x 20, y 5 starts at
    // (5 * 100 + 20) * 4 = 2080.
    const uint8_t* p = &expected.rgba[(static_cast<size_t>(5) * expected.width + 20) * 4];
    EXPECT_EQ(texture->pixelAt(20, 5), Color4B(p[0], p[1], p[2], p[3]));

    const Image first = drawn(texture);
    EXPECT_FALSE(texture->hasPixelsInMemory()) << "the GPU holds the picture";
    // A new display (a new window, a lost device) uploads again from a fresh decode.
    const Image second = drawn(texture);
    // Two failed draws would both be empty and compare equal.
    ASSERT_FALSE(first.rgba.empty());
    EXPECT_EQ(first.rgba, second.rgba);
    EXPECT_FALSE(DataErrors::any()) << DataErrors::first();
}

// A blended picture drawn with no alpha changes no pixel, so it is not drawn and its
// pixels are never decoded; a multiplied one still darkens what lies under it.
TEST_F(TextureLoadTest, APictureDrawnAtNoOpacityIsDecodedOnlyWhereItChangesPixels) {
    struct Case {
        BlendMode blend;
        bool decoded;
    };
    for (const Case c : {Case{BlendMode::Normal, false}, Case{BlendMode::Additive, false},
                         Case{BlendMode::Multiply, true}, Case{BlendMode::Opaque, true}}) {
        SCOPED_TRACE(static_cast<int>(c.blend));
        // Without this, the cache could hand back the texture an earlier case had already
        // uploaded.
        TextureCache::purge();
        Texture2D* texture = TextureCache::getInstance().addImage(kSheet);
        ASSERT_NE(texture, nullptr);
        // Starts true so that a draw which returns early can't pass for one that skipped the
        // upload.
        bool uploaded = true;
        drawn(texture, 0, c.blend, &uploaded);
        EXPECT_EQ(uploaded, c.decoded);
    }
}

TEST_F(TextureLoadTest, PicturesMadeFromPixelsKeepThem) {
    const uint8_t red[4 * 4] = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};
    // This texture doesn't come from the cache, so the RefPtr keeps it alive through the draw and
    // the checks after it.
    RefPtr<Texture2D> texture = Texture2D::createWithRGBA(red, 2, 2, "red");
    ASSERT_NE(texture.get(), nullptr);
    drawn(texture.get());
    EXPECT_TRUE(texture->hasPixelsInMemory()) << "nothing could bring them back";
    EXPECT_EQ(texture->pixelAt(1, 1), Color4B(255, 0, 0, 255));
}

// A picture the screen stopped showing gives its GPU copy back after ten seconds of
// frames, and comes back the same when it is drawn again.
TEST_F(TextureLoadTest, APictureNotDrawnForTenSecondsLeavesTheGpu) {
    Texture2D* texture = TextureCache::getInstance().addImage(kSheet);
    ASSERT_NE(texture, nullptr);
    // One display stays open for the whole test, unlike in drawn(), because the idle time has to
    // build up on a single renderer.
    DisplayOptions o;
    o.headless = true;
    o.renderer = RendererChoice::Software;
    auto display = Display::open(o);
    ASSERT_TRUE(display.ok()) << display.error();
    Renderer& renderer = display.value()->renderer();
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(400, 240);
    scene->addChild(sprite);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    director->setRenderer(&renderer);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) director->mainLoop(1.f / 60.f, true);
    };
    display.value()->captureNextFrame();
    frames(1);
    const auto shown = display.value()->takeCapture();
    EXPECT_EQ(renderer.lastFrameStats().texturesOnGpu, 1u);
    sprite->setVisible(false);
    // 540 frames at 1/60 s make 9 seconds; the 120 after them bring it to 11, past the ten-second
    // limit.
    frames(540);
    EXPECT_EQ(renderer.lastFrameStats().texturesOnGpu, 1u) << "nine seconds away is not gone yet";
    frames(120);
    EXPECT_EQ(renderer.lastFrameStats().texturesOnGpu, 0u);
    sprite->setVisible(true);
    display.value()->captureNextFrame();
    frames(1);
    const auto again = display.value()->takeCapture();
    EXPECT_EQ(renderer.lastFrameStats().texturesOnGpu, 1u);
    ASSERT_TRUE(shown && again);
    EXPECT_EQ(shown->rgba, again->rgba);
    // The display is a local and closes before TearDown destroys the director, so the director
    // must drop its renderer here.
    director->setRenderer(nullptr);
    EXPECT_FALSE(DataErrors::any()) << DataErrors::first();
}

}  // namespace
