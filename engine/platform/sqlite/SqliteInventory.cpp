/*
 * Keeps item balances in memory and writes each change to SQLite as one transaction. Opening
 * checks the file, creates the table, then loads the rows. After that set() updates _balances and
 * notes the old values in _before, and keepChange() turns the touched items into a list of new
 * balances, written at once or handed to the storage thread. While that thread runs, writes
 * through _db and _set, and all use of _unwritten, happen there, and only the error text is shared
 * under a mutex.
 */
#include "engine/platform/sqlite/SqliteInventory.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/platform/Platform.h"
#include "engine/storage/MoveAside.h"
#include "engine/storage/SaveErrors.h"
#include "engine/storage/StorageQueue.h"

namespace engine {

namespace {

// Runs at every open: synchronous applies to the connection, not the file. In WAL mode FULL syncs
// the log at each commit, where NORMAL could lose the latest commits in a power cut.
constexpr const char* kSchema =
    "PRAGMA journal_mode=WAL;"
    "PRAGMA synchronous=FULL;"
    "CREATE TABLE IF NOT EXISTS balances ("
    "  item_id TEXT PRIMARY KEY NOT NULL,"
    "  balance INTEGER NOT NULL CHECK (balance >= 0)"
    ");";

constexpr const char* kSelectAll = "SELECT item_id, balance FROM balances;";
// Stores the resulting balance rather than a difference, so writing the same change again after a
// failure does no harm.
constexpr const char* kSet =
    "INSERT INTO balances (item_id, balance) VALUES (?1, ?2) "
    "ON CONFLICT (item_id) DO UPDATE SET balance = excluded.balance;";

}  // namespace

Result<std::unique_ptr<SqliteInventory>> SqliteInventory::open(const std::filesystem::path& file) {
    using R = Result<std::unique_ptr<SqliteInventory>>;
    std::unique_ptr<SqliteInventory> inv(new SqliteInventory());
    inv->_file = file;
    int rc = sqlite3_open_v2(file.c_str(), &inv->_db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, and inv's destructor closes it;
        // without one only the code can be explained.
        std::string why = inv->_db ? sqlite3_errmsg(inv->_db) : sqlite3_errstr(rc);
        return R::failure(file.string() + ": cannot open inventory database: " + why);
    }
    // Another run holding the file briefly (a test, a tool) should not fail a purchase.
    sqlite3_busy_timeout(inv->_db, 2000);
    // A file system no other process sees (a web page's) has no locks and no shared
    // memory: holding the file alone lets the write-ahead log keep its index in the heap
    // instead of a shared mapping.
    if (!filesAreSharedWithOtherProcesses())
        sqlite3_exec(inv->_db, "PRAGMA locking_mode=EXCLUSIVE;", nullptr, nullptr, nullptr);
    // The check comes before prepare(), which may write to the file.
    Status ready = inv->checkIntegrity();
    if (ready) ready = inv->prepare();
    if (const char* journal = std::getenv("KAELUN_INVENTORY_JOURNAL"); ready && journal && *journal) {
        inv->_journal = std::fopen(journal, "a");
    }
    if (ready) return R(std::move(inv));
    // The flag lives in the object about to be destroyed, so it is read first.
    const bool damaged = inv->_damaged;
    inv.reset();  // closed before it is moved
    return R::failure(damaged ? keepAside(file, ready.error()) : ready.error());
}

// Only damage moves the file: a locked or unreadable database is left where it is.
bool SqliteInventory::isDamage(int code) {
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

Status SqliteInventory::checkIntegrity() {
    sqlite3_stmt* check = nullptr;
    // quick_check(1) stops at the first problem and gives the single row "ok" when there is none.
    // Any other text means damage, while an error such as SQLITE_BUSY only means the check could
    // not run.
    int rc = sqlite3_prepare_v2(_db, "PRAGMA quick_check(1);", -1, &check, nullptr);
    std::string verdict;
    if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    }
    std::string why = rc == SQLITE_OK ? verdict : sqlite3_errmsg(_db);
    _damaged = rc == SQLITE_OK ? verdict != "ok" : isDamage(rc);
    sqlite3_finalize(check);
    if (rc == SQLITE_OK && !_damaged) return success();
    return Status::failure(_file.string() + (_damaged ? ": damaged (" : ": cannot check: ") + why +
                           (_damaged ? ")" : ""));
}

std::string SqliteInventory::keepAside(const std::filesystem::path& file, const std::string& why) {
    // The log holds the last changes; it belongs with the file it was written for.
    if (auto aside = moveAside(file, {"-wal", "-shm"})) return why + "; kept as " + aside->filename().string();
    return why + "; it could not be moved aside and is left as it is";
}

Status SqliteInventory::installShared(const std::filesystem::path& dataDirectory) {
    auto opened = open(dataDirectory / kFileName);
    if (!opened) return Status::failure(opened.error());
    setShared(std::move(opened).value());
    return success();
}

Status SqliteInventory::prepare() {
    char* message = nullptr;
    if (int rc = sqlite3_exec(_db, kSchema, nullptr, nullptr, &message); rc != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(_db);
        sqlite3_free(message);
        _damaged = isDamage(rc);
        return Status::failure(_file.string() + ": not a usable inventory database: " + why);
    }
    // Compiling this statement needs the balances table, so it follows the schema.
    if (sqlite3_prepare_v2(_db, kSet, -1, &_set, nullptr) != SQLITE_OK) {
        return Status::failure(_file.string() + ": inventory database: " + sqlite3_errmsg(_db));
    }
    return loadBalances();
}

Status SqliteInventory::loadBalances() {
    sqlite3_stmt* all = nullptr;
    int rc = sqlite3_prepare_v2(_db, kSelectAll, -1, &all, nullptr);
    // Each row resets rc to SQLITE_OK to keep the loop going; it ends on SQLITE_DONE or on an
    // error, and a failed prepare skips it.
    while (rc == SQLITE_OK && (rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* id = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const std::string item = id ? std::string(id, static_cast<size_t>(sqlite3_column_bytes(all, 0))) : std::string();
        // A stored 3000000000 is loaded as 2147483647; the row itself stays as it is until the
        // item next changes.
        _balances[item] = static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(all, 1), 0, INT_MAX));
        rc = SQLITE_OK;
    }
    const std::string why = sqlite3_errmsg(_db);
    sqlite3_finalize(all);
    if (rc == SQLITE_DONE) return success();
    _damaged = isDamage(rc);
    return Status::failure(_file.string() + ": cannot read the balances: " + why);
}

SqliteInventory::~SqliteInventory() {
    StorageQueue::shared().drain();  // the storage thread may still be writing this file
    // The statement goes before the connection, since sqlite3_close refuses while statements
    // remain. Both calls accept null, which a half-finished open relies on.
    sqlite3_finalize(_set);
    sqlite3_close(_db);
    if (_journal) std::fclose(_journal);
}

std::string SqliteInventory::lastError() const {
    std::lock_guard lock(_errorMutex);
    return _lastError;
}

void SqliteInventory::noteError(const char* what) {
    // sqlite3_errmsg describes the connection's latest failure, so this must run before another
    // statement on _db.
    std::string message = _file.string() + ": " + what + ": " + sqlite3_errmsg(_db);
    {
        // Held only for the assignment, so SaveErrors::report runs without the lock.
        std::lock_guard lock(_errorMutex);
        _lastError = message;
    }
    SaveErrors::report(message);
}

bool SqliteInventory::exec(const char* sql, const char* what) {
    if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    noteError(what);
    return false;
}

bool SqliteInventory::isEmpty() { return _balances.empty(); }

int SqliteInventory::balance(const std::string& itemId) {
    auto it = _balances.find(itemId);
    return it == _balances.end() ? 0 : it->second;
}

void SqliteInventory::set(const std::string& itemId, int balance) {
    auto it = _balances.find(itemId);
    // Only the first touch records the old value: gold going 10, 7, 12 in one change keeps 10 for
    // the rollback. A new item records nullopt, so undoing it erases the entry instead of leaving
    // a zero.
    const bool seen = std::any_of(_before.begin(), _before.end(), [&](const auto& b) { return b.first == itemId; });
    if (!seen) _before.emplace_back(itemId, it == _balances.end() ? std::nullopt : std::optional<int>(it->second));
    _balances[itemId] = balance;
}

// The same rules as the database's own: no balance past the int range, none below zero.
bool SqliteInventory::add(const std::string& itemId, int amount) {
    const int now = balance(itemId);
    // Compared this way round so the sum cannot overflow: with 2147483600 held, adding 100 is
    // refused. Expects an amount of zero or more.
    if (now > INT_MAX - amount) return false;
    set(itemId, now + amount);
    return _inTransaction || keepChange();
}

bool SqliteInventory::subtract(const std::string& itemId, int amount) {
    const int now = balance(itemId);
    // An item with no entry is refused even for an amount of 0, which the balance comparison alone
    // would let through.
    if (!_balances.contains(itemId) || now < amount) return false;
    set(itemId, now - amount);
    return _inTransaction || keepChange();
}

// Transactions do not nest: a second begin() would drop the old values the first one needs.
bool SqliteInventory::begin() {
    _inTransaction = true;
    _before.clear();
    return true;
}

bool SqliteInventory::commit() {
    _inTransaction = false;
    return keepChange();
}

void SqliteInventory::rollback() {
    _inTransaction = false;
    for (const auto& [item, old] : _before) {
        if (old) _balances[item] = *old;
        else _balances.erase(item);
    }
    _before.clear();
}

// Collects the final value of each touched item, so several steps on one item become one write. An
// empty change succeeds without touching the database.
bool SqliteInventory::keepChange() {
    Balances balances;
    for (const auto& [item, old] : _before) balances.emplace_back(item, _balances[item]);
    if (balances.empty()) return true;
    StorageQueue& queue = StorageQueue::shared();
    if (queue.running()) {
        _before.clear();
        // The job owns its copy of the values and never reads _balances, which the frame may
        // change meanwhile. It holds a bare this, which stays valid because the destructor drains
        // the queue.
        queue.submit([this, balances = std::move(balances)]() mutable { writeLater(std::move(balances)); });
        return true;
    }
    if (writeBalances(balances)) {
        _before.clear();
        return true;
    }
    rollback();
    return false;
}

void SqliteInventory::writeLater(Balances balances) {
    // What failed before goes first, so the change's own values win.
    for (auto& entry : balances) {
        // Keeps one entry per item, so repeated failures cannot grow the list without end: gold=5
        // waiting and a change of gold=7, gem=1 leave gold=7, gem=1.
        auto old = std::find_if(_unwritten.begin(), _unwritten.end(), [&](const auto& u) { return u.first == entry.first; });
        if (old != _unwritten.end()) _unwritten.erase(old);
    }
    _unwritten.insert(_unwritten.end(), std::make_move_iterator(balances.begin()), std::make_move_iterator(balances.end()));
    if (writeBalances(_unwritten)) _unwritten.clear();
}

// IMMEDIATE takes the write lock at once, so a change never finds the database locked
// halfway through.
bool SqliteInventory::writeBalances(const Balances& balances) {
    if (!exec("BEGIN IMMEDIATE;", "cannot start a change")) return false;
    bool written = true;
    for (const auto& [item, value] : balances) {
        sqlite3_reset(_set);
        sqlite3_bind_text(_set, 1, item.data(), static_cast<int>(item.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(_set, 2, value);
        written = sqlite3_step(_set) == SQLITE_DONE;
        sqlite3_reset(_set);
        sqlite3_clear_bindings(_set);
        if (!written) {
            noteError("cannot change a balance");
            break;
        }
    }
    // Journalled before COMMIT, so the last line can name a change that the database did not keep.
    if (written && _journal) writeJournal(balances);
    if (written && exec("COMMIT;", "cannot keep a change")) return true;
    // Some errors, such as a full disk, can make SQLite roll back by itself; autocommit is off
    // only while the transaction is still open. Calling sqlite3_exec directly leaves the error
    // already noted in place.
    if (sqlite3_get_autocommit(_db) == 0) sqlite3_exec(_db, "ROLLBACK;", nullptr, nullptr, nullptr);
    return false;
}

void SqliteInventory::writeJournal(const Balances& balances) {
    std::string line;
    for (const auto& [item, value] : balances) line += (line.empty() ? "" : " ") + item + "=" + std::to_string(value);
    std::fputs((line + "\n").c_str(), _journal);
    std::fflush(_journal);  // in the kernel's hands before the commit: a kill cannot lose it
}

}  // namespace engine
