#pragma once
// Draws its children only inside the shape its stencil node draws, or, inverted,
// everywhere EXCEPT inside it (a dark overlay with a spotlight hole). The stencil is
// an ordinary node (a DrawNode polygon, a sprite): it is never shown itself, but it is
// part of the scene, so its actions run (a breathing spotlight). Everything the stencil
// draws counts as inside, whatever its colour or alpha.

#include "engine/core/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    bool init() override;
    bool init(Node* stencil);

    Node* getStencil() const { return _stencil.get(); }
    void setStencil(Node* stencil);
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void cleanup() override;

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    ClippingNode() = default;
    ~ClippingNode() override;

private:
    RefPtr<Node> _stencil;
    bool _inverted = false;
};

}  // namespace engine
