#include "profile/UserDataManager.h"

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/storage/Inventory.h"
#include "engine/storage/SettingsStore.h"

namespace {

using Fields = UserDataManager::Fields;
using Member = std::variant<int Fields::*, float Fields::*, bool Fields::*>;

struct Key {
    const char* name;
    Member member;
};

// Saving walks the keys in this order; loading reads the same set.
const Key kKeys[] = {
    {"unlockSceneId", &Fields::unlockSceneId},
    {"lastSceneId", &Fields::lastSceneId},
    {"healthValue", &Fields::healthValue},
    {"magicValue", &Fields::magicValue},
    {"riceNum", &Fields::riceNum},
    {"bluestoneNum", &Fields::bluestoneNum},
    {"expLevel", &Fields::expLevel},
    {"expValue", &Fields::expValue},
    {"weaponindex", &Fields::weaponIndex},
    {"hasStartGame", &Fields::hasStartGame},
    {"timesupdatareedfang", &Fields::timesUpdataReedfang},
    {"timesupdatavoltwing", &Fields::timesUpdataVoltwing},
    {"timesupdataduskhilt", &Fields::timesUpdataDuskhilt},
    {"bGuidePlay", &Fields::guidePlay},
    {"bGuideSkillUpdate", &Fields::guideSkillUpdate},
    {"bGuideWeaponUpdate", &Fields::guideWeaponUpdate},
    {"bGuideDone", &Fields::guideDone},
};

// A fresh install: scene 1 open, 20 rice and bluestone, level 1, voltwing equipped.
Fields freshProfile() {
    Fields f;
    f.unlockSceneId = 1;
    f.riceNum = 20;
    f.bluestoneNum = 20;
    f.expLevel = 1;
    f.weaponIndex = 1;
    return f;
}

void readKey(engine::KeyValueStore& store, const Key& key, Fields& into, const Fields& defaults) {
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(into.*member)>;
            if constexpr (std::is_same_v<T, int>) {
                into.*member = store.getIntegerForKey(key.name, defaults.*member);
            } else if constexpr (std::is_same_v<T, float>) {
                into.*member = store.getFloatForKey(key.name, defaults.*member);
            } else {
                static_assert(std::is_same_v<T, bool>);
                into.*member = store.getBoolForKey(key.name, defaults.*member);
            }
        },
        key.member);
}

void writeKey(engine::KeyValueStore& store, const Key& key, const Fields& from) {
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(from.*member)>;
            if constexpr (std::is_same_v<T, int>) {
                store.setIntegerForKey(key.name, from.*member);
            } else if constexpr (std::is_same_v<T, float>) {
                store.setFloatForKey(key.name, from.*member);
            } else {
                static_assert(std::is_same_v<T, bool>);
                store.setBoolForKey(key.name, from.*member);
            }
        },
        key.member);
}

bool differs(const Key& key, const Fields& a, const Fields& b) {
    return std::visit([&](auto member) { return a.*member != b.*member; }, key.member);
}

}  // namespace

UserDataManager* UserDataManager::sharedUserDataManager() {
    static UserDataManager* instance = new UserDataManager(nullptr, nullptr);
    return instance;
}

UserDataManager::UserDataManager(engine::KeyValueStore* settingsStore, engine::Inventory* goods)
    : _store(settingsStore), _inventory(goods) {}

engine::KeyValueStore& UserDataManager::store() const {
    return _store ? *_store : engine::SettingsStore::shared();
}

engine::Inventory& UserDataManager::inventory() const {
    return _inventory ? *_inventory : engine::Inventory::shared();
}

bool UserDataManager::loadUserData() {
    const Fields defaults = freshProfile();
    for (const Key& key : kKeys) readKey(store(), key, _fields, defaults);
    // The level divides and indexes tables; a stored 0 or below must not reach them.
    _fields.expLevel = std::max(1, _fields.expLevel);
    _snapshot = _fields;
    return true;
}

bool UserDataManager::saveUserData() {
    for (const Key& key : kKeys) {
        if (differs(key, _fields, _snapshot)) writeKey(store(), key, _fields);
    }
    // A failed flush keeps the changed keys in the store, which tries again next time;
    // the store has already said why.
    const bool flushed = store().flush().ok();
    _snapshot = _fields;
    return flushed;
}

void UserDataManager::resetUserData() {
    const Fields fresh = freshProfile();
    _fields.unlockSceneId = fresh.unlockSceneId;
    _fields.lastSceneId = fresh.lastSceneId;
    _fields.healthValue = fresh.healthValue;
    _fields.magicValue = fresh.magicValue;
    _fields.expValue = fresh.expValue;
    _fields.riceNum = fresh.riceNum;
    _fields.bluestoneNum = fresh.bluestoneNum;
    _fields.expLevel = fresh.expLevel;
    _fields.weaponIndex = fresh.weaponIndex;
    _fields.guideDone = false;
    // Every key but "hasStartGame", in save order: forge counts and the first three
    // tutorial flags are written with the values they keep.
    for (const Key& key : kKeys) {
        if (std::string_view(key.name) != "hasStartGame") writeKey(store(), key, _fields);
    }
    store().flush();
    _snapshot = _fields;
}

float UserDataManager::getDamage(bool crit) {
    float sword = 0.0f;
    switch (_fields.weaponIndex) {
        case 0: sword = 10.0f * getItemReedfangUpdata() + (crit ? 30.0f : 20.0f); break;
        case 1: sword = 15.0f * getItemVoltwingUpdata() + (crit ? 50.0f : 30.0f); break;
        case 2: sword = 30.0f * getItemDuskhiltUpdata() + (crit ? 200.0f : 100.0f); break;
        default: break;
    }
    const float level = static_cast<float>(std::max(1, _fields.expLevel));
    return crit ? sword + 2.0f * (level + 10.0f) : sword + 10.0f + level;
}

int UserDataManager::balance(const char* itemId) const { return inventory().getItemBalance(itemId); }

int UserDataManager::getGoldCoin() { return balance(kItemGoldCoin); }
void UserDataManager::addGoldCoin(int n) { inventory().giveItem(kItemGoldCoin, n); }
int UserDataManager::getItemReedfangUpdata() { return balance(kItemReedfangUpdata); }
int UserDataManager::getItemVoltwingUpdata() { return balance(kItemVoltwingUpdata); }
int UserDataManager::getItemDuskhiltUpdata() { return balance(kItemDuskhiltUpdata); }
int UserDataManager::getItemEmberorbUpdata() { return balance(kItemEmberorbUpdata); }
int UserDataManager::getItemSolbrandUpdata() { return balance(kItemSolbrandUpdata); }
int UserDataManager::getItemAegorUpdata() { return balance(kItemAegorUpdata); }
