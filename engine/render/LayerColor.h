#pragma once
// A layer filled with one colour at an opacity; full window size unless resized.

#include "engine/core/Layer.h"
#include "engine/core/Renderer.h"

namespace engine {

class LayerColor : public Layer {
public:
    static LayerColor* create();
    // A window-sized layer of `color` (its alpha is the layer's opacity).
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(BlendMode blend) { _blend = blend; }
    BlendMode getBlendFunc() const { return _blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    LayerColor() = default;

private:
    BlendMode _blend = BlendMode::Normal;
};

}  // namespace engine
