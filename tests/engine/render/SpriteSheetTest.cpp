// Sprite sheets as texture packers write them: every layout gives the same frames,
// and a broken sheet says what is wrong without loading half of it.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

std::string sheet(const std::string& name) { return std::string(KAELUN_FIXTURES_DIR) + "/sheets/" + name; }

// Both caches are singletons, so they are purged before and after each test; otherwise frames or
// textures left by one sheet could answer a lookup in the next test.
class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        installImageDecoder();
        SpriteFrameCache::purge();
        TextureCache::purge();
    }
    void TearDown() override {
        SpriteFrameCache::purge();
        TextureCache::purge();
        AutoreleasePool::current().drain();  // no director runs frames here
    }
    // Bound when the fixture is constructed and used after SetUp has called purge(), so the tests
    // rely on purge() emptying the singleton, not replacing it.
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
};

struct ExpectedFrame {
    const char* name;
    Rect rect;
    bool rotated;
    Vec2 offset;
    Size original;
};

const ExpectedFrame kPlain{"plain.png", {0, 0, 16, 16}, false, {0, 0}, {16, 16}};
const ExpectedFrame kRotated{"rotated.png", {16, 0, 8, 16}, true, {0, 0}, {8, 16}};
const ExpectedFrame kTrimmed{"trimmed.png", {32, 0, 8, 8}, false, {8, 8}, {32, 32}};

struct FormatCase {
    const char* file;
    std::vector<ExpectedFrame> frames;
};

// WithParamInterface adds the parameter without a second ::testing::Test base, which TestWithParam
// would bring in beside the one from SpriteSheetTest.
class SheetFormatTest : public SpriteSheetTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(SheetFormatTest, LoadsEveryFrameWithItsGeometry) {
    const FormatCase& c = GetParam();
    Status loaded = cache.addSpriteFramesWithFile(sheet(c.file));
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    for (const ExpectedFrame& e : c.frames) {
        // Puts the frame's name into any failure below, since the same assertions run for several
        // frames.
        SCOPED_TRACE(e.name);
        SpriteFrame* f = cache.spriteFrameByName(e.name);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getRect(), e.rect);
        EXPECT_EQ(f->isRotated(), e.rotated);
        EXPECT_EQ(f->getOffset(), e.offset);
        EXPECT_EQ(f->getOriginalSize(), e.original);
        EXPECT_EQ(f->getTexture()->getPixelsWide(), 64);
    }
    // The names are kept under the path the sheet was loaded with, so the lookup has to build the
    // same string.
    const auto* names = cache.frameNamesOfFile(sheet(c.file));
    ASSERT_NE(names, nullptr);
    // A fatal check, because the loop below indexes names by the positions of c.frames and would
    // run past the end of a shorter list.
    ASSERT_EQ(names->size(), c.frames.size());
    for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ((*names)[i], c.frames[i].name) << "file order";
}

// The frame count is compared exactly and the order too, so the two lists without a rotated frame
// state that those sheets hold two frames, and kRotated stands between the others because the file
// lists it there.
INSTANTIATE_TEST_SUITE_P(Formats, SheetFormatTest,
                         ::testing::Values(FormatCase{"sheet-format0.plist", {kPlain, kTrimmed}},
                                           FormatCase{"sheet-format1.plist", {kPlain, kTrimmed}},
                                           FormatCase{"sheet-format2.plist", {kPlain, kRotated, kTrimmed}},
                                           FormatCase{"sheet-format3.plist", {kPlain, kRotated, kTrimmed}},
                                           FormatCase{"sheet.plist", {kPlain, kRotated, kTrimmed}}));

// On both axes the centre of the picture is 16, plus the offset 8 gives 24, minus half of the kept
// 8 gives 20. The rectangle is measured from the lower left; counted from the top, y would be 4.
TEST_F(SpriteSheetTest, TrimmedFramePlacesItsPixelsInsideTheUntrimmedPicture) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet("sheet-format2.plist")).ok());
    SpriteFrame* f = cache.spriteFrameByName("trimmed.png");
    ASSERT_NE(f, nullptr);
    // 8 × 8 kept, its centre 8 right and 8 up from the centre of 32 × 32.
    EXPECT_EQ(f->trimmedRectInOriginal(), Rect(20, 20, 8, 8));
    Sprite* s = Sprite::createWithSpriteFrame(f);
    ASSERT_NE(s, nullptr);
    // The sprite takes the untrimmed size, so trimming a picture in the packer does not shift
    // anything laid out by its content size.
    EXPECT_EQ(s->getContentSize(), Size(32, 32));
}

TEST_F(SpriteSheetTest, RotatedFrameTexCoordsUndoTheClockwiseTurn) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet("sheet-format2.plist")).ok());
    SpriteFrame* f = cache.spriteFrameByName("rotated.png");
    ASSERT_NE(f, nullptr);
    const auto uv = f->texCoords();
    // The picture's top-left (blue) must sample the region's top-right, where the
    // texture holds blue; its bottom (green) the region's left half.
    auto texel = [&](const Vec2& at, float du, float dv) {
        // Scales normalised coordinates to the 64 × 32 texture. A corner lies on the border
        // between texels, so du and dv move it half a texel into the region before the cast picks
        // one.
        return f->getTexture()->pixelAt(static_cast<int>(at.x * 64 + du), static_cast<int>(at.y * 32 + dv));
    };
    // The corners come in the order bottom-left, bottom-right, top-left, top-right. The region
    // spans x 16 to 32 and y 0 to 8, so the top-left corner is (32, 0), and the half-texel nudge
    // makes it texel (31, 0). The other three resolve to (31, 7), (16, 0) and (16, 7).
    EXPECT_EQ(texel(uv[2], -0.5f, 0.5f), Color4B(0, 0, 255, 255)) << "top-left";
    EXPECT_EQ(texel(uv[3], -0.5f, -0.5f), Color4B(255, 255, 255, 255)) << "top-right";
    EXPECT_EQ(texel(uv[0], 0.5f, 0.5f), Color4B(0, 255, 0, 255)) << "bottom-left";
    EXPECT_EQ(texel(uv[1], 0.5f, -0.5f), Color4B(0, 255, 0, 255)) << "bottom-right";
}

TEST_F(SpriteSheetTest, AliasesFindTheirFrame) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet("sheet-format3.plist")).ok());
    // Pointer equality: the alias leads to the same frame object, not to a copy with equal
    // geometry.
    EXPECT_EQ(cache.spriteFrameByName("turned.png"), cache.spriteFrameByName("rotated.png"));
    EXPECT_EQ(cache.spriteFrameByName("nothing.png"), nullptr);
}

TEST_F(SpriteSheetTest, ExplicitTextureReplacesTheNamedOne) {
    // All bytes are zero. The first half of the test compares texture pointers, so the pixels do
    // not matter.
    const uint8_t white[4 * 64 * 32] = {};
    Texture2D* other = Texture2D::createWithRGBA(white, 64, 32, "other");
    // Loaded without a texture argument this sheet fails over the picture it names (see the
    // Malformed cases), so success here shows that the given texture is used and the name in the
    // sheet is not needed.
    ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet("bad-texture.plist"), other).ok());
    EXPECT_EQ(cache.spriteFrameByName("plain.png")->getTexture(), other);
    // Drops the frames of the first load, so the lookup below can be answered only by the second
    // one.
    SpriteFrameCache::purge();
    Status viaFile = cache.addSpriteFramesWithFile(sheet("bad-texture.plist"), sheet("sheet.png"));
    ASSERT_TRUE(viaFile.ok()) << viaFile.error();
    EXPECT_EQ(cache.spriteFrameByName("plain.png")->getTexture()->pixelAt(0, 0), Color4B(255, 0, 0, 255));
}

TEST_F(SpriteSheetTest, RemovingASheetDropsOnlyItsFrames) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet("sheet-format1.plist")).ok());
    // This frame shares the sheet's texture but is added by hand under its own name. Removal
    // therefore has to go by the names recorded for the file, not by texture.
    SpriteFrame* kept = SpriteFrame::createWithTexture(cache.spriteFrameByName("plain.png")->getTexture(), Rect(0, 0, 4, 4));
    cache.addSpriteFrame(kept, "mine.png");
    cache.removeSpriteFramesFromFile(sheet("sheet-format1.plist"));
    EXPECT_EQ(cache.spriteFrameByName("plain.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("trimmed.png"), nullptr);
    EXPECT_EQ(cache.spriteFrameByName("mine.png"), kept);
    // Removed sheets load again.
    EXPECT_TRUE(cache.addSpriteFramesWithFile(sheet("sheet-format1.plist")).ok());
    EXPECT_NE(cache.spriteFrameByName("plain.png"), nullptr);
}

struct BadSheet {
    const char* file;
    const char* says;  // part of the message
};

class BadSheetTest : public SpriteSheetTest, public ::testing::WithParamInterface<BadSheet> {};

TEST_P(BadSheetTest, FailsWithAMessageAndLoadsNothing) {
    const BadSheet& c = GetParam();
    Status loaded = cache.addSpriteFramesWithFile(sheet(c.file));
    // Fatal, because error() is read right below and has a meaning only for a failed load.
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find(c.file), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find(c.says), std::string::npos) << loaded.error();
    EXPECT_EQ(loaded.error().find('\n'), std::string::npos) << "one line";
    // Frames may enter the cache only after the whole sheet has been accepted, so a failed load
    // leaves neither a frame nor a list of names behind.
    EXPECT_EQ(cache.spriteFrameByName("plain.png"), nullptr) << "nothing half loaded";
    EXPECT_EQ(cache.frameNamesOfFile(sheet(c.file)), nullptr);
}

// Each message must hold the sheet's file name and the text given here. The truncated and the
// absent sheet give their own file name as that text, so for them nothing more specific is
// demanded.
INSTANTIATE_TEST_SUITE_P(Malformed, BadSheetTest,
                         ::testing::Values(BadSheet{"bad-truncated.plist", "bad-truncated.plist"},
                                           BadSheet{"bad-rect.plist", "\"frame\""},
                                           BadSheet{"bad-outside.plist", "outside its texture"},
                                           BadSheet{"bad-format.plist", "format 7"},
                                           BadSheet{"bad-texture.plist", "nowhere.png"},
                                           BadSheet{"bad-texture-above.plist", "lies outside the folder"},
                                           BadSheet{"bad-texture-absolute.plist", "lies outside the folder"},
                                           BadSheet{"bad-noframes.plist", "\"frames\""},
                                           BadSheet{"bad-rotated.plist", "\"rotated\""},
                                           BadSheet{"no-such-sheet.plist", "no-such-sheet.plist"}));

TEST_F(SpriteSheetTest, PictureThatIsNoPictureFailsWithItsName) {
    // The file exists and can be read, so the failure comes from its content not being a picture,
    // not from a missing file.
    auto loaded = TextureCache::getInstance().loadImage(sheet("sheet-format2.plist"));
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("sheet-format2.plist"), std::string::npos) << loaded.error();
}

}  // namespace
