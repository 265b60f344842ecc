/*
 * Keeps one process-wide record of save failures and repairs, printing each distinct message to
 * stderr once and holding on to the first failure.
 */
#include "engine/storage/SaveErrors.h"

#include <cstdio>
#include <set>

namespace engine {

namespace {

struct State {
    std::set<std::string> said;
    std::string first;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

void SaveErrors::report(const std::string& message) {
    State& s = state();
    if (!s.said.insert(message).second) return;
    std::fprintf(stderr, "progress could not be saved: %s\n", message.c_str());
    // any() tests this string for emptiness, so repairs, which leave it alone, do not count as
    // failures.
    if (s.first.empty()) s.first = message;
}

void SaveErrors::noteRepair(const std::string& message) {
    if (state().said.insert(message).second) std::fprintf(stderr, "saved progress repaired: %s\n", message.c_str());
}

bool SaveErrors::any() { return !state().first.empty(); }

const std::string& SaveErrors::first() { return state().first; }

void SaveErrors::clear() {
    state().said.clear();
    state().first.clear();
}

}  // namespace engine
