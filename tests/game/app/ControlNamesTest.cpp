// The prompts name the player's own keys and buttons: a rebinding shows at once.

#include "app/ControlNames.h"

#include <gtest/gtest.h>

#include "app/Bindings.h"
#include "app/Config.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDir.h"
#include "ui/ControlPrompt.h"

namespace {

using engine::GamepadButton;
using engine::Key;

// Each test starts from an empty settings folder, so the prompts begin with the default bindings.
class ControlNamesTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_unique<engine::SettingsStore>(dir.path());
        Config::setStore(store.get());
        Config::loadGameConfig();
        nameControlsAfterBindings();
    }
    // Bindings, control names, the settings store and the pad layout are shared by the whole
    // process: left changed, they would reach the next test. The store is detached while it still
    // exists, as members are destroyed after this.
    void TearDown() override {
        Bindings::resetToDefaults();
        setControlNames(nullptr);
        Config::setStore(nullptr);
        engine::PadLayout::install(engine::PadLayout::standard());
    }
    // Declared before the store, so it is destroyed after it and the folder outlasts its user.
    testing_support::TempDir dir;
    std::unique_ptr<engine::SettingsStore> store;
};

// Asks for the same prompts before and after two rebindings, without naming the controls again in
// between: the names have to be looked up at each call.
TEST_F(ControlNamesTest, PromptsFollowARebinding) {
    const auto keys = engine::InputDevice::Keyboard;
    const auto pad = engine::InputDevice::Controller;
    EXPECT_EQ(promptFor(PromptAction::Attack, keys), "J");
    EXPECT_EQ(promptFor(PromptAction::Walk, keys), "WASD");
    EXPECT_EQ(promptFor(PromptAction::Guardian, pad), "B");

    ASSERT_TRUE(Bindings::bind(BattleAction::Attack, InputDevice::Keyboard, static_cast<int>(Key::F)));
    ASSERT_TRUE(Bindings::bind(BattleAction::Guardian, InputDevice::Controller, static_cast<int>(GamepadButton::Y)));
    EXPECT_EQ(promptFor(PromptAction::Attack, keys), "F");
    EXPECT_EQ(promptFor(PromptAction::Confirm, keys), "F") << "the menus tap with the attack's key";
    EXPECT_EQ(promptFor(PromptAction::Guardian, pad), "Y");
    EXPECT_EQ(promptFor(PromptAction::Back, pad), "Y") << "B's part moved with it";
    // Touch has no key or button to name, so its prompt is empty.
    EXPECT_EQ(promptFor(PromptAction::Attack, engine::InputDevice::Touch), "");
}

}  // namespace
