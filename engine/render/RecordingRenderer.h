#pragma once
// A renderer that draws nothing and remembers what it was asked: the batches, the
// scissor box each batch was drawn under, and the layer calls. Tests of nodes use it
// where pixels are not the point (which scissor box a bar sets).

#include <optional>
#include <vector>

#include "engine/core/Renderer.h"

namespace engine {

class RecordingRenderer : public Renderer {
public:
    struct Draw {
        const Texture2D* texture = nullptr;
        std::vector<Vertex> vertices;
        BlendMode blend = BlendMode::Normal;
        std::optional<Rect> scissor;   // the effective box, null when unclipped
        StencilMode stencil = StencilMode::Off;
        int layerDepth = 0;
    };
    enum class LayerCall { Begin, End };

    void beginFrame() override;
    void endFrame() override {}
    void setClearColor(const Color4B& color) override { _clear = color; }
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count,
                       BlendMode blend) override;
    void pushScissor(const Rect& designRect) override;
    void popScissor() override;
    void beginLayer() override;
    void setStencilMode(StencilMode mode) override;
    void endLayer() override;
    RenderStats lastFrameStats() const override { return {}; }

    const std::vector<Draw>& draws() const { return _draws; }
    const std::vector<Rect>& scissorsPushed() const { return _pushed; }
    const std::vector<LayerCall>& layerCalls() const { return _layerCalls; }
    // Balanced push/pop and begin/end so far.
    bool isBalanced() const { return _scissors.empty() && _stencils.empty(); }

private:
    std::vector<Draw> _draws;
    std::vector<Rect> _pushed;
    std::vector<Rect> _scissors;    // effective boxes, innermost last
    std::vector<StencilMode> _stencils;
    std::vector<LayerCall> _layerCalls;
    Color4B _clear{0, 0, 0, 255};
};

}  // namespace engine
