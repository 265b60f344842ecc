#pragma once
// Problems with data files met while the game runs: a map that does not parse, a
// sprite frame no loaded sheet has, a sound file that is missing. Every loader reports
// here, so there is one place that says what is wrong.
//
// Each distinct message is written to stderr once, made printable (escaped and cut, see
// PrintableText.h) since it may quote the broken file. The first one is kept: the
// executable makes data problems fatal, so a broken installation ends the run with
// that message instead of playing on with holes in it; tests leave them non-fatal.

#include <string>

namespace engine {

class DataErrors {
public:
    static void report(const std::string& message);
    static bool any();
    static const std::string& first();
    // When fatal, a report also ends the director's main loop after the current frame.
    static void setFatal(bool fatal);
    static void clear();

private:
    struct State;
    static State& state();
};

}  // namespace engine
