#pragma once
// The inventory on an SQLite database: one table, item id -> balance.
//
// Every give and take is a single statement, so it is its own transaction, and a take
// checks the balance inside that statement; transaction() groups several into one. The
// journal is synced on every commit, so a kill at any moment leaves the balances before
// or after a change. A write that fails is reported to SaveErrors. Item ids are only
// ever bound as parameters.
//
// A balance read once is remembered until this inventory changes that item: the HUD
// shows the gold every frame, and a query with its file locks 60 times a second buys
// nothing while no one writes. Only this process writes the file while the game runs.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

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
    const std::string& lastError() const { return _lastError; }
    bool isEmpty() override;

protected:
    int balance(const std::string& itemId) override;
    bool add(const std::string& itemId, int amount) override;
    bool subtract(const std::string& itemId, int amount) override;
    bool begin() override;
    bool commit() override;
    void rollback() override;

private:
    SqliteInventory() = default;
    Status prepare();
    Status checkIntegrity();
    static bool isDamage(int sqliteCode);
    // Moves a damaged file (and its log) aside; `why` and where it went.
    static std::string keepAside(const std::filesystem::path& file, const std::string& why);
    // Runs a prepared change with (id, amount) bound; true when a row changed.
    bool change(sqlite3_stmt* statement, const std::string& itemId, int amount);
    void noteError(const char* what);
    bool exec(const char* sql, const char* what);
    // For the kill harness: with KAELUN_INVENTORY_JOURNAL naming a file, each change's
    // new balances ("item=balance ...", one line a change) are appended there just
    // before it is committed, so after a kill the harness can tell a state the game went
    // through from one it never did.
    void noteChange(sqlite3_stmt* statement, const std::string& itemId, int amount);
    void writeJournal(const std::string& line);

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _give = nullptr;
    sqlite3_stmt* _take = nullptr;
    sqlite3_stmt* _any = nullptr;
    std::string _lastError;
    // Balances as last read or left by a change; a failed read is not remembered.
    std::unordered_map<std::string, int> _known;
    bool _damaged = false;  // set by a failed open: the file itself is bad
    std::FILE* _journal = nullptr;
    std::string _pendingJournal;  // the open transaction's new balances
};

}  // namespace engine
