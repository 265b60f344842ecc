#pragma once

#include <ostream>
#include <string>

namespace jnitest {

// Texts that must cross between UTF-8 and Java intact: the ones whose
// modified-UTF-8 form differs from plain UTF-8 (emoji, NUL) above all.
struct TextCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

inline const TextCase kTexts[] = {
    {"ascii", "play_level_3_2", u"play_level_3_2"},
    {"empty", "", u""},
    {"accented", "caf\xC3\xA9 \xC3\xA9t\xC3\xA9", u"caf\u00E9 \u00E9t\u00E9"},
    {"chinese", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587"},
    {"emoji", "ninja \xF0\x9F\xA5\xB7 \xF0\x9F\x98\x80", u"ninja \U0001F977 \U0001F600"},
    {"embedded_nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"quotes_and_newline", "say \"hi\"\n", u"say \"hi\"\n"},
};

inline std::string textCaseName(const TextCase& c) { return c.name; }

inline void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

} // namespace jnitest
