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
        if (ec != std::errc()) {
            EXPECT_EQ(got, nullptr);
            continue;
        }
        ASSERT_EQ(got, end);
        if (std::isnan(wanted)) EXPECT_TRUE(std::isnan(scanned));
        else EXPECT_EQ(scanned, wanted);
    }
}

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
