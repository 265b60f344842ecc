// Where the lines of a TTF label go, measured with fixed-width characters (10 points
// each, lines 20 points high): breaking, wrapping and both alignments.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/LabelLayout.h"

using engine::Size;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

// Feeds breakLines and layoutText a made-up measuring function, so the expected lines and
// coordinates can be worked out by hand without a font. The first table covers splitting alone;
// the second covers the complete layout, which splits the text, sizes it and places each line.
// Both functions take the measure as an argument, so no rasteriser or engine fixture has to be set
// up.
float tenEach(std::string_view s) {
    float n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so the two bytes of "é"
    // measure 10, not 20.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n * 10.f;
}

// A width of 0 means no box: the text then breaks at newlines alone and keeps its spaces.
struct BreakCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

TEST(LabelLayout, BreaksAtNewlinesAndWrapsInsideTheBox) {
    // The limit is inclusive: "one two" is 7 × 10 = 70 and fits a box of 70, but not one of 60. A
    // word wider than the box starts on a line of its own and is cut there, so at 40 "abcdefgh"
    // becomes "abcd" and "efgh".
    const BreakCase cases[] = {
        {"one line", 0, {"one line"}},
        {"a\nbb\nccc", 0, {"a", "bb", "ccc"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"trailing\n", 0, {"trailing", ""}},
        {"one two three", 70, {"one two", "three"}},
        {"one two three", 60, {"one", "two", "three"}},
        {"one  two", 200, {"one two"}},  // spaces collapse where the box wraps
        {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"ab abcdefgh cd", 40, {"ab", "abcd", "efgh", "cd"}},
        {"héllo wörld", 50, {"héllo", "wörld"}},
        {"ééééé", 20, {"éé", "éé", "é"}},  // cut between characters, never inside one
        {"first line\nsecond wraps here", 100, {"first line", "second", "wraps here"}},
        {"x", 5, {"x"}},  // a character wider than the box still gets a line
    };
    for (const BreakCase& c : cases) {
        EXPECT_EQ(engine::breakLines(c.text, c.width, tenEach), c.lines) << c.text << " in " << c.width;
    }
}

// Japanese and Chinese have no spaces: lines break between their characters, but a
// closing mark or small kana never starts a line and an opening bracket never ends one;
// Latin words among them stay whole.
TEST(LabelLayout, WideScriptBreaksBetweenCharactersKeepingPunctuationOffTheLineStart) {
    const BreakCase cases[] = {
        {"あいうえおかきくけこ", 50, {"あいうえお", "かきくけこ"}},
        {"あいうえお。かきくけこ", 50, {"あいうえ", "お。かきく", "けこ"}},
        {"あいうえ「かき」くけこ", 50, {"あいうえ", "「かき」く", "けこ"}},
        {"あいうえお、、かき", 50, {"あいうえ", "お、、かき"}},
        {"あいうえおっと", 50, {"あいうえ", "おっと"}},
        {"我是Kaelun。你好", 70, {"我是", "Kaelun。", "你好"}},
        {"你好！！世界", 30, {"你", "好！！", "世界"}},
        {"回避：0%", 40, {"回避：", "0%"}},
        {"言語：日本語", 200, {"言語：日本語"}},
    };
    for (const BreakCase& c : cases) {
        bool cut = true;
        EXPECT_EQ(engine::breakLines(c.text, c.width, tenEach, &cut), c.lines) << c.text << " in " << c.width;
        EXPECT_FALSE(cut) << c.text;
    }
}

TEST(LabelLayout, SaysWhenAWordHadToBeCut) {
    EXPECT_TRUE(engine::layoutText("ab abcdefgh", Size(40, 0), TextHAlignment::Left, TextVAlignment::Top, 20, tenEach)
                    .cutWord);
    EXPECT_FALSE(engine::layoutText("ab abcd efgh", Size(40, 0), TextHAlignment::Left, TextVAlignment::Top, 20, tenEach)
                     .cutWord);
}

// An empty box means the text's own size. Each x is a line's left edge, and tops are measured
// downwards from the top of the box.
struct PlaceCase {
    const char* what;
    const char* text;
    Size box;
    TextHAlignment h;
    TextVAlignment v;
    Size size;
    std::vector<float> xs;
    float firstTop;
};

TEST(LabelLayout, PlacesLinesByAlignmentInTheBoxOrTheTextsOwnSize) {
    // Bottom right: two 20-wide lines in a 100 × 100 box start at 100 − 20 = 80, with the first
    // top at 100 − 2 × 20 = 60. Odd centring: (25 − 20) / 2 = 2.5 becomes 2, which keeps lines on
    // whole points.
    const PlaceCase cases[] = {
        {"own size, left", "a\nbb\nccc", {}, TextHAlignment::Left, TextVAlignment::Top, {30, 60}, {0, 0, 0}, 0},
        {"own size, centre", "a\nbb\nccc", {}, TextHAlignment::Center, TextVAlignment::Top, {30, 60}, {10, 5, 0}, 0},
        {"own size, right", "a\nbb\nccc", {}, TextHAlignment::Right, TextVAlignment::Top, {30, 60}, {20, 10, 0}, 0},
        {"box, centre both", "hello", {100, 100}, TextHAlignment::Center, TextVAlignment::Center, {100, 100}, {25}, 40},
        {"box, bottom right", "ab\ncd", {100, 100}, TextHAlignment::Right, TextVAlignment::Bottom, {100, 100}, {80, 80}, 60},
        // The dialogue box of the story: 400 × 100, left, vertically centred.
        {"dialogue", "a line", {400, 100}, TextHAlignment::Left, TextVAlignment::Center, {400, 100}, {0}, 40},
        {"box without height grows", "one two three", {70, 0}, TextHAlignment::Left, TextVAlignment::Center, {70, 40}, {0, 0}, 0},
        {"overflow keeps the top line at the top", "a\nb\nc", {50, 40}, TextHAlignment::Left, TextVAlignment::Top, {50, 40}, {0, 0, 0}, 0},
        {"odd centring floors", "abc", {40, 25}, TextHAlignment::Center, TextVAlignment::Center, {40, 25}, {5}, 2},
    };
    for (const PlaceCase& c : cases) {
        auto layout = engine::layoutText(c.text, c.box, c.h, c.v, 20.f, tenEach);
        EXPECT_EQ(layout.size, c.size) << c.what;
        // Must stop here on a wrong count, since the loop indexes the lines by the expected one.
        ASSERT_EQ(layout.lines.size(), c.xs.size()) << c.what;
        for (size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(layout.lines[i].x, c.xs[i]) << c.what << " line " << i;
            EXPECT_EQ(layout.lines[i].top, c.firstTop + 20.f * static_cast<float>(i)) << c.what << " line " << i;
        }
    }
}

}  // namespace
