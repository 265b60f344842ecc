#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>

#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/storage/MemoryInventory.h"
#include "support/TempDir.h"

using engine::Inventory;
using testing_support::TempDir;

namespace {

const std::string kGold = "itemid_currency_goldcoin";

// Both inventories promise the same rules; each test runs on both.
struct Backend {
    const char* name;
    std::function<std::unique_ptr<Inventory>(const std::filesystem::path& dir)> open;
};

std::unique_ptr<Inventory> openSqlite(const std::filesystem::path& dir) {
    auto opened = engine::SqliteInventory::open(dir / engine::SqliteInventory::kFileName);
    if (!opened) ADD_FAILURE() << opened.error();
    return opened ? std::move(opened).value() : nullptr;
}

class InventoryRules : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        inventory = GetParam().open(dir.path());
        ASSERT_NE(inventory, nullptr);
    }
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

INSTANTIATE_TEST_SUITE_P(
    Backends, InventoryRules,
    ::testing::Values(Backend{"Memory", [](const auto&) { return std::make_unique<engine::MemoryInventory>(); }},
                      Backend{"Sqlite", openSqlite}),
    [](const auto& param) { return std::string(param.param.name); });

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
    const std::string ids[] = {"'; DROP TABLE balances; --", "a' OR '1'='1", "\"quoted\"", "",
                               "semi;colon", std::string("nul\0inside", 10), "\xe5\x88\x80"};
    {
        auto inv = openSqlite(dir.path());
        inv->giveItem(kGold, 1);
        int amount = 10;
        for (const auto& id : ids) inv->giveItem(id, amount++);
        EXPECT_FALSE(inv->takeVirtualItem("a' OR '1'='1", 1000));
    }
    auto inv = openSqlite(dir.path());
    EXPECT_EQ(inv->getItemBalance(kGold), 1);
    int amount = 10;
    for (const auto& id : ids) EXPECT_EQ(inv->getItemBalance(id), amount++) << id;
    EXPECT_EQ(inv->getItemBalance("nul"), 0);
}

// The HUD reads the gold every frame: a read answers from memory until this inventory
// changes the item, and a change (even a refused one) reads the file afresh. A second
// connection writing behind its back shows which reads went to the database.
TEST(SqliteInventory, ReadsAskTheDatabaseOnlyAfterAChange) {
    TempDir dir;
    auto game = openSqlite(dir.path());
    auto other = openSqlite(dir.path());
    game->giveItem(kGold, 5);
    EXPECT_EQ(game->getItemBalance(kGold), 5);
    other->giveItem(kGold, 10);
    EXPECT_EQ(game->getItemBalance(kGold), 5) << "a read without a change went to the database";
    EXPECT_FALSE(game->takeVirtualItem(kGold, 1000));
    EXPECT_EQ(game->getItemBalance(kGold), 15);
    other->giveItem(kGold, 1);
    game->giveItem("itemid_good_aegor_updata", 1);
    EXPECT_EQ(game->getItemBalance(kGold), 15) << "a change of another item forgot the gold";
    game->giveItem(kGold, 2);
    EXPECT_EQ(game->getItemBalance(kGold), 18);
}

TEST(SqliteInventory, AFileThatIsNotADatabaseIsAnErrorNamingIt) {
    TempDir dir;
    testing_support::writeFile(dir / "inventory.db", std::string(4096, 'x'));
    auto opened = engine::SqliteInventory::open(dir / "inventory.db");
    ASSERT_FALSE(opened.ok());
    EXPECT_NE(opened.error().find("inventory.db"), std::string::npos) << opened.error();
    EXPECT_FALSE(engine::SqliteInventory::open(dir / "missing-dir/inventory.db").ok());
}

TEST(SharedInventory, InstallSharedUsesTheDataDirectory) {
    TempDir dir;
    ASSERT_TRUE(engine::SqliteInventory::installShared(dir.path()).ok());
    Inventory::shared().giveItem(kGold, 42);
    Inventory::setShared(nullptr);  // closes the database
    EXPECT_EQ(Inventory::shared().getItemBalance(kGold), 0);  // memory stand-in, empty
    EXPECT_EQ(openSqlite(dir.path())->getItemBalance(kGold), 42);
}

}  // namespace
