/*
 * Draws a rectangle of one colour as two untextured triangles. The init variants funnel into the
 * one taking a width and height, which splits the colour into the node's colour and opacity. draw
 * reads those back as displayed values, so later changes to colour, opacity or size show without
 * further setup.
 */
#include "engine/render/LayerColor.h"

#include "engine/core/Director.h"

namespace engine {

LayerColor* LayerColor::create() { return createAutoreleased<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) return static_cast<LayerColor*>(layer->autorelease());
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) return static_cast<LayerColor*>(layer->autorelease());
    delete layer;
    return nullptr;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    // The window size is read once here; the layer does not follow a later change by itself.
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size s = getContentSize();
    const Color4B c(getDisplayedColor(), getDisplayedOpacity());
    const Vec2 bl = nodeToWorld.apply({0, 0});
    const Vec2 br = nodeToWorld.apply({s.width, 0});
    const Vec2 tl = nodeToWorld.apply({0, s.height});
    const Vec2 tr = nodeToWorld.apply({s.width, s.height});
    // Both triangles share the br to tl diagonal and run the same way round, so together they
    // cover the rectangle without overlap.
    const Vertex v[6] = {{bl, c, {}}, {br, c, {}}, {tl, c, {}}, {tl, c, {}}, {br, c, {}}, {tr, c, {}}};
    renderer.drawTriangles(nullptr, v, 6, _blend);
}

}  // namespace engine
