#pragma once
// Locale-independent reading and writing of decimal floating-point numbers in data files.
//
// Reads the longest prefix of [first, last) that std::from_chars (general format)
// accepts: an optional '-', digits with an optional '.', an optional exponent, or
// "inf"/"infinity"/"nan" — no leading spaces, no '+', no hex. Returns the end of what
// was read, or nullptr when nothing was or the value does not fit the type (a float
// larger than any float, or so small it would read as zero).
//
// Some standard libraries (the web toolchain's) lack the floating-point from_chars;
// there the same grammar is checked here and the prefix converted with strtod or
// strtof of that C library (musl), which ignore the locale.

#include <cstddef>
#include <string>

namespace engine {

const char* parseNumber(const char* first, const char* last, double& out);
const char* parseNumber(const char* first, const char* last, float& out);

// The shortest text that parseNumber reads back as the same double ("0.1", "1e+300"),
// with a '.' whatever the locale.
std::string formatNumber(double value);

namespace detail {
// Length of the from_chars-style number at the start of [first, last); 0 if none.
std::size_t numberPrefixLength(const char* first, const char* last);
// The fallback conversion, built everywhere so it is tested on every toolchain.
const char* parseNumberByScan(const char* first, const char* last, double& out);
const char* parseNumberByScan(const char* first, const char* last, float& out);
// The fallback formatting: the fewest significant digits that read back exactly.
std::string formatNumberByPrecision(double value);
}  // namespace detail

}  // namespace engine
