#pragma once
// The profile as the stores hold it, for the run report and a recording's header: every
// settings key of the profile and of Config under its own key, and every inventory
// balance by item id.

namespace engine {
class JsonWriter;
class KeyValueStore;
class Inventory;
}

#include <string>

// Writes one JSON object; null store/inventory mean the shared ones.
void writeProfileJson(engine::JsonWriter& out, engine::KeyValueStore* store = nullptr,
                      engine::Inventory* inventory = nullptr);

// Puts a profile that writeProfileJson wrote (one flat object) into a store and an
// inventory no game has used yet, so a replay starts where its recording did. Only the
// keys and items above are taken; false, changing nothing, when the text is not such an
// object.
bool restoreProfileJson(const std::string& json, engine::KeyValueStore* store = nullptr,
                        engine::Inventory* inventory = nullptr);
