#pragma once
// A bar over an actor that shows a share in per cent: the small health bar above an
// enemy. The battle draws it with its HUD kit (KVHealthBar); an actor only places it,
// shows or hides it and sets its share.

#include "engine/core/Node.h"

class HealthGauge : public engine::Node {
public:
    // Shows `percent` of the full bar, from the left.
    virtual void setPercent(int percent) = 0;
};
