// The notice of a failed save: shown once, over whatever screen is up, following the
// player to the next screen until its time is up, and readable (file names, one line).

#include <string>

#include "app/ResMgr.h"
#include "engine/render/LabelTTF.h"
#include "engine/storage/SaveErrors.h"
#include "ui/KVLable.h"
#include "ui/SaveNotice.h"
#include "UiAssetTest.h"

namespace {

// Reports failed saves through SaveErrors, steps the engine and reads the notice back from
// whichever scene is running; the plain test below checks how a reason is shortened. The reports
// are reached through static calls and would outlast a test, so they are cleared before watching
// starts and again at the end.
class SaveNoticeTest : public UiAssetTest {
protected:
    void SetUp() override {
        UiAssetTest::SetUp();
        engine::SaveErrors::clear();
        SaveNotice::watch();
    }
    void TearDown() override {
        engine::SaveErrors::clear();
        UiAssetTest::TearDown();
    }
    // The notice's text on the running scene, empty when none is shown.
    static std::string shownText() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        // Only labels two levels below the scene are collected. Their texts are joined, so a
        // notice shown twice would give a doubled string and fail the comparison.
        std::string text;
        for (engine::Node* child : running->getChildren())
            for (engine::Node* inner : child->getChildren())
                if (auto* line = dynamic_cast<KVLable*>(inner)) text += line->getTextLabel()->getString();
        return text;
    }
};

TEST_F(SaveNoticeTest, AFailedSaveIsToldOnceOnEveryScreenUntilItsTimeIsUp) {
    runner.step(2);
    EXPECT_EQ(shownText(), "") << "nothing failed yet";
    engine::SaveErrors::report("/home/p/.local/share/kaelun/settings.xml.tmp: cannot write: No space left on device");
    runner.step(1);
    // The table's sentence comes first, then the reason on its own line with the directories
    // removed. At 55 characters the reason is under the limit of 80 and stays whole.
    const std::string told = ResMgr::getInstance()->getString("save_failed") +
                             "\nsettings.xml.tmp: cannot write: No space left on device";
    EXPECT_EQ(shownText(), told);

    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    runner.step(2);
    EXPECT_EQ(shownText(), told) << "the next screen shows it too";
    runner.stepSeconds(9.f);
    EXPECT_EQ(shownText(), "") << "gone after its time";

    // A different file and a different reason still bring up no second notice.
    engine::SaveErrors::report("inventory.db: cannot change a balance: database is locked");
    runner.stepSeconds(1.f);
    EXPECT_EQ(shownText(), "") << "told once per run";
}

TEST(SaveNoticeReason, PathsBecomeFileNamesAndLongReasonsAreCut) {
    // Only the path before the file name goes. The slash in "I/O" belongs to the reason and must
    // survive.
    EXPECT_EQ(SaveNotice::shortReason("/a/b/inventory.db: cannot keep a change: disk I/O error"),
              "inventory.db: cannot keep a change: disk I/O error");
    EXPECT_EQ(SaveNotice::shortReason("data directory 'x': cannot create"), "data directory 'x': cannot create");
    // Without its directory the text is 14 + 300 = 314 characters. The cut keeps 77 of them, the
    // name part and 63 letters, and adds three dots to make 80.
    const std::string cut = SaveNotice::shortReason("/x/settings.xml: " + std::string(300, 'e'));
    EXPECT_EQ(cut.size(), 80u);
    EXPECT_EQ(cut.substr(0, 14), "settings.xml: ");
    EXPECT_EQ(cut.substr(77), "...");
}

}  // namespace
