#pragma once
// What a run in a browser tells its page (engine/platform/web/shell): saves to copy into
// the browser's storage, and the end of the run. Built for the web target only.

namespace engine::web {

// Asks the page to copy the data directory into the browser's storage (IndexedDB) when
// a file in it changed since the last call. Each copy is one storage transaction of
// whole files taken between frames, so a closed tab keeps the old or the new saves.
void persistSavesIfChanged();

// Tells the page the run is over and with which status (the report, if asked for,
// is written by then).
void announceRunEnded(int status);

// Tells the page the game's frames have begun (a run that never gets here stopped at
// its start: a bad option in the address, missing assets).
void announceRunStarted();

}  // namespace engine::web

// What the page calls in the game.
extern "C" {
// A copy of the saves into the browser's storage failed even when tried again: the
// game tells the player as it does when a save to disk fails.
void kaelun_saves_not_kept(const char* why);
// The page covers the game (the "turn your phone" hint) or uncovers it: the game
// rests as it does when its tab is hidden.
void kaelun_page_covered(int covered);
// The frames the run has stepped so far.
double kaelun_frames();
// The smallest font size labels take from now on, in design points (the page keeps
// text readable when the game is shown small).
void kaelun_set_smallest_text(double points);
// What the running screen holds, as JSON for the page's tests, in design points:
// {"texts": [size, ...], "buttons": [[left, bottom, right, top], ...]}; every label, TTF
// or bitmap font (hidden ones too: they show at some moment), at its size on the screen,
// and every visible button's box.
const char* kaelun_screen_layout();
}

namespace engine::web {

}  // namespace engine::web
