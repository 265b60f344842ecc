#include "profile/UserDataManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/storage/Inventory.h"
#include "engine/storage/SaveErrors.h"
#include "engine/storage/SettingsStore.h"

namespace {

using Fields = UserDataManager::Fields;
using Member = std::variant<int Fields::*, float Fields::*, bool Fields::*>;

struct Key {
    const char* name;
    Member member;
    // The values a save may hold; anything else was damaged or edited by hand.
    double lowest;
    double highest;
};

constexpr double kNoCeiling = 2147483647.0;
// Far beyond any campaign, and low enough that no figure computed from it overflows.
constexpr double kHighestLevel = 9999.0;
constexpr double kHighestStock = 999999.0;
constexpr double kLastSceneId = 15.0;

// Saving walks the keys in this order; loading reads the same set.
const Key kKeys[] = {
    {"unlockSceneId", &Fields::unlockSceneId, 1, kLastSceneId},
    {"lastSceneId", &Fields::lastSceneId, 0, kLastSceneId},
    {"healthValue", &Fields::healthValue, 0, 1e9},
    {"magicValue", &Fields::magicValue, 0, 1e9},
    {"riceNum", &Fields::riceNum, 0, kHighestStock},
    {"bluestoneNum", &Fields::bluestoneNum, 0, kHighestStock},
    {"expLevel", &Fields::expLevel, 1, kHighestLevel},
    {"expValue", &Fields::expValue, 0, 1e9},
    {"weaponindex", &Fields::weaponIndex, 0, 2},
    {"hasStartGame", &Fields::hasStartGame, 0, 1},
    {"timesupdatareedfang", &Fields::timesUpdataReedfang, 0, kNoCeiling},
    {"timesupdatavoltwing", &Fields::timesUpdataVoltwing, 0, kNoCeiling},
    {"timesupdataduskhilt", &Fields::timesUpdataDuskhilt, 0, kNoCeiling},
    {"bGuidePlay", &Fields::guidePlay, 0, 1},
    {"bGuideSkillUpdate", &Fields::guideSkillUpdate, 0, 1},
    {"bGuideWeaponUpdate", &Fields::guideWeaponUpdate, 0, 1},
    {"bGuideDone", &Fields::guideDone, 0, 1},
};

// The ten-times forge counts, by sword index, as kSwordForgeCountItems.
int Fields::* const kForgeCounts[] = {&Fields::timesUpdataReedfang, &Fields::timesUpdataVoltwing,
                                     &Fields::timesUpdataDuskhilt};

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

std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

// Whether the stored value is of the key's kind: a probe with two different defaults
// returns the stored value both times, or each default when it cannot be read as one.
template <class T, class Get>
bool readsAs(Get get) {
    return get(T{}) == get(T{1});
}

void readKey(engine::KeyValueStore& store, const Key& key, Fields& into, const Fields& defaults) {
    std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(into.*member)>;
            auto get = [&](T fallback) {
                if constexpr (std::is_same_v<T, int>) return store.getIntegerForKey(key.name, fallback);
                else if constexpr (std::is_same_v<T, float>) return store.getFloatForKey(key.name, fallback);
                else return store.getBoolForKey(key.name, fallback);
            };
            const T fallback = defaults.*member;
            T value = get(fallback);
            std::string repair;
            if (store.hasKey(key.name) && !readsAs<T>(get)) {
                repair = "holds a value of another kind";
            } else if (!(static_cast<double>(value) >= key.lowest && static_cast<double>(value) <= key.highest)) {
                repair = "holds " + std::to_string(value) + ", outside " + whole(key.lowest) + ".." + whole(key.highest);
                value = std::isfinite(static_cast<double>(value))
                            ? static_cast<T>(std::clamp(static_cast<double>(value), key.lowest, key.highest))
                            : fallback;
            }
            if (!repair.empty()) {
                engine::SaveErrors::noteRepair(std::string("settings key \"") + key.name + "\" " + repair +
                                               "; read as " + std::to_string(value));
            }
            into.*member = value;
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
    // Each value is kept inside its range: a level divides and indexes tables, a scene
    // id opens the stage select, and a stored 0 or -7 there must not lock the game.
    for (const Key& key : kKeys) readKey(store(), key, _fields, defaults);
    _snapshot = _fields;
    // A count the inventory holds beyond its key was committed by a forge whose save
    // never came; the snapshot keeps the key's value, so the next save writes it.
    for (size_t sword = 0; sword < std::size(kForgeCounts); ++sword) {
        int& count = _fields.*kForgeCounts[sword];
        count = std::max(count, balance(kSwordForgeCountItems[sword]));
    }
    return true;
}

bool UserDataManager::storeForgeCount(int sword, int count) {
    if (sword < 0 || sword >= static_cast<int>(std::size(kSwordForgeCountItems))) return false;
    const char* item = kSwordForgeCountItems[sword];
    // Set, not added: take the whole balance, then give the count.
    return inventory().takeVirtualItem(item, balance(item)) && inventory().giveItem(item, count);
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

int UserDataManager::getGoldCoin() {
    static const std::string id(kItemGoldCoin);  // the HUD asks every frame: no string built each time
    return inventory().getItemBalance(id);
}
void UserDataManager::addGoldCoin(int n) { inventory().giveItem(kItemGoldCoin, n); }
int UserDataManager::getItemReedfangUpdata() { return balance(kItemReedfangUpdata); }
int UserDataManager::getItemVoltwingUpdata() { return balance(kItemVoltwingUpdata); }
int UserDataManager::getItemDuskhiltUpdata() { return balance(kItemDuskhiltUpdata); }
int UserDataManager::getItemEmberorbUpdata() { return balance(kItemEmberorbUpdata); }
int UserDataManager::getItemSolbrandUpdata() { return balance(kItemSolbrandUpdata); }
int UserDataManager::getItemAegorUpdata() { return balance(kItemAegorUpdata); }
