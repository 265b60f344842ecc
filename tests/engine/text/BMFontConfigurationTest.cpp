// Bitmap-font files: both forms a BMFont generator writes read the same, the game's
// own fonts load, and damaged files are clear errors naming the file.

#include <gtest/gtest.h>

#include <string>

#include "TextFixture.h"
#include "engine/render/BMFontConfiguration.h"

using engine::BMFontConfiguration;

namespace {

// Built on the first call and shared by the tests after that. KAELUN_FIXTURES_DIR has to be
// defined by the build.
const engine::FileUtils& fixtures() {
    static const engine::FileUtils files(KAELUN_FIXTURES_DIR, {});
    return files;
}

TEST(BMFontFile, TextAndXmlFormsOfTheSameFontReadAlike) {
    auto text = BMFontConfiguration::loadFile("real/fnt/dejavuserif20_txt.fnt", fixtures());
    auto xml = BMFontConfiguration::loadFile("real/fnt/dejavuserif20_xml.fnt", fixtures());
    ASSERT_TRUE(text.ok()) << text.error();
    ASSERT_TRUE(xml.ok()) << xml.error();
    // Both results go through the same expectations, so a value read wrongly from just one of the
    // two forms shows up here.
    for (const BMFontConfiguration* f : {&text.value(), &xml.value()}) {
        EXPECT_EQ(f->face, "DejaVu Serif");
        EXPECT_EQ(f->fontSize, 20);
        EXPECT_EQ(f->lineHeight, 23);
        EXPECT_EQ(f->base, 19);
        EXPECT_EQ(f->pageWidth, 128);
        EXPECT_EQ(f->glyphs.size(), 95u);
        ASSERT_EQ(f->pages.size(), 1u);
        const engine::BMFontGlyph* hash = f->glyph('#');
        ASSERT_NE(hash, nullptr);
        EXPECT_EQ(hash->rect, engine::Rect(0, 74, 14, 15));
        EXPECT_EQ(hash->xOffset, 2);
        EXPECT_EQ(hash->yOffset, 4);
        EXPECT_EQ(hash->xAdvance, 18);
    }
    // The font file names its page image relative to itself, and the loader puts the font's own
    // directory in front.
    EXPECT_EQ(text.value().pages[0], "real/fnt/dejavuserif20_txt_0.png");
    EXPECT_EQ(xml.value().pages[0], "real/fnt/dejavuserif20_xml_0.png");
    // Walks the text form and looks up each glyph in the XML form. One direction is enough because
    // both were checked above to hold 95 glyphs.
    for (const auto& [id, g] : text.value().glyphs) {
        const engine::BMFontGlyph* twin = xml.value().glyph(id);
        ASSERT_NE(twin, nullptr) << id;
        EXPECT_EQ(twin->rect, g.rect) << id;
        EXPECT_EQ(twin->xAdvance, g.xAdvance) << id;
    }
}

TEST(BMFontFile, TheGamesFontsLoad) {
    const engine::FileUtils assets(KAELUN_ASSETS_DIR, {});
    for (const char* name : {"fonts/arial_white.fnt", "fonts/vornak.fnt"}) {
        auto font = BMFontConfiguration::loadFile(name, assets);
        ASSERT_TRUE(font.ok()) << font.error();
        EXPECT_GT(font.value().lineHeight, 0) << name;
        // Checks that both fonts can draw whole numbers, negative ones included.
        for (char c : std::string("-0123456789")) EXPECT_NE(font.value().glyph(static_cast<uint32_t>(c)), nullptr) << name << c;
    }
}

TEST(BMFontFile, KerningPairsAndSeveralPagesAreRead) {
    auto font = BMFontConfiguration::loadFile("fnt/tiny.fnt", fixtures());
    ASSERT_TRUE(font.ok()) << font.error();
    // Kerning depends on the order of the pair: A before V moves by -1, while V before A has no
    // entry and gives 0.
    EXPECT_EQ(font.value().kerning('A', 'V'), -1);
    EXPECT_EQ(font.value().kerning('V', 'A'), 0);
    ASSERT_EQ(font.value().pages.size(), 2u);
    EXPECT_EQ(font.value().pages[1], "fnt/tiny_1.png");
    // Pages are numbered from 0, so page 1 is the second image, the one named in pages[1].
    EXPECT_EQ(font.value().glyph('V')->page, 1);
}

// One edit to a good font file: the first occurrence of "from" is replaced by "to", and "message"
// is a part of the error that must result.
struct Damage {
    const char* what;
    const char* from;
    const char* to;
    const char* message;
};

TEST(BMFontFile, EachDamageIsAClearErrorNamingTheFile) {
    // Each row changes one thing, so its error can have only that cause. For "glyph outside its
    // page", y=8 with height 8 ends at 16 and is accepted, while height 9 ends at 17 and is not.
    // For the asset root, "../../" climbs two levels from a font that lies only one level down, in
    // fnt/.
    const Damage cases[] = {
        {"no common line", "common lineHeight=10", "commonx lineHeight=10", "common"},
        {"zero line height", "lineHeight=10", "lineHeight=0", "lineHeight"},
        {"line height in words", "lineHeight=10", "lineHeight=ten", "not a whole number"},
        {"page outside the count", "page id=1", "page id=2", "id"},
        {"page named twice", "page id=1", "page id=0", "named twice"},
        {"page without file", "file=\"tiny_1.png\"", "", "file is missing"},
        {"page never named", "page id=1 file=\"tiny_1.png\"\n", "", "page 1 is not named"},
        {"glyph outside its page", "x=8  y=8  width=4 height=8", "x=8  y=8  width=4 height=9", "outside its page"},
        {"glyph beyond the page size", "x=8  y=8", "x=20 y=8", "out of range"},
        {"glyph on a missing page", "xadvance=5 page=1", "xadvance=5 page=2", "page"},
        {"glyph without advance", " xadvance=3", "", "xadvance is missing"},
        {"glyph twice", "char id=86", "char id=65", "defined twice"},
        {"fewer glyphs than announced", "chars count=4", "chars count=5", "announces 5 characters"},
        {"fewer kernings than announced", "kernings count=1", "kernings count=2", "announces 2 kerning"},
        {"unclosed quote", "file=\"tiny_0.png\"", "file=\"tiny_0.png", "unclosed quote"},
        {"key without value", "packed=0", "packed", "has no value"},
        {"binary file", "info face", "BMF\x03info face", "binary"},
        {"unknown line", "kernings count=1", "kernels count=1", "unknown line"},
        {"count left out", "chars count=4", "chars", "count is missing"},
        {"page above the asset root", "file=\"tiny_1.png\"", "file=\"../../tiny_1.png\"", "outside the asset root"},
        {"page by an absolute name", "file=\"tiny_1.png\"", "file=\"/etc/hostname\"", "outside the asset root"},
    };
    const std::string good = readText("fnt/tiny.fnt");
    // Shows that the unedited text parses, so an error in the loop comes from the edit and not
    // from the fixture.
    ASSERT_TRUE(BMFontConfiguration::parse(good, "fnt/x.fnt").ok());
    for (const Damage& c : cases) {
        std::string text = good;
        const size_t at = text.find(c.from);
        // If tiny.fnt changes and a pattern no longer occurs in it, this stops the test and names
        // the row, before replace() is called with an invalid position.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, std::string(c.from).size(), c.to);
        auto r = BMFontConfiguration::parse(text, "fnt/x.fnt");
        ASSERT_FALSE(r.ok()) << c.what;
        EXPECT_EQ(r.error().rfind("fnt/x.fnt: ", 0), 0u) << c.what << ": " << r.error();
        EXPECT_NE(r.error().find(c.message), std::string::npos) << c.what << ": " << r.error();
    }
}

class EveryFontPrefix : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryFontPrefix, ATruncatedFileIsAnError) {
    const std::string whole = readText(GetParam());
    // The whole file has to be valid, or its prefixes would fail for reasons unrelated to the cut.
    ASSERT_TRUE(BMFontConfiguration::parse(whole, GetParam()).ok());
    // A number cut short ("chnl=15" → "chnl=1") is still a number, and a cut just before
    // the kerning section leaves a whole font without kerning pairs: those cuts are
    // skipped. The file's last line is left out for the first reason.
    const size_t lastLine = whole.find_last_not_of("\r\n");
    // Finds the newline before the last line that has text; trailing line ends are passed over
    // first, so they do not count as a line of their own.
    const size_t stop = whole.rfind('\n', lastLine);
    const size_t kernings = whole.find("kernings count");
    // Tries every fifth length, starting with no text at all, to keep the larger fonts quick.
    for (size_t n = 0; n < stop; n += 5) {
        // Skips both cuts that end just before the kerning section, with and without the newline
        // ahead of it. A font lacking that section gives npos and skips nothing here.
        if (kernings != std::string::npos && (n == kernings || n + 1 == kernings)) continue;
        // Digits on both sides of the cut mean that a number is being split. The casts matter
        // because isdigit is undefined for negative char values, which bytes above 127 can be.
        if (n > 0 && std::isdigit(static_cast<unsigned char>(whole[n - 1])) && std::isdigit(static_cast<unsigned char>(whole[n]))) continue;
        auto r = BMFontConfiguration::parse(whole.substr(0, n), GetParam());
        ASSERT_FALSE(r.ok()) << GetParam() << " cut at " << n;
        ASSERT_EQ(r.error().rfind(std::string(GetParam()) + ": ", 0), 0u) << r.error();
    }
}

// Each parameter is both the fixture to read and the name the parser must put in front of its
// errors.
INSTANTIATE_TEST_SUITE_P(Fonts, EveryFontPrefix,
                         ::testing::Values("fnt/tiny.fnt", "real/fnt/dejavuserif20_txt.fnt", "real/fnt/dejavuserif20_xml.fnt"));

}  // namespace
