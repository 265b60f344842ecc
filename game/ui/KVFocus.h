#pragma once
// The keyboard-and-controller focus: arrows, the left stick or the d-pad move a ring
// between the things a finger could tap on the running scene; A, Start (Return), J or
// Space tap the one in the ring; B is Back.
//
// What may be focused is found anew each time: every enabled, visible menu item, or,
// while a layer that takes every touch is up (a dialog, a story line, a tutorial
// spotlight), only what that topmost layer offers (see KVFocusScope). The focus taps by
// handing the touch dispatcher a press and a release at the target, so everything a
// real tap meets (a tutorial that swallows it, a disabled button) applies alike.
//
// The ring is drawn over every scene while the player uses keys or a pad, and is gone
// at the first touch or click. During a live battle the keys and the pad play the hero
// (the HUD's pad reader), and the focus leaves them alone.

#include <vector>

#include "engine/core/Node.h"
#include "engine/platform/Gamepad.h"
#include "ui/KVFocusScope.h"

namespace engine {
class DrawNode;
class Scene;
}  // namespace engine

class KVFocus : public engine::Node {
public:
    // After every screen's own per-frame work, the HUD's pad reader included: a press the
    // battle had already taken is not taken again by the focus.
    static constexpr int kUpdatePriority = 1000;
    // The touch id of the focus's taps, apart from the mouse (0), fingers (1 up) and the bot.
    static constexpr int kTouchId = 7000;

    // Starts the focus for this run (again after the director was torn down).
    static KVFocus* install();
    // The installed focus, or null.
    static KVFocus* current();

    // What can take the focus on `scene` now, in the order the screen put it up.
    static std::vector<KVFocusTarget> targets(engine::Node* scene);
    // True while some layer of `scene` has the keys and the pad to itself.
    static bool keysPlayScene(engine::Node* scene);

    // Puts the focus on one target (by its owner and index), as if moved there.
    void focusOn(engine::Node* owner, int index = 0);
    // Moves the focus towards `direction` (one of the four), wrapping at the edges.
    void move(engine::Vec2 direction);
    // Taps the focused target, as a finger would.
    void activate();
    // The Back key: the screen's own handling, or its back arrow on screens without one.
    void back();
    // The target in the ring now (null when nothing is focusable or the ring is hidden).
    const KVFocusTarget* focused();
    bool isShown() const { return _shown; }

    void update(float dt) override;
    bool init() override;
    ~KVFocus() override;

private:
    void readPad(float dt);
    void refresh();
    void drawRing();
    void tapBackArrow();
    bool keysPlayNow(engine::Scene* scene);

    engine::DrawNode* _ring = nullptr;  // child
    engine::RefPtr<engine::Node> _player;  // what played the scene with the keys last
    std::vector<KVFocusTarget> _targets;
    KVFocusTarget _current;  // remembered by owner and index; its area follows the screen
    bool _hasCurrent = false;
    bool _chosen = false;  // the player moved the focus to `_current`
    bool _shown = false;
    bool _keysPlayed = false;  // last frame, the keys and the pad played the scene
    engine::GamepadState _last;
    uint32_t _touchesSeen = 0;
    int _heldDirection = -1;  // 0 right, 1 up, 2 left, 3 down
    float _heldFor = 0.f;
    float _pulse = 0.f;
};
