// Every text of every language where the game shows it, measured by the game's own
// labels with the real fonts: a button's or plate's text inside its picture, a boxed
// text's lines inside the box and no word cut, nothing off the screen, and no two texts
// of a screen on top of each other.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Language.h"
#include "app/ResMgr.h"
#include "battle/GameLayer.h"
#include "battle/StageClearBanner.h"
#include "data/ParamManager.h"
#include "engine/platform/sdl/SdlTextRasteriser.h"
#include "engine/render/FontNames.h"
#include "engine/render/FontRasteriser.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/Plist.h"
#include "game/screens/ProgressionFixture.h"
#include "hud/BossHealthBar.h"
#include "hud/SettingLayer.h"
#include "screens/ControlsScene.h"
#include "screens/MainMenuScene.h"
#include "screens/OptionsScene.h"
#include "screens/RoleScene.h"
#include "screens/SelectScene.h"
#include "screens/SettingScene.h"
#include "screens/SkillsUpdata.h"
#include "screens/StartLogoScene.h"
#include "screens/WenponUpdata.h"
#include "story/GuideOutGameLayer.h"
#include "story/StoryLayer.h"
#include "ui/KVButton.h"
#include "ui/KVLable.h"
#include "ui/KVMsgBox.h"

namespace {

using engine::LabelTTF;
using engine::Node;
using engine::Rect;

// The visible area in world coordinates, which every label is measured against.
const Rect kScreen(0, 0, 800, 480);
// A text keeps this far from the ends of its button or plate, clear of the rim.
constexpr float kPlateMargin = 10.f;
// Letters may come this close (in points) before two texts count as on top of each other.
constexpr float kLineOverlap = 1.f;

// The transform runs through all the parents, so position, anchor and scale are counted in. That
// lets nodes from different branches of the tree be compared directly.
Rect worldRect(const Node* n) {
    const engine::Size& s = n->getContentSize();
    return n->nodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

// Where a label's letters are: a boxed text fills its box; a free one ends at its last
// letter (not at a trailing space) and is as tall as its lines' letters, not their leading.
Rect inkRect(const LabelTTF* l) {
    if (l->getDimensions().width > 0) return worldRect(l);
    const engine::TextLayout& layout = l->getLayout();
    float width = l->getContentSize().width;
    const std::string& text = l->getString();
    // Trailing spaces are taken off only when there is a rasteriser to measure with and the text
    // is a single line; otherwise the full width stands.
    if (engine::FontRasteriser* r = engine::installedFontRasteriser(); r && layout.lines.size() == 1) {
        const std::string path =
            engine::FileUtils::shared().fullPathForFilename(engine::fontFileForName(l->getFontName())).string();
        const int size = static_cast<int>(l->getFontSize());
        // For "ab " the last other character is at 1, so two characters are kept. A text of spaces
        // alone finds none, and npos + 1 wraps to 0, which leaves an empty string.
        const std::string trimmed = text.substr(0, text.find_last_not_of(' ') + 1);
        // Subtracts the width of the spaces instead of taking the trimmed width, so whatever else
        // the label counts into its width is kept.
        width -= r->measure(path, size, text) - r->measure(path, size, trimmed);
    }
    const float lines = static_cast<float>(std::max<size_t>(1, layout.lines.size()));
    // Only the gaps between lines count at full line height. Two lines of height 24 at font size
    // 20 give 24 + 20 = 44, not 48. A layout without lines counts as one.
    const float inkHeight = (lines - 1) * layout.lineHeight + l->getFontSize();
    // The letters are taken as centred in the label's height, so half the ink height goes to each
    // side of the middle.
    const float middle = l->getContentSize().height / 2;
    return l->nodeToWorldTransform().applyToRect(Rect(0, middle - inkHeight / 2, width, inkHeight));
}

// One hidden ancestor is enough to hide a node, so the walk goes up to the root.
bool shown(const Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// Goes depth first, a node before its children, and appends to what `out` already holds. Hidden
// labels are included; callers that care must filter them with shown().
void labelsIn(Node* n, std::vector<LabelTTF*>& out) {
    if (auto* l = dynamic_cast<LabelTTF*>(n)) out.push_back(l);
    for (Node* c : n->getChildren()) labelsIn(c, out);
}

// The picture a text stands on: its button, or its KVLable's background; else none.
const Node* plateOf(const LabelTTF* l) {
    // Only a direct parent counts. Another label placed on a button is not the button's text and
    // has no plate, and a KVLable without a background gives null too; both are then held to the
    // screen's edges alone.
    const Node* parent = l->getParent();
    if (auto* button = dynamic_cast<const KVButton*>(parent)) return button->getTextLabel() == l ? button : nullptr;
    if (auto* kv = dynamic_cast<const KVLable*>(parent)) return kv->getBackground();
    return nullptr;
}

std::string quoted(const LabelTTF* l) { return "'" + l->getString() + "'"; }

class TranslationFit : public ProgressionTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The parameter is the language code. The rasteriser and the language must be in place before
    // a test opens a screen, so that its labels are laid out with the real fonts and the right
    // texts. The tutorial is marked as finished so that the upgrade screens open without it.
    void SetUp() override {
        ProgressionTest::SetUp();
        engine::installSdlTextRasteriser();
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ui/commonbtn.plist").ok());
        language::apply(GetParam());
        finishUpgradeTutorial();
    }
    void TearDown() override {
        // The language is not part of the engine that the base class tears down, so it is reset
        // here for the tests that follow.
        language::apply(language::kEnglish);
        ProgressionTest::TearDown();
    }

    static std::string text(const std::string& key) { return ResMgr::getInstance()->getString(key); }
    // The keys come from the one strings file, while the texts are looked up later in the language
    // under test, so every language is checked against the same list.
    static std::vector<std::string> keysStartingWith(const std::string& prefix) {
        std::vector<std::string> keys;
        auto english = engine::Plist::loadFile(ResMgr::kStringsFile);
        // rfind with position 0 can match only at the very start, so this means "begins with" and
        // does not search the rest of the key.
        for (const auto& [key, value] : english.value().dict().entries())
            if (key.rfind(prefix, 0) == 0) keys.push_back(key);
        return keys;
    }

    // One label as it stands: inside its box, its plate and the screen.
    void checkLabel(const LabelTTF* l, const std::string& where) {
        if (l->getString().empty()) return;
        const engine::Size& box = l->getDimensions();
        const engine::TextLayout& layout = l->getLayout();
        const Rect world = worldRect(l);
        // A box sets the limits for its own text, so the plate is looked at only for free text.
        if (box.width > 0) {
            EXPECT_FALSE(layout.cutWord) << where << ": a word is cut in " << quoted(l);
            for (const auto& line : layout.lines) EXPECT_LE(line.width, box.width) << where << ": " << line.text;
            // A height of 0 sets no limit. With one, three lines of 20 need 60 and overflow a box
            // of 50.
            if (box.height > 0) {
                EXPECT_LE(layout.lineHeight * static_cast<float>(layout.lines.size()), box.height)
                    << where << ": " << layout.lines.size() << " lines overflow the box's height: " << quoted(l);
            }
        } else if (const Node* plate = plateOf(l)) {
            const Rect p = worldRect(plate);
            // Only the left and right ends are held to the margin: on a plate from 100 to 300 the
            // text must lie between 110 and 290.
            EXPECT_GE(world.getMinX(), p.getMinX() + kPlateMargin) << where << ": wider than its picture: " << quoted(l);
            EXPECT_LE(world.getMaxX(), p.getMaxX() - kPlateMargin) << where << ": wider than its picture: " << quoted(l);
        }
        // Boxed or not, on a plate or free, every text has to stay on the screen.
        EXPECT_GE(world.getMinX(), kScreen.getMinX()) << where << ": off the screen: " << quoted(l);
        EXPECT_LE(world.getMaxX(), kScreen.getMaxX()) << where << ": off the screen: " << quoted(l);
        EXPECT_GE(world.getMinY(), kScreen.getMinY()) << where << ": off the screen: " << quoted(l);
        EXPECT_LE(world.getMaxY(), kScreen.getMaxY()) << where << ": off the screen: " << quoted(l);
    }

    // Every text shown under `root`, and no two of them over each other.
    void checkScreen(Node* root, const std::string& where) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on to its next screen.
        ASSERT_NE(root, nullptr) << where;
        std::vector<LabelTTF*> labels;
        labelsIn(root, labels);
        std::vector<LabelTTF*> visible;
        for (LabelTTF* l : labels) {
            // Hidden and empty labels are dropped before the pairs are formed, since nobody sees
            // them overlap.
            if (!shown(l) || l->getString().empty()) continue;
            checkLabel(l, where);
            visible.push_back(l);
        }
        for (size_t i = 0; i < visible.size(); ++i) {
            // Starting at i + 1 takes each pair once and never compares a label with itself.
            for (size_t j = i + 1; j < visible.size(); ++j) {
                const Rect a = inkRect(visible[i]), b = inkRect(visible[j]);
                // The overlap is the smaller right edge minus the larger left edge: 10 to 50 and
                // 45 to 90 give 50 - 45 = 5, and a gap gives a negative number. Texts collide only
                // if both directions pass the tolerance, so texts side by side or one above the
                // other are fine.
                const float dx = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
                const float dy = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
                EXPECT_FALSE(dx > kLineOverlap && dy > kLineOverlap)
                    << where << ": " << quoted(visible[i]) << " and " << quoted(visible[j]) << " overlap";
            }
        }
    }

    // Every text of a family through the one label that shows them.
    void checkTexts(LabelTTF* l, const std::vector<std::string>& keys, const std::string& where) {
        ASSERT_NE(l, nullptr) << where;
        // An empty list would let the loop pass without checking a thing, for instance after a
        // prefix was renamed.
        ASSERT_FALSE(keys.empty()) << where;
        for (const std::string& key : keys) {
            // The label is reused and keeps the last text, so any check of the screen as it opened
            // has to come before this.
            l->setString(text(key));
            checkLabel(l, where + " " + key);
        }
    }

    // First in the order of labelsIn, or null when there is none; checkTexts turns that null into
    // a failure.
    static LabelTTF* firstLabel(Node* root) {
        std::vector<LabelTTF*> labels;
        labelsIn(root, labels);
        return labels.empty() ? nullptr : labels.front();
    }

    GameLayer* field() {
        auto* game = new GameLayer();
        // The qualified call runs the plain Layer's init and not GameLayer's own, so the battle is
        // not set up. The layers under test only need an object with its level info to refer to.
        game->engine::Layer::init();
        game->autorelease();
        game->setLevelInfo(ParamManager::getGameLevel(1, 1));
        running()->addChild(game, 1);
        return game;
    }
};

TEST_P(TranslationFit, FrontEndScreens) {
    profile()->setHasStartGame(1);
    // Each screen is pushed over the one before, so running() has to be asked again after every
    // open to get the new one.
    open(MainMenuScene::scene());
    checkScreen(running(), "main menu");
    open(SettingScene::scene());
    checkScreen(running(), "settings");
    open(SelectScene::scene());
    checkScreen(running(), "stage select");
    open(RoleScene::nodeWithTheGame(nullptr));
    checkScreen(running(), "character screen");
}

TEST_P(TranslationFit, OptionsAndControlsPages) {
    open(OptionsScene::scene());
    checkScreen(running(), "options page");
    open(ControlsScene::scene());
    // The page is a child of the scene, so it is looked up there; the handlers below are called on
    // it directly, without taps.
    ControlsScene* controls = nullptr;
    for (Node* c : running()->getChildren())
        if (auto* page = dynamic_cast<ControlsScene*>(c)) controls = page;
    ASSERT_NE(controls, nullptr);
    checkScreen(running(), "controls page, keyboard");
    controls->menuOnAction(BattleAction::Fireball);  // waiting for a key
    checkScreen(running(), "controls page, waiting for a key");
    controls->onPressed(InputDevice::Keyboard, 0);  // nothing is bound to code 0: the wait goes on or ends
    // Switching the device rewrites the labels with the controller's names, which differ in length
    // from the key names and need a check of their own.
    controls->menuOnDevice();
    checkScreen(running(), "controls page, controller");
    controls->menuOnAction(BattleAction::Attack);
    checkScreen(running(), "controls page, waiting for a button");
}

TEST_P(TranslationFit, ForgeForEverySword) {
    open(WenponUpdata::scene());
    WenponUpdata* forge = WenponUpdata::getCurWeaponUpdataScene();
    ASSERT_NE(forge, nullptr);
    // The first sword is chosen explicitly too, so the check does not lean on what the forge
    // selects when it opens.
    for (int sword = 0; sword < 3; ++sword) {
        if (sword == 0) forge->menuOnReedfang(nullptr);
        if (sword == 1) forge->menuOnVoltwing(nullptr);
        if (sword == 2) forge->menuOnDuskhilt(nullptr);
        runner.step(1);
        checkScreen(running(), "forge, sword " + std::to_string(sword + 1));
    }
}

// The skill screen's description stands on its panel picture.
void checkOnPanel(Node* screen, const std::string& text, const char* panelFrame, const std::string& where) {
    // The label is found by its exact text, so the caller must pass the description as the screen
    // shows it at that moment.
    std::vector<LabelTTF*> labels;
    labelsIn(screen, labels);
    const LabelTTF* label = nullptr;
    for (const LabelTTF* l : labels)
        if (l->getString() == text) label = l;
    const engine::Sprite* panel = nullptr;
    std::vector<Node*> nodes{screen};
    // Goes through the tree breadth first while the list grows. It uses an index because push_back
    // may move the storage and would break an iterator.
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (Node* c : nodes[i]->getChildren()) nodes.push_back(c);
        auto* s = dynamic_cast<const engine::Sprite*>(nodes[i]);
        if (s && s->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(panelFrame))) panel = s;
    }
    ASSERT_TRUE(label && panel) << where;
    constexpr float kFrame = 8.f;  // the panel picture's own border
    // Compares the letters rather than the label's full area, so empty leading above and below
    // does not count as leaving the panel.
    const Rect ink = inkRect(label), p = worldRect(panel);
    // A panel from 100 to 500 leaves 108 to 492 for the letters, and the same border applies at
    // the top and bottom.
    EXPECT_TRUE(ink.getMinX() >= p.getMinX() + kFrame && ink.getMaxX() <= p.getMaxX() - kFrame &&
                ink.getMinY() >= p.getMinY() + kFrame && ink.getMaxY() <= p.getMaxY() - kFrame)
        << where << ": leaves its panel: '" << text << "'";
}

TEST_P(TranslationFit, SkillScreenForEverySkillAndLevel) {
    open(SkillsUpdata::scene());
    SkillsUpdata* skills = SkillsUpdata::getCurSkillUpdata();
    ASSERT_NE(skills, nullptr);
    for (int skill = 1; skill <= 3; ++skill) {
        if (skill == 1) skills->menuOnSkill1(nullptr);
        if (skill == 2) skills->menuOnSkill2(nullptr);
        if (skill == 3) skills->menuOnSkill3(nullptr);
        // The cap is asked for each skill, so the skills may have different numbers of levels.
        for (int level = 1; level <= SkillsUpdata::levelCap(skill); ++level) {
            skills->setTargetSkillLever(level);
            // Has to follow the new target level, since it refreshes the texts that are measured
            // next, the description among them.
            skills->updataInfo();
            const std::string where = "skills, skill " + std::to_string(skill) + " level " + std::to_string(level);
            checkScreen(running(), where);
            checkOnPanel(running(), skills->getDescription(), "text_bg.png", where);
        }
    }
}

TEST_P(TranslationFit, MessageBoxesAndThePauseDialog) {
    for (const char* key : {"info_exit", "alert_newgame", "alert_back", "pass_game_alert"}) {
        KVMsgBox* box = KVMsgBox::create(nullptr, key, "button_ok", nullptr, "button_cancel", nullptr);
        box->setPosition(0.f, 0.f);  // as every screen that opens one puts it
        running()->addChild(box, 10);
        // worldRect includes the scale, so a box measured in the middle of its zoom would give the
        // wrong size.
        runner.step(60);  // the box has zoomed in
        checkScreen(box, key);
        // Taken away before the next one opens, so that the boxes do not pile up on the scene.
        box->removeFromParentAndCleanup(true);
    }
    SettingLayer* pause = SettingLayer::create();
    pause->setPosition(0.f, 0.f);
    running()->addChild(pause, 10);
    runner.step(60);
    checkScreen(pause, "pause dialog");
}

TEST_P(TranslationFit, StoryLinesAndBattleTutorial) {
    GameLayer* game = field();
    StoryLayer* story = StoryLayer::nodeWithTheGame(game, 0, 1, 0);
    ASSERT_NE(story, nullptr);
    running()->addChild(story, 5);
    runner.step(1);
    // The opening line is checked together with all the other texts of the layer. The loop of
    // checkTexts further down looks at its one label only.
    checkScreen(story, "story");
    std::vector<std::string> keys = keysStartingWith("talk-");
    // Both families appear in the same label, so they are joined into one list.
    for (const std::string& k : keysStartingWith("guideInfo")) keys.push_back(k);
    checkTexts(story->getTextLabel(), keys, "story");
}

TEST_P(TranslationFit, BattleLines) {
    GameLayer* game = field();
    // Built by hand on the picture of the status line, so each text is measured against that
    // background and its margin.
    KVLable* status = KVLable::node(engine::Sprite::createWithSpriteFrameName("bg_tips.png"), "");
    ASSERT_NE(status, nullptr);
    status->setPosition(324.f, 35.f);
    running()->addChild(status, 3);
    checkTexts(status->getTextLabel(), keysStartingWith("status_"), "status line");

    BossHealthBar* bar = BossHealthBar::create(game);
    ASSERT_NE(bar, nullptr);
    running()->addChild(bar, 3);
    // The boss names and lines go through the first label found in the bar.
    checkTexts(firstLabel(bar), keysStartingWith("boss_"), "boss bar");

    StageClearBanner* banner = StageClearBanner::create(12);
    ASSERT_NE(banner, nullptr);
    // The middle of the 800 by 480 screen.
    banner->setPosition(400.f, 240.f);
    running()->addChild(banner, 4);
    checkScreen(banner, "stage clear");
}

TEST_P(TranslationFit, OpeningAndUpgradeTutorial) {
    open(StartLogoScene::scene());
    StartLogoScene* logo = nullptr;
    for (Node* c : running()->getChildren())
        if (auto* s = dynamic_cast<StartLogoScene*>(c)) logo = s;
    ASSERT_NE(logo, nullptr);
    // The two texts appear some time after the scene opens, so this steps until both exist, for
    // 400 frames at most. The assertion after the loop tells a timeout from success.
    for (int frame = 0; frame < 400 && !(logo->getText1() && logo->getText2()); ++frame) runner.step(1);
    ASSERT_TRUE(logo->getText1() && logo->getText2());
    checkScreen(logo, "opening");

    GuideOutGameLayer* guide = GuideOutGameLayer::create(StepUpdateSkill);
    ASSERT_NE(guide, nullptr);
    running()->addChild(guide, 20);
    // The tutorial's text is the label with a fixed width; if several have one, the last is taken.
    // If there is none, the null reaches checkTexts and fails there.
    LabelTTF* box = nullptr;
    std::vector<LabelTTF*> labels;
    labelsIn(guide, labels);
    for (LabelTTF* l : labels)
        if (l->getDimensions().width > 0) box = l;
    checkTexts(box, keysStartingWith("guideOutInfo"), "upgrade tutorial");
}

// Each test above runs once for every code listed here, so a new language is covered only after it
// is added.
INSTANTIATE_TEST_SUITE_P(Languages, TranslationFit,
                         ::testing::Values("en", "fr", "de", "es", "pt-BR", "ja", "zh-CN"), [](const auto& param) {
                             std::string name = param.param;
                             // Test names may hold only letters, digits and underscores, so
                             // "pt-BR" becomes "pt_BR". The parameter itself keeps its hyphen for
                             // language::apply.
                             for (char& c : name) if (c == '-') c = '_';
                             return name;
                         });

}  // namespace
