#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SaveErrors.h"
#include "support/TempDir.h"

using engine::Inventory;
using testing_support::TempDir;

namespace {

const std::string kGold = "itemid_currency_goldcoin";

// Both inventories promise the same rules; each test runs on both.
struct Backend {
    // Becomes the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    std::function<std::unique_ptr<Inventory>(const std::filesystem::path& dir)> open;
};

std::unique_ptr<Inventory> openSqlite(const std::filesystem::path& dir) {
    auto opened = engine::SqliteInventory::open(dir / engine::SqliteInventory::kFileName);
    // A failed open is recorded here and returned as null; the fixture's SetUp then stops the test
    // before the pointer is used.
    if (!opened) ADD_FAILURE() << opened.error();
    return opened ? std::move(opened).value() : nullptr;
}

class InventoryRules : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        inventory = GetParam().open(dir.path());
        ASSERT_NE(inventory, nullptr);
    }
    // Declared before the inventory and so destroyed after it: the database is closed before its
    // directory is removed.
    TempDir dir;
    std::unique_ptr<Inventory> inventory;
};

TEST_P(InventoryRules, NeverGivenReadsZero) {
    EXPECT_EQ(inventory->getItemBalance(kGold), 0);
    EXPECT_FALSE(inventory->takeVirtualItem(kGold, 1));
    EXPECT_EQ(inventory->getItemBalance(kGold), 0);
}

TEST_P(InventoryRules, GivesAndTakesAreVisibleAtOnce) {
    EXPECT_TRUE(inventory->giveItem(kGold, 500));
    EXPECT_EQ(inventory->getItemBalance(kGold), 500);
    EXPECT_TRUE(inventory->giveItem(kGold, 25));
    EXPECT_TRUE(inventory->takeVirtualItem(kGold, 300));
    EXPECT_EQ(inventory->getItemBalance(kGold), 225);
    EXPECT_TRUE(inventory->takeVirtualItem(kGold, 225));
    EXPECT_EQ(inventory->getItemBalance(kGold), 0);
}

struct Refused {
    const char* what;
    std::function<bool(Inventory&)> attempt;
};

// The cases run one after another on the same inventory, so each also depends on its predecessors
// having changed nothing. 101 is one more than held, and 100 + INT_MAX does not fit an int, so
// that give must be refused, neither wrapped nor cut to the maximum.
TEST_P(InventoryRules, RefusedChangesLeaveTheBalanceAlone) {
    const Refused cases[] = {
        {"take more than held", [](Inventory& i) { return i.takeVirtualItem(kGold, 101); }},
        {"negative take", [](Inventory& i) { return i.takeVirtualItem(kGold, -50); }},
        {"negative give", [](Inventory& i) { return i.giveItem(kGold, -50); }},
        {"give past the int range", [](Inventory& i) { return i.giveItem(kGold, INT_MAX); }},
    };
    ASSERT_TRUE(inventory->giveItem(kGold, 100));
    for (const auto& c : cases) {
        EXPECT_FALSE(c.attempt(*inventory)) << c.what;
        EXPECT_EQ(inventory->getItemBalance(kGold), 100) << c.what;
    }
}

TEST_P(InventoryRules, ItemsAreIndependent) {
    inventory->giveItem("itemid_good_sword_reedfang_updata", 7);
    inventory->giveItem(kGold, 3000);
    inventory->takeVirtualItem("itemid_good_sword_reedfang_updata", 7);
    EXPECT_EQ(inventory->getItemBalance("itemid_good_sword_reedfang_updata"), 0);
    EXPECT_EQ(inventory->getItemBalance(kGold), 3000);
}

const std::string kLevel = "itemid_good_emberorb_updata";

// A purchase as the skill screen makes it: the price, then the old level out, the new in.
bool buyLevel(Inventory& i, int price, int level, bool finish = true) {
    return i.transaction([&] {
        // The chain stops at the first refusal and makes the body return false, which undoes the
        // steps before it. The old level is taken in full whatever it is; with none held this
        // takes 0, which has to succeed for a first purchase to work. Passing finish as false
        // stops the body after its two takes.
        return i.takeVirtualItem(kGold, price) && i.takeVirtualItem(kLevel, i.getItemBalance(kLevel)) &&
               finish && i.giveItem(kLevel, level);
    });
}

TEST_P(InventoryRules, ATransactionKeepsAllOfItsChangesOrNone) {
    ASSERT_TRUE(inventory->giveItem(kGold, 1000));
    ASSERT_TRUE(inventory->giveItem(kLevel, 1));
    EXPECT_TRUE(buyLevel(*inventory, 700, 3));
    EXPECT_EQ(inventory->getItemBalance(kGold), 300);
    EXPECT_EQ(inventory->getItemBalance(kLevel), 3);

    struct Case {
        const char* what;
        std::function<bool(Inventory&)> purchase;
    };
    // Starts from 300 gold and level 3, left by the purchase above, so a price of 301 is one too
    // many. Every case must return to exactly that state.
    const Case undone[] = {
        {"the price is more than held", [](Inventory& i) { return buyLevel(i, 301, 4); }},
        {"the body gives up after two writes", [](Inventory& i) { return buyLevel(i, 100, 4, false); }},
        {"the body reads what it took, then gives up",
         [](Inventory& i) {
             // The read sees 200, which is not below 0, so the body returns false. A balance read
             // midway must not be remembered past the undo, or the check afterwards would see 200
             // instead of 300.
             return i.transaction([&] { return i.takeVirtualItem(kGold, 100) && i.getItemBalance(kGold) < 0; });
         }},
        {"an inner transaction gives up",
         [](Inventory& i) {
             // The outer body ignores the inner result and returns true, yet the whole is undone:
             // a failed inner transaction condemns the one around it.
             return i.transaction([&] {
                 i.takeVirtualItem(kGold, 100);
                 i.transaction([] { return false; });
                 return true;
             });
         }},
    };
    for (const auto& c : undone) {
        EXPECT_FALSE(c.purchase(*inventory)) << c.what;
        EXPECT_EQ(inventory->getItemBalance(kGold), 300) << c.what;
        EXPECT_EQ(inventory->getItemBalance(kLevel), 3) << c.what;
    }
    // A nested transaction that succeeds is kept with the outer one.
    EXPECT_TRUE(inventory->transaction([&] { return buyLevel(*inventory, 300, 4); }));
    // The price equalled the gold held, so taking the last piece inside a nested transaction is
    // covered too.
    EXPECT_EQ(inventory->getItemBalance(kGold), 0);
    EXPECT_EQ(inventory->getItemBalance(kLevel), 4);
}

TEST_P(InventoryRules, EmptyUntilTheFirstGive) {
    EXPECT_TRUE(inventory->isEmpty());
    EXPECT_FALSE(inventory->takeVirtualItem(kGold, 5));
    EXPECT_TRUE(inventory->isEmpty());
    inventory->giveItem(kGold, 5);
    inventory->takeVirtualItem(kGold, 5);
    // Empty means that nothing was ever given, not that all balances are zero: after 5 in and 5
    // out the inventory still counts as used.
    EXPECT_FALSE(inventory->isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Backends, InventoryRules,
    ::testing::Values(Backend{"Memory", [](const auto&) { return std::make_unique<engine::MemoryInventory>(); }},
                      Backend{"Sqlite", openSqlite}),
    [](const auto& param) { return std::string(param.param.name); });

// The inner block closes the first connection, so the balances below can come only from the file:
// 500 - 120 = 380.
TEST(SqliteInventory, BalancesPersistAcrossReopen) {
    TempDir dir;
    {
        auto inv = openSqlite(dir.path());
        inv->giveItem(kGold, 500);
        inv->takeVirtualItem(kGold, 120);
        inv->giveItem("itemid_good_aegor_updata", 2);
    }
    auto inv = openSqlite(dir.path());
    EXPECT_EQ(inv->getItemBalance(kGold), 380);
    EXPECT_EQ(inv->getItemBalance("itemid_good_aegor_updata"), 2);
}

// Item ids come from outside; SQL in one must be stored as text, not run.
TEST(SqliteInventory, IdsHoldingSqlAreJustIds) {
    TempDir dir;
    // The empty id is a valid one too. The id with a NUL is built from its full 10 bytes, so the
    // text after the NUL belongs to it.
    const std::string ids[] = {"'; DROP TABLE balances; --", "a' OR '1'='1", "\"quoted\"", "",
                               "semi;colon", std::string("nul\0inside", 10), "\xe5\x88\x80"};
    {
        auto inv = openSqlite(dir.path());
        inv->giveItem(kGold, 1);
        // Gives the ids distinct amounts from 10 to 16, so two ids that fell together would show
        // up as a wrong balance. The loop after reopening counts through the same sequence.
        int amount = 10;
        for (const auto& id : ids) inv->giveItem(id, amount++);
        EXPECT_FALSE(inv->takeVirtualItem("a' OR '1'='1", 1000));
    }
    auto inv = openSqlite(dir.path());
    EXPECT_EQ(inv->getItemBalance(kGold), 1);
    int amount = 10;
    for (const auto& id : ids) EXPECT_EQ(inv->getItemBalance(id), amount++) << id;
    // If ids were cut at a NUL, "nul" would hold the 15 given to the longer id.
    EXPECT_EQ(inv->getItemBalance("nul"), 0);
}

// The HUD reads the gold every frame: every read answers from the balances read at
// the open and changed since, never from the file. A second connection writing behind
// its back shows that no read, even after a change, went to the database; the file
// then holds what this inventory was told.
TEST(SqliteInventory, ReadsAnswerFromMemoryAndEachChangeReachesTheFile) {
    TempDir dir;
    auto game = openSqlite(dir.path());
    auto other = openSqlite(dir.path());
    game->giveItem(kGold, 5);
    EXPECT_EQ(game->getItemBalance(kGold), 5);
    other->giveItem(kGold, 10);
    EXPECT_EQ(game->getItemBalance(kGold), 5) << "a read without a change went to the database";
    EXPECT_FALSE(game->takeVirtualItem(kGold, 1000));
    EXPECT_EQ(game->getItemBalance(kGold), 5) << "a refused take read the database";
    game->giveItem("itemid_good_aegor_updata", 1);
    game->giveItem(kGold, 2);
    EXPECT_EQ(game->getItemBalance(kGold), 7);
    EXPECT_EQ(openSqlite(dir.path())->getItemBalance(kGold), 7);
    EXPECT_EQ(openSqlite(dir.path())->getItemBalance("itemid_good_aegor_updata"), 1);
}

struct Damage {
    const char* what;
    std::function<void(const std::filesystem::path& db)> damage;
};

// Writes `bytes` over the file from `offset` on.
void overwrite(const std::filesystem::path& file, long offset, const std::string& bytes) {
    // Opens for update without truncating, so the bytes around the overwritten range stay as they
    // were. The file must already exist.
    FILE* f = std::fopen(file.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fseek(f, offset, SEEK_SET);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A damaged database must neither read as an empty inventory nor be written over: the
// open fails naming it, and the file is kept aside byte for byte.
TEST(SqliteInventory, ADamagedDatabaseIsKeptAsideAndRefused) {
    // The first case replaces the whole file. The other two start at or after byte 4096, well past
    // the 100-byte header of a SQLite file, so the file still looks like a database at its start
    // and the open has to examine more than the header to refuse it.
    const Damage cases[] = {
        {"not a database", [](const auto& db) { testing_support::writeFile(db, std::string(4096, 'x')); }},
        {"the balances page overwritten", [](const auto& db) { overwrite(db, 4096, std::string(4096, '\xa5')); }},
        {"the header's page count and a page mangled",
         [](const auto& db) { overwrite(db, 4096 + 8, std::string(64, '\xff')); }},
    };
    for (const auto& c : cases) {
        TempDir dir;
        // Has to be the same file that openSqlite creates from kFileName, as this path is the one
        // damaged below.
        const auto db = dir / "inventory.db";
        {
            // Closed at the end of the block, so the contents are complete on disk before the
            // bytes are changed.
            auto inv = openSqlite(dir.path());
            for (int i = 0; i < 50; ++i) inv->giveItem(kGold + std::to_string(i), 10 + i);
        }
        c.damage(db);
        // Read before the open, which moves the file away, so that the copy set aside can be
        // compared byte for byte.
        const std::string damaged = testing_support::readFile(db);
        auto opened = engine::SqliteInventory::open(db);
        ASSERT_FALSE(opened.ok()) << c.what;
        EXPECT_NE(opened.error().find("inventory.db"), std::string::npos) << opened.error();
        EXPECT_NE(opened.error().find("kept as inventory.db.corrupt-1"), std::string::npos) << opened.error();
        EXPECT_EQ(testing_support::readFile(dir / "inventory.db.corrupt-1"), damaged) << c.what;
        // The original name is free again, so the damaged file is not met a second time at the
        // next open.
        EXPECT_FALSE(std::filesystem::exists(db)) << c.what;
    }
    TempDir dir;
    // A missing folder is an error too; the open does not create it.
    EXPECT_FALSE(engine::SqliteInventory::open(dir / "missing-dir/inventory.db").ok());
}

// Busy is not damaged: a database another program holds is left where it is.
TEST(SqliteInventory, ALockedDatabaseAtOpenIsNotMoved) {
    TempDir dir;
    auto holder = openSqlite(dir.path());
    holder->giveItem(kGold, 5);
    holder->transaction([&] {
        holder->giveItem(kGold, 5);
        // The open happens while the holder is inside a transaction with a write pending. It must
        // succeed, and the missing copy checked below shows that the lock was not taken for
        // damage.
        EXPECT_TRUE(engine::SqliteInventory::open(dir / "inventory.db").ok());
        return true;
    });
    EXPECT_FALSE(std::filesystem::exists(dir / "inventory.db.corrupt-1"));
    EXPECT_EQ(holder->getItemBalance(kGold), 10);
}

// Runs `work` in a child process that is killed (SIGKILL) wherever `work` says so.
void inAChildThatIsKilled(const std::function<void()>& work) {
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        work();
        // Reached only if work returned without being killed; the parent then sees a normal exit
        // and fails the check below. _exit skips the exit handlers and static destructors the
        // child inherited from the test process.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not killed";
}

TEST(SqliteInventory, AKillInsideAPurchaseKeepsTheStateBeforeIt) {
    TempDir dir;
    {
        auto inv = openSqlite(dir.path());
        inv->giveItem(kGold, 1000);
        inv->giveItem(kLevel, 1);
    }
    // Killed after the price and the old level were taken, before the new level.
    inAChildThatIsKilled([&] {
        // Opened inside the child because a SQLite connection must not be carried across fork. The
        // parent closed its own at the end of the block above.
        auto inv = openSqlite(dir.path());
        inv->transaction([&] {
            inv->takeVirtualItem(kGold, 700);
            inv->takeVirtualItem(kLevel, 1);
            // SIGKILL cannot be caught, so no destructor and no rollback runs in the child. The
            // half-done purchase has to be undone by whoever opens the file next.
            raise(SIGKILL);
            return true;
        });
    });
    EXPECT_EQ(openSqlite(dir.path())->getItemBalance(kGold), 1000);
    EXPECT_EQ(openSqlite(dir.path())->getItemBalance(kLevel), 1);
    // A kill right after a purchase keeps all of it.
    inAChildThatIsKilled([&] {
        auto child = openSqlite(dir.path());
        buyLevel(*child, 700, 3);
        // The transaction has returned by now, so its changes must already be in the file: 1000 -
        // 700 = 300 gold and level 3.
        raise(SIGKILL);
    });
    auto inv = openSqlite(dir.path());
    EXPECT_EQ(inv->getItemBalance(kGold), 300);
    EXPECT_EQ(inv->getItemBalance(kLevel), 3);
}

// Another program holding the database: the write fails (after the busy wait), is
// reported, and the purchase around it is undone.
TEST(SqliteInventory, ALockedDatabaseFailsTheWriteAndSaysSo) {
    TempDir dir;
    auto inv = openSqlite(dir.path());
    ASSERT_TRUE(inv->giveItem(kGold, 1000));
    engine::SaveErrors::clear();
    {
        // Another program in the middle of its own write.
        sqlite3* holder = nullptr;
        ASSERT_EQ(sqlite3_open((dir.path() / engine::SqliteInventory::kFileName).c_str(), &holder), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_FALSE(inv->giveItem(kGold, 5));
        EXPECT_FALSE(buyLevel(*inv, 700, 3));
        sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    }
    EXPECT_TRUE(engine::SaveErrors::any());
    EXPECT_NE(engine::SaveErrors::first().find("inventory.db"), std::string::npos) << engine::SaveErrors::first();
    EXPECT_NE(engine::SaveErrors::first().find("locked"), std::string::npos) << engine::SaveErrors::first();
    EXPECT_EQ(inv->getItemBalance(kGold), 1000);
    EXPECT_EQ(inv->getItemBalance(kLevel), 0);
    // Once the other program lets go, writes work again.
    EXPECT_TRUE(buyLevel(*inv, 700, 3));
    engine::SaveErrors::clear();
}

TEST(SharedInventory, InstallSharedUsesTheDataDirectory) {
    TempDir dir;
    ASSERT_TRUE(engine::SqliteInventory::installShared(dir.path()).ok());
    Inventory::shared().giveItem(kGold, 42);
    Inventory::setShared(nullptr);  // closes the database
    EXPECT_EQ(Inventory::shared().getItemBalance(kGold), 0);  // memory stand-in, empty
    // Opened again after the shared inventory let go of the file: the 42 given through shared()
    // was written to the given directory, not just held in memory.
    EXPECT_EQ(openSqlite(dir.path())->getItemBalance(kGold), 42);
}

}  // namespace
