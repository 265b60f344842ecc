#pragma once
// An AngelCode BMFont description (.fnt), in its text or its XML form: line height,
// base line, pages, glyphs and kerning pairs. Page files are named relative to the
// .fnt. Every glyph must lie inside its page and name an existing page; the counts
// the file announces must match what it holds, so a truncated file is an error.
// Binary .fnt files are refused with a message that says so.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Result.h"

namespace engine {

struct BMFontGlyph {
    uint32_t id = 0;
    Rect rect;           // pixels in the page, from its top-left
    int xOffset = 0;     // right of the pen
    int yOffset = 0;     // down from the line's top
    int xAdvance = 0;
    int page = 0;
};

class BMFontConfiguration {
public:
    // Page names must stay under the asset root of `files`.
    static Result<BMFontConfiguration> parse(std::string_view text, std::string_view filename,
                                             const FileUtils& files = FileUtils::shared());
    static Result<BMFontConfiguration> loadFile(std::string_view filename, const FileUtils& files = FileUtils::shared());
    // Parsed once per file and kept for every label of that font.
    static Result<std::shared_ptr<const BMFontConfiguration>> cached(std::string_view filename);
    static void purgeCache();

    const BMFontGlyph* glyph(uint32_t id) const;
    int kerning(uint32_t first, uint32_t second) const;

    std::string filename;
    std::string face;
    int fontSize = 0;
    int lineHeight = 0;
    int base = 0;
    int pageWidth = 0;    // scaleW
    int pageHeight = 0;   // scaleH
    std::vector<std::string> pages;   // asset names, by page id
    std::unordered_map<uint32_t, BMFontGlyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kernings;
};

}  // namespace engine
