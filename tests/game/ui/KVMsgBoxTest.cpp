// The message box: its layout, its two buttons, and which box is current.

#include <string>
#include <vector>

#include "app/ResMgr.h"
#include "engine/render/LabelTTF.h"
#include "ui/KVButton.h"
#include "ui/KVMsgBox.h"
#include "UiAssetTest.h"

namespace {

// Opens message boxes on a headless scene, taps fixed points and reads back the layout, the
// receiver's log and the box's parent. A selector that runs leaves a word in the log, and a box
// that has closed has no parent. Tests that look at a box after closing it hold a RefPtr first,
// because the scene gives up its reference when the box leaves. The points serve both as expected
// button positions and as tap targets, which works because every tapped box is placed at the
// origin.
const engine::Vec2 kLoneOk(400, 190);
// The pair is centred on x 410, the same x as the message label: (330 + 490) / 2. A lone OK stands
// at 400 instead.
const engine::Vec2 kOk(330, 190);
const engine::Vec2 kCancel(490, 190);

class KVMsgBoxTest : public UiAssetTest {
protected:
    void SetUp() override {
        UiAssetTest::SetUp();
        // The base SetUp has to come first, since it makes the scene that takes the receiver in
        // and keeps it alive.
        receiver = engine::createAutoreleased<Receiver>();
        scene->addChild(receiver);
    }
    KVMsgBox* open(const char* cancelKey) {
        // The cancel selector is passed even when cancelKey is null. The key alone decides whether
        // there is a Cancel button.
        KVMsgBox* box = KVMsgBox::create(receiver, "alert_back", "button_ok", KV_SELECTOR(Receiver::onOk), cancelKey,
                                         KV_SELECTOR(Receiver::onCancel));
        // A helper that returns a value cannot use ASSERT_NE, which returns from a void function.
        EXPECT_NE(box, nullptr);
        box->setPosition(0, 0);
        scene->addChild(box, 4);
        return box;
    }
    static std::string text(const char* key) { return ResMgr::getInstance()->getString(key); }

    Receiver* receiver = nullptr;
};

TEST_F(KVMsgBoxTest, WithOnlyOkOneButtonStandsInTheMiddle) {
    KVMsgBox* box = open(nullptr);
    engine::RefPtr<KVMsgBox> keep = box;
    ASSERT_NE(box->getOkButton(), nullptr);
    EXPECT_EQ(box->getCancelButton(), nullptr);
    EXPECT_EQ(box->getOkButton()->getPosition(), kLoneOk);
    int buttons = 0;
    // Counting the children by type also catches a stray button that neither getter would return.
    for (engine::Node* child : box->getChildren()) buttons += dynamic_cast<KVButton*>(child) ? 1 : 0;
    EXPECT_EQ(buttons, 1);

    runner.tap(kLoneOk);
    EXPECT_EQ(receiver->log, std::vector<std::string>{"ok"});
    EXPECT_EQ(box->getParent(), nullptr);
}

TEST_F(KVMsgBoxTest, WithCancelTheButtonsStandSideBySide) {
    KVMsgBox* box = open("button_cancel");
    EXPECT_EQ(box->getOkButton()->getPosition(), kOk);
    EXPECT_EQ(box->getCancelButton()->getPosition(), kCancel);
    EXPECT_EQ(box->getOkButton()->getTextLabel()->getString(), text("button_ok"));
    EXPECT_EQ(box->getCancelButton()->getTextLabel()->getString(), text("button_cancel"));
    EXPECT_EQ(box->getTextLabel()->getString(), text("alert_back"));
    EXPECT_EQ(box->getTextLabel()->getPosition(), engine::Vec2(410, 280));
    EXPECT_EQ(box->getTextLabel()->getDimensions(), engine::Size(300, 130));
}

TEST_F(KVMsgBoxTest, CancelRunsTheCancelSelectorAndCloses) {
    KVMsgBox* box = open("button_cancel");
    engine::RefPtr<KVMsgBox> keep = box;
    runner.tap(kCancel);
    EXPECT_EQ(receiver->log, std::vector<std::string>{"cancel"});
    EXPECT_EQ(box->getParent(), nullptr);
}

// Records whether the box was still shown when its selector ran.
class WatchingReceiver : public Receiver {
public:
    // The parent is read while the selector runs. The flag starts false, so the test also fails if
    // the selector is never called.
    void onOkWatching() { boxShownAtOk = box && box->getParent(); }
    KVMsgBox* box = nullptr;
    bool boxShownAtOk = false;
};

TEST_F(KVMsgBoxTest, TheSelectorRunsBeforeTheBoxGoes) {
    auto* watcher = engine::createAutoreleased<WatchingReceiver>();
    scene->addChild(watcher);
    watcher->box = KVMsgBox::create(watcher, "alert_back", "button_ok", KV_SELECTOR(WatchingReceiver::onOkWatching),
                                    nullptr, nullptr);
    watcher->box->setPosition(0, 0);
    scene->addChild(watcher->box);
    engine::RefPtr<KVMsgBox> keep = watcher->box;
    runner.tap(kLoneOk);
    EXPECT_TRUE(watcher->boxShownAtOk);
    EXPECT_EQ(watcher->box->getParent(), nullptr);
}

TEST_F(KVMsgBoxTest, PressSlideOffAndLiftRunsNothing) {
    KVMsgBox* box = open("button_cancel");
    // The press starts on OK at y 190 and lifts at y 320, with a frame after each event so that
    // the move is handled separately from the lift.
    runner.touchDown(kOk);
    runner.step(1);
    runner.touchMove({330, 320});
    runner.step(1);
    runner.touchUp({330, 320});
    runner.step(1);
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_EQ(box->getParent(), scene);
}

TEST_F(KVMsgBoxTest, TapsOnTheBoardOrBesideItDoNothing) {
    KVMsgBox* box = open("button_cancel");
    for (engine::Vec2 p : {engine::Vec2(250, 350), engine::Vec2(20, 20), engine::Vec2(780, 460)}) runner.tap(p);
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_EQ(box->getParent(), scene);
}

TEST_F(KVMsgBoxTest, ALiteralTextIsShownAsItIs) {
    // The last argument turns the table lookup off. "alert_back" is also a table key, so a lookup
    // would show up here as a different text.
    KVMsgBox* box = KVMsgBox::create(receiver, "alert_back", "button_ok", nullptr, nullptr, nullptr, true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTextLabel()->getString(), "alert_back");
}

TEST_F(KVMsgBoxTest, ANullKeyLeavesItsElementOut) {
    // Cancel keeps its place at x 490 when it is the only button. Only a lone OK moves to the
    // middle.
    KVMsgBox* box = KVMsgBox::create(receiver, nullptr, nullptr, nullptr, "button_cancel", nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTextLabel(), nullptr);
    EXPECT_EQ(box->getOkButton(), nullptr);
    EXPECT_EQ(box->getCancelButton()->getPosition(), kCancel);
}

TEST_F(KVMsgBoxTest, AButtonWithoutASelectorOnlyCloses) {
    KVMsgBox* box = KVMsgBox::create(receiver, "alert_back", "button_ok", nullptr, nullptr, nullptr);
    box->setPosition(0, 0);
    scene->addChild(box);
    engine::RefPtr<KVMsgBox> keep = box;
    runner.tap(kLoneOk);
    EXPECT_TRUE(receiver->log.empty());
    EXPECT_EQ(box->getParent(), nullptr);
}

// ---- the current box ----

TEST_F(KVMsgBoxTest, TheNewestBoxIsCurrentAndClosingItLeavesNone) {
    // Both boxes lie at the same place with the same buttons, so the log shows which of them took
    // a tap.
    KVMsgBox* first = open("button_cancel");
    runner.step(1);
    KVMsgBox* second = open("button_cancel");
    runner.step(1);
    EXPECT_EQ(KVMsgBox::getCurMsgBox(), second);

    runner.tap(kCancel);
    // Closing the newest box does not make the one under it current again, even though that one is
    // still on the scene and takes the next tap.
    EXPECT_EQ(KVMsgBox::getCurMsgBox(), nullptr);
    EXPECT_EQ(first->getParent(), scene) << "the first box is still shown";

    runner.tap(kOk);
    EXPECT_EQ(receiver->log, (std::vector<std::string>{"cancel", "ok"})) << "and reacts again";
}

TEST_F(KVMsgBoxTest, CancellingByProgramRunsTheCancelPath) {
    open("button_cancel");
    runner.step(1);
    // Calls the button's callback directly with no sender. It has to end as a tap does, with the
    // selector run and no box left current.
    KVMsgBox::getCurMsgBox()->menuCancelCallback(nullptr);
    runner.step(1);
    EXPECT_EQ(receiver->log, std::vector<std::string>{"cancel"});
    EXPECT_EQ(KVMsgBox::getCurMsgBox(), nullptr);
}

}  // namespace
