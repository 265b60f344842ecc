#include "screens/LanguageEntry.h"

#include "app/Config.h"
#include "app/Language.h"
#include "app/ResMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "screens/MainMenuScene.h"
#include "screens/SettingScene.h"
#include "ui/KVButton.h"

namespace language_entry {
namespace {

// The entry names the language in its own words, which can be long ("Português
// (Brasil)"): its text steps down from the size asked until it fits the picture.
constexpr float kSmallestSize = 12.f;
constexpr float kRim = 12.f;  // kept clear at each end of the picture

std::string& languageBelow() {
    static std::string code = language::kEnglish;
    return code;
}

void choose(const std::string& code) {
    Config::setLanguage(code);
    language::apply(code);
    // The settings screen itself is made again, so every text and font is the new one's.
    if (engine::Scene* again = SettingScene::scene()) engine::Director::getInstance()->replaceScene(again);
}

}  // namespace

std::string nextLanguage(const std::string& code) {
    const auto& all = language::all();
    for (size_t i = 0; i < all.size(); ++i) {
        if (code == all[i].code) return all[(i + 1) % all.size()].code;
    }
    return all.front().code;
}

KVButton* create(const char* frame, const engine::Vec2& at, float fontSize) {
    ResMgr* strings = ResMgr::getInstance();
    KVButton* button = KVButton::create(frame, strings->getString("button_language") + strings->getString("language_name"),
                                        [](engine::Ref*) { choose(nextLanguage(language::current())); });
    if (!button) return nullptr;
    const float room = button->getContentSize().width - 2 * kRim;
    button->setFontSize(fontSize);
    for (float size = fontSize; size > kSmallestSize && button->getTextLabel()->getContentSize().width > room;) {
        size -= 1.f;
        button->setFontSize(size);
    }
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(at);
    return button;
}

void noteScreenBelow() { languageBelow() = language::current(); }

void refreshScreenBelow() {
    if (languageBelow() == language::current()) return;
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* below = director->getTopScene();
    if (!below || below->getChildren().empty() || !dynamic_cast<MainMenuScene*>(below->getChildren().front())) return;
    if (engine::Scene* menu = MainMenuScene::scene()) director->replaceScene(menu);
    languageBelow() = language::current();
}

}  // namespace language_entry
