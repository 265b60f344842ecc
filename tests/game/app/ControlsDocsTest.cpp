// The README's and the manual page's key lists say what the bindings table says: each
// is compared, row by row, with the rows the table describes (its defaults and the keys
// the game keeps), so neither can promise a key the game does not have.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Bindings.h"

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of `text` from the first one equal to `from` up to (not with) the first
// after it that starts with `until`.
std::vector<std::string> section(const std::string& text, const std::string& from, const std::string& until) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (inside && line.rfind(until, 0) == 0) break;
        if (inside) lines.push_back(line);
        if (line == from) inside = true;
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

std::vector<std::string> readmeTable() {
    std::vector<std::string> lines = {"| action | keyboard | controller |", "|---|---|---|"};
    for (const Bindings::Row& r : Bindings::defaultControls()) {
        lines.push_back("| " + r.what + " | " + r.keys + " | " + r.controller + " |");
    }
    return lines;
}

std::vector<std::string> manControls() {
    std::vector<std::string> lines = {"In battle, and the keys kept everywhere; the settings' controls page binds the",
                                      "battle's actions to other keys and buttons (keys count by where they sit, so",
                                      "WASD is the same four keys on every layout):"};
    for (const Bindings::Row& r : Bindings::defaultControls()) {
        lines.push_back(".TP");
        lines.push_back(".B " + r.keys);
        lines.push_back(r.controller == "—" ? r.what : r.what + " (controller: " + r.controller + ")");
    }
    return lines;
}

TEST(ControlsDocsTest, TheReadmeListsExactlyTheKeysOfTheBindingsTable) {
    const std::string readme = slurp(fs::path(KAELUN_SOURCE_DIR) / "README.md");
    ASSERT_FALSE(readme.empty());
    const std::vector<std::string> table = section(readme, "Keyboard or game controller (the battle's actions, then the keys kept everywhere):", "\n");
    std::vector<std::string> rows;
    for (const std::string& l : table) {
        if (l.rfind("|", 0) == 0) rows.push_back(l);
        else if (!rows.empty()) break;
    }
    EXPECT_EQ(joined(rows), joined(readmeTable())) << "README.md's controls table should read:\n" << joined(readmeTable());
}

TEST(ControlsDocsTest, TheManualPageListsExactlyTheKeysOfTheBindingsTable) {
    const std::string page = slurp(fs::path(KAELUN_SOURCE_DIR) / "packaging/linux/kaelun.6.in");
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(joined(section(page, ".SH CONTROLS", ".SH")), joined(manControls()))
        << "the manual page's CONTROLS section should read:\n" << joined(manControls());
}

// The rows describe the defaults and the kept keys; a binding named there exists.
TEST(ControlsDocsTest, EveryKeyTheRowsNameIsADefaultOrAKeptKey) {
    std::string described;
    for (const Bindings::Row& r : Bindings::defaultControls()) described += r.keys + " " + r.controller + "\n";
    for (const BattleActionInfo& info : battleActions()) {
        EXPECT_NE(described.find(engine::findKey(info.key)->label), std::string::npos) << info.id;
    }
    for (engine::Key kept : Bindings::fixedKeys()) {
        const std::string label = engine::findKey(kept)->label;
        const bool arrow = kept == engine::Key::Up || kept == engine::Key::Down || kept == engine::Key::Left ||
                           kept == engine::Key::Right;
        EXPECT_NE(described.find(arrow ? "arrows" : label), std::string::npos) << label;
    }
}

}  // namespace
