#pragma once
// A damaged save file is never written over: it is renamed beside itself as
// NAME.corrupt-N (the first N free), with the companion files that belong to it, so the
// player's old progress can still be recovered by hand.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Renames `file` to the first free NAME.corrupt-N and each existing FILE+suffix of
// `companions` (a database's "-wal", say) to the same name plus that suffix. The new
// path of `file`, or nothing when it could not be moved (it is then left as it is).
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               const std::vector<std::string>& companions = {});

}  // namespace engine
