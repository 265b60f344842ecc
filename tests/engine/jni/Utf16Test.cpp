/*
 * Checks the engine's conversion between UTF-8 and UTF-16 without a Java VM, from three tables of
 * named cases. Well-formed texts are converted in both directions; malformed UTF-8 and malformed
 * UTF-16 go one way, with U+FFFD expected for what cannot be converted. Each row becomes a test
 * named after it, so a new case needs only a row with a unique name.
 */
#include "engine/platform/jni/Utf16.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::jni::utf16ToUtf8;
using engine::jni::utf8ToUtf16;

// Both texts must spell the same characters, as each serves as input and as expected result. For
// the emoji U+1F600, taking off 0x10000 leaves 0xF600; its upper ten bits, 0x3D, give D83D and its
// lower ten, 0x200, give DE00.
struct Pair {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

void PrintTo(const Pair& c, std::ostream* os) { *os << c.name; }

// Well-formed texts convert both ways without loss.
const Pair kWellFormed[] = {
    {"ascii", "play_level_3_2", u"play_level_3_2"},
    {"empty", "", u""},
    {"two_byte", "caf\xC3\xA9", u"caf\u00E9"},
    {"three_byte", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
    {"emoji_is_a_surrogate_pair", "\xF0\x9F\x98\x80", std::u16string{char16_t(0xD83D), char16_t(0xDE00)}},
    {"highest_code_point", "\xF4\x8F\xBF\xBF", std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)}},
    {"embedded_nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

class Utf16WellFormed : public ::testing::TestWithParam<Pair> {};

TEST_P(Utf16WellFormed, ConvertsBothWays)
{
    EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16WellFormed, ::testing::ValuesIn(kWellFormed),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Replacement goes by byte, not by sequence: ED A0 80 would decode to the surrogate D800, so all
// three bytes are replaced. In cut_by_ascii, E4 announces three bytes but "a" cannot continue it,
// so only E4 is lost.
struct Malformed8 {
    const char* name;
    std::string utf8;
    std::u16string expected;
};

void PrintTo(const Malformed8& c, std::ostream* os) { *os << c.name; }

// Each bad byte reads as U+FFFD and the text around it survives.
const Malformed8 kMalformedUtf8[] = {
    {"stray_continuation", "a\x80z", u"a\uFFFDz"},
    {"overlong_slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
    {"overlong_three_byte", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
    {"truncated_at_end", "ok\xE4\xB8", u"ok\uFFFD\uFFFD"},
    {"cut_by_ascii", "\xE4" "a", u"\uFFFDa"},
    {"encoded_surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
    {"beyond_unicode", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"invalid_lead", "\xFF", u"\uFFFD"},
};

class Utf8Malformed : public ::testing::TestWithParam<Malformed8> {};

TEST_P(Utf8Malformed, ReplacesEachBadByte) { EXPECT_EQ(utf8ToUtf16(GetParam().utf8), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Texts, Utf8Malformed, ::testing::ValuesIn(kMalformedUtf8),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// EF BF BD is U+FFFD in UTF-8. A reversed pair has both halves, but with the low one first neither
// finds its partner, so two replacements come out.
struct Malformed16 {
    const char* name;
    std::u16string utf16;
    std::string expected;
};

void PrintTo(const Malformed16& c, std::ostream* os) { *os << c.name; }

// Java strings may hold unpaired surrogates; UTF-8 cannot.
const Malformed16 kMalformedUtf16[] = {
    {"lone_high", std::u16string{u'a', char16_t(0xD83D), u'b'}, "a\xEF\xBF\xBD" "b"},
    {"lone_low", std::u16string{char16_t(0xDE00)}, "\xEF\xBF\xBD"},
    {"high_at_end", std::u16string{u'x', char16_t(0xD800)}, "x\xEF\xBF\xBD"},
    {"reversed_pair", std::u16string{char16_t(0xDE00), char16_t(0xD83D)}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
};

class Utf16Malformed : public ::testing::TestWithParam<Malformed16> {};

TEST_P(Utf16Malformed, ReplacesUnpairedSurrogates) { EXPECT_EQ(utf16ToUtf8(GetParam().utf16), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Texts, Utf16Malformed, ::testing::ValuesIn(kMalformedUtf16),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
