/*
 * Checks the JSON form of the player's profile in both directions: writeProfileJson has to list
 * the keys that the profile and the settings write, and restoreProfileJson has to put such a text
 * back into empty stores. The first test collects key names with a store that keeps no values. The
 * others pair a SettingsStore in a temporary directory with an inventory in memory, and compare
 * what one pair writes with what a second pair gives back. Malformed text must leave both the
 * store and the inventory untouched.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Config.h"
#include "app/ProfileReport.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryInventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"
#include "support/TempDir.h"

namespace {
// Remembers every key written, whatever its type.
class KeyRecorder final : public engine::KeyValueStore {
public:
    // A set, because the same key is written several times and only its name matters. The getters
    // ignore what was written and hand back the caller's default, so the code under test keeps
    // seeing an unused store.
    std::set<std::string> written;
    bool getBoolForKey(const std::string&, bool d) const override { return d; }
    int getIntegerForKey(const std::string&, int d) const override { return d; }
    float getFloatForKey(const std::string&, float d) const override { return d; }
    std::string getStringForKey(const std::string&, const std::string& d) const override { return d; }
    bool hasKey(const std::string&) const override { return false; }
    void setBoolForKey(const std::string& k, bool) override { written.insert(k); }
    void setIntegerForKey(const std::string& k, int) override { written.insert(k); }
    void setFloatForKey(const std::string& k, float) override { written.insert(k); }
    void setStringForKey(const std::string& k, const std::string&) override { written.insert(k); }
    engine::Status flush() override { return engine::success(); }
};
}  // namespace

// The report lists every key the profile and the settings write, so a key added to
// either cannot silently go missing from it.
TEST(ProfileReportTest, ListsEveryKeyTheProfileAndTheSettingsWrite) {
    // Only keys written by the calls below are checked. A new setter with a key of its own has to
    // be called here too, or its key never reaches the recorder.
    KeyRecorder store;
    engine::MemoryInventory inventory;
    UserDataManager profile(&store, &inventory);
    profile.loadUserData();
    profile.setHasStartGame(1);
    profile.setHasGuideDone(true);
    profile.saveUserData();
    profile.resetUserData();
    Config::setStore(&store);
    Config::loadGameConfig();
    Config::switchSoundOn();
    Config::switchMusicOn();
    Config::clearFirstRun();
    Config::clearFirsPlay();
    Config::setWinLevel(3);
    // Config keeps the pointer between calls, and the store is a local of this test, so it must be
    // let go before the test ends.
    Config::setStore(nullptr);

    engine::JsonWriter w;
    writeProfileJson(w, &store, &inventory);
    const nlohmann::json report = nlohmann::json::parse(w.str());
    for (const auto& key : store.written) EXPECT_TRUE(report.contains(key)) << key;
    // The recorder sees only what is set through the store, so the coin entry is looked up by
    // name.
    ASSERT_TRUE(report.contains(kItemGoldCoin));
    EXPECT_EQ(report.at(kItemGoldCoin).get<int>(), 0);
}

namespace {
std::string profileLine(engine::KeyValueStore& store, engine::Inventory& inventory) {
    engine::JsonWriter w;
    writeProfileJson(w, &store, &inventory);
    return w.str();
}
}  // namespace

// A replay starts from the profile its recording wrote down.
TEST(ProfileReportTest, AWrittenProfileIsRestoredIntoUnusedStoresExactly) {
    testing_support::TempDir played, fresh;
    engine::SettingsStore playedStore(played.path());
    engine::MemoryInventory playedInventory;
    UserDataManager profile(&playedStore, &playedInventory);
    profile.loadUserData();
    profile.setHasStartGame(1);
    profile.setHasGuideDone(true);
    profile.addGoldCoin(1234);
    playedStore.setIntegerForKey("unlockSceneId", 7);
    playedStore.setFloatForKey("expValue", 0.1f);  // a float no decimal writes exactly
    playedStore.setBoolForKey("music", false);
    const std::string written = profileLine(playedStore, playedInventory);

    engine::SettingsStore store(fresh.path());
    engine::MemoryInventory inventory;
    ASSERT_TRUE(restoreProfileJson(written, &store, &inventory));
    EXPECT_EQ(profileLine(store, inventory), written);
    // A second SettingsStore opened on the same directory sees only what reached the disk. Getting
    // 7 and not the default 0 shows that the restore saved its values.
    EXPECT_EQ(engine::SettingsStore(fresh.path()).getIntegerForKey("unlockSceneId", 0), 7) << "flushed";
}

TEST(ProfileReportTest, AProfileThatIsNotOneFlatObjectRestoresNothing) {
    // Several cases put a good unlockSceneId before the error, such as the trailing comma or the
    // nan. A reader that stored values as it went would leave that key behind, so the whole text
    // has to be checked before anything is written.
    const char* bad[] = {"", "{", "[1]", R"({"unlockSceneId":})", R"({"unlockSceneId":7,})",
                         R"({"unlockSceneId":7} x)", R"({"unlockSceneId":"7"})", R"({"unlockSceneId":1e99})",
                         R"({"unlockSceneId":7,"itemid_currency_goldcoin":nan})", R"({"a":{"b":1}})"};
    for (const char* json : bad) {
        testing_support::TempDir dir;
        engine::SettingsStore store(dir.path());
        engine::MemoryInventory inventory;
        EXPECT_FALSE(restoreProfileJson(json, &store, &inventory)) << json;
        EXPECT_FALSE(store.hasKey("unlockSceneId")) << json;
        EXPECT_TRUE(inventory.isEmpty()) << json;
    }
    testing_support::TempDir dir;
    engine::SettingsStore store(dir.path());
    engine::MemoryInventory inventory;
    // Spaces around the colon are allowed, and an unknown key is passed over without ending the
    // read: the known key after it still arrives.
    EXPECT_TRUE(restoreProfileJson(R"({"unknownKey":3, "unlockSceneId" : 2})", &store, &inventory));
    EXPECT_FALSE(store.hasKey("unknownKey")) << "only the profile's own keys are taken";
    EXPECT_EQ(store.getIntegerForKey("unlockSceneId", 0), 2);
}
