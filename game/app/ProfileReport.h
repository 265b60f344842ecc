#pragma once
// The profile as the stores hold it, for the run report: every settings key of the
// profile and of Config under its own key, and every inventory balance by item id.

namespace engine {
class JsonWriter;
class KeyValueStore;
class Inventory;
}

// Writes one JSON object; null store/inventory mean the shared ones.
void writeProfileJson(engine::JsonWriter& out, engine::KeyValueStore* store = nullptr,
                      engine::Inventory* inventory = nullptr);
