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

}  // namespace engine::web
