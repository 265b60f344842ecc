// Every screen played with the keyboard or a controller only: the focus reaches every
// control a finger could tap, A taps what is in the ring, and B (Back) leaves each
// screen that has a way back, the way the screen's own Back or back arrow does.

#include "ui/KVFocus.h"

#include <functional>
#include <set>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/input/Menu.h"
#include "engine/platform/InputDevice.h"
#include "game/screens/ProgressionFixture.h"
#include "screens/ControlsScene.h"
#include "screens/HelpScene.h"
#include "screens/MainMenuScene.h"
#include "screens/OptionsScene.h"
#include "screens/RoleScene.h"
#include "screens/SelectScene.h"
#include "screens/SettingScene.h"
#include "screens/SkillsUpdata.h"
#include "screens/StartLogoScene.h"
#include "screens/WenponUpdata.h"
#include "story/GuideOutGameLayer.h"
#include "support/FocusWalk.h"
#include "support/PadPresses.h"
#include "ui/KVMsgBox.h"

namespace {

using engine::GamepadButton;
using testing_support::padHold;
using testing_support::padPress;

// How the screen is reached, and what Back does there.
enum class Back { PopsToBelow, ReplacesScreen, OpensBox, Nothing };

// One row serves both tests below: open brings the screen up, fewestTargets bounds the reach test,
// and back picks the branch checked after B is pressed.
struct ScreenCase {
    const char* name;
    // Leaves the screen running over a plain scene (pushed screens) or as the only one.
    std::function<void(engine::HeadlessRunner&)> open;
    // A lower bound, not an exact count. It keeps a screen that offers nothing from passing with
    // zero reached out of zero.
    size_t fewestTargets;  // what a finger could tap there, at least
    Back back;
};

// Each test starts with no last device, a cleared pad and a newly installed focus, so no key or
// direction from an earlier test can move the ring.
class FocusTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        engine::LastInput::reset();
        testing_support::padClear();
        focus = KVFocus::install();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use focus
        // without checking it again.
        ASSERT_NE(focus, nullptr);
    }
    void TearDown() override {
        testing_support::padClear();
        ProgressionTest::TearDown();
    }
    // Reads the scene running at the moment of the call, so a list taken before a scene change has
    // to be taken again after it.
    static std::vector<KVFocusTarget> targetsNow() { return KVFocus::targets(running()); }
    static bool same(const KVFocusTarget& a, const KVFocusTarget& b) { return testing_support::sameFocusTarget(a, b); }
    // The set holds one index per target reached, so its size can be compared directly with the
    // length of targetsNow().
    std::set<size_t> reachable() { return testing_support::focusReachable(runner, *focus); }

    KVFocus* focus = nullptr;
};

class FocusScreensTest : public FocusTest, public testing::WithParamInterface<ScreenCase> {};

// The screen is made only once the plain scene is up: a frame drains what nobody holds.
void pushOverPlainScene(engine::HeadlessRunner& runner, const std::function<engine::Scene*()>& screen) {
    // Adds two scenes, the plain one and the screen. A Back that pops one scene lands on the plain
    // one, and a pop too many would show in the stack size.
    auto* d = engine::Director::getInstance();
    d->pushScene(engine::Scene::create());
    runner.step(1);
    d->pushScene(screen());
    runner.step(1);
}

// Keeps the stack depth as it was. The caller makes the screen in the argument, and no frame may
// run between that and replaceScene, since a frame drains a scene nobody holds.
void replaceWith(engine::HeadlessRunner& runner, engine::Scene* screen) {
    engine::Director::getInstance()->replaceScene(screen);
    runner.step(1);
}

// Has to run before the screen is made. The same forge gives at least five targets after this
// call, but a single one in the ForgeGuided row, which leaves it out.
void upgradeTutorialDone() {
    UserDataManager* p = UserDataManager::sharedUserDataManager();
    p->setHasGuidePlay(true);
    p->setHasGuideSkillUpdate(true);
    p->setHasGuideWeaponUpdate(true);
    p->setHasGuideDone(true);
}

TEST_P(FocusScreensTest, DirectionsReachEveryControlAFingerCouldTap) {
    GetParam().open(runner);
    const std::vector<KVFocusTarget> all = targetsNow();
    ASSERT_GE(all.size(), GetParam().fewestTargets);
    const std::set<size_t> seen = reachable();
    EXPECT_EQ(seen.size(), all.size()) << "reached " << seen.size() << " of " << all.size();
}

TEST_P(FocusScreensTest, BackLeavesTheScreenAsItsOwnBackDoes) {
    GetParam().open(runner);
    engine::Director* d = engine::Director::getInstance();
    engine::Scene* screen = running();
    // Taken before the press so that each branch can compare against it. A pushed screen stands at
    // 3 (the fixture's scene, the plain one, the screen), and a correct Back leaves 2.
    const size_t depth = d->getSceneStackSize();
    padPress(runner, GamepadButton::B);
    // Gives a scene change or a box that the press asked for time to appear before the state is
    // read.
    runner.step(2);
    switch (GetParam().back) {
        case Back::PopsToBelow:
            // Exactly one less: the screen has gone and the plain scene under it has stayed.
            EXPECT_EQ(d->getSceneStackSize(), depth - 1);
            EXPECT_NE(running(), screen);
            break;
        case Back::ReplacesScreen:
            // An unchanged depth with another scene running is what tells a replacement from a
            // pop.
            EXPECT_EQ(d->getSceneStackSize(), depth);
            EXPECT_NE(running(), screen);
            break;
        // The braces give box its own scope. Without them the jump to the next case would cross
        // its initialisation, which C++ does not allow.
        case Back::OpensBox: {
            EXPECT_EQ(running(), screen);
            const auto box = targetsNow();
            ASSERT_EQ(box.size(), 2u) << "the box's two buttons, and nothing under it";
            // The count alone could fit two other controls, so the parent shows that the button
            // belongs to a message box. The assertion above keeps box[0] in range.
            EXPECT_NE(dynamic_cast<KVMsgBox*>(box[0].node->getParent()), nullptr);
            break;
        }
        case Back::Nothing:
            EXPECT_EQ(running(), screen);
            EXPECT_EQ(d->getSceneStackSize(), depth);
            break;
    }
    // Holds for every outcome: even on a screen with nothing below it, B must not end the game.
    EXPECT_FALSE(d->hasEnded());
}

// The name of a row becomes the end of its test's name, as in
// BackLeavesTheScreenAsItsOwnBackDoes/Forge, so names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, FocusScreensTest,
    testing::Values(
        ScreenCase{"Logo", [](auto& r) { replaceWith(r, StartLogoScene::scene()); }, 1, Back::Nothing},
        ScreenCase{"MainMenu", [](auto& r) { replaceWith(r, MainMenuScene::scene()); }, 4, Back::OpensBox},
        ScreenCase{"Help", [](auto& r) { pushOverPlainScene(r, [] { return HelpScene::scene(); }); }, 1, Back::PopsToBelow},
        ScreenCase{"Settings", [](auto& r) { pushOverPlainScene(r, [] { return SettingScene::scene(); }); }, 3, Back::PopsToBelow},
        ScreenCase{"Options", [](auto& r) { pushOverPlainScene(r, [] { return OptionsScene::scene(); }); }, 3,
                   Back::PopsToBelow},
        ScreenCase{"Controls", [](auto& r) { pushOverPlainScene(r, [] { return ControlsScene::scene(); }); }, 8,
                   Back::PopsToBelow},
        ScreenCase{"StageSelect",
                   [](auto& r) {
                       // On a fresh profile the tutorial layer would cover the map and hold
                       // everything but its spotlight, far short of the 16 targets expected here.
                       upgradeTutorialDone();
                       // Set before the scene is made, so that the map is built with these stages
                       // unlocked.
                       UserDataManager::sharedUserDataManager()->setUnlockSceneID(15);
                       replaceWith(r, SelectScene::scene());
                   },
                   16, Back::ReplacesScreen},
        ScreenCase{"Character", [](auto& r) { pushOverPlainScene(r, [] { return RoleScene::nodeWithTheGame(nullptr); }); }, 2,
                   Back::PopsToBelow},
        ScreenCase{"Forge",
                   [](auto& r) {
                       upgradeTutorialDone();
                       pushOverPlainScene(r, [] { return WenponUpdata::scene(); });
                   },
                   5, Back::PopsToBelow},
        ScreenCase{"SkillShop",
                   [](auto& r) {
                       upgradeTutorialDone();
                       pushOverPlainScene(r, [] { return SkillsUpdata::scene(); });
                   },
                   5, Back::PopsToBelow},
        // While a guided step holds the forge, only its spotlight can be tapped, and the
        // back arrow under it does nothing, as under a finger.
        ScreenCase{"ForgeGuided", [](auto& r) { pushOverPlainScene(r, [] { return WenponUpdata::scene(); }); }, 1, Back::Nothing},
        ScreenCase{"SkillShopGuided",
                   [](auto& r) {
                       // With only this flag set, the skill upgrade is the tutorial step that is
                       // due, so the shop opens with its guide over it.
                       UserDataManager::sharedUserDataManager()->setHasGuidePlay(true);
                       pushOverPlainScene(r, [] { return SkillsUpdata::scene(); });
                   },
                   1, Back::Nothing}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(FocusTest, AGuidedStepOffersOnlyItsSpotlight) {
    pushOverPlainScene(runner, [] { return WenponUpdata::scene(); });
    const auto all = targetsNow();
    ASSERT_EQ(all.size(), 1u);
    // The one target is the tutorial layer itself and not the button under the spotlight, so a tap
    // goes through the layer as a finger's does.
    EXPECT_NE(dynamic_cast<GuideOutGameLayer*>(all[0].node.get()), nullptr);
}

// A is the first press of the test, with no direction before it, so the default focus must act at
// once and not merely show its ring.
TEST_F(FocusTest, ActivateTapsTheFocusedControlAsAFingerWould) {
    replaceWith(runner, MainMenuScene::scene());
    // The screen's main control (Start) has the focus first.
    padPress(runner, GamepadButton::A);
    runner.step(2);
    EXPECT_NE(find<SelectScene>(), nullptr);
}

TEST_F(FocusTest, EscapeOnTheUpgradeScreensPressesTheirBackArrow) {
    upgradeTutorialDone();
    // Each pass leaves its plain scene behind, so the depth is read anew: the stack goes 1, 3, 2
    // for the forge and then 2, 4, 3 for the skill shop.
    for (engine::Scene* (*screen)() : {&WenponUpdata::scene, &SkillsUpdata::scene}) {
        pushOverPlainScene(runner, screen);
        const size_t depth = engine::Director::getInstance()->getSceneStackSize();
        runner.pressBack();  // what Escape and Backspace hand the engine
        runner.step(2);
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackSize(), depth - 1);
    }
}

TEST_F(FocusTest, TheRingShowsForKeysAndGoesAtTheFirstTouch) {
    replaceWith(runner, MainMenuScene::scene());
    EXPECT_EQ(focus->focused(), nullptr) << "no ring before a key";
    padHold(runner, GamepadButton::DpadRight);
    const KVFocusTarget* shown = focus->focused();
    ASSERT_NE(shown, nullptr);
    // Only the device changes and no tap is sent, so the ring must go because of the device and
    // not because a control was pressed.
    engine::LastInput::set(engine::InputDevice::Touch);  // a finger or a click comes down
    runner.step(1);
    EXPECT_EQ(focus->focused(), nullptr);
    padHold(runner, GamepadButton::DpadRight);
    EXPECT_NE(focus->focused(), nullptr) << "back at the next key";
}

TEST_F(FocusTest, ARowWrapsAroundAtItsEnds) {
    replaceWith(runner, MainMenuScene::scene());
    // Brings the ring up. Where it lands does not matter, since focusOn picks the starting control
    // below.
    padHold(runner, GamepadButton::DpadRight);
    // Help and settings share the bottom row.
    std::vector<KVFocusTarget> row;
    // The bottom row is picked by position: targets whose area starts below y = 100. The copies
    // kept in row stay valid for comparison while the focus moves.
    for (const auto& t : targetsNow())
        if (t.area.origin.y < 100.f) row.push_back(t);
    // Guards both indexes below and fixes the trace: right goes from row[0] to row[1], then wraps
    // to row[0]. With two controls, the order they are listed in makes no difference.
    ASSERT_EQ(row.size(), 2u);
    focus->focusOn(row[0].node.get());
    padHold(runner, GamepadButton::DpadRight);
    ASSERT_NE(focus->focused(), nullptr);
    EXPECT_TRUE(same(*focus->focused(), row[1]));
    padHold(runner, GamepadButton::DpadRight);
    EXPECT_TRUE(same(*focus->focused(), row[0])) << "right past the end comes back to the start";
}

}  // namespace
