/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, in a single pass each way.
 * decodeUtf8 moves forward by at least one byte per call, which is what ends the loop in
 * utf8ToUtf16. Both directions write the same replacement character for broken input, so neither
 * reports an error.
 */
#include "engine/platform/jni/Utf16.h"

namespace engine::jni {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Decodes one code point at `pos` and advances past it; a malformed sequence
// (overlong, surrogate, beyond U+10FFFF, truncated) consumes one byte.
char32_t decodeUtf8(std::string_view s, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    // pos + extra is the index of the last byte needed: E2 82 alone gives 0 + 2 >= 2, so it is
    // truncated.
    if (pos + extra >= s.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto c = static_cast<unsigned char>(s[pos + i]);
        if (!isContinuation(c)) {
            // Skips the lead only, so the byte that broke the sequence is read again: C3 41 gives
            // U+FFFD, then 'A'.
            ++pos;
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (c & 0x3F);
    }
    // The shortest form only: an overlong encoding could smuggle a '/' or a NUL.
    static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
    // C0 AF decodes to 0x2F, below the two-byte minimum 0x80, and is refused; AF is then read
    // alone and gives a second U+FFFD.
    if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

// Does not check cp: callers must pass no surrogate and nothing above 0x10FFFF.
void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

} // namespace

std::u16string utf8ToUtf16(std::string_view utf8)
{
    std::u16string out;
    // Enough for the whole result, since no sequence yields more units than it has bytes (four
    // bytes make two units).
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t cp = decodeUtf8(utf8, pos);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves v = 0xF600, which splits into D83D and DE00.
            const char32_t v = cp - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16)
{
    std::string out;
    // Only a starting size: one unit can take three bytes.
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            // The low half is already used; without this step it would be read again as a lone
            // surrogate.
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, u);
        }
    }
    return out;
}

} // namespace engine::jni
