#include "app/OutputPaths.h"

#include <utility>
#include <vector>

#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/storage/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

// The saves and the files that carry them between writes: the settings' temporary file
// (written, then renamed over it) and the database's logs.
std::vector<std::string> saveFileNames() {
    const std::string settings = engine::SettingsStore::kFileName;
    const std::string inventory = engine::SqliteInventory::kFileName;
    return {settings,           settings + ".tmp",     inventory,
            inventory + "-wal", inventory + "-shm",    inventory + "-journal"};
}

fs::path resolved(const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p).lexically_normal() : r;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    if (resolved(a) == resolved(b)) return true;
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);  // hard links
}

}  // namespace

std::string outputOverSaves(const CommandLine& cl, const fs::path& dataDirectory) {
    std::vector<std::pair<std::string, std::string>> outputs;  // option as typed, file
    if (!cl.record.empty()) outputs.emplace_back("--record " + cl.record, cl.record);
    if (!cl.report.empty()) outputs.emplace_back("--report " + cl.report, cl.report);
    for (const auto& [frame, file] : cl.screenshots)
        outputs.emplace_back("--screenshot " + std::to_string(frame) + ":" + file, file);
    for (const auto& [option, file] : outputs) {
        for (const std::string& save : saveFileNames()) {
            if (sameFile(file, dataDirectory / save))
                return option + ": that file holds the saves (" + (dataDirectory / save).string() +
                       "); writing over it would destroy them (choose another file)";
        }
    }
    return {};
}
