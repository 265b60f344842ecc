#pragma once
// The localized string table, loaded from "fonts/strings.xml" (a property-list dict of
// text key -> text).
//
// A key the table lacks reads as the key itself, so a missing text shows up on screen
// as its key instead of taking the screen down. A missing or malformed file leaves the
// table empty and says why in loadError(), for the start code to report.

#include <string>

#include "engine/storage/Value.h"

class ResMgr {
public:
    static constexpr const char* kStringsFile = "fonts/strings.xml";

    // Builds and loads the table on first use (through the shared path resolver).
    static ResMgr* getInstance();
    // Drops the table; the next getInstance() loads the file again.
    static void purgeResMgr();

    const engine::Value& getStrMgr() const { return _strings; }
    // The text of `key` with each backslash-n pair turned into a line break.
    std::string getString(const std::string& key) const;
    // Empty when the file loaded cleanly.
    const std::string& loadError() const { return _loadError; }

    // Replaces every `from` in `text` by `to`, left to right. The search resumes behind
    // each inserted text, so a `to` that contains `from` is not replaced again.
    static std::string stringFindReplace(std::string text, const std::string& from,
                                         const std::string& to);

private:
    ResMgr() = default;
    void load();

    engine::Value _strings;
    std::string _loadError;
};
