#pragma once
// A label drawn with a TrueType/OpenType font: one texture of white glyphs tinted by
// the node's colour (setColor or setFontFillColor). Font names go through the font
// table (FontNames.h); the size is in points.
//
// Without dimensions the label is as large as its text, one line per '\n'. With
// dimensions the text wraps inside that box (a 0 height grows with the text) and is
// placed by the horizontal and vertical alignment. The content size is the box (or
// the text's size) right after every change; pixels are made when first drawn.
// A font that cannot be opened is reported once; such a label keeps a size but
// draws nothing. A label given a new text after the font table changed (another
// language's face) looks its font up again.

#include <string>
#include <string_view>

#include "engine/render/LabelLayout.h"
#include "engine/render/LabelTypes.h"
#include "engine/render/Sprite.h"

namespace engine {

class LabelTTF : public Sprite, public LabelProtocol {
public:
    static LabelTTF* create(std::string_view text, std::string_view fontName, float fontSize);
    static LabelTTF* create(std::string_view text, std::string_view fontName, float fontSize, const Size& dimensions,
                            TextHAlignment hAlignment, TextVAlignment vAlignment = TextVAlignment::Top);
    bool init(std::string_view text, std::string_view fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(std::string_view text) override;
    const std::string& getString() const override { return _text; }
    void setFontName(std::string_view fontName);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return _dimensions; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }
    void setFontFillColor(const Color3B& color) { setColor(color); }

    // The smallest size in points a label takes, whatever it asks for (0, the start: no
    // floor). A screen that shows the design smaller than one pixel a point (a browser
    // on a phone) raises it, so no text comes out too small to read.
    static void setSmallestFontSize(float points);
    static float smallestFontSize();

    // The advance of `text` in this label's font and size, as its layout measures it.
    float measureText(std::string_view text) const;
    // Where every line goes, in points from the box's top-left (y down).
    const TextLayout& getLayout() const { return _layout; }
    // Makes the pixels now (draw does it when needed).
    void renderIfNeeded();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    LabelTTF() = default;

private:
    void relayout();
    int pixelSize() const;

    std::string _text;
    std::string _fontName;
    std::string _fontPath;     // full path of the font file
    unsigned _fontGeneration = 0;  // the font table's generation _fontPath was found in
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::Left;
    TextVAlignment _vAlignment = TextVAlignment::Top;
    TextLayout _layout;
    bool _pixelsStale = true;
};

}  // namespace engine
