// The game's button: its press zoom, its text and its badge.

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/Menu.h"
#include "engine/render/Sprite.h"
#include "ui/KVButton.h"
#include "UiAssetTest.h"

namespace {

constexpr float kPressedScale = 1.1f;

class KVButtonTest : public UiAssetTest {
protected:
    KVButton* placed(const std::string& frame, const std::string& text = "") {
        KVButton* b = KVButton::create(frame, text, [this](engine::Ref*) { ++taps; });
        // A non-fatal check is used because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_NE(b, nullptr);
        b->setPosition(400, 240);
        // The button is wrapped in a menu, which is what hands it the touches that press() and
        // lift() make at its position.
        scene->addChild(engine::Menu::create({b}));
        return b;
    }
    void press() {
        runner.touchDown({400, 240});
        runner.stepSeconds(0.6f);  // the spring has settled
    }
    void lift() {
        runner.touchUp({400, 240});
        runner.stepSeconds(0.6f);
    }

    int taps = 0;
};

TEST_F(KVButtonTest, PressingZoomsInAndReleasingZoomsBack) {
    KVButton* b = placed("alert_button.png");
    runner.touchDown({400, 240});
    runner.step(1);
    // After one frame the zoom is still running and can be found by its tag; an action that has
    // finished is no longer listed.
    EXPECT_NE(b->getActionByTag(KVButton::kZoomActionTag), nullptr) << "the zoom carries its tag";
    runner.stepSeconds(0.6f);
    EXPECT_NEAR(b->getScale(), kPressedScale, 1e-3);
    lift();
    EXPECT_NEAR(b->getScale(), 1.f, 1e-3);
    EXPECT_EQ(taps, 1);
}

TEST_F(KVButtonTest, TheZoomSpringsPastItsTarget) {
    KVButton* b = placed("alert_button.png");
    runner.touchDown({400, 240});
    float largest = 1.f;
    // The highest scale has to be caught on the way, frame by frame, because the spring settles
    // back to 1.1 and the final value would not show the overshoot.
    for (int i = 0; i < 30; ++i) {
        runner.step(1);
        largest = std::max(largest, b->getScale());
    }
    EXPECT_GT(largest, kPressedScale);
}

TEST_F(KVButtonTest, WithoutTheZoomAPressDoesNotScale) {
    KVButton* b = placed("alert_button.png");
    // Switching the zoom off affects only the scale. Pressing and tapping go on working.
    b->setIsShowZoomAction(false);
    press();
    EXPECT_FLOAT_EQ(b->getScale(), 1.f);
    lift();
    EXPECT_FLOAT_EQ(b->getScale(), 1.f);
    EXPECT_EQ(taps, 1) << "the tap still counts";
}

TEST_F(KVButtonTest, DisabledWhileHeldItKeepsItsEnlargedScale) {
    KVButton* b = placed("alert_button.png");
    press();
    // Once disabled, the button neither zooms back nor counts the tap when the finger lifts, so it
    // stays at the pressed scale.
    b->setEnabled(false);
    lift();
    EXPECT_NEAR(b->getScale(), kPressedScale, 1e-3);
    EXPECT_EQ(taps, 0);
}

TEST_F(KVButtonTest, TheTextSitsOnThePicturesCentreInWholePoints) {
    KVButton* b = placed("btn_menu.png", "Go");  // 68 × 68
    // This button is never added to the scene, since only its layout is read, and it takes no tap
    // call-back.
    KVButton* odd = KVButton::create("alert_board.png", "Board", nullptr);  // 440 × 270
    ASSERT_NE(odd, nullptr);
    // The label sits at half the picture's size: 68 / 2 = 34 here, and 440 × 270 gives (220, 135)
    // for the other button.
    EXPECT_EQ(b->getTextLabel()->getPosition(), engine::Vec2(34, 34));
    EXPECT_EQ(b->getTextLabel()->getString(), "Go");
    EXPECT_EQ(b->getTextLabel()->getZOrder(), 1);
    EXPECT_FLOAT_EQ(b->getTextLabel()->getFontSize(), 28.f);
    EXPECT_EQ(b->getTextLabel()->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(odd->getTextLabel()->getPosition(), engine::Vec2(220, 135));
}

TEST_F(KVButtonTest, TextSettersReachTheLabel) {
    KVButton* b = placed("alert_button.png", "a");
    // Each setter passes its value on to the label that was made with the button, so text and
    // style can change at any time after creation.
    b->setText("b");
    b->setTextColor(engine::Color3B(255, 0, 0));
    b->setFontSize(20.f);
    b->setTextHorizontalAlignment(engine::TextHAlignment::Left);
    EXPECT_EQ(b->getTextLabel()->getString(), "b");
    EXPECT_EQ(b->getTextLabel()->getColor(), engine::Color3B(255, 0, 0));
    EXPECT_FLOAT_EQ(b->getTextLabel()->getFontSize(), 20.f);
    EXPECT_EQ(b->getTextLabel()->getHorizontalAlignment(), engine::TextHAlignment::Left);
}

TEST_F(KVButtonTest, ANewImageServesEveryStateAndResizesTheButton) {
    KVButton* b = placed("alert_button.png");
    b->setImage("btn_menu.png");
    EXPECT_EQ(b->getContentSize(), engine::Size(68, 68));
    // One node stands for the normal, selected and disabled pictures, so comparing pointers is
    // enough to show that they are shared.
    EXPECT_EQ(b->getNormalImage(), b->getSelectedImage());
    EXPECT_EQ(b->getNormalImage(), b->getDisabledImage());
    int pictures = 0;
    // The label is a child too, so whatever is not a LabelTTF counts as a picture. A separate node
    // per state or a leftover old picture would push the count above one.
    for (engine::Node* child : b->getChildren()) pictures += dynamic_cast<engine::LabelTTF*>(child) ? 0 : 1;
    EXPECT_EQ(pictures, 1) << "the old picture is gone";
}

// The HUD sets its portrait every frame: only a different frame builds a new picture.
TEST_F(KVButtonTest, TheImageAlreadyShownIsKept) {
    KVButton* b = placed("alert_button.png");
    // The node's address serves as its identity: if it is the same after setImage, nothing was
    // rebuilt.
    engine::Node* first = b->getNormalImage();
    // The size is copied now because the node it came from may no longer exist once the image has
    // changed.
    const engine::Size firstSize = first->getContentSize();
    b->setImage("alert_button.png");
    EXPECT_EQ(b->getNormalImage(), first);
    b->setImage("btn_menu.png");
    engine::Node* second = b->getNormalImage();
    EXPECT_NE(second, first);
    b->setImage("btn_menu.png");
    EXPECT_EQ(b->getNormalImage(), second);
    // Only the frame shown at the moment is compared, so going back to an earlier frame builds a
    // picture again.
    b->setImage("alert_button.png");
    EXPECT_NE(b->getNormalImage(), second) << "the first picture comes back";
    EXPECT_EQ(b->getContentSize(), firstSize);
}

TEST_F(KVButtonTest, TheBadgeSitsOnTopAndCanBeHidden) {
    KVButton* b = placed("alert_button.png");
    b->setAddSpritePosition({5, 5});  // no badge yet: nothing happens
    b->showAddSprite(false);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("gold.png");
    ASSERT_NE(badge, nullptr);
    b->addSprite(badge);
    EXPECT_EQ(badge->getParent(), b);
    // At 1000 the badge lies above the label, which sits at 1.
    EXPECT_EQ(badge->getZOrder(), 1000);
    EXPECT_TRUE(badge->isVisible());
    b->setAddSpritePosition({10, 12});
    // Hiding changes only the visibility: the badge remains a child and keeps the position it was
    // given just before.
    b->showAddSprite(false);
    EXPECT_EQ(badge->getPosition(), engine::Vec2(10, 12));
    EXPECT_FALSE(badge->isVisible());
}

TEST_F(KVButtonTest, AnUnknownPictureGivesNoButton) {
    // A frame name that cannot be found yields null instead of a button without a picture, so
    // callers must check before using the result.
    EXPECT_EQ(KVButton::create("no_such_picture.png", nullptr), nullptr);
}

}  // namespace
