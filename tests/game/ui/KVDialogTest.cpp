// The modal dialog: it takes every touch, hands taps to its own buttons, and closes on
// a tap that misses its pictures when asked to.

#include <ostream>
#include <string>
#include <vector>

#include "engine/input/Menu.h"
#include "support/EngineFixture.h"
#include "ui/KVDialog.h"

namespace {

// Receives the dialog's close selector.
class Owner : public engine::Node {
public:
    void onClose() { ++closes; }
    int closes = 0;
};

// A button of known size whose taps are written down.
engine::MenuItem* button(std::vector<std::string>& log, const std::string& name, engine::Vec2 centre) {
    // The name is copied into the call-back because the argument may be a temporary. The log is
    // held by reference and has to outlive the button.
    engine::MenuItem* item = engine::MenuItem::create([&log, name](engine::Ref*) { log.push_back(name); });
    // The size spreads evenly about the position, so a button at (400, 240) covers x 350 to 450
    // and y 220 to 260.
    item->setContentSize({100, 40});
    item->setPosition(centre);
    return item;
}

engine::Node* picture(engine::Vec2 lowerLeft, engine::Size size) {
    engine::Node* n = engine::Node::create();
    n->setContentSize(size);
    // The node is placed by its lower left corner, unlike the buttons, which are placed by their
    // centre.
    n->setPosition(lowerLeft);
    return n;
}

class KVDialogTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        owner = engine::createAutoreleased<Owner>();
        scene->addChild(owner);
    }
    KVDialog* open(bool closeOutside) {
        KVDialog* d = KVDialog::create(owner, KV_SELECTOR(Owner::onClose), closeOutside);
        // With the dialog at the origin, the positions of its children are the same as the screen
        // points the tests tap.
        d->setPosition(0, 0);
        scene->addChild(d, 5);
        return d;
    }

    Owner* owner = nullptr;
    std::vector<std::string> taps;
};

// ---- closing on an outside tap ----

struct OutsideCase {
    const char* name;
    // Together with visibility this decides whether a child stops a tap from closing the dialog:
    // it must be visible and at 0 or above. A child at -1 acts as a backdrop and does not count.
    int childZ;
    bool childVisible;
    engine::Vec2 tapAt;
    bool closes;
    // Test output names the case (and never prints its padding bytes).
    friend void PrintTo(const OutsideCase& c, std::ostream* os) { *os << c.name; }
};

class OutsideTapTest : public KVDialogTest, public ::testing::WithParamInterface<OutsideCase> {};

TEST_P(OutsideTapTest, ClosesOnlyWhenNoVisiblePictureOfZeroOrAboveIsHit) {
    const OutsideCase& c = GetParam();
    KVDialog* dialog = open(true);
    // The board covers x 300 to 500 and y 200 to 300. So (400, 250) is its middle, (300, 200) is
    // its corner, which still counts as inside, and (100, 100) misses it.
    engine::Node* board = picture({300, 200}, {200, 100});
    board->setVisible(c.childVisible);
    dialog->addChild(board, c.childZ);
    // Closing takes the dialog off the scene, and without this reference it might be gone before
    // its parent and children are checked.
    engine::RefPtr<KVDialog> keep = dialog;

    runner.tap(c.tapAt);

    EXPECT_EQ(owner->closes, c.closes ? 1 : 0);
    EXPECT_EQ(dialog->getParent() == nullptr, c.closes);
    if (c.closes) {
        EXPECT_EQ(dialog->getChildrenCount(), 0u) << "its pictures go with it";
    }

    // The same tap again finds either a closed dialog, which must not call back a second time, or
    // an open one that still has no reason to close.
    runner.tap(c.tapAt);
    EXPECT_EQ(owner->closes, c.closes ? 1 : 0) << "a closed dialog calls back once";
}

INSTANTIATE_TEST_SUITE_P(
    Dialog, OutsideTapTest,
    ::testing::Values(OutsideCase{"BesideThePicture", 0, true, {100, 100}, true},
                      OutsideCase{"OnAPictureAtZeroStays", 0, true, {400, 250}, false},
                      OutsideCase{"OnAPictureAboveStays", 3, true, {400, 250}, false},
                      OutsideCase{"OnAPictureBehindCountsAsAMiss", -1, true, {400, 250}, true},
                      OutsideCase{"OnAHiddenPictureCountsAsAMiss", 0, false, {400, 250}, true},
                      OutsideCase{"OnThePictureEdgeStays", 0, true, {300, 200}, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(KVDialogTest, WithoutOutsideClosingAMissDoesNothing) {
    KVDialog* dialog = open(false);
    // A miss closes the dialog only if it was opened with outside closing, which is off here.
    runner.tap({100, 100});
    EXPECT_EQ(owner->closes, 0);
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(KVDialogTest, OutsideClosingWithoutATargetStillRemovesTheDialog) {
    // A dialog created without arguments closes on outside taps and has no target. Its removal
    // must not depend on there being someone to call.
    KVDialog* dialog = KVDialog::create();
    dialog->setPosition(0, 0);
    scene->addChild(dialog);
    engine::RefPtr<KVDialog> keep = dialog;
    runner.tap({10, 10});
    EXPECT_EQ(dialog->getParent(), nullptr);
}

// ---- buttons ----

TEST_F(KVDialogTest, ATapOnAButtonRunsItAndKeepsTheDialog) {
    KVDialog* dialog = open(true);
    dialog->addChild(button(taps, "ok", {400, 240}), 1);
    // The point lies off the button's centre but inside its area. Outside closing is on, so this
    // also shows that a button counts as one of the dialog's pictures.
    runner.tap({420, 250});
    EXPECT_EQ(taps, std::vector<std::string>{"ok"});
    EXPECT_EQ(owner->closes, 0);
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(KVDialogTest, PressSlideOffAndLiftRunsNothing) {
    KVDialog* dialog = open(false);
    engine::MenuItem* ok = button(taps, "ok", {400, 240});
    dialog->addChild(ok, 1);
    runner.touchDown({400, 240});
    runner.step(1);
    // The button is selected as soon as the finger lands, while its call-back waits for the lift.
    EXPECT_TRUE(ok->isSelected());
    // Leaving the button clears the selection at once, so lifting at a point where no button lies
    // finds nothing to run.
    runner.touchMove({600, 400});
    runner.step(1);
    EXPECT_FALSE(ok->isSelected());
    runner.touchUp({600, 400});
    runner.step(1);
    EXPECT_TRUE(taps.empty());
}

TEST_F(KVDialogTest, SlidingOntoAnotherButtonRunsThatOne) {
    KVDialog* dialog = open(false);
    dialog->addChild(button(taps, "left", {300, 240}), 1);
    dialog->addChild(button(taps, "right", {500, 240}), 1);
    runner.touchDown({300, 240});
    // The selection follows the finger: the button under it at the lift is the one that runs, not
    // the one where the touch began.
    runner.touchMove({500, 240});
    runner.touchUp({500, 240});
    runner.step(1);
    EXPECT_EQ(taps, std::vector<std::string>{"right"});
}

TEST_F(KVDialogTest, ADisabledButtonIsNotPressedButStillCountsAsInside) {
    KVDialog* dialog = open(true);
    engine::MenuItem* ok = button(taps, "ok", {400, 240});
    // Being disabled takes away the press but not the area. The button is still visible and above
    // 0, so tapping it does not count as a miss.
    ok->setEnabled(false);
    dialog->addChild(ok, 1);
    runner.tap({400, 240});
    EXPECT_TRUE(taps.empty());
    EXPECT_EQ(owner->closes, 0);
}

TEST_F(KVDialogTest, ACancelledTouchRunsNothing) {
    KVDialog* dialog = open(false);
    engine::MenuItem* ok = button(taps, "ok", {400, 240});
    dialog->addChild(ok, 1);
    runner.touchDown({400, 240});
    // A cancelled touch is not a lift: the button loses its selection and its call-back is left
    // out.
    runner.touchCancel();
    runner.step(1);
    EXPECT_FALSE(ok->isSelected());
    EXPECT_TRUE(taps.empty());
}

TEST_F(KVDialogTest, AButtonInsideAScaledChildIsHitWhereItIsDrawn) {
    KVDialog* dialog = open(false);
    engine::MenuItem* ok = button(taps, "ok", {400, 240});
    ok->setScale(2.f);  // drawn 200 × 80 about its centre
    dialog->addChild(ok, 1);
    // At double size the button covers x 300 to 500 and y 200 to 280. The point would miss the
    // unscaled area, which ends at 450 and 260, so only a hit test that respects the scale finds
    // it.
    runner.tap({490, 270});
    EXPECT_EQ(taps, std::vector<std::string>{"ok"});
}

// ---- modality and stacking ----

TEST_F(KVDialogTest, NothingBelowADialogGetsATouch) {
    std::vector<std::string> below;
    // The button below is centred exactly on the tap, so it would run if the dialog let the touch
    // through.
    engine::Menu* menu = engine::Menu::create({button(below, "below", {100, 100})});
    menu->setPosition(0, 0);
    scene->addChild(menu);
    open(false);
    runner.tap({100, 100});
    EXPECT_TRUE(below.empty());
}

TEST_F(KVDialogTest, OnlyTheNewestDialogReactsAndTheOneBelowWakesWhenItGoes) {
    KVDialog* first = open(false);
    first->addChild(button(taps, "first", {400, 240}), 1);
    // Both dialogs are added at the same level, so the one opened later has to win by its order
    // alone.
    KVDialog* second = open(false);
    second->addChild(button(taps, "second", {600, 100}), 1);

    runner.tap({400, 240});
    EXPECT_TRUE(taps.empty()) << "the second dialog takes the tap although it misses its button";

    // Despite its name this call returns nothing used here; it takes the dialog off, after which
    // the first one gets the taps again.
    second->getRemoved();
    runner.step(1);
    runner.tap({400, 240});
    EXPECT_EQ(taps, std::vector<std::string>{"first"});
}

TEST_F(KVDialogTest, RemovingAChildAlwaysCleansItUp) {
    KVDialog* dialog = open(false);
    engine::Node* n = picture({0, 0}, {10, 10});
    engine::RefPtr<engine::Node> keep = n;
    dialog->addChild(n);
    // The scheduled call-back is the trace to look for: it survives a plain removal without
    // cleanup and disappears with one.
    n->schedule([](float) {}, "tick");
    // The false asks for no cleanup, but a dialog cleans its children up regardless. A child to be
    // used again therefore loses its schedules here.
    dialog->removeChild(n, false);
    EXPECT_FALSE(n->isScheduled("tick"));
}

}  // namespace
