#pragma once
// Progress that could not be kept: a settings flush or an inventory write that failed
// (disk full, a locked or damaged database, an unwritable data directory).
//
// The stores report here themselves, so no caller can drop a failure. Each distinct
// message is written to stderr once; the first is kept so the game can tell the player
// and the executable can end with a non-zero status. What was saved before stays as it
// was: the stores never write half a change.

#include <string>

namespace engine {

class SaveErrors {
public:
    static void report(const std::string& message);
    // A saved value that could not be used as it stood (out of its range, the wrong
    // kind) and what was read instead: written to stderr once, not a failure.
    static void noteRepair(const std::string& message);
    static bool any();
    static const std::string& first();
    static void clear();
};

}  // namespace engine
