#pragma once
// How a recording and the run that replays it agree: the recording keeps the options
// that shape play, and its replay takes them back, refusing a recording made by
// another version of the game (its rules differ, so the replay would go astray).

#include <string>

#include "app/CommandLine.h"
#include "app/InputScript.h"

// The build that makes or replays a recording: its version and the identity of its
// rules and data (rulesIdentity()).
struct BuildIdentity {
    std::string version;
    std::string rules;
};

// A recording cut short (no "# end" line) is replayed until this many frames, ten
// seconds, after its last event.
constexpr long kFramesAfterLastEvent = 600;

// Takes the recording's seed, options and length into `cl` wherever the command line
// does not give its own. False, with one line in `error`, when the recording was made
// by another build than `build` (another version, other rules, or a build from before
// recordings named their rules) or its options cannot be read. A recording cut short
// sets `note` to one line saying where its replay will end.
bool adoptRecording(const InputScript& script, const BuildIdentity& build, CommandLine& cl, std::string& error,
                    std::string& note);

// The stored profile as one line of JSON, as a recording's header keeps it.
std::string storedProfileLine();

// Whether the stores hold the profile the recording started from: they already do, or
// they belong to a data directory no game has used yet and now do.
bool startFromRecordedProfile(const RecordingHeader& header);
