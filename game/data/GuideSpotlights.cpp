// Where the two tutorials point, one spotlight per step.

#include "data/GameData.h"

// In battle, on the HUD: sword switch, joystick, attack, fireball, black flame,
// guardian form, attack again (in guardian form), joystick. The fireball's is where the
// HUD now has it, clear of the attack button (HudLayer.cpp).
constexpr std::array<engine::Vec2, kGuideStepCount> mGuideCenters = {{
    {521, 58}, {96, 97}, {735, 66}, {748, 178}, {648, 141}, {613, 58}, {735, 66}, {96, 97},
}};
constexpr std::array<float, kGuideStepCount> mGuideRadius = {45, 80, 60, 45, 45, 45, 60, 80};
constexpr std::array<float, kGuideStepCount> mGuideScale = {1.5f, 2.6f, 2, 1.5f, 1.5f, 1.5f, 2, 2.6f};

// On the stage select and the upgrade screens, in the order the steps come.
constexpr std::array<engine::Vec2, kOutGuideStepCount> mOutGuideCenters = {{
    {70, 205}, {225, 45}, {400, 50}, {365, 45}, {625, 220}, {155, 280},
}};
constexpr std::array<float, kOutGuideStepCount> mOutGuideRadius = {30, 50, 50, 50, 50, 30};
constexpr std::array<float, kOutGuideStepCount> mOutGuideScale = {1, 1.66f, 1.66f, 1.66f, 1.66f, 1};
