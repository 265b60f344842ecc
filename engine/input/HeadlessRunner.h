#pragma once
// Drives the director without a window: fixed frame steps as fast as the machine
// allows, and injected touches and keys in design coordinates. Tests and headless
// runs of the game use it.

#include "engine/core/FixedStep.h"
#include "engine/core/Geometry.h"

namespace engine {

class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = static_cast<float>(FixedStep::kStepSeconds);

    explicit HeadlessRunner(float frameSeconds = kFrameSeconds, bool render = false);
    // Runs n frames (stops early when the director has ended).
    void step(int frames = 1);
    // Runs frames until at least `seconds` of game time have passed.
    void stepSeconds(float seconds);

    void touchDown(const Vec2& p, int id = 0);
    void touchMove(const Vec2& p, int id = 0);
    void touchUp(const Vec2& p, int id = 0);
    void touchCancel(int id = 0);
    // Down, one frame, up, one frame: a tap as short as a player can make it.
    void tap(const Vec2& p, int id = 0);
    void pressBack();
    void pressMenu();

    float frameSeconds() const { return _dt; }

private:
    float _dt;
    bool _render;
};

}  // namespace engine
