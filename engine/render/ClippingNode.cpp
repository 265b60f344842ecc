/*
 * Draws the children into a layer of their own, then draws the stencil over them in a mode that
 * keeps or erases what it covers. The stencil lives outside the child list, so the life-cycle
 * calls are passed on to it by hand here.
 */
#include "engine/render/ClippingNode.h"

#include "engine/core/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    if (node->init(stencil)) return static_cast<ClippingNode*>(node->autorelease());
    delete node;
    return nullptr;
}

bool ClippingNode::init() { return init(nullptr); }

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

ClippingNode::~ClippingNode() {
    // Something else may still hold a reference to the stencil, so it must not be left running
    // once this node is gone.
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
}

// The stencil is no child (it is never drawn as itself), so it follows this node's life
// by hand: entering starts its actions, leaving pauses them.
void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil.get()) return;
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    _stencil = stencil;
    // A stencil set on a running node has missed both enter calls, so it gets them now; one set
    // earlier gets them from the overrides below.
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExit() {
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup() {
    if (_stencil) _stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!_stencil) {
        // Nothing marks the inside: everything is outside it.
        if (_inverted) Node::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    renderer.beginLayer();
    Node::visit(renderer, parentToWorld);
    // The mode acts on what the layer already holds, so the children must be drawn before the
    // stencil, and the mode goes back to Off before the layer ends.
    renderer.setStencilMode(_inverted ? StencilMode::Erase : StencilMode::Keep);
    _stencil->visit(renderer, world);
    renderer.setStencilMode(StencilMode::Off);
    renderer.endLayer();
}

}  // namespace engine
