#pragma once
// Shows part of a sprite by a percentage (0–100, clamped). Radial: a sweep from
// 12 o'clock clockwise around the sprite's centre; at 25 % the upper-right quarter
// shows. Bar: the sprite revealed from the left. A ProgressTo action drives it.

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/render/Sprite.h"

namespace engine {

class ProgressTimer : public Node, public Progressable {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool init(Sprite* sprite);

    void setType(Type type) { _type = type; }
    Type getType() const { return _type; }
    float getPercentage() const override { return _percentage; }
    void setPercentage(float percent) override;
    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Sprite* sprite);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    ProgressTimer() = default;

private:
    void drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld) const;
    void drawBar(Renderer& renderer, const AffineTransform& nodeToWorld) const;

    RefPtr<Sprite> _sprite;
    Type _type = Type::Radial;
    float _percentage = 0.f;
};

}  // namespace engine
