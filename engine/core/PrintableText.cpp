#include "engine/core/PrintableText.h"

#include <vector>

namespace engine {
namespace {

// Length of the well-formed UTF-8 sequence at `s[i]` that is safe to print as it stands;
// 0 when the byte there must be escaped.
size_t printableSequence(std::string_view s, size_t i) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (lead >= 0x20 && lead < 0x7F) return 1;
    size_t length = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
    if (length == 0 || i + length > s.size()) return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    }
    const auto second = static_cast<unsigned char>(s[i + 1]);
    if (lead == 0xC2 && second < 0xA0) return 0;                  // C1 controls (8-bit CSI and kin)
    if (lead == 0xE0 && second < 0xA0) return 0;                  // overlong
    if (lead == 0xED && second >= 0xA0) return 0;                 // surrogates
    if (lead == 0xF0 && second < 0x90) return 0;                  // overlong
    if (lead == 0xF4 && second >= 0x90) return 0;                 // beyond U+10FFFF
    return length;
}

std::string escaped(unsigned char byte) {
    switch (byte) {
        case '\t': return "\\t";
        case '\n': return "\\n";
        case '\r': return "\\r";
        default: break;
    }
    static const char kHex[] = "0123456789abcdef";
    return std::string{'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
}

// The text as printable pieces, one per character, so a cut never splits one.
std::vector<std::string> pieces(std::string_view text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        if (size_t n = printableSequence(text, i); n > 0) {
            out.emplace_back(text.substr(i, n));
            i += n;
        } else {
            out.push_back(escaped(static_cast<unsigned char>(text[i])));
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string printable(std::string_view text, size_t maxBytes) {
    const std::vector<std::string> parts = pieces(text);
    size_t total = 0;
    for (const std::string& p : parts) total += p.size();
    std::string out;
    if (total <= maxBytes) {
        for (const std::string& p : parts) out += p;
        return out;
    }
    static constexpr std::string_view kCut = " ... ";
    const size_t room = maxBytes > kCut.size() ? maxBytes - kCut.size() : 0;
    const size_t headRoom = room - room / 4;  // the start names the file and the fault
    size_t head = 0;
    while (head < parts.size() && out.size() + parts[head].size() <= headRoom) out += parts[head++];
    std::string tail;
    for (size_t i = parts.size(); i > head && tail.size() + parts[i - 1].size() <= room - out.size(); --i) {
        tail.insert(0, parts[i - 1]);
    }
    return out + std::string(kCut) + tail;
}

}  // namespace engine
