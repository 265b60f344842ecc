/*
 * Holds the hand-written number scanner and formatter to the standard library's behaviour. A fixed
 * table pins which prefix counts as a number, then special values, range limits and float rounding
 * are compared with from_chars directly. The last test goes the other way, formatting doubles and
 * scanning the text back to the same bits.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/ParseNumber.h"

using engine::parseNumber;
namespace detail = engine::detail;

namespace {

// The text, how much of it is the number (0: none), and the value when there is one.
struct Case {
    std::string text;
    std::size_t used;
    double value;
};

// Parsing takes the longest valid prefix: "1e" and "1e+" give up the unfinished exponent and read
// 1, and "0x10" stops after the zero. A leading plus or space means no number at all, as in
// from_chars.
const Case kCases[] = {
    {"0", 1, 0.0},         {"12.5", 4, 12.5},       {"-3.25", 5, -3.25},    {".5", 2, 0.5},
    {"5.", 2, 5.0},        {"1e3", 3, 1000.0},      {"2.5E-2", 6, 0.025},   {"1e+2", 4, 100.0},
    {"1e", 1, 1.0},        {"1e+", 1, 1.0},         {"7,5", 1, 7.0},        {"0x10", 1, 0.0},
    {"3 ", 1, 3.0},        {"-0", 2, -0.0},         {"1.5.2", 3, 1.5},      {"12px", 2, 12.0},
    {"+1", 0, 0},          {" 1", 0, 0},            {"", 0, 0},             {"-", 0, 0},
    {".", 0, 0},           {"-.", 0, 0},            {"e5", 0, 0},           {"abc", 0, 0},
};

}  // namespace

// The scanning fallback is what the web build uses; it must read exactly what
// from_chars reads, so both toolchains load the same numbers from the same files.
TEST(ParseNumberTest, FallbackReadsTheSamePrefixAndValueAsFromChars) {
    for (const Case& c : kCases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const char* first = c.text.data();
        const char* last = first + c.text.size();
        // A value that no case holds, so a failed scan can be seen to leave its output untouched.
        double scanned = -99;
        const char* end = detail::parseNumberByScan(first, last, scanned);
        EXPECT_EQ(detail::numberPrefixLength(first, last), c.used);
        if (c.used == 0) {
            EXPECT_EQ(end, nullptr);
            EXPECT_EQ(scanned, -99);
            continue;
        }
        ASSERT_EQ(end, first + c.used);
        EXPECT_EQ(scanned, c.value);
        // 0.0 and -0.0 compare equal, so the sign of "-0" needs its own check.
        EXPECT_EQ(std::signbit(scanned), std::signbit(c.value));
        double viaLibrary = -99;
        ASSERT_EQ(parseNumber(first, last, viaLibrary), end);
        EXPECT_EQ(viaLibrary, scanned);
    }
}

TEST(ParseNumberTest, SpecialValuesAndRangeMatchFromChars) {
    for (std::string text : {"inf", "-Infinity", "nan", "NaN(0x1)", "nan(abc_1)", "1e400", "-1e400", "1e-400", "4e-320"}) {
        SCOPED_TRACE(text);
        const char* first = text.data();
        const char* last = first + text.size();
        double scanned = 0, wanted = 0;
        auto [end, ec] = std::from_chars(first, last, wanted);
        const char* got = detail::parseNumberByScan(first, last, scanned);
        // Out of range counts as failure in both directions, overflow and underflow. The scanner
        // reports it with a null pointer, having no separate error code.
        if (ec != std::errc()) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        ASSERT_EQ(got, end);
        // NaN is unequal even to itself, so it cannot go through EXPECT_EQ.
        if (std::isnan(wanted)) EXPECT_TRUE(std::isnan(scanned));
        else EXPECT_EQ(scanned, wanted);
    }
}

// 16777217 lies halfway between the floats 16777216 and 16777218, and the tie goes to the even
// one, 16777216. 1e39 is beyond the largest float, about 3.4e38, and must fail rather than become
// infinity.
TEST(ParseNumberTest, FloatsRoundOnceAndTooLargeFloatsFail) {
    // Values on or near a tie between two floats, the largest float and just beyond it.
    for (std::string text : {"16777217", "0.1", "3.4028235e38", "1.00000005960464477539", "1e39", "-1e39"}) {
        SCOPED_TRACE(text);
        const char* first = text.data();
        const char* last = first + text.size();
        float scanned = 0, wanted = 0;
        auto [end, ec] = std::from_chars(first, last, wanted);
        const char* got = detail::parseNumberByScan(first, last, scanned);
        if (ec != std::errc()) {
            EXPECT_EQ(got, nullptr);
        } else {
            ASSERT_EQ(got, end);
            EXPECT_EQ(scanned, wanted);
        }
    }
}

TEST(ParseNumberTest, FallbackWritesTheShortestTextThatReadsBack) {
    // The list includes the smallest subnormal and the largest finite double, and
    // 0.30000000000000004, which needs all 17 significant digits to read back unchanged.
    for (double v : {0.0, -0.0, 0.1, 1.0 / 3.0, 2.5, 100.0, 1e21, 123456789.125, 5e-324, 1.7976931348623157e308,
                     -42.75, 0.30000000000000004}) {
        SCOPED_TRACE(v);
        const std::string text = detail::formatNumberByPrecision(v);
        double back = 0;
        // The scan must also consume the whole text; a leftover character would mean that the
        // formatter wrote something the scanner cannot read.
        ASSERT_EQ(detail::parseNumberByScan(text.data(), text.data() + text.size(), back), text.data() + text.size());
        EXPECT_EQ(back, v);
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        // As few significant digits as the library's shortest form.
        auto digitsOf = [](const std::string& t) {
            // Counts digit characters ahead of the exponent, leading zeros included: "0.1" counts
            // as 2 and "1e+21" as 1.
            std::size_t n = 0;
            for (char c : t) {
                if (c == 'e' || c == 'E') break;
                if (c >= '0' && c <= '9') ++n;
            }
            return n;
        };
        const std::string shortest = engine::formatNumber(v);
        EXPECT_LE(digitsOf(text), std::max<std::size_t>(digitsOf(shortest), 1)) << text << " vs " << shortest;
    }
}
