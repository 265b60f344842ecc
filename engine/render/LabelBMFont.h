#pragma once
// A label drawn from a bitmap font (.fnt pages): one quad per glyph, batched per page.
// The page pictures are drawn as they are, multiplied by the node's colour and
// opacity, so setColor tints a white font. Characters the font lacks are skipped.
//
// Layout: one line per '\n', each the font's lineHeight below the previous; kerning
// pairs move the pen. The content size is the widest line's advance × the number of
// lines × lineHeight; lines are aligned left (default), centred or right inside it.
// Anchor (0.5, 0.5).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Renderer.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/LabelTypes.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Result.h"

namespace engine {

class LabelBMFont : public Node, public LabelProtocol {
public:
    // Null when the font or one of its pages cannot be loaded (said once on stderr).
    static LabelBMFont* create(std::string_view text, std::string_view fntFile);
    // The same, with the reason for the caller.
    static Result<LabelBMFont*> load(std::string_view text, std::string_view fntFile);

    void setString(std::string_view text) override;
    const std::string& getString() const override { return _text; }
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return _alignment; }
    const BMFontConfiguration& getConfiguration() const { return *_font; }
    Texture2D* getTexture(int page = 0) const;

    struct GlyphQuad {
        uint32_t character;
        Rect rect;       // node space, y up
        Rect source;     // pixels in the page, from its top-left
        int page;
    };
    // What draw() sends, before the node's transform.
    const std::vector<GlyphQuad>& getGlyphQuads() const { return _quads; }
    size_t getLineCount() const { return _lineCount; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    LabelBMFont() = default;

private:
    Status initWithFont(std::string_view text, std::shared_ptr<const BMFontConfiguration> font);
    void relayout();

    std::string _text;
    TextHAlignment _alignment = TextHAlignment::Left;
    std::shared_ptr<const BMFontConfiguration> _font;
    std::vector<RefPtr<Texture2D>> _pages;
    std::vector<GlyphQuad> _quads;
    std::vector<Vertex> _batch;  // a draw's vertices, kept so a warm frame allocates nothing
    size_t _lineCount = 0;
};

}  // namespace engine
