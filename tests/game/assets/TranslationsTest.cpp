// Every language's strings file against the English one: the same keys, no empty text,
// every character drawn by the face that language's labels use, and the texts the game
// joins with a number well-formed around it.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/Language.h"
#include "app/ResMgr.h"
#include "engine/platform/sdl/SdlTextRasteriser.h"
#include "engine/render/BMFontConfiguration.h"
#include "engine/render/FontNames.h"
#include "engine/render/FontRasteriser.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/Plist.h"
#include "screens/WenponUpdata.h"

namespace {

// Feeds the instantiation at the end, so a language added to language::all() gets every test below
// without a change here.
std::vector<std::string> codes() {
    std::vector<std::string> out;
    for (const Language& l : language::all()) out.push_back(l.code);
    return out;
}

// Turns UTF-8 into code points. The lead byte gives the length: from 0xC0 two bytes, from 0xE0
// three, from 0xF0 four. It does not reject malformed text; a sequence cut off by the end of the
// string just stops early.
std::u32string decode(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For C3 A9, 0xC3 gives 3, and (3 << 6) | 0x29 is 0xE9.
        char32_t c = n == 1 ? lead : lead & (0x7F >> n);
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(c);
        i += n;
    }
    return out;
}

// Used for failure messages. It writes at most three bytes, which covers characters up to U+FFFF:
// U+20AC becomes E2 82 AC.
std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Covers ASCII and the accented Latin letters, leaving out the multiplication and division signs
// that sit among them. Letters of other scripts count as neither, so a number may stand directly
// beside them.
bool isLetterOrDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Runs each test once per language code. The asset root and the current language are shared by the
// whole process, so both are changed in SetUp and put back in TearDown for the tests that follow.
class Translations : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        savedRoot = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
        engine::installSdlTextRasteriser();
        language::apply(GetParam());
        // The English keys are read from the file itself and not through ResMgr, so the list does
        // not depend on the language just applied.
        auto english = engine::Plist::loadFile(ResMgr::kStringsFile);
        ASSERT_TRUE(english.ok()) << english.error();
        for (const auto& [key, text] : english.value().dict().entries()) englishKeys.push_back(key);
    }
    void TearDown() override {
        language::apply(language::kEnglish);
        engine::FileUtils::shared().setAssetRoot(savedRoot);
    }
    static ResMgr* strings() { return ResMgr::getInstance(); }

    std::vector<std::string> englishKeys;
    std::filesystem::path savedRoot;
};

TEST_P(Translations, HoldEveryEnglishKeyAndNoOther) {
    // Load errors stop the test first, since comparing keys after a failed load would only bury
    // the cause.
    ASSERT_TRUE(strings()->loadError().empty()) << strings()->loadError();
    ASSERT_TRUE(strings()->languageProblem().empty()) << strings()->languageProblem();
    // The message is built only when the check fails, so front() is not reached while the list is
    // empty.
    EXPECT_TRUE(strings()->missingKeys().empty()) << strings()->missingKeys().size() << " missing, first "
                                                  << strings()->missingKeys().front();
    std::set<std::string> english(englishKeys.begin(), englishKeys.end());
    // The other direction: missingKeys finds English keys the translation lacks, and this loop
    // finds keys that English does not have.
    for (const auto& [key, text] : strings()->getStrMgr().dict().entries()) EXPECT_TRUE(english.count(key)) << key;
}

TEST_P(Translations, NoTextIsEmptyButTheEmptySuffix) {
    for (const std::string& key : englishKeys) {
        const std::string text = strings()->getString(key);
        // This key is the suffix for joins that end with their number, so its text has to stay
        // empty in every language.
        if (key == "null") {
            EXPECT_EQ(text, "");
            continue;
        }
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_NE(text, key) << key;
        // Looks for a backslash followed by the letter n, two characters that would show up on
        // screen. A real line break is allowed.
        EXPECT_EQ(text.find("\\n"), std::string::npos) << key;
    }
}

TEST_P(Translations, EveryCharacterIsInTheFaceThatDrawsIt) {
    engine::FontRasteriser* r = engine::installedFontRasteriser();
    ASSERT_NE(r, nullptr);
    const std::string face = engine::FileUtils::shared().fullPathForFilename(engine::fontFileForName("Marker Felt")).string();
    ASSERT_TRUE(r->metrics(face, 20).ok()) << face;
    // Characters already reported for this language. A missing letter is named once, with the
    // first key that uses it, and not again for each text.
    std::set<char32_t> reported;
    for (const std::string& key : englishKeys) {
        for (char32_t c : decode(strings()->getString(key))) {
            if (c == U'\n' || reported.count(c)) continue;
            if (!r->hasGlyph(face, 20, c)) {
                reported.insert(c);
                ADD_FAILURE() << key << ": U+" << std::hex << static_cast<uint32_t>(c) << " '" << encode(c)
                              << "' is not in " << face;
            }
        }
    }
    // U+E000 lies in the private use area. A rasteriser that said yes to everything would pass the
    // loop above, and this catches it.
    EXPECT_FALSE(r->hasGlyph(face, 20, 0xE000)) << "the check must tell a missing glyph";
    // Numbers the game joins to the texts, and the figures it shows on its own.
    for (char32_t c : std::u32string(U"0123456789+-/%x")) EXPECT_TRUE(r->hasGlyph(face, 20, c)) << encode(c);
}

// The texts the game joins with a number, as the forge, the skill screen, the character
// screen and the stage-clear banner join them.
TEST_P(Translations, NumberJoinsReadAsText) {
    // Each pair is the key of the text before the number and the key of the text after it.
    const std::pair<const char*, const char*> joins[] = {
        {"weapon_des_1", "des_end"},  {"weapon_des_3", "weapon_des_3_end"}, {"role_crit", "null"},
        {"role_attack", "null"},      {"role_level", "null"},               {"role_life", "null"},
        {"role_chakela", "null"},     {"role_dodge", "des_end"},            {"skill1_1_start", "skill_end"},
        {"skill1_3_start", "skill_end"}, {"skill2_1_start", "skill_end"},   {"skill2_3_start", "skill_end"},
        {"stage_clear_knockouts", "null"},
    };
    for (const auto& [first, second] : joins) {
        const std::string joined = WenponUpdata::getDesString(first, 1234, second);
        const std::u32string text = decode(joined);
        const size_t at = text.find(U"1234");
        ASSERT_NE(at, std::u32string::npos) << first;
        // Some text must come before the number and must not end in a letter or digit. In a text
        // like "Attack 1234" the number is found at 7 and the character at 6 is a space, which
        // passes.
        EXPECT_TRUE(at > 0 && !isLetterOrDigit(text[at - 1])) << first << ": number glued to its text: " << joined;
        // The number is four characters long, so at + 4 is the first one after it. When the suffix
        // is empty there is none to look at.
        if (at + 4 < text.size()) {
            EXPECT_FALSE(isLetterOrDigit(text[at + 4])) << second << ": glued: " << joined;
        }
        EXPECT_EQ(joined.find("  "), std::string::npos) << joined;
        EXPECT_NE(text.front(), U' ') << joined;
        EXPECT_NE(text.back(), U' ') << joined;
        for (const char* format : {"%s", "%d", "%1", "{0}"}) EXPECT_EQ(joined.find(format), std::string::npos) << joined;
    }
}

// The bitmap fonts draw no text of any language, only what the battle writes in figures:
// counters, the stage ("3 - 2"), damage ("-120") and the combo count.
TEST(BitmapFonts, HoldEveryFigureTheBattleWrites) {
    for (const char* font : {"fonts/arial_white.fnt", "fonts/vornak.fnt"}) {
        // Brings its own file lookup, so this test does not depend on the shared asset root that
        // the fixture above changes.
        auto config = engine::BMFontConfiguration::loadFile(font, engine::FileUtils(KAELUN_ASSETS_DIR, {}));
        ASSERT_TRUE(config.ok()) << config.error();
        for (char c : std::string("0123456789- ")) {
            EXPECT_NE(config.value().glyph(static_cast<unsigned char>(c)), nullptr) << font << " '" << c << "'";
        }
    }
}

// gtest allows only letters, digits and underscores in a test name, so a code such as "pt-BR"
// would be named pt_BR.
INSTANTIATE_TEST_SUITE_P(Languages, Translations, ::testing::ValuesIn(codes()), [](const auto& param) {
    std::string name = param.param;
    for (char& c : name) if (c == '-') c = '_';
    return name;
});

}  // namespace
