/*
 * Turns brace-delimited geometry text into points, sizes and rectangles. The three parsers share
 * one scanner, which eats the text from the front and yields two or four floats in reading order,
 * or nothing. No partial result reaches a caller.
 */
#include "engine/render/SheetGeometry.h"

#include "engine/core/ParseNumber.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace engine::sheet {
namespace {

// Splits "{a,b}" / "{{a,b},{c,d}}" into its numbers, checking the brace shape.
std::optional<std::vector<float>> numbers(std::string_view text, bool nested) {
    std::string_view s = text;
    // The cast matters because isspace is undefined for negative values, which a plain char above
    // 127 may have.
    auto skipSpace = [&s] { while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1); };
    auto expect = [&](char c) {
        skipSpace();
        if (s.empty() || s.front() != c) return false;
        s.remove_prefix(1);
        return true;
    };
    auto number = [&](std::vector<float>& out) {
        skipSpace();
        float v = 0.f;
        const char* end = parseNumber(s.data(), s.data() + s.size(), v);
        // Infinity and NaN count as malformed, so callers only get finite numbers.
        if (!end || !std::isfinite(v)) return false;
        s.remove_prefix(static_cast<size_t>(end - s.data()));
        out.push_back(v);
        return true;
    };
    auto pair = [&](std::vector<float>& out) {
        return expect('{') && number(out) && expect(',') && number(out) && expect('}');
    };
    std::vector<float> out;
    // "{{1,2},{3,4}}" gives 1, 2, 3, 4; the first step that fails stops the chain.
    bool ok = nested ? (expect('{') && pair(out) && expect(',') && pair(out) && expect('}')) : pair(out);
    skipSpace();
    // Leftover text, as in "{1,2}x", fails the whole string.
    if (!ok || !s.empty()) return std::nullopt;
    return out;
}

}  // namespace

std::optional<Vec2> parsePoint(std::string_view text) {
    auto n = numbers(text, false);
    if (!n) return std::nullopt;
    return Vec2{(*n)[0], (*n)[1]};
}

std::optional<Size> parseSize(std::string_view text) {
    auto n = numbers(text, false);
    if (!n) return std::nullopt;
    return Size{(*n)[0], (*n)[1]};
}

std::optional<Rect> parseRect(std::string_view text) {
    auto n = numbers(text, true);
    if (!n) return std::nullopt;
    return Rect{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

}  // namespace engine::sheet
