#pragma once
// The campaign's constant tables as a designer weighs them, for the run report: per
// level the enemies it releases with the spawn entries' factors applied to their kinds,
// and the prices of every sword and skill upgrade.

namespace engine {
class JsonWriter;
}

// Writes one JSON object with "levels", "swords" and "skills".
void writeTablesJson(engine::JsonWriter& out);
