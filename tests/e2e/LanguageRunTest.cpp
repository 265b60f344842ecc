// The language a run speaks, chosen as a player's machine chooses it: the locale's
// variables, the settings screen's stored choice, and --lang over both.

#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"
#include "tests/e2e/KaelunRun.h"

using namespace kaelun_run;

namespace {

// Drives the real executable from a table: each row becomes one headless launch through the shell
// with its own temporary data directory, and the chosen language is read back from the JSON
// report. A separate test checks that an unsupported code ends with status 2.
struct LanguageCase {
    const char* environment;  // as a shell would set it before the command
    const char* stored;       // the settings store's "language", or null
    const char* options;
    const char* language;
};

TEST(LanguageRunTest, LocaleStoredChoiceAndOptionPickTheLanguage) {
    // In the fourth row LANGUAGE outranks LANG, and its list is walked in order: sv is passed
    // over, so pt_BR wins and is reported as pt-BR.
    const LanguageCase cases[] = {
        {"LANG=C.UTF-8", nullptr, "", "en"},
        {"LANG=de_DE.UTF-8", nullptr, "", "de"},
        {"LANG=de_DE.UTF-8 LC_MESSAGES=ja_JP.UTF-8", nullptr, "", "ja"},
        {"LANG=en_US.UTF-8 LANGUAGE=sv:pt_BR", nullptr, "", "pt-BR"},
        {"LANG=de_DE.UTF-8", "fr", "", "fr"},
        {"LANG=de_DE.UTF-8", "fr", "--lang zh-CN", "zh-CN"},
        {"LANG=C", nullptr, "--lang es", "es"},
    };
    for (const LanguageCase& c : cases) {
        testing_support::TempDir dir;
        // Without a stored choice no settings file exists, so the locale has to decide.
        if (c.stored) {
            testing_support::writeFile(dir / "settings.xml",
                                       std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">"
                                                   "<dict><key>language</key><string>") +
                                           c.stored + "</string></dict></plist>\n");
        }
        // The inherited variables that outrank LANG are cleared first, so the host's locale cannot
        // sway a row. The environment and options stay unquoted so that the shell splits them into
        // separate words.
        const std::string line = std::string("env -u LANGUAGE -u LC_ALL -u LC_MESSAGES ") + c.environment + " '" +
                                 KAELUN_BINARY + "' --headless --frames 5 --data-dir '" + dir.path().string() +
                                 "' --report '" + (dir / "r.json").string() + "' " + c.options;
        RunResult r = shell(line);
        ASSERT_EQ(r.status, 0) << line << "\n" << r.output;
        EXPECT_EQ(report(dir / "r.json").at("language").get<std::string>(), c.language) << line;
        EXPECT_EQ(r.output.find("lacks"), std::string::npos) << "every language is complete: " << r.output;
    }
}

TEST(LanguageRunTest, AnUnknownLangIsRefusedWithOneLine) {
    // A single frame keeps the run short should the code ever be accepted.
    RunResult r = kaelun("--lang tlh --headless --frames 1");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--lang"), std::string::npos) << r.output;
}

}  // namespace
