#include "app/ProfileReport.h"

#include "engine/core/Json.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"

namespace {

enum class Kind { Bool, Int, Float };

struct StoredKey {
    const char* key;
    Kind kind;
    float fallback;  // the default loading uses when the key is absent
};

// Config's keys, then the profile's, with the defaults their loaders use.
constexpr StoredKey kKeys[] = {
    {"sound", Kind::Bool, 1},           {"music", Kind::Bool, 1},
    {"firstrun", Kind::Bool, 1},        {"firstplay", Kind::Bool, 1},
    {"winlevel", Kind::Int, 0},         {"unlockSceneId", Kind::Int, 1},
    {"lastSceneId", Kind::Int, 0},      {"riceNum", Kind::Int, 20},
    {"bluestoneNum", Kind::Int, 20},    {"expLevel", Kind::Int, 1},
    {"weaponindex", Kind::Int, 1},      {"hasStartGame", Kind::Int, 0},
    {"expValue", Kind::Float, 0},       {"healthValue", Kind::Float, 0},
    {"magicValue", Kind::Float, 0},     {"timesupdatavoltwing", Kind::Int, 0},
    {"timesupdatareedfang", Kind::Int, 0}, {"timesupdataduskhilt", Kind::Int, 0},
    {"bGuidePlay", Kind::Bool, 0},      {"bGuideSkillUpdate", Kind::Bool, 0},
    {"bGuideWeaponUpdate", Kind::Bool, 0}, {"bGuideDone", Kind::Bool, 0},
};

constexpr const char* kItems[] = {
    kItemGoldCoin,       kItemReedfangUpdata, kItemVoltwingUpdata, kItemDuskhiltUpdata,
    kItemEmberorbUpdata, kItemSolbrandUpdata, kItemAegorUpdata,
};

}  // namespace

void writeProfileJson(engine::JsonWriter& out, engine::KeyValueStore* store, engine::Inventory* inventory) {
    engine::KeyValueStore& s = store ? *store : engine::SettingsStore::shared();
    engine::Inventory& inv = inventory ? *inventory : engine::Inventory::shared();
    out.beginObject();
    for (const auto& k : kKeys) {
        out.key(k.key);
        switch (k.kind) {
            case Kind::Bool: out.value(s.getBoolForKey(k.key, k.fallback != 0)); break;
            case Kind::Int: out.value(s.getIntegerForKey(k.key, static_cast<int>(k.fallback))); break;
            case Kind::Float: out.value(s.getFloatForKey(k.key, k.fallback)); break;
        }
    }
    for (const char* item : kItems) out.key(item).value(inv.getItemBalance(item));
    out.endObject();
}
