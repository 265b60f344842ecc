#pragma once
// Turns a line of UTF-8 text into pixels with a TrueType/OpenType font. The engine
// lays text out itself; the platform installs the rasteriser (SDL2_ttf on the desktop).
// Sizes are pixels (= design points); fonts are full paths.

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/ImageDecoder.h"
#include "engine/storage/Result.h"

namespace engine {

struct FontMetrics {
    float lineHeight = 0;  // from one line's top to the next one's
    float ascent = 0;      // from a line's top down to its baseline
};

class FontRasteriser {
public:
    virtual ~FontRasteriser() = default;
    // Fails, naming the file, when the font cannot be opened.
    virtual Result<FontMetrics> metrics(const std::string& fontPath, int pixelSize) = 0;
    // Advance width of the text; 0 when the font cannot be opened.
    virtual float measure(const std::string& fontPath, int pixelSize, std::string_view utf8) = 0;
    // White glyphs, coverage in alpha, the line's top at row 0. Empty text: an empty image.
    virtual Result<Image> renderLine(const std::string& fontPath, int pixelSize, std::string_view utf8) = 0;
    // Whether the font has a glyph of its own for the character (not the missing-glyph
    // box). A rasteriser that cannot tell answers true.
    virtual bool hasGlyph(const std::string& fontPath, int pixelSize, char32_t character) {
        (void)fontPath, (void)pixelSize, (void)character;
        return true;
    }
};

void setFontRasteriser(std::shared_ptr<FontRasteriser> rasteriser);
// Null until the platform installs one.
FontRasteriser* installedFontRasteriser();

}  // namespace engine
