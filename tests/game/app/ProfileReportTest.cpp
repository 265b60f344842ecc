#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/Config.h"
#include "app/ProfileReport.h"
#include "engine/core/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryInventory.h"
#include "profile/UserDataManager.h"
#include "support/MiniJson.h"

namespace {
// Remembers every key written, whatever its type.
class KeyRecorder final : public engine::KeyValueStore {
public:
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
    Config::setStore(nullptr);

    engine::JsonWriter w;
    writeProfileJson(w, &store, &inventory);
    testjson::Value report = testjson::parse(w.str());
    for (const auto& key : store.written) EXPECT_TRUE(report.has(key)) << key;
    EXPECT_TRUE(report.has(kItemGoldCoin));
    EXPECT_EQ(report[kItemGoldCoin].n, 0);
}
