#include "engine/core/ParseNumber.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace engine {
namespace detail {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Case-insensitive match of a word at p; its length, or 0.
std::size_t word(const char* p, const char* last, const char* w) {
    std::size_t n = 0;
    for (; w[n] != '\0'; ++n) {
        if (p + n == last || lower(p[n]) != w[n]) return 0;
    }
    return n;
}

std::size_t digitsAt(const char* p, const char* last) {
    std::size_t n = 0;
    while (p + n != last && isDigit(p[n])) ++n;
    return n;
}

std::size_t specialLength(const char* p, const char* last) {
    if (std::size_t n = word(p, last, "infinity")) return n;
    if (std::size_t n = word(p, last, "inf")) return n;
    std::size_t n = word(p, last, "nan");
    if (n == 0 || p + n == last || p[n] != '(') return n;
    // nan(chars): letters, digits and '_' up to a closing parenthesis.
    std::size_t m = n + 1;
    while (p + m != last && (isDigit(p[m]) || (lower(p[m]) >= 'a' && lower(p[m]) <= 'z') || p[m] == '_')) ++m;
    return p + m != last && p[m] == ')' ? m + 1 : n;
}

}  // namespace

std::size_t numberPrefixLength(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (std::size_t special = specialLength(p, last)) return static_cast<std::size_t>(p - first) + special;
    std::size_t whole = digitsAt(p, last);
    p += whole;
    std::size_t fraction = 0;
    if (p != last && *p == '.') {
        fraction = digitsAt(p + 1, last);
        if (whole + fraction > 0) p += 1 + fraction;
    }
    if (whole + fraction == 0) return 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* e = p + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (std::size_t exponent = digitsAt(e, last)) p = e + exponent;
    }
    return static_cast<std::size_t>(p - first);
}

namespace {

// Converts the checked prefix with strtod or strtof (each rounds once, straight from the
// decimal text, as from_chars does). A value too large, or too small to be anything but
// zero, fails as from_chars fails it; a subnormal result is a value.
template <typename T, typename Convert>
const char* scan(const char* first, const char* last, T& out, Convert convert) {
    std::size_t n = numberPrefixLength(first, last);
    if (n == 0) return nullptr;
    const std::string copy(first, n);  // the C functions need a terminated string
    errno = 0;
    char* end = nullptr;
    T v = convert(copy.c_str(), &end);
    if (end != copy.c_str() + n) return nullptr;
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return nullptr;
    out = v;
    return first + n;
}

}  // namespace

const char* parseNumberByScan(const char* first, const char* last, double& out) {
    return scan(first, last, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

const char* parseNumberByScan(const char* first, const char* last, float& out) {
    return scan(first, last, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::string formatNumberByPrecision(double value) {
    char buf[64];
    for (int digits = 1;; ++digits) {
        const int n = std::snprintf(buf, sizeof buf, "%.*g", digits, value);
        double back = 0;
        // 17 significant digits always read back; the check also ends at inf and nan.
        if (digits >= 17 || !std::isfinite(value) ||
            (parseNumberByScan(buf, buf + n, back) == buf + n && back == value)) {
            return std::string(buf, static_cast<std::size_t>(n));
        }
    }
}

}  // namespace detail

namespace {

template <class T>
const char* parseWithTheLibraryOrByScan(const char* first, const char* last, T& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [end, ec] = std::from_chars(first, last, out);
    return ec == std::errc() ? end : nullptr;
#else
    return detail::parseNumberByScan(first, last, out);
#endif
}

}  // namespace

const char* parseNumber(const char* first, const char* last, double& out) {
    return parseWithTheLibraryOrByScan(first, last, out);
}

const char* parseNumber(const char* first, const char* last, float& out) {
    return parseWithTheLibraryOrByScan(first, last, out);
}

}  // namespace engine

namespace engine {

std::string formatNumber(double value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
#else
    return detail::formatNumberByPrecision(value);
#endif
}

}  // namespace engine
