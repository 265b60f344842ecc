/*
 * Lays a label out at once but makes its pixels late. Setters store their value and call relayout,
 * which measures the text, sizes the sprite and marks the pixels stale; draw then calls
 * renderIfNeeded, which rasterises line by line into one canvas and uploads it before Sprite draws
 * it. Several changes between two draws therefore cost several layouts but one rasterisation. When
 * no rasteriser or font is usable, estimated widths keep the layout working.
 */
#include "engine/render/LabelTTF.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "engine/core/DataErrors.h"
#include "engine/render/FontNames.h"
#include "engine/render/FontRasteriser.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// Runs without a rasteriser (tools, some tests) say so once; that is no data problem.
void reportOnce(const std::string& message) {
    static std::set<std::string> said;
    if (said.insert(message).second) std::fprintf(stderr, "%s\n", message.c_str());
}

// Without a rasteriser (or a font) text still takes room: half an em per character
// keeps layouts sensible in runs that draw no text.
float roughWidth(std::string_view utf8, int size) {
    size_t chars = 0;
    // Counts every byte that is not a UTF-8 continuation byte, so a three-byte kana is one
    // character. Three characters at size 20 give 30.
    for (unsigned char c : utf8) chars += (c & 0xC0) != 0x80;
    return static_cast<float>(chars) * static_cast<float>(size) * 0.5f;
}

// Straight-alpha "over" of white glyph pixels onto the white canvas.
void blitLine(const Image& line, int atX, int atY, Image& canvas) {
    for (int y = 0; y < line.height; ++y) {
        const int cy = atY + y;
        // Rows and columns outside the canvas are dropped, as when centred text is taller than its
        // box and starts at a negative top.
        if (cy < 0 || cy >= canvas.height) continue;
        for (int x = 0; x < line.width; ++x) {
            const int cx = atX + x;
            if (cx < 0 || cx >= canvas.width) continue;
            const uint8_t src = line.rgba[(static_cast<size_t>(y) * line.width + x) * 4 + 3];
            uint8_t& dst = canvas.rgba[(static_cast<size_t>(cy) * canvas.width + cx) * 4 + 3];
            // Only alpha is written, as both images are white. Where lines overlap coverage builds
            // up without passing 255: 128 over 128 gives 128 + 128 * 127 / 255 = 191.
            dst = static_cast<uint8_t>(src + dst * (255 - src) / 255);
        }
    }
}

}  // namespace

LabelTTF* LabelTTF::create(std::string_view text, std::string_view fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), TextHAlignment::Left, TextVAlignment::Top);
}

LabelTTF* LabelTTF::create(std::string_view text, std::string_view fontName, float fontSize, const Size& dimensions,
                           TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createAutoreleased<LabelTTF>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

namespace {
float g_smallestFontSize = 0.f;
}

// The floor is applied when a label is initialised or its size is set, so labels that exist keep
// their size until then. Negative values count as 0.
void LabelTTF::setSmallestFontSize(float points) { g_smallestFontSize = std::max(0.f, points); }

float LabelTTF::smallestFontSize() { return g_smallestFontSize; }

bool LabelTTF::init(std::string_view text, std::string_view fontName, float fontSize, const Size& dimensions,
                    TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Sprite::init()) return false;
    _text = std::string(text);
    _fontSize = std::max(fontSize, g_smallestFontSize);
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    // Has to come last: it runs relayout, which reads all the fields set above. Setting those
    // directly instead of through the setters avoids a layout for each.
    setFontName(fontName);  // lays out
    return true;
}

// The rasteriser takes whole pixels, so 12.4 becomes 12 and 12.5 becomes 13. Layout and rendering
// both use this value, which keeps measured widths and drawn glyphs in step.
int LabelTTF::pixelSize() const { return std::max(1, static_cast<int>(std::lround(_fontSize))); }

void LabelTTF::setString(std::string_view text) {
    // Unchanged text returns before the font generation is compared, so here only a new text picks
    // up a changed font table.
    if (text == _text) return;
    _text = std::string(text);
    if (_fontGeneration != fontTableGeneration()) {
        // The copy matters: setFontName replaces _fontName and then reads its argument again, so a
        // view into _fontName itself would dangle.
        setFontName(std::string(_fontName));  // lays out
        return;
    }
    relayout();
}

void LabelTTF::setFontName(std::string_view fontName) {
    _fontName = std::string(fontName);
    _fontPath = FileUtils::shared().fullPathForFilename(fontFileForName(fontName)).string();
    _fontGeneration = fontTableGeneration();
    relayout();
}

void LabelTTF::setFontSize(float size) {
    _fontSize = std::max(size, g_smallestFontSize);
    relayout();
}

void LabelTTF::setDimensions(const Size& dimensions) {
    _dimensions = dimensions;
    relayout();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment alignment) {
    _hAlignment = alignment;
    relayout();
}

void LabelTTF::setVerticalAlignment(TextVAlignment alignment) {
    _vAlignment = alignment;
    relayout();
}

float LabelTTF::measureText(std::string_view text) const {
    FontRasteriser* r = installedFontRasteriser();
    // metrics doubles as the test that the font opens. measure answers 0 for one that does not,
    // which would collapse the label, so the estimate is used instead.
    const bool usable = r && r->metrics(_fontPath, pixelSize()).ok();
    return usable ? r->measure(_fontPath, pixelSize(), text) : roughWidth(text, pixelSize());
}

void LabelTTF::relayout() {
    const int size = pixelSize();
    FontRasteriser* r = installedFontRasteriser();
    // Line height used when the font gives none: size 12 gives 14.4, rounded up to 15.
    float lineHeight = std::ceil(static_cast<float>(size) * 1.2f);
    if (!r) {
        reportOnce("no font rasteriser installed: TTF labels take room but are not drawn");
    } else if (auto m = r->metrics(_fontPath, size); !m.ok()) {
        DataErrors::report(m.error());
    } else {
        lineHeight = std::ceil(m.value().lineHeight);
    }
    MeasureText measure = [this](std::string_view s) { return measureText(s); };
    _layout = layoutText(_text, _dimensions, _hAlignment, _vAlignment, lineHeight, measure);
    // The canvas is made in whole pixels from this size, so rounding up keeps the last partial row
    // and column.
    _layout.size = Size(std::ceil(_layout.size.width), std::ceil(_layout.size.height));
    setTextureRect(Rect(0, 0, _layout.size.width, _layout.size.height));
    _pixelsStale = true;
}

void LabelTTF::renderIfNeeded() {
    if (!_pixelsStale) return;
    // Cleared before the work, so a missing rasteriser or a failing line is not tried again every
    // frame, only after the next relayout.
    _pixelsStale = false;
    FontRasteriser* r = installedFontRasteriser();
    Image canvas;
    canvas.width = static_cast<int>(_layout.size.width);
    canvas.height = static_cast<int>(_layout.size.height);
    if (!r || canvas.width <= 0 || canvas.height <= 0) return;
    canvas.rgba.assign(static_cast<size_t>(canvas.width) * canvas.height * 4, 255);
    // White with zero alpha everywhere: blitLine then has to raise alpha only.
    for (size_t i = 3; i < canvas.rgba.size(); i += 4) canvas.rgba[i] = 0;
    for (const LaidOutLine& line : _layout.lines) {
        if (line.text.empty()) continue;
        auto pixels = r->renderLine(_fontPath, pixelSize(), line.text);
        if (!pixels.ok()) {
            DataErrors::report(pixels.error());
            // A line that fails is reported and left blank while the others are still drawn.
            continue;
        }
        blitLine(pixels.value(), static_cast<int>(line.x), static_cast<int>(line.top), canvas);
    }
    // Later renders refill the same texture object, even at another size, so its "label:" name
    // keeps the text of the first render.
    if (_texture) {
        _texture->replacePixels(canvas.rgba.data(), canvas.width, canvas.height);
    } else {
        _texture = Texture2D::createWithRGBA(canvas.rgba.data(), canvas.width, canvas.height, "label:" + _text);
    }
}

void LabelTTF::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // Faded out entirely it would change no pixel (see the renderer): the text is
    // rasterised when it first shows, not while it waits at opacity 0 (the opening's).
    const BlendMode blend = getBlendFunc();
    // Only these two blend modes are skipped. Returning before renderIfNeeded leaves the stale
    // flag set, so the pixels are made on the first draw that shows them.
    if (getDisplayedOpacity() == 0 && (blend == BlendMode::Normal || blend == BlendMode::Additive)) return;
    renderIfNeeded();
    Sprite::draw(renderer, nodeToWorld);
}

}  // namespace engine
