/*
 * Keeps item balances in an SQLite table and changes them through prepared statements. open()
 * checks the file, then creates the schema and prepares the statements, and moves a damaged file
 * aside instead of using it. Reads go through the _known cache; add() and subtract() both end in
 * change(), which drops the cached value before it writes. Between begin() and commit() the
 * journal text waits in _pendingJournal, and rollback() discards it together with the cache.
 */
#include "engine/platform/sqlite/SqliteInventory.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>

#include "engine/storage/SaveErrors.h"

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
// The balance test is part of the update: with 5 held, taking 7 matches no row and changes
// nothing, while taking 5 leaves a row holding 0.
constexpr const char* kTake =
    "UPDATE balances SET balance = balance - ?2 WHERE item_id = ?1 AND balance >= ?2;";
constexpr const char* kAny = "SELECT 1 FROM balances LIMIT 1;";

}  // namespace

Result<std::unique_ptr<SqliteInventory>> SqliteInventory::open(const std::filesystem::path& file) {
    using R = Result<std::unique_ptr<SqliteInventory>>;
    // The constructor is private, so std::make_unique cannot reach it. From here on each early
    // return closes the handle through the destructor.
    std::unique_ptr<SqliteInventory> inv(new SqliteInventory());
    inv->_file = file;
    int rc = sqlite3_open_v2(file.c_str(), &inv->_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite leaves the handle null when it cannot allocate one; then only the result code can
        // be put into words.
        std::string why = inv->_db ? sqlite3_errmsg(inv->_db) : sqlite3_errstr(rc);
        return R::failure(file.string() + ": cannot open inventory database: " + why);
    }
    // Another run holding the file briefly (a test, a tool) should not fail a purchase.
    sqlite3_busy_timeout(inv->_db, 2000);
#ifdef __EMSCRIPTEN__
    // A page's file system has no locks and no shared memory: holding the file alone lets
    // the write-ahead log keep its index in the heap instead of a shared mapping.
    sqlite3_exec(inv->_db, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr);
#endif
    // The check comes before prepare(), because prepare() writes the schema and a damaged file
    // must not be written to.
    Status ready = inv->checkIntegrity();
    if (ready) ready = inv->prepare();
    if (const char* journal = std::getenv("KAELUN_INVENTORY_JOURNAL"); ready && journal && *journal) {
        inv->_journal = std::fopen(journal, "a");
    }
    if (ready) return R(std::move(inv));
    // Copied out first, since the reset below destroys the object that holds the flag.
    const bool damaged = inv->_damaged;
    inv.reset();  // closed before it is moved
    return R::failure(damaged ? keepAside(file, ready.error()) : ready.error());
}

// Only damage moves the file: a locked or unreadable database is left where it is.
bool SqliteInventory::isDamage(int code) {
    // The low byte is the primary code; extended codes add detail above it. SQLITE_CORRUPT_INDEX
    // is 779, and 779 & 0xff gives 11, which is SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// Damage shows in two ways: quick_check returns a row other than "ok", or SQLite refuses to read
// the file and gives an error code that isDamage() recognises. Other errors, such as a lock, fail
// the open without setting _damaged.
Status SqliteInventory::checkIntegrity() {
    sqlite3_stmt* check = nullptr;
    int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check(1);", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
        // From here on rc only says whether the check could run; its finding is in verdict.
        rc = SQLITE_OK;
    }
    // The message is copied before the statement is finalised, as later SQLite calls may replace
    // it.
    std::string why = rc == SQLITE_OK ? verdict : sqlite3_errmsg(_db);
    _damaged = rc == SQLITE_OK ? verdict != "ok" : isDamage(rc);
    sqlite3_finalize(check);
    if (rc == SQLITE_OK && !_damaged) return success();
    return Status::failure(_file.string() + (_damaged ? ": damaged (" : ": cannot check: ") + why +
                           (_damaged ? ")" : ""));
}

std::string SqliteInventory::keepAside(const std::filesystem::path& file, const std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Takes the first free number, so earlier damaged copies are kept: with .corrupt-1 present the
    // file becomes .corrupt-2. After 999 it gives up and the file stays in place.
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = file;
        aside += ".corrupt-" + std::to_string(n);
        if (fs::exists(aside, ec)) continue;
        fs::rename(file, aside, ec);
        if (ec) break;
        // The log holds the last changes; it belongs with the file it was written for.
        for (const char* part : {"-wal", "-shm"}) {
            fs::path from = file, to = aside;
            from += part;
            to += part;
            if (fs::exists(from, ec)) fs::rename(from, to, ec);
        }
        return why + "; kept as " + aside.filename().string();
    }
    return why + "; it could not be moved aside and is left as it is";
}

// The shared inventory is replaced only after a successful open; on failure it stays as it was.
Status SqliteInventory::installShared(const std::filesystem::path& dataDirectory) {
    auto opened = open(dataDirectory / kFileName);
    if (!opened) return Status::failure(opened.error());
    setShared(std::move(opened).value());
    return success();
}

// The schema has to run first, because SQLite compiles each statement against existing tables and
// would refuse one that names a missing table.
Status SqliteInventory::prepare() {
    char* message = nullptr;
    if (int rc = sqlite3_exec(_db, kSchema, nullptr, nullptr, &message); rc != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        _damaged = isDamage(rc);
        return Status::failure(_file.string() + ": not a usable inventory database: " + why);
    }
    for (auto [sql, slot] : {std::pair{kSelect, &_select}, {kGive, &_give}, {kTake, &_take}, {kAny, &_any}}) {
        if (sqlite3_prepare_v2(_db, sql, -1, slot, nullptr) != SQLITE_OK) {
            return Status::failure(_file.string() + ": inventory database: " + sqlite3_errmsg(_db));
        }
    }
    return success();
}

// Statements go before the connection: sqlite3_close() refuses to close while any remain.
// Finalising or closing null does nothing, so an object that failed halfway through open() is
// destroyed the same way.
SqliteInventory::~SqliteInventory() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_give);
    sqlite3_finalize(_take);
    sqlite3_finalize(_any);
    sqlite3_close(_db);
    if (_journal) std::fclose(_journal);
}

// sqlite3_errmsg() describes the latest call on the connection, so callers come here before they
// reset the statement that failed.
void SqliteInventory::noteError(const char* what) {
    _lastError = _file.string() + ": " + what + ": " + sqlite3_errmsg(_db);
    noteWriteFailure();
    SaveErrors::report(_lastError);
}

bool SqliteInventory::exec(const char* sql, const char* what) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteError(what);
    return false;
}

// IMMEDIATE takes the write lock at once, so a purchase never finds the database
// locked halfway through.
bool SqliteInventory::begin() { return exec("BEGIN IMMEDIATE;", "cannot start a change"); }

// The journal line is written before COMMIT, so a kill between the two leaves a line for a change
// that was not kept, but not a kept change without its line. A failed COMMIT is rolled back, which
// also empties the cache.
bool SqliteInventory::commit() {
    if (!_pendingJournal.empty()) writeJournal(_pendingJournal);
    _pendingJournal.clear();
    if (exec("COMMIT;", "cannot keep a change")) return true;
    rollback();
    return false;
}

void SqliteInventory::rollback() {
    // What was read inside the transaction may be undone now.
    _known.clear();
    _pendingJournal.clear();
    // Autocommit is off only inside a transaction. SQLite ends the transaction by itself after
    // some errors, such as a full disk, and a ROLLBACK would then fail.
    if (sqlite3_get_autocommit(_db) == 0) sqlite3_exec(_db, "ROLLBACK;", nullptr, nullptr, nullptr);
}

// Counts rows, not amounts: an item whose balance fell to 0 still makes this false. A read error
// also gives false, so an unreadable database is not taken for a new one.
bool SqliteInventory::isEmpty() {
    sqlite3_reset(_any);
    const int rc = sqlite3_step(_any);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) noteError("cannot read the balances");
    sqlite3_reset(_any);
    return rc == SQLITE_DONE;
}

// An item without a row has balance 0, and that 0 is remembered like any other. A failed read also
// returns 0 but is not stored, so the next call asks again.
int SqliteInventory::balance(const std::string& itemId) {
    if (auto known = _known.find(itemId); known != _known.end()) return known->second;
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, itemId.data(), static_cast<int>(itemId.size()), SQLITE_TRANSIENT);
    int result = 0;
    int rc = sqlite3_step(_select);
    if (rc == SQLITE_ROW) {
        sqlite3_int64 b = sqlite3_column_int64(_select, 0);
        // Clamped to the range of int before the cast, for example 3000000000 to 2147483647.
        result = b < 0 ? 0 : (b > INT_MAX ? INT_MAX : static_cast<int>(b));
    } else if (rc != SQLITE_DONE) {
        noteError("cannot read a balance");
    }
    // The reset ends the read; a statement left mid-row would keep its read transaction open.
    // Bindings survive a reset, so they are cleared separately.
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) _known[itemId] = result;
    return result;
}

void SqliteInventory::writeJournal(const std::string& line) {
    std::fputs((line + "\n").c_str(), _journal);
    std::fflush(_journal);  // in the kernel's hands before the commit: a kill cannot lose it
}

// Works out the new balance before the statement runs, by the same limits as the SQL. With 5 held,
// giving 3 notes "gold=8" for an item named gold, while taking 7 gives -2 and notes nothing. The
// sums use long long so that passing INT_MAX can be seen.
void SqliteInventory::noteChange(sqlite3_stmt* statement, const std::string& itemId, int amount) {
    const long long before = balance(itemId);
    const long long after = statement == _give ? before + amount : before - amount;
    if (after < 0 || after > INT_MAX) return;  // the statement will change nothing
    const std::string entry = itemId + "=" + std::to_string(after);
    // With no transaction open the statement commits by itself, so its line must be written now.
    // Otherwise the entries gather into one line, as in "gold=8 gem=2", until commit().
    if (sqlite3_get_autocommit(_db) != 0) {
        writeJournal(entry);
    } else {
        _pendingJournal += (_pendingJournal.empty() ? "" : " ") + entry;
    }
}

bool SqliteInventory::change(sqlite3_stmt* statement, const std::string& itemId, int amount) {
    // Has to come before the erase below, because noteChange() calls balance(), which puts the old
    // value back into _known.
    if (_journal) noteChange(statement, itemId, amount);
    // Whatever the outcome, the next read asks the database.
    _known.erase(itemId);
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, itemId.data(), static_cast<int>(itemId.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int(statement, 2, amount);
    int rc = sqlite3_step(statement);
    // A statement that matched no row also ends in SQLITE_DONE; only the count of changed rows
    // tells a refused change from a made one.
    bool changed = rc == SQLITE_DONE && sqlite3_changes(_db) > 0;
    if (rc != SQLITE_DONE) noteError("cannot change a balance");
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return changed;
}

// False also when the sum would pass the ceiling: with 2147483000 held, adding 1000 changes no
// row.
bool SqliteInventory::add(const std::string& itemId, int amount) { return change(_give, itemId, amount); }

bool SqliteInventory::subtract(const std::string& itemId, int amount) {
    return change(_take, itemId, amount);
}

}  // namespace engine
