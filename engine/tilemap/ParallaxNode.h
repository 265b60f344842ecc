#pragma once
// A node whose children scroll at their own rate, for backgrounds behind a playing
// field. Where a child appears: ratio × A + offset, A being the parallax node's
// absolute position (its own position plus that of every ancestor, scale and rotation
// not counted). A child with ratio (1, 1) moves with the world; (0.4, 1) moves at 0.4
// of its speed sideways. Positions are recomputed on every visit, so whatever moves
// an ancestor (a camera, a shake) is followed in the same frame. The child's own
// position is set by the node: move the ancestors, not the children.

#include "engine/core/Node.h"

namespace engine {

class ParallaxNode : public Node {
public:
    static ParallaxNode* create();

    void addChild(Node* child, int zOrder, const Vec2& ratio, const Vec2& offset);
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup = true) override;

    // Sets every child's position for the current absolute position (visit does it).
    void updateChildPositions();
    Vec2 absolutePosition() const;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    ParallaxNode() = default;

private:
    using Node::addChild;  // children come with a ratio and an offset
    struct Entry {
        Node* child;
        Vec2 ratio;
        Vec2 offset;
    };
    std::vector<Entry> _entries;
};

}  // namespace engine
