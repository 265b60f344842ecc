#pragma once
// The picture behind a percentage bar: draws its sprite cut off on the right at a
// percentage of the picture's on-screen width. The picture itself is never scaled.
// Values below 0 draw nothing; values above 100 draw the whole picture.

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"

namespace engine {
class Sprite;
}

class KVClipSprite : public engine::Node {
public:
    static KVClipSprite* nodeWithSprite(engine::Sprite* sprite);
    bool initWithSprite(engine::Sprite* sprite);

    void setPercent(int p);
    int getPercent() const { return percent; }
    // The picture's rectangle on screen, in world design points: the node's origin and
    // the product of every scale up to the root; a mirrored scale flips the origin to
    // the left or bottom edge. Rotation is not taken into account.
    engine::Rect getViewRect() const;

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld) override;

    KVClipSprite() = default;

private:
    engine::Sprite* sprite = nullptr;  // child
    int width = 0;
    int height = 0;
    int percent = 100;
};
