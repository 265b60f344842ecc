// A text button as the player uses it: tapped in a menu, zooming while pressed,
// following its text's size, and ignoring taps while disabled.

#include <gtest/gtest.h>

#include "TextFixture.h"
#include "engine/input/Menu.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/MenuItemLabel.h"

using engine::Vec2;

namespace {

// Drives a text button through simulated touches. SetUp puts a label inside a MenuItemLabel, the
// item inside a menu and the menu in the running scene, then steps one frame before a test touches
// anything. The handler does nothing but raise taps, so each test can tell whether a touch
// counted. Expected sizes come from the 10-point characters of TextTest.
class TextButton : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        label = engine::LabelTTF::create("skip", "Marker Felt", 20);
        item = engine::MenuItemLabel::create(label, [this](engine::Ref*) { ++taps; });
        engine::Menu* menu = engine::Menu::create({item});
        menu->setPosition(750, 50);
        scene->addChild(menu, 4);
        runner.step(1);
    }
    engine::LabelTTF* label = nullptr;
    engine::MenuItemLabel* item = nullptr;
    int taps = 0;
};

TEST_F(TextButton, ATapOnTheTextRunsTheHandlerAndOneBesideItDoesNot) {
    EXPECT_EQ(item->getContentSize(), engine::Size(40, 20));
    runner.tap(Vec2(750, 50));
    EXPECT_EQ(taps, 1);
    // Centred on (750, 50), the text covers x 730..770 and y 40..60, so (768, 58) hits and (775,
    // 50) misses.
    runner.tap(Vec2(768, 58));  // inside the 40 × 20 text, centred on the menu
    EXPECT_EQ(taps, 2);
    runner.tap(Vec2(775, 50));
    EXPECT_EQ(taps, 2);
}

TEST_F(TextButton, PressingZoomsAndReleasingRestores) {
    runner.touchDown(Vec2(750, 50));
    // The zoom is animated, so time has to pass before the full scale can be read.
    runner.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(item->getScale(), 1.2f);
    runner.touchUp(Vec2(750, 50));
    runner.step(1);
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    EXPECT_EQ(taps, 1);
    runner.touchDown(Vec2(750, 50));
    runner.step(2);
    runner.touchMove(Vec2(700, 200));  // slide off: no tap, the zoom goes back
    runner.stepSeconds(0.2f);
    runner.touchUp(Vec2(700, 200));
    EXPECT_FLOAT_EQ(item->getScale(), 1.f);
    // Still 1 from the first press: sliding off cancels the second one.
    EXPECT_EQ(taps, 1);
}

TEST_F(TextButton, TheItemFollowsItsTextAndGreysOutWhenDisabled) {
    item->setString("skip all");
    EXPECT_EQ(label->getString(), "skip all");
    EXPECT_EQ(item->getContentSize(), engine::Size(80, 20));
    label->setColor(engine::Color3B(1, 2, 3));
    // Disabling has to remember the label's current colour, because enabling restores exactly that
    // colour and not white.
    item->setEnabled(false);
    EXPECT_EQ(label->getColor(), engine::Color3B(126, 126, 126));
    runner.tap(Vec2(750, 50));
    EXPECT_EQ(taps, 0);
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), engine::Color3B(1, 2, 3));
    runner.tap(Vec2(750, 50));
    EXPECT_EQ(taps, 1);
}

}  // namespace
