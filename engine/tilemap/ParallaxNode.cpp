/*
 * Makes children follow a chosen fraction of this node's movement by rewriting their local
 * positions from its absolute one. Positions are refreshed when a child is added and again on each
 * visit, before the base class visits the tree.
 */
#include "engine/tilemap/ParallaxNode.h"

#include <algorithm>

namespace engine {

ParallaxNode* ParallaxNode::create() { return createAutoreleased<ParallaxNode>(); }

void ParallaxNode::addChild(Node* child, int zOrder, const Vec2& ratio, const Vec2& offset) {
    if (!child) return;
    Node::addChild(child, zOrder);
    _entries.push_back({child, ratio, offset});
    updateChildPositions();
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    // Without this, the next update would still position a child that has left.
    _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.child == child; }),
                   _entries.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    _entries.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

Vec2 ParallaxNode::absolutePosition() const {
    Vec2 p = getPosition();
    // Sums positions only; ancestor scale and rotation are not considered.
    for (const Node* n = getParent(); n; n = n->getParent()) p = p + n->getPosition();
    return p;
}

void ParallaxNode::updateChildPositions() {
    const Vec2 a = absolutePosition();
    // The child sits inside this node, which already stands at A: take A back out.
    for (const Entry& e : _entries) {
        // With ratio 0.5, offset 10 and a.x 100, local x is -40, putting the child at 60.
        e.child->setPosition(Vec2(e.ratio.x * a.x + e.offset.x - a.x, e.ratio.y * a.y + e.offset.y - a.y));
    }
}

void ParallaxNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    updateChildPositions();
    Node::visit(renderer, parentToWorld);
}

}  // namespace engine
