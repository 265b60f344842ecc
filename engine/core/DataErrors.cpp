/*
 * Collects error messages in one process-wide state, drops repeats, and can ask the director to
 * end.
 */
#include "engine/core/DataErrors.h"

#include <cstdio>
#include <set>

#include "engine/core/Director.h"
#include "engine/core/PrintableText.h"

namespace engine {

struct DataErrors::State {
    std::set<std::string> said;
    std::string first;
    bool fatal = false;
};

DataErrors::State& DataErrors::state() {
    // Built on first use, so a report made during static initialisation finds it ready.
    static State s;
    return s;
}

void DataErrors::report(const std::string& message) {
    State& s = state();
    // Repeats are recognised by the raw text, before it is escaped and cut.
    if (!s.said.insert(message).second) return;
    const std::string shown = printable(message);
    std::fprintf(stderr, "%s\n", shown.c_str());
    if (s.first.empty()) s.first = shown;
    // The exists() test keeps a report from creating a director just to end it.
    if (s.fatal && Director::exists()) Director::getInstance()->end();
}

bool DataErrors::any() { return !state().first.empty(); }

const std::string& DataErrors::first() { return state().first; }

void DataErrors::setFatal(bool fatal) { state().fatal = fatal; }

// Forgotten messages can be printed again; the fatal setting is kept.
void DataErrors::clear() {
    State& s = state();
    s.said.clear();
    s.first.clear();
}

}  // namespace engine
