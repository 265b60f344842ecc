#include "engine/platform/sqlite/SqliteInventory.h"

#include <sqlite3.h>

#include <climits>

namespace engine {

namespace {

constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS balances ("
    "  item_id TEXT PRIMARY KEY NOT NULL,"
    "  balance INTEGER NOT NULL CHECK (balance >= 0)"
    ");";

constexpr const char* kSelect = "SELECT balance FROM balances WHERE item_id = ?1;";
// The ceiling keeps a balance inside the int range the game reads it as.
constexpr const char* kGive =
    "INSERT INTO balances (item_id, balance) VALUES (?1, ?2) "
    "ON CONFLICT (item_id) DO UPDATE SET balance = balance + excluded.balance "
    "WHERE balance + excluded.balance <= 2147483647;";
constexpr const char* kTake =
    "UPDATE balances SET balance = balance - ?2 WHERE item_id = ?1 AND balance >= ?2;";

}  // namespace

Result<std::unique_ptr<SqliteInventory>> SqliteInventory::open(const std::filesystem::path& file) {
    using R = Result<std::unique_ptr<SqliteInventory>>;
    std::unique_ptr<SqliteInventory> inv(new SqliteInventory());
    inv->_file = file;
    int rc = sqlite3_open_v2(file.c_str(), &inv->_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        std::string why = inv->_db ? sqlite3_errmsg(inv->_db) : sqlite3_errstr(rc);
        return R::failure(file.string() + ": cannot open inventory database: " + why);
    }
    // Another run holding the file briefly (a test, a tool) should not fail a purchase.
    sqlite3_busy_timeout(inv->_db, 2000);
    if (Status ready = inv->prepare(); !ready) return R::failure(ready.error());
    return R(std::move(inv));
}

Status SqliteInventory::installShared(const std::filesystem::path& dataDirectory) {
    auto opened = open(dataDirectory / kFileName);
    if (!opened) return Status::failure(opened.error());
    setShared(std::move(opened).value());
    return success();
}

Status SqliteInventory::prepare() {
    char* message = nullptr;
    if (sqlite3_exec(_db, kSchema, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        return Status::failure(_file.string() + ": not a usable inventory database: " + why);
    }
    for (auto [sql, slot] : {std::pair{kSelect, &_select}, {kGive, &_give}, {kTake, &_take}}) {
        if (sqlite3_prepare_v2(_db, sql, -1, slot, nullptr) != SQLITE_OK) {
            return Status::failure(_file.string() + ": inventory database: " + sqlite3_errmsg(_db));
        }
    }
    return success();
}

SqliteInventory::~SqliteInventory() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_give);
    sqlite3_finalize(_take);
    sqlite3_close(_db);
}

void SqliteInventory::noteError(const char* what) {
    _lastError = _file.string() + ": " + what + ": " + sqlite3_errmsg(_db);
}

int SqliteInventory::balance(const std::string& itemId) {
    if (auto known = _known.find(itemId); known != _known.end()) return known->second;
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, itemId.data(), static_cast<int>(itemId.size()), SQLITE_TRANSIENT);
    int result = 0;
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) {
        sqlite3_int64 b = sqlite3_column_int64(_select, 0);
        result = b < 0 ? 0 : (b > INT_MAX ? INT_MAX : static_cast<int>(b));
    } else if (rc != SQLITE_DONE) {
        noteError("cannot read a balance");
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) _known[itemId] = result;
    return result;
}

bool SqliteInventory::change(sqlite3_stmt* statement, const std::string& itemId, int amount) {
    // Whatever the outcome, the next read asks the database.
    _known.erase(itemId);
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, itemId.data(), static_cast<int>(itemId.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, amount);
    int rc = sqlite3_step(statement);
    bool changed = rc == SQLITE_DONE && sqlite3_changes(_db) > 0;
    if (rc != SQLITE_DONE) noteError("cannot change a balance");
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return changed;
}

bool SqliteInventory::add(const std::string& itemId, int amount) { return change(_give, itemId, amount); }

bool SqliteInventory::subtract(const std::string& itemId, int amount) {
    return change(_take, itemId, amount);
}

}  // namespace engine
