#pragma once
// The settings screen's language entry: a button reading "Language: <its own name>" that
// steps to the next language on every tap, stores the choice and shows the settings
// screen again in it. The front end the settings screen was opened from is rebuilt in
// the new language when the player goes back; a paused battle keeps its texts until it
// ends.

#include <string>

#include "engine/core/Geometry.h"

class KVButton;

namespace language_entry {

// The language after `code` in the game's list, wrapping round.
std::string nextLanguage(const std::string& code);
// The entry's button on `frame` at `at`, in the current language, its text at `fontSize`
// or smaller until it fits the picture; null without the picture.
KVButton* create(const char* frame, const engine::Vec2& at, float fontSize);
// Remembers the language of the screen the settings are opened over.
void noteScreenBelow();
// After the settings screen popped: shows the main menu below again if the language changed.
void refreshScreenBelow();

}  // namespace language_entry
