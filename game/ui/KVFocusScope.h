#pragma once
// What a layer tells the keyboard-and-controller focus about itself. Menus and their
// items need nothing: the focus finds every enabled, visible item on its own. A layer
// that takes taps some other way (a dialog, a story panel, a tutorial spotlight) says
// where a finger would tap it; a layer that takes every touch says so, and nothing drawn
// below it can take the focus while it is up.

#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {
class Node;
}

struct KVFocusTarget {
    engine::RefPtr<engine::Node> node;  // what owns the target: the item, or the layer
    int index = 0;                      // which of the owner's targets, for layers with several
    engine::Rect area;                  // where the focus ring goes, in world points
    engine::Vec2 tapAt;                 // where the focus taps, in world points
};

class KVFocusScope {
public:
    virtual ~KVFocusScope() = default;
    // Adds the places a finger could tap on this layer now (none is fine).
    virtual void addFocusTargets(std::vector<KVFocusTarget>&) {}
    // True while the layer takes every touch: what is drawn below it cannot be focused.
    virtual bool isFocusModal() const { return true; }
    // True while the keys and the pad play the scene directly (the battle): no focus at all.
    virtual bool playsWithKeysAndPad() const { return false; }
};
