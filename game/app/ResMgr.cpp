/*
 * Keeps one string table, loaded on the first getInstance and destroyed by purgeResMgr, after
 * which pointers from earlier getInstance calls are invalid. Load problems do not throw here; they
 * end up in _loadError, and getString falls back to the key.
 */
#include "app/ResMgr.h"

#include <memory>

#include "engine/storage/Plist.h"

namespace {

std::unique_ptr<ResMgr>& instanceSlot() {
    static std::unique_ptr<ResMgr> instance;
    return instance;
}

}  // namespace

ResMgr* ResMgr::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new ResMgr());
        slot->load();
    }
    return slot.get();
}

void ResMgr::purgeResMgr() { instanceSlot().reset(); }

void ResMgr::load() {
    auto loaded = engine::Plist::loadFile(kStringsFile);
    if (!loaded) {
        _loadError = loaded.error();
        return;
    }
    if (!loaded.value().isDict()) {
        _loadError = std::string(kStringsFile) + ": holds a " + loaded.value().typeName() +
                     ", expected a dict of texts";
        return;
    }
    for (const auto& [key, text] : loaded.value().dict()) {
        // One entry of the wrong type is reported but does not discard the table: the other texts
        // stay usable, and getString returns the key for the bad one.
        if (!text.isString()) {
            _loadError = std::string(kStringsFile) + ": text of '" + key + "' is a " +
                         text.typeName() + ", not a string";
            break;
        }
    }
    _strings = std::move(loaded).value();
}

std::string ResMgr::getString(const std::string& key) const {
    const engine::Value* text = _strings.dict().find(key);
    if (!text || !text->isString()) return key;
    return stringFindReplace(text->asString(), "\\n", "\n");
}

std::string ResMgr::stringFindReplace(std::string text, const std::string& from,
                                      const std::string& to) {
    // An empty pattern matches at every position, so the loop would not end.
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}
