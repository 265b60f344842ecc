/*
 * Builds the table of localized texts on demand and answers lookups from it, trying the chosen
 * language, then English, then the key itself. The table and the language code sit in two separate
 * static slots, so dropping the table keeps the language. load() runs once for each table,
 * straight after construction, and getString() reads what it left.
 */
#include "app/ResMgr.h"

#include <memory>

#include "engine/storage/Plist.h"

namespace {

std::unique_ptr<ResMgr>& instanceSlot() {
    static std::unique_ptr<ResMgr> instance;
    return instance;
}

std::string& languageSlot() {
    static std::string code = ResMgr::kEnglish;
    return code;
}

// The dict of texts in `file`, or why it is not one.
engine::Result<engine::Value> loadTexts(const std::string& file) {
    auto loaded = engine::Plist::loadFile(file);
    if (!loaded) return engine::Result<engine::Value>::failure(loaded.error());
    if (!loaded.value().isDict()) {
        return engine::Result<engine::Value>::failure(file + ": holds a " + loaded.value().typeName() +
                                                      ", expected a dict of texts");
    }
    for (const auto& [key, text] : loaded.value().dict()) {
        // One entry that is not a string rejects the whole file, so a table is taken complete or
        // not at all.
        if (!text.isString()) {
            return engine::Result<engine::Value>::failure(file + ": text of '" + key + "' is a " + text.typeName() +
                                                          ", not a string");
        }
    }
    return std::move(loaded).value();
}

}  // namespace

ResMgr* ResMgr::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        // The constructor is private, so std::make_unique could not call it from here.
        slot.reset(new ResMgr());
        slot->load();
    }
    return slot.get();
}

// Pointers from getInstance() and references into the table dangle after this.
void ResMgr::purgeResMgr() { instanceSlot().reset(); }

void ResMgr::setLanguage(const std::string& code) {
    if (code == languageSlot()) return;
    languageSlot() = code;
    purgeResMgr();
}

const std::string& ResMgr::getLanguage() { return languageSlot(); }

std::string ResMgr::stringsFileFor(const std::string& code) {
    return code == kEnglish ? std::string(kStringsFile) : "fonts/strings-" + code + ".xml";
}

void ResMgr::load() {
    // English is read first even for another language; if it fails, the chosen file is not tried.
    auto english = loadTexts(kStringsFile);
    if (!english) {
        _loadError = english.error();
        return;
    }
    _english = std::move(english).value();
    if (languageSlot() == kEnglish) {
        _strings = _english;
        return;
    }
    auto chosen = loadTexts(stringsFileFor(languageSlot()));
    if (!chosen) {
        _languageProblem = chosen.error();
        _strings = _english;
        return;
    }
    _strings = std::move(chosen).value();
    for (const auto& [key, text] : _english.dict()) {
        if (!_strings.dict().find(key)) _missing.push_back(key);
    }
}

std::string ResMgr::getString(const std::string& key) const {
    const engine::Value* text = _strings.dict().find(key);
    if (!text) text = _english.dict().find(key);
    if (!text || !text->isString()) return key;
    return stringFindReplace(text->asString(), "\\n", "\n");
}

std::string ResMgr::stringFindReplace(std::string text, const std::string& from,
                                      const std::string& to) {
    // find() matches an empty string at any position, so without this return the loop would not
    // end.
    if (from.empty()) return text;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}
