// The settings screen's language entry, played with taps: each tap reads the next
// language, the choice is stored, and the main menu below speaks it after Back.

#include "screens/LanguageEntry.h"

#include <string>
#include <vector>

#include "app/Language.h"
#include "engine/input/Menu.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/screens/FrontEndFixture.h"
#include "screens/MainMenuScene.h"
#include "screens/SettingScene.h"
#include "ui/KVButton.h"
#include "ui/Navigation.h"

namespace {

// The tests tap this point instead of asking the screen for the entry, so moving the entry on the
// settings screen means moving this too.
constexpr engine::Vec2 kLanguageEntry{670.f, 110.f};

class LanguageEntryTest : public FrontEndTest {
protected:
    // The menu's sheets go in first because the main menu and the settings screen draw from them.
    // English is applied last, so the first expected text does not depend on the language an
    // earlier test left.
    void SetUp() override {
        FrontEndTest::SetUp();
        for (const char* sheet : {"ui/commonbtn.plist", "ui/mmui.plist"})
            engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        language::apply(language::kEnglish);
    }
    void TearDown() override {
        // The language outlives the test body, so it goes back to English before the engine is
        // torn down.
        language::apply(language::kEnglish);
        FrontEndTest::TearDown();
    }
    // A missing screen or button gives a readable placeholder, so the comparison fails with a
    // message instead of dereferencing null.
    std::string entryText() {
        SettingScene* settings = running<SettingScene>();
        return settings && settings->getLanguageButton() ? settings->getLanguageButton()->getTextLabel()->getString()
                                                         : std::string("(no settings screen)");
    }
    // Collects the menu's texts in child order, skipping items that are no KVButton or have no
    // text. Without a menu the list is empty, which the caller must rule out before it uses
    // front().
    std::vector<std::string> menuTexts() {
        std::vector<std::string> out;
        MainMenuScene* menu = running<MainMenuScene>();
        if (!menu || !menu->getButtonMenu()) return out;
        for (engine::Node* item : menu->getButtonMenu()->getChildren())
            if (auto* b = dynamic_cast<KVButton*>(item); b && !b->getTextLabel()->getString().empty())
                out.push_back(b->getTextLabel()->getString());
        return out;
    }
};

TEST_F(LanguageEntryTest, EachTapReadsTheNextLanguageAndStoresIt) {
    show(MainMenuScene::scene());
    pushSettingsScreen();
    runner.step(1);
    EXPECT_EQ(entryText(), "Language: English");
    // Both arrays run in step with the taps and start at French, because English is already
    // showing. Tap 1 gives "fr", tap 6 "zh-CN", and tap 7 comes round to "en".
    const char* expected[] = {"Langue\u00a0: Français", "Sprache: Deutsch", "Idioma: Español",
                              "Idioma: Português (Brasil)", "言語：日本語", "语言：简体中文", "Language: English"};
    const char* codes[] = {"fr", "de", "es", "pt-BR", "ja", "zh-CN", "en"};
    for (int i = 0; i < 7; ++i) {
        runner.tap(kLanguageEntry);
        runner.step(1);
        EXPECT_EQ(entryText(), expected[i]);
        EXPECT_EQ(language::current(), codes[i]);
        // The empty default matches none of the codes, so a choice that was never stored fails
        // here.
        EXPECT_EQ(engine::SettingsStore::shared().getStringForKey("language", ""), codes[i]);
    }
}

TEST_F(LanguageEntryTest, TheMainMenuBelowSpeaksTheNewLanguageAfterBack) {
    show(MainMenuScene::scene());
    const std::vector<std::string> english = menuTexts();
    ASSERT_FALSE(english.empty());
    pushSettingsScreen();
    runner.step(1);
    runner.tap(kLanguageEntry);  // French
    runner.step(1);
    runner.pressBack();
    runner.step(2);
    ASSERT_NE(running<MainMenuScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    std::vector<std::string> french = menuTexts();
    ASSERT_EQ(french.size(), english.size());
    // The menu's first button depends on its size: with two texts it is the continue button,
    // otherwise the start button. The expected text is looked up after the change, so it is
    // already French.
    EXPECT_EQ(french.front(), ResMgr::getInstance()->getString(english.size() == 2 ? "button_continuegame"
                                                                                    : "button_startgame"));
    EXPECT_NE(french, english);
    EXPECT_EQ(ResMgr::getLanguage(), "fr");
}

TEST(LanguageEntry, StepsThroughEveryLanguageAndWrapsRound) {
    std::string code = "en";
    std::vector<std::string> seen;
    // Each step feeds the last answer back in: en gives fr, fr gives de, and so on. After as many
    // steps as there are languages the walk must be back at en.
    for (size_t i = 0; i < language::all().size(); ++i) seen.push_back(code = language_entry::nextLanguage(code));
    EXPECT_EQ(seen.back(), "en");
    EXPECT_EQ(seen.front(), "fr");
    // A code outside the list falls back to English.
    EXPECT_EQ(language_entry::nextLanguage("unknown"), "en");
}

}  // namespace
