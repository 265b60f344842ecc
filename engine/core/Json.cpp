/*
 * Builds JSON text in one string as calls arrive, placing commas and colons itself. Each open
 * container has an entry in two parallel stacks, its closing character and whether it is still
 * empty. Everything written passes through separate() once, which decides on the comma. Strings
 * are escaped, and broken UTF-8 in them is replaced, so the output stays well formed.
 */
#include "engine/core/Json.h"

#include <cmath>
#include <cstdio>

namespace engine {

namespace {
// Length of the well-formed UTF-8 sequence starting at `i`, or 0 when it is not one.
size_t utf8Length(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte gives the length: 0xC3 shifted right by 5 is 6, so two bytes. A stray
    // continuation byte matches nothing and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // Must come before the loop, which would otherwise read past the end of a cut sequence.
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    if (n == 2 && c < 0xC2) return 0;                                 // overlong
    if (n == 3 && c == 0xE0 && byte(i + 1) < 0xA0) return 0;          // overlong
    if (n == 3 && c == 0xED && byte(i + 1) >= 0xA0) return 0;         // surrogate
    // Refuses overlong four-byte forms and code points above U+10FFFF.
    if (n == 4 && (c > 0xF4 || (c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))) return 0;
    return n;
}
}  // namespace

void JsonWriter::appendEscaped(std::string& out, std::string_view text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            size_t n = utf8Length(text, i);
            if (n == 0) {
                // Writes U+FFFD and skips a single byte, so a good character right after the bad
                // one survives.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(text.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void JsonWriter::separate() {
    // A value following its key takes no comma; the key already dealt with it.
    if (_afterKey) {
        _afterKey = false;
        return;
    }
    if (!_first.empty()) {
        if (!_first.back()) _out += ',';
        _first.back() = false;
    }
}

JsonWriter& JsonWriter::open(char c, char closing) {
    separate();
    _out += c;
    // Pushed together and popped together in close(). The parent was marked non-empty by
    // separate(), so its next item gets a comma.
    _closers.push_back(closing);
    _first.push_back(true);
    return *this;
}

JsonWriter& JsonWriter::close() {
    // A surplus close is ignored.
    if (_closers.empty()) return *this;
    _out += _closers.back();
    _closers.pop_back();
    _first.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view name) {
    separate();
    appendEscaped(_out, name);
    _out += ':';
    _afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
    separate();
    appendEscaped(_out, s);
    return *this;
}

JsonWriter& JsonWriter::value(bool b) {
    separate();
    _out += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(long long v) {
    separate();
    _out += std::to_string(v);
    return *this;
}

JsonWriter& JsonWriter::value(double v) {
    // JSON has no NaN or infinity. This returns before separate() because null() calls it, and a
    // second call would add a stray comma.
    if (!std::isfinite(v)) return null();
    separate();
    char buf[32];
    // Keeps six significant digits, so 1234567 is written as 1.23457e+06.
    std::snprintf(buf, sizeof buf, "%.6g", v);
    _out += buf;
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    _out += "null";
    return *this;
}

// Inserted unchecked and unescaped; the caller must pass one complete JSON value.
JsonWriter& JsonWriter::raw(std::string_view json) {
    separate();
    _out.append(json);
    return *this;
}

}  // namespace engine
