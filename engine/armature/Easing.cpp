/*
 * Translates easing names to values and back through one table, and bends linear progress between
 * two keys into eased progress.
 */
#include "engine/armature/Easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

// Both lookups scan this table, so a new easing needs an entry here as well as a case in
// applyEasing.
constexpr std::array<std::pair<const char*, Easing>, 7> kNames{{
    {"linear", Easing::Linear},
    {"quadIn", Easing::QuadIn},
    {"quadOut", Easing::QuadOut},
    {"quadInOut", Easing::QuadInOut},
    {"sineInOut", Easing::SineInOut},
    {"backOut", Easing::BackOut},
    {"step", Easing::Step},
}};

// The usual overshoot of a back-out tween (about 10 %).
constexpr float kBackOvershoot = 1.70158f;

}  // namespace

std::optional<Easing> easingFromName(std::string_view name) {
    for (const auto& [text, easing] : kNames) {
        if (name == text) return easing;
    }
    return std::nullopt;
}

const char* easingName(Easing easing) {
    for (const auto& [text, e] : kNames) {
        if (e == easing) return text;
    }
    return "linear";
}

float applyEasing(Easing easing, float t) {
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::QuadIn: return t * t;
        case Easing::QuadOut: return 1.f - (1.f - t) * (1.f - t);
        // The halves meet at t = 0.5, where both formulas give 0.5.
        case Easing::QuadInOut: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Easing::SineInOut: return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
        case Easing::BackOut: {
            const float u = t - 1.f;
            // u runs from −1 to 0. At t = 0 the bracket is −1 and the result 0; at t = 0.5 the
            // result is already about 1.088, and it settles back to 1.
            return u * u * ((kBackOvershoot + 1.f) * u + kBackOvershoot) + 1.f;
        }
        case Easing::Step: return 0.f;
    }
    return t;
}

}  // namespace engine
