// Saves written on the storage thread: the stores answer from memory at once while the
// thread is held up, the files then go through the writes in the order they were made,
// and a write that fails there is reported and made again with the next change.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>

#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/storage/SaveErrors.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/StorageQueue.h"
#include "support/TempDir.h"

using engine::Inventory;
using engine::StorageQueue;
using testing_support::TempDir;

namespace {

const std::string kGold = "itemid_currency_goldcoin";
const std::string kLevel = "itemid_good_vornak_updata";

// A balance as the file holds it, read by a connection of its own (-1: no such row).
long long fileBalance(const std::filesystem::path& dir, const std::string& item) {
    sqlite3* db = nullptr;
    long long balance = -1;
    if (sqlite3_open_v2((dir / engine::SqliteInventory::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(db, "SELECT balance FROM balances WHERE item_id = ?1;", -1, &q, nullptr);
        sqlite3_bind_text(q, 1, item.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(q) == SQLITE_ROW) balance = sqlite3_column_int64(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return balance;
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StorageThread : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SaveErrors::clear();
        auto opened = engine::SqliteInventory::open(dir.path() / engine::SqliteInventory::kFileName);
        ASSERT_TRUE(opened.ok()) << opened.error();
        inventory = std::move(opened).value();
        ASSERT_TRUE(inventory->giveItem(kGold, 1000));  // written here and now: the thread is not started
        StorageQueue::shared().start();
    }
    void TearDown() override {
        StorageQueue::shared().stop();
        inventory.reset();
        engine::SaveErrors::clear();
    }
    // Holds the storage thread until the returned promise is kept.
    std::promise<void> holdTheThread() {
        std::promise<void> release;
        auto held = std::make_shared<std::shared_future<void>>(release.get_future().share());
        StorageQueue::shared().submit([held] { held->wait(); });
        return release;
    }

    TempDir dir;
    std::unique_ptr<engine::SqliteInventory> inventory;
};

TEST_F(StorageThread, StoresAnswerAtOnceAndTheFilesCatchUpInOrder) {
    std::promise<void> release = holdTheThread();
    engine::SettingsStore settings(dir.path());
    // A purchase, a refused one, a pickup and a settings save, all while nothing can be written.
    const auto buy = [&](int price) {
        return inventory->transaction([&] {
            return inventory->takeVirtualItem(kGold, price) && inventory->giveItem(kLevel, 1);
        });
    };
    EXPECT_TRUE(buy(700));
    EXPECT_FALSE(buy(700)) << "300 gold left";
    EXPECT_TRUE(inventory->giveItem(kGold, 5));
    settings.setIntegerForKey("unlockSceneId", 4);
    EXPECT_TRUE(settings.flush().ok());
    EXPECT_EQ(inventory->getItemBalance(kGold), 305);
    EXPECT_EQ(inventory->getItemBalance(kLevel), 1);
    EXPECT_EQ(fileBalance(dir.path(), kGold), 1000) << "written while the storage thread was held";
    EXPECT_FALSE(std::filesystem::exists(settings.filePath()));

    release.set_value();
    StorageQueue::shared().drain();
    EXPECT_EQ(fileBalance(dir.path(), kGold), 305);
    EXPECT_EQ(fileBalance(dir.path(), kLevel), 1);
    EXPECT_NE(readText(settings.filePath()).find("<integer>4</integer>"), std::string::npos);
    EXPECT_FALSE(engine::SaveErrors::any()) << engine::SaveErrors::first();
}

TEST_F(StorageThread, AFailedWriteIsReportedAndMadeAgainWithTheNextChange) {
    sqlite3* holder = nullptr;  // another program in the middle of its own write
    ASSERT_EQ(sqlite3_open((dir.path() / engine::SqliteInventory::kFileName).c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(inventory->giveItem(kGold, 5)) << "kept in memory; the file is the thread's business";
    StorageQueue::shared().drain();  // after the busy wait the write gives up
    EXPECT_TRUE(engine::SaveErrors::any());
    EXPECT_NE(engine::SaveErrors::first().find("locked"), std::string::npos) << engine::SaveErrors::first();
    sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(fileBalance(dir.path(), kGold), 1000) << "the last good save stays";

    ASSERT_TRUE(inventory->giveItem(kLevel, 2));
    StorageQueue::shared().drain();
    EXPECT_EQ(fileBalance(dir.path(), kGold), 1005) << "the failed change is written with the next one";
    EXPECT_EQ(fileBalance(dir.path(), kLevel), 2);
}

TEST_F(StorageThread, AFailedSettingsWriteIsMadeAgainAtTheNextFlush) {
    engine::SettingsStore settings(dir.path());
    std::filesystem::create_directory(settings.filePath().string() + ".tmp");  // every write fails
    settings.setIntegerForKey("unlockSceneId", 4);
    EXPECT_TRUE(settings.flush().ok());
    StorageQueue::shared().drain();
    EXPECT_TRUE(engine::SaveErrors::any());
    EXPECT_FALSE(std::filesystem::exists(settings.filePath()));
    std::filesystem::remove(settings.filePath().string() + ".tmp");
    EXPECT_TRUE(settings.flush().ok()) << "nothing changed since, but nothing was kept either";
    StorageQueue::shared().drain();
    EXPECT_NE(readText(settings.filePath()).find("<integer>4</integer>"), std::string::npos);
}

}  // namespace
