// Messages quoting broken files reach the terminal as one plain, bounded line.

#include "engine/core/PrintableText.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DataErrors.h"
#include "support/EngineFixture.h"

using engine::printable;

namespace {

// A label for failure output, the bytes as they come in, and the text expected out.
struct Shown {
    const char* what;
    std::string raw;
    std::string shown;
};

TEST(PrintableText, ControlAndBrokenBytesAreEscapedAndTextStays) {
    // C2 9B is well-formed UTF-8 but encodes the control character U+009B, so it is escaped like a
    // raw 9B byte. The NUL case passes its length, since a plain literal would end at the zero
    // byte.
    const Shown cases[] = {
        {"plain", "maps/a.tmx: line 3: broken XML", "maps/a.tmx: line 3: broken XML"},
        {"colour escape", "width \"\x1b[31mred\x1b[0m\"", "width \"\\x1b[31mred\\x1b[0m\""},
        {"clear screen and title", "\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
        {"line breaks", "a\nb\rc\td", "a\\nb\\rc\\td"},
        {"NUL and DEL", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        {"8-bit CSI as UTF-8", "x\xc2\x9b" "2J", "x\\xc2\\x9b2J"},
        {"8-bit CSI as a raw byte", "x\x9b" "2J", "x\\x9b2J"},
        {"latin and kana stay", "caf\xc3\xa9 \xe3\x81\x8b", "caf\xc3\xa9 \xe3\x81\x8b"},
        {"emoji stays", "\xf0\x9f\x97\xa1", "\xf0\x9f\x97\xa1"},
        {"cut sequence", "ab\xe3\x81", "ab\\xe3\\x81"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    for (const Shown& c : cases) EXPECT_EQ(printable(c.raw), c.shown) << c.what;
}

TEST(PrintableText, ALongMessageKeepsItsStartAndEnd) {
    // The part worth reading sits at both ends, with 100,000 digits between them that may be cut.
    const std::string raw = "maps/a.tmx: <layer> attribute width is not a whole number: \"" + std::string(100000, '7') + "\" (end)";
    const std::string shown = printable(raw);
    EXPECT_LE(shown.size(), engine::kMaxPrintableMessage);
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(shown.rfind("maps/a.tmx: <layer> attribute width", 0), 0u) << shown;
    EXPECT_NE(shown.find(" ... "), std::string::npos) << shown;
    EXPECT_EQ(shown.substr(shown.size() - 7), "\" (end)") << shown;
    EXPECT_EQ(printable(std::string(engine::kMaxPrintableMessage, 'x')).size(), engine::kMaxPrintableMessage)
        << "a message at the bound is left whole";
}

TEST(PrintableText, ACutNeverSplitsAnEscapeOrACharacter) {
    // An escape byte grows to the four characters of \x1b, while the kana stays as its three
    // bytes, so the two units put the cut at different multiples.
    for (const std::string& unit : {std::string("\x1b"), std::string("\xe3\x81\x8b")}) {
        std::string raw;
        for (int i = 0; i < 1000; ++i) raw += unit;
        const std::string shown = printable(raw, 100);
        EXPECT_LE(shown.size(), 100u);
        const std::string piece = unit == "\x1b" ? "\\x1b" : unit;
        const size_t cut = shown.find(" ... ");
        ASSERT_NE(cut, std::string::npos);
        // The kept start must hold whole pieces, so its length divides by the piece size.
        EXPECT_EQ(cut % piece.size(), 0u) << shown;
        // The same for the kept end: what remains after the cut position and the five characters
        // of " ... ".
        EXPECT_EQ((shown.size() - cut - 5) % piece.size(), 0u) << shown;
    }
}

using PrintableReport = EngineTest;

// Reporting goes through the same escaping and bound, so callers can pass raw file content without
// preparing it.
TEST_F(PrintableReport, TheDataProblemChannelShowsMessagesPrintable) {
    engine::DataErrors::clear();
    // Raw escape first, then length: one message puts both rules to the test.
    engine::DataErrors::report("fonts/x.fnt: line 2: \x1b[2J" + std::string(50000, 'A'));
    const std::string& first = engine::DataErrors::first();
    EXPECT_EQ(first.find('\x1b'), std::string::npos);
    EXPECT_LE(first.size(), engine::kMaxPrintableMessage);
    EXPECT_EQ(first.rfind("fonts/x.fnt: line 2: \\x1b[2J", 0), 0u) << first;
    engine::DataErrors::clear();
}

}  // namespace
