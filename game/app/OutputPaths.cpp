/*
 * Compares every output file named on the command line with each save file and with the damaged
 * saves set aside, and reports the first clash. It only looks at paths and writes nothing, so it
 * has to be asked before any output is opened.
 */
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
    // SQLite forms its log names by adding these suffixes. The -wal file can hold committed
    // changes that have not reached the database yet, so losing it loses progress too.
    return {settings,           settings + ".tmp",     inventory,
            inventory + "-wal", inventory + "-shm",    inventory + "-journal"};
}

fs::path resolved(const fs::path& p) {
    std::error_code ec;
    // weakly_canonical follows links in the part of the path that exists and tidies the rest, so
    // an output not yet created can still be compared. If that fails, the path is only cleaned up
    // as text.
    fs::path r = fs::weakly_canonical(fs::absolute(p, ec), ec);
    return ec ? fs::absolute(p).lexically_normal() : r;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    if (resolved(a) == resolved(b)) return true;
    std::error_code ec;
    // Two hard links have different paths even when resolved, so the files themselves are
    // compared, which needs both to exist.
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);  // hard links
}

// A damaged save the game moved aside ("settings.xml.corrupt-2"): kept for the player.
bool keptAside(const fs::path& file, const fs::path& dataDirectory) {
    const fs::path r = resolved(file);
    if (r.parent_path() != resolved(dataDirectory)) return false;
    const std::string name = r.filename().string();
    for (const char* save : {engine::SettingsStore::kFileName, engine::SqliteInventory::kFileName})
        if (name.rfind(std::string(save) + ".corrupt-", 0) == 0) return true;
    return false;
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
        if (keptAside(file, dataDirectory))
            return option + ": that file is a damaged save the game kept aside for you; writing over it would "
                            "destroy it (choose another file)";
    }
    return {};
}
