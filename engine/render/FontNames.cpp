/*
 * Finds the font file for a name by trying, in order, a replacement set at run time, the built-in
 * table, the name itself when it ends in a font extension, and the default file. Replacements and
 * their change counter are function-local statics, and LabelTTF keeps a copy of the counter to
 * notice when its path may be out of date.
 */
#include "engine/render/FontNames.h"

#include <array>
#include <map>
#include <utility>

namespace engine {
namespace {

struct FontEntry {
    std::string_view name;
    std::string_view file;
};

// Comic Neue Bold is the free font closest in spirit to Marker Felt's hand lettering.
constexpr std::array<FontEntry, 1> kFonts{{
    {"Marker Felt", "fonts/ComicNeue-Bold.otf"},
}};

bool endsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

std::map<std::string, std::string, std::less<>>& replacements() {
    static std::map<std::string, std::string, std::less<>> files;
    return files;
}

unsigned& generation() {
    static unsigned changes = 0;
    return changes;
}

}  // namespace

void setFontFileForName(std::string_view fontName, std::string file) {
    if (file.empty()) replacements().erase(std::string(fontName));
    else replacements()[std::string(fontName)] = std::move(file);
    // Rises even when the erase found nothing or the same file was set again, so a new count means
    // a path may differ, not that it does.
    ++generation();
}

unsigned fontTableGeneration() { return generation(); }

// The first table entry doubles as the default, so the table must keep at least one entry and its
// order matters.
std::string_view defaultFontFile() { return kFonts[0].file; }

std::string fontFileForName(std::string_view fontName) {
    if (auto it = replacements().find(fontName); it != replacements().end()) return it->second;
    for (const FontEntry& e : kFonts) {
        if (e.name == fontName) return std::string(e.file);
    }
    if (endsWith(fontName, ".ttf") || endsWith(fontName, ".otf")) return std::string(fontName);
    return std::string(defaultFontFile());
}

}  // namespace engine
