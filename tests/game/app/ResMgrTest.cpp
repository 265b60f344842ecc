/*
 * Tests the lookup of game texts in a strings file and the helper that replaces text. Each lookup
 * test writes its own strings file below a temporary asset root, then asks the shared ResMgr
 * instance, which loads the file on first use and keeps the table until it is purged. So the order
 * matters: write the file, get the instance, look up. A file that is missing or unusable has to
 * give an error text while lookups still answer with the key.
 */
#include "app/ResMgr.h"

#include <gtest/gtest.h>

#include "engine/storage/FileUtils.h"
#include "support/TempDir.h"

namespace {

class ResMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(assets.path());
        // Purged here so that the test's first getInstance() reads from the temporary root. The
        // purge in TearDown keeps this test's table away from later tests.
        ResMgr::purgeResMgr();
    }
    void TearDown() override {
        ResMgr::purgeResMgr();
        engine::FileUtils::shared().setAssetRoot(savedRoot);
    }
    // dictBody goes in without escaping, so it must already be well-formed key and string
    // elements.
    void writeStrings(const std::string& dictBody) {
        testing_support::writeFile(assets / ResMgr::kStringsFile,
                                   "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict>" + dictBody +
                                       "</dict></plist>\n");
    }

    testing_support::TempDir assets;
    std::filesystem::path savedRoot;
};

struct LineBreaks {
    const char* stored;  // as written in the file: a backslash and an n
    const char* shown;
};

class ResMgrLineBreaks : public ResMgrTest, public ::testing::WithParamInterface<LineBreaks> {};

TEST_P(ResMgrLineBreaks, BackslashNBecomesALineBreakOnLookup) {
    writeStrings(std::string("<key>text</key><string>") + GetParam().stored + "</string>");
    ResMgr* strings = ResMgr::getInstance();
    ASSERT_TRUE(strings->loadError().empty()) << strings->loadError();
    EXPECT_EQ(strings->getString("text"), GetParam().shown);
    // Converted per lookup: the table itself keeps the stored form.
    EXPECT_EQ(strings->getStrMgr()["text"].asString(), GetParam().stored);
}

// In these literals \\n is a backslash followed by n. The last case holds two backslashes before
// an s, so there is nothing to convert and both stay.
INSTANTIATE_TEST_SUITE_P(Texts, ResMgrLineBreaks,
                         ::testing::Values(LineBreaks{"Sword\\nupgraded", "Sword\nupgraded"},
                                           LineBreaks{"one\\ntwo\\nthree", "one\ntwo\nthree"},
                                           LineBreaks{"no break here", "no break here"},
                                           LineBreaks{"\\n\\n", "\n\n"},
                                           LineBreaks{"back\\\\slash", "back\\\\slash"}));

TEST_F(ResMgrTest, AKeyTheFileLacksReadsAsTheKey) {
    writeStrings("<key>start</key><string>Start</string>");
    EXPECT_EQ(ResMgr::getInstance()->getString("start"), "Start");
    EXPECT_EQ(ResMgr::getInstance()->getString("talk-9-9-9"), "talk-9-9-9");
}

struct BadFile {
    const char* what;
    const char* contents;  // null: no file at all
    // A piece of the error text that tells this failure from the others.
    const char* mentions;
};

class ResMgrBadFile : public ResMgrTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(ResMgrBadFile, IsReportedAndLookupsStillAnswer) {
    if (GetParam().contents) testing_support::writeFile(assets / ResMgr::kStringsFile, GetParam().contents);
    ResMgr* strings = ResMgr::getInstance();
    ASSERT_NE(strings, nullptr);
    EXPECT_NE(strings->loadError().find("fonts/strings.xml"), std::string::npos) << strings->loadError();
    EXPECT_NE(strings->loadError().find(GetParam().mentions), std::string::npos) << strings->loadError();
    // Two of the files do name "start", but nothing may be taken from them, so the key itself
    // comes back.
    EXPECT_EQ(strings->getString("start"), "start");
}

INSTANTIATE_TEST_SUITE_P(
    Files, ResMgrBadFile,
    ::testing::Values(BadFile{"missing", nullptr, "not found"},
                      BadFile{"truncated", "<plist><dict><key>start</key><string>Sta", "well-formed"},
                      BadFile{"not a dict", "<plist><array/></plist>", "expected a dict"},
                      BadFile{"number text", "<plist><dict><key>start</key><integer>1</integer></dict></plist>",
                              "'start'"}),
    [](const auto& param) {
        // googletest wants only letters, digits and underscores in these names, so "not a dict"
        // becomes "not_a_dict".
        std::string n = param.param.what;
        for (char& c : n) if (c == ' ') c = '_';
        return n;
    });

TEST_F(ResMgrTest, PurgeMakesTheNextUseReloadTheFile) {
    writeStrings("<key>title</key><string>Old</string>");
    EXPECT_EQ(ResMgr::getInstance()->getString("title"), "Old");
    writeStrings("<key>title</key><string>New</string>");
    // The rewritten file goes unnoticed, because the table from the first load is still in use.
    EXPECT_EQ(ResMgr::getInstance()->getString("title"), "Old");
    ResMgr::purgeResMgr();
    EXPECT_EQ(ResMgr::getInstance()->getString("title"), "New");
}

struct Replace {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
};

class StringFindReplace : public ::testing::TestWithParam<Replace> {};

// The search has to go on behind the text just inserted. "aaa" with a to aa grows to six letters
// and ends; searching the inserted letters again would never finish. "aaaa" with aa to a matches
// at 0 and 2 and gives "aa", where another pass would shrink it to "a".
TEST_P(StringFindReplace, ReplacesEachOriginalOccurrenceOnce) {
    const Replace& r = GetParam();
    EXPECT_EQ(ResMgr::stringFindReplace(r.text, r.from, r.to), r.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringFindReplace,
    ::testing::Values(Replace{"a-b-c", "-", "+", "a+b+c"},
                      Replace{"aaa", "a", "aa", "aaaaaa"},          // replacement holds the search text
                      Replace{"xax", "a", "bab", "xbabx"},
                      Replace{"ab", "ab", "abab", "abab"},
                      Replace{"aaaa", "aa", "a", "aa"},             // no re-scan of the shortened text
                      Replace{"none", "z", "y", "none"},
                      Replace{"", "a", "b", ""},
                      Replace{"keep", "", "x", "keep"}));           // empty search: nothing to find

}  // namespace
