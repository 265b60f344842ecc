#pragma once
// The localized string table: "fonts/strings.xml" (English) or the chosen language's
// file beside it, "fonts/strings-<code>.xml"; each a property-list dict of text key ->
// text.
//
// A key the chosen language lacks reads as its English text (listed in missingKeys(),
// for the start code to report once); a key neither file holds reads as the key itself,
// so a missing text shows up on screen instead of taking the screen down. A missing or
// malformed English file leaves the table empty and says why in loadError(); a broken
// language file is said in languageProblem() and the English texts stand in.

#include <string>
#include <vector>

#include "engine/storage/Value.h"

class ResMgr {
public:
    static constexpr const char* kStringsFile = "fonts/strings.xml";
    static constexpr const char* kEnglish = "en";

    // Builds and loads the table on first use (through the shared path resolver).
    static ResMgr* getInstance();
    // Drops the table; the next getInstance() loads the file again.
    static void purgeResMgr();
    // The language the next load reads (English until set); drops a loaded table of
    // another language.
    static void setLanguage(const std::string& code);
    static const std::string& getLanguage();
    // "fonts/strings.xml" for English, else "fonts/strings-<code>.xml".
    static std::string stringsFileFor(const std::string& code);

    const engine::Value& getStrMgr() const { return _strings; }
    // The text of `key` with each backslash-n pair turned into a line break.
    std::string getString(const std::string& key) const;
    // Empty when the English file loaded cleanly.
    const std::string& loadError() const { return _loadError; }
    // Empty when the chosen language's file loaded cleanly (or English is chosen).
    const std::string& languageProblem() const { return _languageProblem; }
    // English keys the chosen language's file lacks, in the English file's order.
    const std::vector<std::string>& missingKeys() const { return _missing; }

    // Replaces every `from` in `text` by `to`, left to right. The search resumes behind
    // each inserted text, so a `to` that contains `from` is not replaced again.
    static std::string stringFindReplace(std::string text, const std::string& from,
                                         const std::string& to);

private:
    ResMgr() = default;
    void load();

    engine::Value _strings;   // the chosen language's texts
    engine::Value _english;   // what a text the language lacks reads as
    std::string _loadError;
    std::string _languageProblem;
    std::vector<std::string> _missing;
};
