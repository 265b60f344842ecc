#pragma once
// The spotlight both tutorials put on a control: a shade over the whole screen with a
// breathing round hole at the control, and the guide arrow bouncing above the hole.
// A tutorial adds its own pieces to it (a message board goes below kSpotlightArrowZ).

#include "engine/core/Geometry.h"

namespace engine {
class ClippingNode;
}

inline constexpr int kSpotlightArrowZ = 100;

engine::ClippingNode* createSpotlight(engine::Vec2 centre, float radius);
// The key or button that presses the spotlight, on the dark just outside its lower right.
void addSpotlightPrompt(engine::ClippingNode* overlay, engine::Vec2 centre, float radius);
