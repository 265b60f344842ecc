/*
 * Two tables, one of settings keys and one of item ids, drive both directions, so the report and
 * the restore cover the same names. Writing asks the stores for each name in turn. Restoring
 * parses the text, checks every value, and only then sets the names it knows, so a bad value is
 * refused before either store is touched.
 */
#include "app/ProfileReport.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

#include "engine/core/Json.h"
#include "engine/storage/Inventory.h"
#include "engine/storage/SettingsStore.h"
#include "profile/UserDataManager.h"

namespace {

enum class Kind { Bool, Int, Float };

// The kind selects the getter and setter used for the key. The fallback is a float for all kinds:
// a bool takes any nonzero value as true, and an int is cast from it.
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

// An item missing here is neither reported nor restored.
constexpr const char* kItems[] = {
    kItemGoldCoin,       kItemReedfangUpdata, kItemVoltwingUpdata, kItemDuskhiltUpdata,
    kItemEmberorbUpdata, kItemSolbrandUpdata, kItemAegorUpdata,    kSwordForgeCountItems[0],
    kSwordForgeCountItems[1], kSwordForgeCountItems[2],
};

// {"key":value,...} with plain keys and number or true/false values, as written above.
std::optional<std::map<std::string, std::string>> readFlatObject(const std::string& json) {
    // Values stay raw text: {"riceNum":20,"sound":true} gives "20" and "true". A key ends at the
    // next quote, with no escapes, and if a key comes twice the last one wins.
    std::map<std::string, std::string> out;
    size_t i = 0;
    auto skip = [&] {
        while (i < json.size() && std::isspace(static_cast<unsigned char>(json[i]))) ++i;
    };
    // Steps over the character only when it comes next. On a mismatch just the blanks before it
    // are passed, so the caller can go on to try another.
    auto expect = [&](char c) {
        skip();
        if (i >= json.size() || json[i] != c) return false;
        ++i;
        return true;
    };
    if (!expect('{')) return std::nullopt;
    if (expect('}')) return out;
    do {
        // A comma must be followed by another key, so a trailing comma is refused.
        if (!expect('"')) return std::nullopt;
        const size_t close = json.find('"', i);
        if (close == std::string::npos) return std::nullopt;
        std::string key = json.substr(i, close - i);
        i = close + 1;
        if (!expect(':')) return std::nullopt;
        skip();
        const size_t end = json.find_first_of(",}", i);
        if (end == std::string::npos || end == i) return std::nullopt;
        out[key] = json.substr(i, end - i);
        i = end;
    } while (expect(','));
    if (!expect('}')) return std::nullopt;
    skip();
    // Text after the closing brace makes the whole input invalid.
    if (i != json.size()) return std::nullopt;
    return out;
}

bool readNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The number must fill the whole text: "20x" and an empty text both fail.
    return end != text.c_str() && *end == '\0';
}

}  // namespace

bool restoreProfileJson(const std::string& json, engine::KeyValueStore* store, engine::Inventory* inventory) {
    engine::KeyValueStore& s = store ? *store : engine::SettingsStore::shared();
    engine::Inventory& inv = inventory ? *inventory : engine::Inventory::shared();
    const auto values = readFlatObject(json);
    if (!values) return false;
    // Every value is checked before anything is written.
    std::map<std::string, double> numbers;
    for (const auto& [key, text] : *values) {
        double v = 0;
        // strtod also accepts "inf" and "nan", which the next test refuses. Its limit keeps the
        // later casts to int within range, and it applies to names the tables do not know as well.
        if (text == "true" || text == "false") v = text == "true" ? 1 : 0;
        else if (!readNumber(text, v) || !std::isfinite(v) || std::fabs(v) > 2147483647.0) return false;
        numbers[key] = v;
    }
    for (const auto& k : kKeys) {
        auto it = numbers.find(k.key);
        // A key the text lacks is left unset, so it goes on reading as its default.
        if (it == numbers.end()) continue;
        switch (k.kind) {
            case Kind::Bool: s.setBoolForKey(k.key, it->second != 0); break;
            case Kind::Int: s.setIntegerForKey(k.key, static_cast<int>(it->second)); break;
            case Kind::Float: s.setFloatForKey(k.key, static_cast<float>(it->second)); break;
        }
    }
    for (const char* item : kItems) {
        auto it = numbers.find(item);
        // A balance below 1 gives nothing, which suits an inventory that starts out empty.
        if (it != numbers.end() && it->second >= 1) inv.giveItem(item, static_cast<int>(it->second));
    }
    // By now the values are set, so false here means that they could not be saved, not that
    // nothing changed.
    return s.flush().ok();
}

void writeProfileJson(engine::JsonWriter& out, engine::KeyValueStore* store, engine::Inventory* inventory) {
    engine::KeyValueStore& s = store ? *store : engine::SettingsStore::shared();
    engine::Inventory& inv = inventory ? *inventory : engine::Inventory::shared();
    out.beginObject();
    for (const auto& k : kKeys) {
        out.key(k.key);
        switch (k.kind) {
            // The fallback stands in for a key the store lacks, so every key of the table appears
            // in the output.
            case Kind::Bool: out.value(s.getBoolForKey(k.key, k.fallback != 0)); break;
            case Kind::Int: out.value(s.getIntegerForKey(k.key, static_cast<int>(k.fallback))); break;
            case Kind::Float: out.value(s.getFloatForKey(k.key, k.fallback)); break;
        }
    }
    for (const char* item : kItems) out.key(item).value(inv.getItemBalance(item));
    out.endObject();
}
