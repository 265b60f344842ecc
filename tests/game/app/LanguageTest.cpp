// Which language a player reads: the locale's variables in their order, the settings
// screen's choice and --lang above them; and what a language's file lacks reads in English.

#include "app/Language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/CommandLine.h"
#include "app/ResMgr.h"
#include "engine/render/FontNames.h"
#include "engine/storage/FileUtils.h"
#include "support/TempDir.h"

namespace {

// One environment and the code it must lead to. A variable missing from the map is unset, which
// differs from one present but empty.
struct LocaleCase {
    std::map<std::string, std::string> env;
    const char* language;
};

// LANGUAGE is asked first, then LC_ALL, LC_MESSAGES and LANG. With LANG German and LC_MESSAGES
// Japanese the answer is "ja". LC_ALL=C ends the search in English even though LANG names French,
// while a LANGUAGE list with no known entry passes the question on.
TEST(Language, FollowsTheLocaleVariablesInTheirOrder) {
    const LocaleCase cases[] = {
        {{}, "en"},
        {{{"LANG", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "C"}}, "en"},          // the first one set decides
        {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", ""}}, "fr"},           // an empty one is not set
        {{{"LANG", "de_DE"}, {"LANGUAGE", "sv:es_ES:fr"}}, "es"},    // the first of the list the game has
        {{{"LANG", "pt_BR.UTF-8"}, {"LANGUAGE", "sv"}}, "pt-BR"},    // none of the list: on to the others
        {{{"LANG", "pt_PT.UTF-8"}}, "pt-BR"},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh-CN"},
        {{{"LANG", "zh_TW.UTF-8"}}, "zh-CN"},
        {{{"LANG", "es_MX.UTF-8@euro"}}, "es"},
        {{{"LANG", "sv_SE.UTF-8"}}, "en"},
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
    };
    for (const LocaleCase& c : cases) {
        // Stands in for the real environment, so the machine's own locale cannot change the
        // result. The returned pointer belongs to the case's map, which outlives the call.
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        // Lists the variables for the failure message, as the cases have no names.
        std::string described;
        for (const auto& [k, v] : c.env) described += k + "=" + v + " ";
        EXPECT_EQ(language::fromSystem(env), c.language) << described;
    }
}

// Tags with hyphens go through the same lookup as locale names. Region and script are dropped
// where no exact match exists: "de-AT" gives "de", and "zh-Hans-CN" gives "zh-CN". No match is a
// null pointer, so callers must check before reading the code.
TEST(Language, BrowserTagsNameTheSameLanguages) {
    EXPECT_EQ(language::fromLocale("fr")->code, std::string("fr"));
    EXPECT_EQ(language::fromLocale("de-AT")->code, std::string("de"));
    EXPECT_EQ(language::fromLocale("zh-Hans-CN")->code, std::string("zh-CN"));
    EXPECT_EQ(language::fromLocale("pt")->code, std::string("pt-BR"));
    EXPECT_EQ(language::fromLocale("ja-JP")->code, std::string("ja"));
    EXPECT_EQ(language::fromLocale("nl-NL"), nullptr);
    EXPECT_EQ(language::fromLocale(""), nullptr);
}

// The arguments run from strongest to weakest: command line, stored choice, system. An empty or
// unknown stored value passes on to the next, and with nothing left the answer is English. "PT_br"
// shows that case and underscore do not matter and that the result is the game's own spelling.
TEST(Language, CommandLineOverStoredChoiceOverSystem) {
    EXPECT_EQ(language::choose("ja", "de", "fr"), "ja");
    EXPECT_EQ(language::choose("", "de", "fr"), "de");
    EXPECT_EQ(language::choose("", "", "fr"), "fr");
    EXPECT_EQ(language::choose("", "klingon", "fr"), "fr");  // a stored value no language has
    EXPECT_EQ(language::choose("", "", ""), "en");
    EXPECT_EQ(language::choose("", "PT_br", ""), "pt-BR");
}

// Unlike a stored choice, an unknown code here is an error and does not fall through to the
// system's language. A known one is stored in the game's spelling, "zh-CN" for "zh_cn".
TEST(Language, LangOptionTakesTheGamesCodesOnly) {
    std::string error;
    auto ok = CommandLine::parse({"--lang", "zh_cn"}, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(ok->lang, "zh-CN");
    EXPECT_FALSE(CommandLine::parse({"--lang", "xx"}, error));
    EXPECT_NE(error.find("--lang"), std::string::npos) << error;
    EXPECT_FALSE(CommandLine::parse({"--lang"}, error));
}

// The same font name leads to another file once Japanese is applied. Going on to French checks
// that the Japanese face does not linger. An unknown code applies English, which also leaves the
// shared state in English for later tests.
TEST(Language, ApplyingOneChoosesItsTextsAndItsFace) {
    language::apply("ja");
    EXPECT_EQ(ResMgr::getLanguage(), "ja");
    EXPECT_EQ(engine::fontFileForName("Marker Felt"), "fonts/NotoSansCJK-ja.otf");
    language::apply("fr");
    EXPECT_EQ(engine::fontFileForName("Marker Felt"), engine::defaultFontFile());
    language::apply("nonsense");
    EXPECT_EQ(language::current(), "en");
    EXPECT_EQ(ResMgr::getLanguage(), "en");
}

// Points the asset root at a temporary folder with a three-key English table, so the tests can add
// a complete, partial or broken language file beside it.
class LanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(assets.path());
        // The doubled backslash puts a backslash and an "n" into the file, not a line break.
        // Turning that pair into a line break is the loader's work.
        write(ResMgr::kStringsFile, "<key>start</key><string>Start</string><key>quit</key><string>Quit</string>"
                                    "<key>two</key><string>one\\ntwo</string>");
    }
    // The language and the loaded table are dropped before the real root returns, so texts from
    // the temporary folder do not reach later tests.
    void TearDown() override {
        ResMgr::setLanguage(ResMgr::kEnglish);
        ResMgr::purgeResMgr();
        engine::FileUtils::shared().setAssetRoot(savedRoot);
    }
    void write(const std::string& file, const std::string& dictBody) {
        testing_support::writeFile(assets / file,
                                   "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + dictBody + "</dict></plist>\n");
    }

    testing_support::TempDir assets;
    std::filesystem::path savedRoot;
};

// The French file has no "quit", so the English "Quit" is shown and the key is listed as missing.
// "nowhere" is in neither file: the key itself comes back, and it is not listed, though it was
// asked for before the list is checked.
TEST_F(LanguageFileTest, AKeyTheLanguageLacksReadsInEnglishAndIsListed) {
    write("fonts/strings-fr.xml", "<key>start</key><string>Jouer</string><key>two</key><string>un\\ndeux</string>");
    ResMgr::setLanguage("fr");
    ResMgr* strings = ResMgr::getInstance();
    EXPECT_TRUE(strings->loadError().empty()) << strings->loadError();
    EXPECT_TRUE(strings->languageProblem().empty()) << strings->languageProblem();
    EXPECT_EQ(strings->getString("start"), "Jouer");
    EXPECT_EQ(strings->getString("two"), "un\ndeux");
    EXPECT_EQ(strings->getString("quit"), "Quit");
    EXPECT_EQ(strings->getString("nowhere"), "nowhere");
    EXPECT_EQ(strings->missingKeys(), std::vector<std::string>{"quit"});
}

// The file breaks off inside a text. Nothing of it is used, not even the "Sta" already read. The
// English table loaded well, so loadError stays empty and only languageProblem names the file.
TEST_F(LanguageFileTest, ABrokenLanguageFileIsSaidAndTheEnglishTextsStandIn) {
    testing_support::writeFile(assets / "fonts/strings-de.xml", "<plist><dict><key>start</key><string>Sta");
    ResMgr::setLanguage("de");
    ResMgr* strings = ResMgr::getInstance();
    EXPECT_TRUE(strings->loadError().empty());
    EXPECT_NE(strings->languageProblem().find("fonts/strings-de.xml"), std::string::npos) << strings->languageProblem();
    EXPECT_EQ(strings->getString("start"), "Start");
}

// Fetches the instance again after each change and keeps no pointer across setLanguage, so the
// test does not depend on whether the object is replaced.
TEST_F(LanguageFileTest, ChangingTheLanguageReloadsTheTable) {
    write("fonts/strings-es.xml", "<key>start</key><string>Empezar</string>");
    EXPECT_EQ(ResMgr::getInstance()->getString("start"), "Start");
    ResMgr::setLanguage("es");
    EXPECT_EQ(ResMgr::getInstance()->getString("start"), "Empezar");
    ResMgr::setLanguage("en");
    EXPECT_EQ(ResMgr::getInstance()->getString("start"), "Start");
    // The Spanish file lacked "quit" and "two"; back in English, nothing may remain listed.
    EXPECT_TRUE(ResMgr::getInstance()->missingKeys().empty());
}

}  // namespace
