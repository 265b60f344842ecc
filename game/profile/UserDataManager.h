#pragma once
// The one player's persisted state.
//
// Campaign progress, carried-over vitals, stock, the equipped sword, forge counts and
// tutorial flags live in the settings store; gold and the six upgrade levels live only
// in the virtual-goods inventory and are read from it on every call. Setters change
// memory only: saveUserData() writes the keys that changed since the last load, save
// or reset, then flushes once.
//
// The ten-times forge counts are also kept in the inventory, where the forge commits
// each with the gold and levels it paid for (storeForgeCount), so a kill between that
// commit and the next save cannot keep the forge and lose its count; loading reads the
// larger of the two.


namespace engine {
class Inventory;
class KeyValueStore;
}

// Inventory item ids of the values the profile reads there.
inline constexpr const char* kItemGoldCoin = "itemid_currency_goldcoin";
inline constexpr const char* kItemReedfangUpdata = "itemid_good_sword_reedfang_updata";
inline constexpr const char* kItemVoltwingUpdata = "itemid_good_sword_voltwing_updata";
inline constexpr const char* kItemDuskhiltUpdata = "itemid_good_sword_duskhilt_updata";
inline constexpr const char* kItemEmberorbUpdata = "itemid_good_emberorb_updata";
inline constexpr const char* kItemSolbrandUpdata = "itemid_good_solbrand_updata";
inline constexpr const char* kItemAegorUpdata = "itemid_good_aegor_updata";
// Each sword's upgrade level, by sword index (reedfang, voltwing, duskhilt).
inline constexpr const char* kSwordLevelItems[] = {kItemReedfangUpdata, kItemVoltwingUpdata, kItemDuskhiltUpdata};
// Each sword's ten-times forge count, by sword index, as the inventory keeps it.
inline constexpr const char* kSwordForgeCountItems[] = {"itemid_good_sword_reedfang_timesupdata",
                                                        "itemid_good_sword_voltwing_timesupdata",
                                                        "itemid_good_sword_duskhilt_timesupdata"};

class UserDataManager {
public:
    // The persisted fields, in declaration order of the profile.
    struct Fields {
        int unlockSceneId = 0;
        int lastSceneId = 0;
        int riceNum = 0;
        int bluestoneNum = 0;
        int expLevel = 0;
        int weaponIndex = 0;
        int hasStartGame = 0;
        float expValue = 0.0f;
        float healthValue = 0.0f;
        float magicValue = 0.0f;
        int timesUpdataVoltwing = 0;
        int timesUpdataReedfang = 0;
        int timesUpdataDuskhilt = 0;
        bool guidePlay = false;
        bool guideSkillUpdate = false;
        bool guideWeaponUpdate = false;
        bool guideDone = false;
        bool operator==(const Fields&) const = default;
    };

    // The game's instance, on the shared settings store and inventory. Never destroyed;
    // creating it does not load.
    static UserDataManager* sharedUserDataManager();

    // An instance on other stores (tests); null means the shared one.
    UserDataManager(engine::KeyValueStore* store, engine::Inventory* inventory);

    bool loadUserData();
    // False when the store could not be written (the store reports why).
    bool saveUserData();
    void resetUserData();

    float getDamage(bool crit);

    // Puts `count` as the ten-times forge count of `sword` (0 reedfang, 1 voltwing, 2
    // duskhilt) into the inventory; the forge calls it inside its transaction. The
    // field and its settings key are the caller's to set and save. False if a write failed.
    bool storeForgeCount(int sword, int count);

    int getGoldCoin();
    void addGoldCoin(int n);
    int getItemReedfangUpdata();
    int getItemVoltwingUpdata();
    int getItemDuskhiltUpdata();
    int getItemEmberorbUpdata();
    int getItemSolbrandUpdata();
    int getItemAegorUpdata();

    int getUnlockSceneID() const { return _fields.unlockSceneId; }
    void setUnlockSceneID(int v) { _fields.unlockSceneId = v; }
    int getLastSceneID() const { return _fields.lastSceneId; }
    void setLastSceneID(int v) { _fields.lastSceneId = v; }
    int getRiceNum() const { return _fields.riceNum; }
    void setriceNum(int v) { _fields.riceNum = v; }
    int getBlueStone() const { return _fields.bluestoneNum; }
    void setBlueStone(int v) { _fields.bluestoneNum = v; }
    int getExpLevel() const { return _fields.expLevel; }
    void setExpLevel(int v) { _fields.expLevel = v; }
    int getWeaponIndex() const { return _fields.weaponIndex; }
    void setWeaponIndex(int v) { _fields.weaponIndex = v; }
    int getHasStartGame() const { return _fields.hasStartGame; }
    void setHasStartGame(int v) { _fields.hasStartGame = v; }
    float getExpValue() const { return _fields.expValue; }
    void setExpValue(float v) { _fields.expValue = v; }
    float getHealthValue() const { return _fields.healthValue; }
    void setHealthValue(float v) { _fields.healthValue = v; }
    float getMagicValue() const { return _fields.magicValue; }
    void setMagicValue(float v) { _fields.magicValue = v; }
    int getItemVoltwingTimesUpdata() const { return _fields.timesUpdataVoltwing; }
    void setItemVoltwingTimesUpdata(int v) { _fields.timesUpdataVoltwing = v; }
    int getItemReedfangTimesUpdata() const { return _fields.timesUpdataReedfang; }
    void setItemReedfangTimesUpdata(int v) { _fields.timesUpdataReedfang = v; }
    int getItemDuskhiltTimesUpdata() const { return _fields.timesUpdataDuskhilt; }
    void setItemDuskhiltTimesUpdata(int v) { _fields.timesUpdataDuskhilt = v; }
    bool getHasGuidePlay() const { return _fields.guidePlay; }
    void setHasGuidePlay(bool v) { _fields.guidePlay = v; }
    bool getHasGuideSkillUpdate() const { return _fields.guideSkillUpdate; }
    void setHasGuideSkillUpdate(bool v) { _fields.guideSkillUpdate = v; }
    bool getHasGuideWeaponUpdate() const { return _fields.guideWeaponUpdate; }
    void setHasGuideWeaponUpdate(bool v) { _fields.guideWeaponUpdate = v; }
    bool getHasGuideDone() const { return _fields.guideDone; }
    void setHasGuideDone(bool v) { _fields.guideDone = v; }

private:
    engine::KeyValueStore& store() const;
    engine::Inventory& inventory() const;
    int balance(const char* itemId) const;

    engine::KeyValueStore* _store;
    engine::Inventory* _inventory;
    Fields _fields;
    // The fields as the store held them after the last load, save or reset.
    Fields _snapshot;
};
