#pragma once
// What every page of the settings shares: the white layer under "zjm.png", the
// settings title, a back arrow at the top left, and one menu the page's buttons go in.
// Each page is its own screen, pushed over the one it was opened from; Back pops it.
//
// The settings screen lists the other pages in one table (settingsPages()), so a page
// is added by adding its row.

#include <span>
#include <string>

#include "engine/core/Geometry.h"
#include "ui/KVButton.h"

namespace engine {
class LayerColor;
class Menu;
}

namespace settings_page {

// Builds the backdrop, the title and the back arrow on `page`; the menu it returns
// (already added) holds the arrow and takes the page's buttons.
engine::Menu* build(engine::LayerColor* page, KVButton::Callback onBack);
// A button centred at `at`, added to `menu`; null when the frame is missing.
KVButton* addButton(engine::Menu* menu, const char* frame, engine::Vec2 at, KVButton::Callback handler);
// The on/off look of a switch: "tab_active.png" with the on text, "tab.png" with the off text.
void showSwitch(KVButton* button, bool on, const char* onKey, const char* offKey);
std::string text(const char* key);

constexpr const char* kSwitchOn = "tab_active.png";
constexpr const char* kSwitchOff = "tab.png";

}  // namespace settings_page

// The pages the settings screen opens, in the order its buttons show them.
struct SettingsPageEntry {
    const char* textKey;  // the button's text
    void (*open)();       // pushes the page
};
std::span<const SettingsPageEntry> settingsPages();
