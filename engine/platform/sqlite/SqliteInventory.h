#pragma once
// The inventory on an SQLite database: one table, item id -> balance.
//
// The balances are read once when the file opens and kept in memory, where every give
// and take is checked and applied at once: only this process writes the file while the
// game runs, and the HUD reads the gold every frame. Each give and take outside a
// transaction is its own change; transaction() makes several one change. A change is
// written as one database transaction of the new balances, synced in full, so a kill at
// any moment leaves the balances before or after it. A write that fails is reported to
// SaveErrors. Item ids are only ever bound as parameters.
//
// Once the storage thread runs (StorageQueue) the writes go there, in order, and a
// change is kept in memory when it returns: a frame never waits for the disk. A write
// that fails there is reported, and its balances are written again with the next
// change. Before that (tests, tools) a change is written before it returns, and one that
// cannot be written is undone and reported as not kept.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/storage/Inventory.h"
#include "engine/storage/Result.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteInventory final : public Inventory {
public:
    static constexpr const char* kFileName = "inventory.db";

    // Opens (creating if needed) the database file and checks it. A damaged file (fails
    // the integrity check, or is not a database) is moved aside as kFileName +
    // ".corrupt-N" and the open fails with a message saying so; it is never written over.
    static Result<std::unique_ptr<SqliteInventory>> open(const std::filesystem::path& file);
    // Opens kFileName in the data directory and makes it the shared inventory.
    static Status installShared(const std::filesystem::path& dataDirectory);

    ~SqliteInventory() override;
    SqliteInventory(const SqliteInventory&) = delete;
    SqliteInventory& operator=(const SqliteInventory&) = delete;

    // The last database failure (disk full, file damaged...), empty if none.
    std::string lastError() const;
    bool isEmpty() override;

protected:
    int balance(const std::string& itemId) override;
    bool add(const std::string& itemId, int amount) override;
    bool subtract(const std::string& itemId, int amount) override;
    bool begin() override;
    bool commit() override;
    void rollback() override;

private:
    using Balances = std::vector<std::pair<std::string, int>>;

    SqliteInventory() = default;
    Status prepare();
    Status loadBalances();
    Status checkIntegrity();
    static bool isDamage(int sqliteCode);
    // Moves a damaged file (and its log) aside; `why` and where it went.
    static std::string keepAside(const std::filesystem::path& file, const std::string& why);
    // A give or take on the balances in memory; the item's old value is kept for a rollback.
    void set(const std::string& itemId, int balance);
    // Hands the change's new balances to the file; false when they were not kept.
    bool keepChange();
    // One database transaction setting each balance; on whichever thread writes.
    bool writeBalances(const Balances& balances);
    void writeLater(Balances balances);
    void noteError(const char* what);
    bool exec(const char* sql, const char* what);
    // For the kill harness: with KAELUN_INVENTORY_JOURNAL naming a file, each change's
    // new balances ("item=balance ...", one line a change) are appended there just
    // before it is committed, so after a kill the harness can tell a state the game went
    // through from one it never did.
    void writeJournal(const Balances& balances);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _set = nullptr;
    mutable std::mutex _errorMutex;
    std::string _lastError;
    bool _damaged = false;  // set by a failed open: the file itself is bad
    std::FILE* _journal = nullptr;
    // The frame's side: every balance, and the open change (each item's value before it,
    // absent for an item it created, in the order first touched).
    std::unordered_map<std::string, int> _balances;
    std::vector<std::pair<std::string, std::optional<int>>> _before;
    bool _inTransaction = false;
    // The storage thread's side: balances whose write failed, written with the next change.
    Balances _unwritten;
};

}  // namespace engine
