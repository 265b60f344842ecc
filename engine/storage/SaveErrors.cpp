#include "engine/storage/SaveErrors.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace engine {

namespace {

// The storage thread reports its failed writes here too.
struct State {
    std::mutex mutex;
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
    std::lock_guard lock(s.mutex);
    if (!s.said.insert(message).second) return;
    std::fprintf(stderr, "progress could not be saved: %s\n", message.c_str());
    if (s.first.empty()) s.first = message;
}

void SaveErrors::noteRepair(const std::string& message) {
    std::lock_guard lock(state().mutex);
    if (state().said.insert(message).second) std::fprintf(stderr, "saved progress repaired: %s\n", message.c_str());
}

bool SaveErrors::any() {
    std::lock_guard lock(state().mutex);
    return !state().first.empty();
}

// Written once, under the lock, before any() can say so; it does not change until clear().
const std::string& SaveErrors::first() {
    std::lock_guard lock(state().mutex);
    return state().first;
}

void SaveErrors::clear() {
    std::lock_guard lock(state().mutex);
    state().said.clear();
    state().first.clear();
}

}  // namespace engine
