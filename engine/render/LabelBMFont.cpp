/*
 * Loads a font and its page textures, lays the text out into glyph quads, and draws those quads in
 * batches. Layout runs again only when the text or the alignment changes; drawing reads the
 * finished quads and just adds transform, colour and texture coordinates. The font must be set
 * before the first layout, which is why labels are built through the loading path and not by the
 * bare constructor.
 */
#include "engine/render/LabelBMFont.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DataErrors.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// UTF-8 to code points; a broken byte stands for itself so nothing is lost silently.
std::vector<uint32_t> codePoints(std::string_view s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length, and the mask below strips its length bits. For C3 A9, n
        // is 2 and the mask 0x1F: 3 shifted left by 6, plus 0x29, gives 233.
        size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // A sequence cut off by the end of the text is taken byte by byte, so the loop below never
        // reads past the end.
        if (i + n > s.size()) n = 1;
        uint32_t cp = n == 1 ? c : c & (0x7Fu >> n);
        for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        out.push_back(cp);
        i += n;
    }
    return out;
}

}  // namespace

LabelBMFont* LabelBMFont::create(std::string_view text, std::string_view fntFile) {
    auto loaded = load(text, fntFile);
    if (!loaded.ok()) {
        DataErrors::report(loaded.error());
        return nullptr;
    }
    return loaded.value();
}

Result<LabelBMFont*> LabelBMFont::load(std::string_view text, std::string_view fntFile) {
    using R = Result<LabelBMFont*>;
    auto font = BMFontConfiguration::cached(fntFile);
    if (!font.ok()) return R::failure(font.error());
    auto* label = new LabelBMFont();
    if (Status s = label->initWithFont(text, font.value()); !s.ok()) {
        // Not yet autoreleased at this point, so a failed label is deleted directly.
        delete label;
        return R::failure(s.error());
    }
    label->autorelease();
    return label;
}

Status LabelBMFont::initWithFont(std::string_view text, std::shared_ptr<const BMFontConfiguration> font) {
    if (!Node::init()) return Status::failure("label could not be made");
    _font = std::move(font);
    for (const std::string& page : _font->pages) {
        auto texture = TextureCache::getInstance().loadImage(page);
        if (!texture.ok()) return Status::failure(_font->filename + ": page " + texture.error());
        // Textures are added in page order and one failure stops everything, so a glyph's page
        // number is a valid index here.
        _pages.emplace_back(texture.value());
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _text = std::string(text);
    relayout();
    return success();
}

void LabelBMFont::setString(std::string_view text) {
    if (text == _text) return;
    _text = std::string(text);
    relayout();
}

void LabelBMFont::setAlignment(TextHAlignment alignment) {
    _alignment = alignment;
    relayout();
}

Texture2D* LabelBMFont::getTexture(int page) const {
    return page >= 0 && static_cast<size_t>(page) < _pages.size() ? _pages[static_cast<size_t>(page)].get() : nullptr;
}

// Works in two passes. The first walks the pen along each line and records positions from the
// line's own left and the label's top; the second aligns and flips them, which needs the widest
// line and the total height.
void LabelBMFont::relayout() {
    struct Placed {
        GlyphQuad quad;
        size_t line;
        float top;  // y down from the label's top
    };
    std::vector<Placed> placed;
    std::vector<float> lineWidths(1, 0.f);
    float pen = 0;
    uint32_t previous = 0;
    for (uint32_t c : codePoints(_text)) {
        if (c == '\n') {
            lineWidths.back() = pen;
            lineWidths.push_back(0.f);
            pen = 0;
            // 0 stands for no glyph before this one, so a pair is not kerned across a line break.
            previous = 0;
            continue;
        }
        const BMFontGlyph* g = _font->glyph(c);
        // A skipped character leaves both the pen and the previous glyph alone, so its neighbours
        // are kerned as if they touched.
        if (!g) continue;
        pen += static_cast<float>(_font->kerning(previous, c));
        const size_t line = lineWidths.size() - 1;
        const float top = static_cast<float>(line) * static_cast<float>(_font->lineHeight) + static_cast<float>(g->yOffset);
        placed.push_back({GlyphQuad{c, Rect(pen + static_cast<float>(g->xOffset), 0, g->rect.size.width, g->rect.size.height),
                                    g->rect, g->page},
                          line, top});
        pen += static_cast<float>(g->xAdvance);
        previous = c;
    }
    // The last line has no newline to record its width. Text ending in a newline therefore counts
    // an empty last line.
    lineWidths.back() = pen;
    _lineCount = lineWidths.size();
    const float width = *std::max_element(lineWidths.begin(), lineWidths.end());
    const float height = static_cast<float>(_lineCount) * static_cast<float>(_font->lineHeight);
    _quads.clear();
    for (Placed& p : placed) {
        float shift = 0;
        // Rounding down keeps centred glyphs on whole units: widths 101 and 50 give a shift of 25,
        // not 25.5.
        if (_alignment == TextHAlignment::Center) shift = std::floor((width - lineWidths[p.line]) / 2);
        if (_alignment == TextHAlignment::Right) shift = width - lineWidths[p.line];
        p.quad.rect.origin.x += shift;
        // Turns a distance down from the top into a bottom edge with y up. With two lines of 40, a
        // glyph 20 high whose top is 45 lands at 80 - 45 - 20 = 15.
        p.quad.rect.origin.y = height - p.top - p.quad.rect.size.height;
        // Glyphs without area, such as a typical space, have moved the pen already and need no
        // quad.
        if (p.quad.rect.size.width > 0 && p.quad.rect.size.height > 0) _quads.push_back(p.quad);
    }
    setContentSize(Size(width, height));
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_quads.empty() || getDisplayedOpacity() == 0) return;
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    std::vector<Vertex>& batch = _batch;
    batch.clear();
    int batchPage = -1;
    // Sends the batch with the page current at the time of the call, so it must run before the
    // page number changes. Glyphs on pages 0, 0, 1, 0 make three batches, since text order is
    // kept.
    auto flush = [&] {
        if (!batch.empty()) renderer.drawTriangles(getTexture(batchPage), batch.data(), batch.size(), BlendMode::Normal);
        batch.clear();
    };
    for (const GlyphQuad& q : _quads) {
        Texture2D* page = getTexture(q.page);
        if (!page) continue;
        if (q.page != batchPage) {
            flush();
            batchPage = q.page;
        }
        const float tw = static_cast<float>(page->getPixelsWide()), th = static_cast<float>(page->getPixelsHigh());
        const float u0 = q.source.getMinX() / tw, u1 = q.source.getMaxX() / tw;
        const float v0 = q.source.getMinY() / th, v1 = q.source.getMaxY() / th;
        // Page rows run downwards while node space runs upwards, so the bottom corners take the
        // larger v.
        const Vertex bl{nodeToWorld.apply({q.rect.getMinX(), q.rect.getMinY()}), color, {u0, v1}};
        const Vertex br{nodeToWorld.apply({q.rect.getMaxX(), q.rect.getMinY()}), color, {u1, v1}};
        const Vertex tl{nodeToWorld.apply({q.rect.getMinX(), q.rect.getMaxY()}), color, {u0, v0}};
        const Vertex tr{nodeToWorld.apply({q.rect.getMaxX(), q.rect.getMaxY()}), color, {u1, v0}};
        // Two triangles that share the diagonal from bottom right to top left.
        batch.insert(batch.end(), {bl, br, tl, tl, br, tr});
    }
    flush();
}

}  // namespace engine
