/*
 * Checks how the player's profile is loaded, saved, reset and bounded, with scene, hero and guide
 * values in a settings store and gold, upgrade levels and forge counts in an inventory. Most tests
 * run one profile on a store that records its writes, change values through setters, save, and
 * then load a second profile from the same directory to see what reached the files. The inventory
 * object is shared by both profiles, so only the settings make the trip through the disk. A value
 * set but not saved, or written to the store but not flushed, is therefore not seen by the second
 * profile. The last test leaves the fixture aside and reopens a real SQLite inventory.
 */
#include "profile/UserDataManager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/platform/sqlite/SqliteInventory.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SaveErrors.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

using Keys = std::vector<std::string>;

// A real settings store that also records which keys are written and how often it is
// flushed, so a test can see exactly what a save costs.
class CountingStore final : public engine::KeyValueStore {
public:
    explicit CountingStore(const std::filesystem::path& dir) : _inner(dir) {}

    // Reads pass through unrecorded, so loading a profile leaves the write list as it was.
    bool getBoolForKey(const std::string& k, bool d) const override { return _inner.getBoolForKey(k, d); }
    int getIntegerForKey(const std::string& k, int d) const override { return _inner.getIntegerForKey(k, d); }
    float getFloatForKey(const std::string& k, float d) const override { return _inner.getFloatForKey(k, d); }
    std::string getStringForKey(const std::string& k, const std::string& d) const override {
        return _inner.getStringForKey(k, d);
    }
    bool hasKey(const std::string& k) const override { return _inner.hasKey(k); }
    // The key is noted at each call, even when the value equals the stored one, so the list shows
    // needless writes and keeps the order of the calls.
    void setBoolForKey(const std::string& k, bool v) override { written.push_back(k); _inner.setBoolForKey(k, v); }
    void setIntegerForKey(const std::string& k, int v) override { written.push_back(k); _inner.setIntegerForKey(k, v); }
    void setFloatForKey(const std::string& k, float v) override { written.push_back(k); _inner.setFloatForKey(k, v); }
    void setStringForKey(const std::string& k, const std::string& v) override {
        written.push_back(k);
        _inner.setStringForKey(k, v);
    }
    // Counts the attempt before it is made, so a failed flush counts too, and hands back the inner
    // store's status so that the profile learns of the failure.
    engine::Status flush() override {
        ++flushes;
        return _inner.flush();
    }

    // Both records grow until a test clears them; a test that looks at a second save either resets
    // them first or expects the running total.
    Keys written;
    int flushes = 0;

private:
    engine::SettingsStore _inner;
};

class ProfileTest : public ::testing::Test {
protected:
    // Runs on an empty directory, so each test starts from the default values, already loaded.
    void SetUp() override { profile.loadUserData(); }
    // The profile as the next launch sees it: new objects on the same files.
    UserDataManager relaunched() {
        // Replaces the store of the previous call, which is destroyed here. A manager returned
        // earlier must not be saved or reloaded after this, since it still works through that
        // store.
        nextStore = std::make_unique<engine::SettingsStore>(dir.path());
        UserDataManager next(nextStore.get(), &inventory);
        next.loadUserData();
        return next;
    }

    // The order of these members matters: the directory must exist before the store opens on it,
    // and the profile takes the addresses of the store and the inventory. Destruction runs
    // backwards, so the profile goes first and the directory outlives its users.
    testing_support::TempDir dir;
    CountingStore store{dir.path()};
    engine::MemoryInventory inventory;
    UserDataManager profile{&store, &inventory};
    std::unique_ptr<engine::SettingsStore> nextStore;
};

// One row of the defaults table. Reading as double lets integers, flags and floats share one
// column.
struct Field {
    const char* name;
    std::function<double(const UserDataManager&)> read;
    double freshValue;
};

// The forge commits each ten-times count in the inventory with its gold and levels, and
// the settings key follows at the next save; loading takes the larger of the two.
TEST_F(ProfileTest, AForgeCountReadsAsTheLargerOfItsKeyAndTheInventorys) {
    struct Case {
        const char* what;
        int key;
        int inventoryCount;  // -1: the inventory holds none
        int read;
    };
    const Case cases[] = {
        {"a save from before the inventory kept counts", 4, -1, 4},
        {"a kill between the forge's commit and the save", 2, 3, 3},
        {"both up to date", 5, 5, 5},
    };
    for (const Case& c : cases) {
        // Written behind the profile's back and flushed, because the relaunched profile opens its
        // own store on the files.
        store.setIntegerForKey("timesupdataduskhilt", c.key);
        ASSERT_TRUE(store.flush().ok());
        // The inventory lives through all rows, so the whole balance is taken out first; otherwise
        // a count left by one row would decide the next.
        inventory.takeVirtualItem(kSwordForgeCountItems[2], inventory.getItemBalance(kSwordForgeCountItems[2]));
        // With -1 nothing is stored and the balance stays 0, so the first row reads its key: the
        // larger of 4 and 0.
        if (c.inventoryCount >= 0) {
            ASSERT_TRUE(profile.storeForgeCount(2, c.inventoryCount)) << c.what;
        }
        UserDataManager next = relaunched();
        EXPECT_EQ(next.getItemDuskhiltTimesUpdata(), c.read) << c.what;
        next.saveUserData();
        // Asked of the relaunched profile's own store, which took the save. In the second row the
        // key held 2, the load raised it to 3, and the save wrote 3 back.
        EXPECT_EQ(nextStore->getIntegerForKey("timesupdataduskhilt", 0), c.read) << c.what << ": the key caught up";
        // Index 2 belongs to Duskhilt alone; another sword's count must not pick it up.
        EXPECT_EQ(next.getItemReedfangTimesUpdata(), 0) << c.what;
    }
}

TEST_F(ProfileTest, FreshInstallLoadsTheDefaults) {
    const Field fields[] = {
        {"unlock scene", [](const auto& p) { return p.getUnlockSceneID(); }, 1},
        {"last scene", [](const auto& p) { return p.getLastSceneID(); }, 0},
        {"rice", [](const auto& p) { return p.getRiceNum(); }, 20},
        {"bluestone", [](const auto& p) { return p.getBlueStone(); }, 20},
        {"level", [](const auto& p) { return p.getExpLevel(); }, 1},
        {"weapon", [](const auto& p) { return p.getWeaponIndex(); }, 1},
        {"started", [](const auto& p) { return p.getHasStartGame(); }, 0},
        {"exp", [](const auto& p) { return p.getExpValue(); }, 0},
        {"health", [](const auto& p) { return p.getHealthValue(); }, 0},
        {"magic", [](const auto& p) { return p.getMagicValue(); }, 0},
        {"forges", [](const auto& p) {
             return p.getItemReedfangTimesUpdata() + p.getItemVoltwingTimesUpdata() + p.getItemDuskhiltTimesUpdata();
         }, 0},
        {"flags", [](const auto& p) {
             // The flags add up as 0 or 1, so a sum of 0 means that none of the four is set.
             return p.getHasGuidePlay() + p.getHasGuideSkillUpdate() + p.getHasGuideWeaponUpdate() + p.getHasGuideDone();
         }, 0},
    };
    for (const auto& f : fields) EXPECT_EQ(f.read(profile), f.freshValue) << f.name;
    // Checked outside the table because this getter is not const, while the rows read through a
    // const profile.
    EXPECT_EQ(profile.getGoldCoin(), 0);
    EXPECT_TRUE(store.written.empty());  // loading writes nothing
}

// The setters are called in a different order from the expected list, which shows that the save
// sets the order of the keys itself.
TEST_F(ProfileTest, SaveWritesOnlyChangedKeysInKeyOrderAndFlushesOnce) {
    profile.setHasGuideDone(true);
    profile.setriceNum(12);
    profile.setUnlockSceneID(4);
    profile.setMagicValue(33.5f);
    ASSERT_TRUE(profile.saveUserData());
    EXPECT_EQ(store.written, (Keys{"unlockSceneId", "magicValue", "riceNum", "bGuideDone"}));
    EXPECT_EQ(store.flushes, 1);

    store.written.clear();
    ASSERT_TRUE(profile.saveUserData());
    EXPECT_TRUE(store.written.empty());
    // A save with nothing to write still flushes; the count was not reset, so 2 is one flush for
    // each save.
    EXPECT_EQ(store.flushes, 2);

    UserDataManager next = relaunched();
    EXPECT_EQ(next.getUnlockSceneID(), 4);
    EXPECT_EQ(next.getRiceNum(), 12);
    EXPECT_FLOAT_EQ(next.getMagicValue(), 33.5f);
    EXPECT_TRUE(next.getHasGuideDone());
}

// Setters change only the object in memory. The relaunched profile finds no weapon in the files
// and falls back to 1.
TEST_F(ProfileTest, SettersAloneWriteNothing) {
    profile.setWeaponIndex(2);
    profile.setExpLevel(9);
    EXPECT_TRUE(store.written.empty());
    EXPECT_EQ(relaunched().getWeaponIndex(), 1);
}

TEST_F(ProfileTest, NewGameKeepsGoldUpgradesForgeCountsAndEarnedFlags) {
    profile.setUnlockSceneID(9);
    profile.setLastSceneID(8);
    profile.setExpLevel(14);
    profile.setriceNum(3);
    profile.setBlueStone(99);
    profile.setWeaponIndex(2);
    profile.setMagicValue(50.0f);
    profile.setHasStartGame(1);
    profile.setItemReedfangTimesUpdata(2);
    profile.setHasGuidePlay(true);
    profile.setHasGuideWeaponUpdate(true);
    profile.setHasGuideDone(true);
    // Saved before the reset, so that the old values are in the file and the reset has something
    // to overwrite there.
    profile.saveUserData();
    profile.addGoldCoin(3000);
    inventory.giveItem(kItemReedfangUpdata, 7);
    store.written.clear();
    store.flushes = 0;

    profile.resetUserData();

    // The list includes keys whose value did not change, such as healthValue, so the reset does
    // not write by difference as a plain save does. The key of the started flag is absent; its
    // value 1 survives from the save above.
    EXPECT_EQ(store.written, (Keys{"unlockSceneId", "lastSceneId", "healthValue", "magicValue", "riceNum",
                                   "bluestoneNum", "expLevel", "expValue", "weaponindex", "timesupdatareedfang",
                                   "timesupdatavoltwing", "timesupdataduskhilt", "bGuidePlay", "bGuideSkillUpdate",
                                   "bGuideWeaponUpdate", "bGuideDone"}));
    EXPECT_EQ(store.flushes, 1);
    EXPECT_FALSE(profile.getHasGuideDone());  // at once, before any reload
    // The same checks run on the object that was reset and on one loaded from the files, so memory
    // and disk must agree.
    for (const UserDataManager& p : {profile, relaunched()}) {
        EXPECT_EQ(p.getUnlockSceneID(), 1);
        EXPECT_EQ(p.getLastSceneID(), 0);
        EXPECT_EQ(p.getExpLevel(), 1);
        EXPECT_EQ(p.getRiceNum(), 20);
        EXPECT_EQ(p.getBlueStone(), 20);
        EXPECT_EQ(p.getWeaponIndex(), 1);
        EXPECT_FLOAT_EQ(p.getMagicValue(), 0.0f);
        EXPECT_FALSE(p.getHasGuideDone());
        EXPECT_EQ(p.getHasStartGame(), 1);
        EXPECT_EQ(p.getItemReedfangTimesUpdata(), 2);
        EXPECT_TRUE(p.getHasGuidePlay());
        EXPECT_TRUE(p.getHasGuideWeaponUpdate());
    }
    // Gold and upgrade levels live in the inventory, which the reset leaves alone.
    EXPECT_EQ(profile.getGoldCoin(), 3000);
    EXPECT_EQ(profile.getItemReedfangUpdata(), 7);

    store.written.clear();
    profile.saveUserData();
    EXPECT_TRUE(store.written.empty());  // the reset renewed the snapshot
}

// One row: the equipped weapon index, the upgrade level of each sword, the hero's level, and the
// damage expected for a normal and a critical hit.
struct Damage {
    int weapon;
    int reedfang, voltwing, duskhilt;
    int level;
    float normal, critical;
};

class ProfileDamage : public ProfileTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(ProfileDamage, FollowsTheEquippedSwordItsLevelAndTheHeroLevel) {
    const Damage& d = GetParam();
    inventory.giveItem(kItemReedfangUpdata, d.reedfang);
    inventory.giveItem(kItemVoltwingUpdata, d.voltwing);
    inventory.giveItem(kItemDuskhiltUpdata, d.duskhilt);
    profile.setWeaponIndex(d.weapon);
    profile.setExpLevel(d.level);
    EXPECT_FLOAT_EQ(profile.getDamage(false), d.normal);
    EXPECT_FLOAT_EQ(profile.getDamage(true), d.critical);
}

// The hero adds 10 plus his level, doubled on a critical hit. Second row: Reedfang at 4 gives 40 +
// 20, and hero level 2 adds 12, so 72; critical is 40 + 30 + 24 = 94. The unequipped swords have
// other levels, so reading the wrong one would show. Indexes 3 and -1 match no sword and leave the
// hero's part alone: 14 and 28.
INSTANTIATE_TEST_SUITE_P(Swords, ProfileDamage,
                         ::testing::Values(Damage{2, 0, 0, 3, 5, 205, 320},
                                           Damage{0, 4, 9, 9, 2, 10 * 4 + 20 + 12, 10 * 4 + 30 + 24},
                                           Damage{1, 9, 3, 9, 7, 15 * 3 + 30 + 17, 15 * 3 + 50 + 34},
                                           Damage{3, 9, 9, 9, 4, 14, 28},
                                           Damage{-1, 9, 9, 9, 4, 14, 28}));

TEST_F(ProfileTest, AStoredLevelBelowOneReadsAsOne) {
    for (int stored : {0, -3}) {
        store.setIntegerForKey("expLevel", stored);
        // The profile reads through the same store object, so the new value is seen without a
        // flush.
        profile.loadUserData();
        EXPECT_EQ(profile.getExpLevel(), 1) << stored;
        // Weapon 1 without upgrades gives 30, and the hero gives 10 + 1, so the bounded level also
        // reaches the damage.
        EXPECT_FLOAT_EQ(profile.getDamage(false), 30 + 10 + 1) << stored;
    }
}

// A save that cannot be written says so, and the changes reach the file with the next
// save that can.
TEST_F(ProfileTest, ASaveThatCannotBeWrittenReturnsFalseAndIsKeptForTheNext) {
    // A directory with the name of the store's temporary file blocks the write, so the flush
    // fails.
    std::filesystem::create_directory(dir / "settings.xml.tmp");
    profile.setUnlockSceneID(5);
    EXPECT_FALSE(profile.saveUserData());
    EXPECT_EQ(relaunched().getUnlockSceneID(), 1);
    std::filesystem::remove(dir / "settings.xml.tmp");
    profile.setriceNum(3);
    // Only the rice changed since the failed save, yet the scene must arrive as well: the failed
    // save may not mark its changes as stored.
    EXPECT_TRUE(profile.saveUserData());
    EXPECT_EQ(relaunched().getUnlockSceneID(), 5);
    EXPECT_EQ(relaunched().getRiceNum(), 3);
    // The error record is shared by the whole process, so it is emptied for the tests that follow.
    engine::SaveErrors::clear();
}

// A save edited by hand or damaged in place: each value is read inside its range (or
// as its default when it is of another kind), and the file is not rewritten for it.
TEST_F(ProfileTest, ValuesOutsideTheirRangeOrOfAnotherKindAreBoundedOnLoad) {
    // One row: the key, a call that stores a bad value under it, the getter to read after loading,
    // and the bounded value or default expected.
    struct Case {
        const char* key;
        std::function<void(engine::KeyValueStore&)> store;
        std::function<double(const UserDataManager&)> read;
        double expected;
    };
    // A number past a limit becomes that limit: scene 99 reads as 15, weapon 3 as 2, rice -5 as 0.
    // A value of another kind becomes the default, so the text under unlockSceneId reads as 1 and
    // the integer under bGuideDone as false.
    const Case cases[] = {
        {"unlockSceneId", [](auto& s) { s.setIntegerForKey("unlockSceneId", -7); },
         [](const auto& p) { return p.getUnlockSceneID(); }, 1},
        {"unlockSceneId", [](auto& s) { s.setIntegerForKey("unlockSceneId", 99); },
         [](const auto& p) { return p.getUnlockSceneID(); }, 15},
        {"unlockSceneId", [](auto& s) { s.setStringForKey("unlockSceneId", "nine"); },
         [](const auto& p) { return p.getUnlockSceneID(); }, 1},
        {"lastSceneId", [](auto& s) { s.setIntegerForKey("lastSceneId", 16); },
         [](const auto& p) { return p.getLastSceneID(); }, 15},
        {"weaponindex", [](auto& s) { s.setIntegerForKey("weaponindex", 3); },
         [](const auto& p) { return p.getWeaponIndex(); }, 2},
        {"riceNum", [](auto& s) { s.setIntegerForKey("riceNum", -5); },
         [](const auto& p) { return p.getRiceNum(); }, 0},
        {"expLevel", [](auto& s) { s.setIntegerForKey("expLevel", INT_MAX); },
         [](const auto& p) { return p.getExpLevel(); }, 9999},
        {"healthValue", [](auto& s) { s.setFloatForKey("healthValue", 3e30f); },
         [](const auto& p) { return p.getHealthValue(); }, 1e9},
        {"magicValue", [](auto& s) { s.setFloatForKey("magicValue", -30.f); },
         [](const auto& p) { return p.getMagicValue(); }, 0},
        {"bGuideDone", [](auto& s) { s.setIntegerForKey("bGuideDone", 1); },
         [](const auto& p) { return p.getHasGuideDone(); }, 0},
    };
    for (const auto& c : cases) {
        c.store(store);
        // Bad values from earlier rows stay in the store and are flushed again with this one, so a
        // load may report several keys; each row looks only for its own.
        ASSERT_TRUE(store.flush().ok());
        store.written.clear();
        // The load reports bad values on stderr, so the capture must enclose the relaunch.
        testing::internal::CaptureStderr();
        UserDataManager loaded = relaunched();
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(c.read(loaded), c.expected) << c.key;
        EXPECT_NE(said.find(std::string("\"") + c.key + "\""), std::string::npos) << c.key << " was not reported";
        EXPECT_TRUE(loaded.saveUserData());
        EXPECT_TRUE(store.written.empty()) << c.key;
    }
}

TEST_F(ProfileTest, UpgradeLevelsAreReadFromTheInventoryEveryTime) {
    // Pointers to members pair each item with its getter, so one loop covers them all.
    const std::pair<const char*, int (UserDataManager::*)()> getters[] = {
        {kItemReedfangUpdata, &UserDataManager::getItemReedfangUpdata},
        {kItemVoltwingUpdata, &UserDataManager::getItemVoltwingUpdata},
        {kItemDuskhiltUpdata, &UserDataManager::getItemDuskhiltUpdata},
        {kItemEmberorbUpdata, &UserDataManager::getItemEmberorbUpdata},
        {kItemSolbrandUpdata, &UserDataManager::getItemSolbrandUpdata},
        {kItemAegorUpdata, &UserDataManager::getItemAegorUpdata},
        {kItemGoldCoin, &UserDataManager::getGoldCoin},
    };
    int amount = 1;
    for (const auto& [item, getter] : getters) {
        EXPECT_EQ((profile.*getter)(), 0) << item;
        // The amount grows with each row, from 1 for Reedfang to 7 for gold, so a getter that read
        // another row's item would return the wrong number. No reload comes between the gift and
        // the second read, so a value cached at load would fail.
        inventory.giveItem(item, amount);
        EXPECT_EQ((profile.*getter)(), amount) << item;
        ++amount;
    }
}

TEST(ProfileInventory, GoldPersistsAcrossRelaunch) {
    testing_support::TempDir dir;
    // The inner block closes the first profile, store and database before the file is opened
    // again, so the second read can come only from disk.
    const auto db = dir / engine::SqliteInventory::kFileName;
    {
        auto inv = engine::SqliteInventory::open(db);
        ASSERT_TRUE(inv.ok()) << inv.error();
        engine::SettingsStore store(dir.path());
        UserDataManager profile(&store, inv.value().get());
        profile.loadUserData();
        profile.addGoldCoin(500);
        inv.value()->takeVirtualItem(kItemGoldCoin, 120);  // as a screen spends it
    }
    auto inv = engine::SqliteInventory::open(db);
    ASSERT_TRUE(inv.ok()) << inv.error();
    engine::SettingsStore store(dir.path());
    UserDataManager profile(&store, inv.value().get());
    // The second profile never loads its user data: gold is read from the inventory on demand. 500
    // earned less 120 spent leaves 380, with no profile save in between.
    EXPECT_EQ(profile.getGoldCoin(), 380);
}

}  // namespace
