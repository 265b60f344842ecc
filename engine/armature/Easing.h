#pragma once
// The tweens a movement key may name between itself and the next key.

#include <optional>
#include <string_view>

namespace engine {

enum class Easing { Linear, QuadIn, QuadOut, QuadInOut, SineInOut, BackOut, Step };

// The easing a file names ("linear", "quadIn", ...), or nothing for an unknown name.
std::optional<Easing> easingFromName(std::string_view name);
const char* easingName(Easing easing);
// Progress between two keys: t in [0, 1] → eased fraction (0 and 1 at the ends; backOut
// overshoots on the way). Step holds the earlier key until the next one.
float applyEasing(Easing easing, float t);

}  // namespace engine
