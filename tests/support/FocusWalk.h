#pragma once
// Walks the keyboard-and-controller focus over the running scene with direction presses
// only, from every target it reaches, and tells which targets it reached.

#include <set>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "support/PadPresses.h"
#include "ui/KVFocus.h"

namespace testing_support {

inline bool sameFocusTarget(const KVFocusTarget& a, const KVFocusTarget& b) {
    return a.node.get() == b.node.get() && a.index == b.index;
}

inline size_t focusTargetIndex(const std::vector<KVFocusTarget>& all, const KVFocusTarget& t) {
    for (size_t i = 0; i < all.size(); ++i)
        if (sameFocusTarget(all[i], t)) return i;
    return all.size();
}

// Indices into KVFocus::targets(running scene) of every target reached.
inline std::set<size_t> focusReachable(engine::HeadlessRunner& runner, KVFocus& focus) {
    using engine::GamepadButton;
    const std::vector<KVFocusTarget> all = KVFocus::targets(engine::Director::getInstance()->getRunningScene());
    padHold(runner, GamepadButton::DpadDown);  // the first press only shows the ring
    std::set<size_t> seen;
    std::vector<size_t> queue;
    if (const KVFocusTarget* first = focus.focused()) queue.push_back(focusTargetIndex(all, *first));
    while (!queue.empty()) {
        const size_t at = queue.back();
        queue.pop_back();
        if (at >= all.size() || !seen.insert(at).second) continue;
        for (GamepadButton d : {GamepadButton::DpadRight, GamepadButton::DpadUp, GamepadButton::DpadLeft,
                                GamepadButton::DpadDown}) {
            focus.focusOn(all[at].node.get(), all[at].index);
            padHold(runner, d);
            if (const KVFocusTarget* now = focus.focused()) queue.push_back(focusTargetIndex(all, *now));
        }
    }
    return seen;
}

}  // namespace testing_support
