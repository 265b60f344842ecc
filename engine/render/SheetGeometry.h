#pragma once
// Readers of the "{x,y}" and "{{x,y},{w,h}}" strings that sprite sheets store
// geometry in. Nothing but digits, signs, points, exponents, spaces, commas and
// braces in the expected places is accepted.

#include <optional>
#include <string_view>

#include "engine/core/Geometry.h"

namespace engine::sheet {

std::optional<Vec2> parsePoint(std::string_view text);
std::optional<Size> parseSize(std::string_view text);
std::optional<Rect> parseRect(std::string_view text);

}  // namespace engine::sheet
