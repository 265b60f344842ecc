// The custom levels: reached by a tap on the stage select, one button per level folder
// installed in the data directory, a sound level opening its battle, a broken one refused
// in a box, and Back returning to the map.
#include "screens/CustomLevelsScene.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "battle/GameScene.h"
#include "data/LevelFolder.h"
#include "engine/render/LabelTTF.h"
#include "game/screens/FrontEndFixture.h"
#include "screens/SelectScene.h"
#include "ui/KVMsgBox.h"

namespace fs = std::filesystem;

namespace {

const fs::path kExamples = fs::path(KAELUN_SOURCE_DIR) / "examples" / "levels";

class CustomLevelsSceneTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        profile()->setHasGuidePlay(true);
        profile()->setHasGuideSkillUpdate(true);
        profile()->setHasGuideWeaponUpdate(true);
        profile()->setHasGuideDone(true);
    }
    void install(const char* example, const std::string& as) {
        fs::create_directories(CustomLevelsScene::levelsRoot());
        fs::copy(kExamples / example, CustomLevelsScene::levelsRoot() / as, fs::copy_options::recursive);
    }
    // Taps the stage select's entry, as a player does.
    CustomLevelsScene* openFromTheMap() {
        show(SelectScene::scene());
        runner.tap({700.f, 34.f});
        runner.step(1);
        return running<CustomLevelsScene>();
    }
};

TEST_F(CustomLevelsSceneTest, TheMapsEntryListsTheInstalledFoldersAndOpensOne) {
    install("river-skirmish", "b-river");
    install("fortress-duel", "a-fortress");
    CustomLevelsScene* list = openFromTheMap();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getLevels().size(), 2u);
    EXPECT_EQ(list->getLevels()[0].filename(), "a-fortress");
    // The second row: the river level.
    runner.tap({400.f, 278.f});
    auto* battle = dynamic_cast<GameScene*>(director()->getRunningScene());
    ASSERT_NE(battle, nullptr);
    ASSERT_NE(battle->getCustomLevel(), nullptr);
    EXPECT_EQ(battle->getCustomLevel()->name, "River skirmish");
    EXPECT_EQ(battle->getGameLevelInfo()->scene, 3);
}

TEST_F(CustomLevelsSceneTest, ABrokenLevelIsRefusedInABoxNamingItsProblem) {
    install("river-skirmish", "broken");
    const fs::path field = CustomLevelsScene::levelsRoot() / "broken" / "level.tmx";
    std::stringstream text;
    text << std::ifstream(field).rdbuf();
    std::string s = text.str();
    s.replace(s.find("type=\"sishi\""), 12, "type=\"ghost\"");
    std::ofstream(field, std::ios::trunc) << s;

    CustomLevelsScene* list = openFromTheMap();
    ASSERT_NE(list, nullptr);
    runner.tap({400.f, 340.f});
    EXPECT_EQ(running<CustomLevelsScene>(), list) << "no battle for a broken level";
    KVMsgBox* box = KVMsgBox::getCurMsgBox();
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getParent(), list);
    const std::string shown = box->getTextLabel()->getString();
    // Named from inside the folder, with the line and the object.
    EXPECT_NE(shown.find("level.tmx:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("object 6: unknown enemy kind \"ghost\""), std::string::npos) << shown;
    EXPECT_EQ(shown.find(CustomLevelsScene::levelsRoot().string()), std::string::npos) << shown;
}

TEST_F(CustomLevelsSceneTest, WithNoLevelsBackReturnsToTheMap) {
    CustomLevelsScene* list = openFromTheMap();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->getLevels().empty());
    runner.tap({60.f, 430.f});
    runner.step(1);
    EXPECT_NE(running<SelectScene>(), nullptr);
}

}  // namespace
