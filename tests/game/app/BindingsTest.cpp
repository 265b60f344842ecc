// The battle's bindings: the defaults, a key or button taken from another action swaps,
// reset, what the settings file keeps, and files that are old or wrong.

#include "app/Bindings.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Config.h"
#include "engine/storage/SettingsStore.h"
#include "support/TempDir.h"

namespace {

using engine::GamepadButton;
using engine::Key;

constexpr InputDevice kKeys = InputDevice::Keyboard;
constexpr InputDevice kPad = InputDevice::Controller;

// Bindings are passed as plain ints for both devices, so keys and buttons go through these two
// overloads, and the device argument says which kind a number is.
int code(Key k) { return static_cast<int>(k); }
int code(GamepadButton b) { return static_cast<int>(b); }

// Each test works on its own settings folder, and reopen() plays the part of quitting and starting
// again.
class BindingsTest : public ::testing::Test {
protected:
    void SetUp() override { reopen(); }
    void TearDown() override {
        Bindings::resetToDefaults();  // into this test's file, before the store goes
        // Config holds a bare pointer to the store, so it is cleared before the fixture's member
        // is destroyed.
        Config::setStore(nullptr);
        // The installed layout is shared by the whole process; without this a test's changed keys
        // would reach the tests that follow.
        engine::PadLayout::install(engine::PadLayout::standard());
    }
    // A launch over the files as they are now.
    void reopen() {
        // The assignment destroys the previous store while Config still points at it, so
        // setStore() must follow before anything else uses Config.
        store = std::make_unique<engine::SettingsStore>(dir.path());
        Config::setStore(store.get());
        Config::loadGameConfig();
    }
    // A settings file holding these string values, then a launch over it.
    void launchWith(std::initializer_list<std::pair<const char*, const char*>> values) {
        {
            // Written through a second store that is flushed and closed first, so reopen() finds
            // the values on disk as a real launch would.
            engine::SettingsStore file(dir.path());
            for (const auto& [key, value] : values) file.setStringForKey(key, value);
            ASSERT_TRUE(file.flush().ok());
        }
        reopen();
    }
    // Compares against the table of actions itself, so an action added there is checked without a
    // change here.
    static void expectDefaults() {
        for (const BattleActionInfo& info : battleActions()) {
            EXPECT_EQ(bindingFor(info.action, kKeys), code(info.key)) << info.id;
            EXPECT_EQ(bindingFor(info.action, kPad), code(info.button)) << info.id;
        }
    }

    testing_support::TempDir dir;
    std::unique_ptr<engine::SettingsStore> store;
};

TEST_F(BindingsTest, ANewPlayerHasTheKeysTheGameAlwaysHad) {
    expectDefaults();
    // expectDefaults() would still pass if the table changed, since it reads its expectations from
    // that table. These literal labels pin a few of the real defaults down.
    EXPECT_EQ(bindingLabel(BattleAction::Attack, kKeys), "J");
    EXPECT_EQ(bindingLabel(BattleAction::Pause, kKeys), "Enter");
    EXPECT_EQ(bindingLabel(BattleAction::SwitchSword, kPad), "RB");
    // The defaults play exactly what the keyboard and the controller played before
    // bindings existed.
    const engine::PadLayout standard = engine::PadLayout::standard();
    const engine::PadLayout bound = Bindings::layout();
    // Goes through every named key, not just the bound ones, so a key that should play nothing is
    // checked too.
    for (const engine::KeyName& k : engine::keyNames()) {
        EXPECT_EQ(bound.forKey(k.key), standard.forKey(k.key)) << k.id;
    }
    // Count is the end marker and not a button, so the loop stops before it.
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
        EXPECT_EQ(bound.forButton(static_cast<GamepadButton>(b)), standard.forButton(static_cast<GamepadButton>(b))) << b;
    }
}

TEST_F(BindingsTest, BindingAKeyAnotherActionHasSwapsTheTwo) {
    ASSERT_TRUE(Bindings::bind(BattleAction::Attack, kKeys, code(Key::K)));  // K was the fireball's
    EXPECT_EQ(bindingFor(BattleAction::Attack, kKeys), code(Key::K));
    EXPECT_EQ(bindingFor(BattleAction::Fireball, kKeys), code(Key::J));
    ASSERT_TRUE(Bindings::bind(BattleAction::Guardian, kPad, code(GamepadButton::A)));
    EXPECT_EQ(bindingFor(BattleAction::Guardian, kPad), code(GamepadButton::A));
    // A was Attack's button and B was Guardian's, so taking A hands B to Attack. The keyboard swap
    // above does not affect this, as each device has its own bindings.
    EXPECT_EQ(bindingFor(BattleAction::Attack, kPad), code(GamepadButton::B));

    // A free key: the action's old key is simply free afterwards, and plays nothing.
    ASSERT_TRUE(Bindings::bind(BattleAction::WalkRight, kKeys, code(Key::H)));
    EXPECT_EQ(Bindings::layout().forKey(Key::D), engine::PadTarget::none());
    EXPECT_EQ(Bindings::layout().forKey(Key::H), engine::PadTarget::stick(1, 0));
    // bind() also replaces the layout in use, so a new key works without a restart.
    EXPECT_EQ(engine::PadLayout::current().forKey(Key::H), engine::PadTarget::stick(1, 0)) << "installed at once";
    // Every action still has one key and no two share one.
    for (const BattleActionInfo& a : battleActions()) {
        // Compares each action with all the others; after two swaps and one move, a key held twice
        // would show up here.
        for (const BattleActionInfo& b : battleActions()) {
            if (a.action == b.action) continue;
            EXPECT_NE(bindingFor(a.action, kKeys), bindingFor(b.action, kKeys));
        }
    }
}

TEST_F(BindingsTest, KeysTheGameKeepsCannotBeBound) {
    for (Key fixed : Bindings::fixedKeys()) {
        // A refusal is a false result with nothing changed, which expectDefaults() confirms once
        // all the attempts are done.
        EXPECT_FALSE(Bindings::bind(BattleAction::Attack, kKeys, code(fixed))) << engine::findKey(fixed)->id;
    }
    EXPECT_FALSE(Bindings::bind(BattleAction::Attack, kKeys, 300)) << "no such key";
    // Count is one past the last button, the smallest number that must be refused.
    EXPECT_FALSE(Bindings::bind(BattleAction::Attack, kPad, code(GamepadButton::Count)));
    expectDefaults();
}

TEST_F(BindingsTest, BindingsAreKeptAcrossLaunchesAndResetGoesBackToTheDefaults) {
    Bindings::bind(BattleAction::WalkUp, kKeys, code(Key::Z));
    Bindings::bind(BattleAction::Pause, kPad, code(GamepadButton::Back));
    reopen();
    EXPECT_EQ(bindingFor(BattleAction::WalkUp, kKeys), code(Key::Z));
    EXPECT_EQ(bindingFor(BattleAction::Pause, kPad), code(GamepadButton::Back));
    // A fresh store reads the file itself, so this proves the binding reached the disk. It is kept
    // as the key's name, "z", under "key_" and the action's id, not as a number.
    EXPECT_EQ(engine::SettingsStore(dir.path()).getStringForKey("key_walkup", ""), "z");
    EXPECT_EQ(engine::SettingsStore(dir.path()).getStringForKey("pad_pause", ""), "back");

    Bindings::resetToDefaults();
    expectDefaults();
    // The first check sees only the bindings in memory; launching again shows that the reset was
    // saved as well.
    reopen();
    expectDefaults();
}

TEST_F(BindingsTest, AFileFromBeforeBindingsReadsAsTheDefaults) {
    {
        // Holds settings of other kinds and no "key_" or "pad_" entry, so each binding has to fall
        // back by itself.
        engine::SettingsStore old(dir.path());
        old.setBoolForKey("sound", false);
        old.setIntegerForKey("winlevel", 3);
        ASSERT_TRUE(old.flush().ok());
    }
    reopen();
    expectDefaults();
    EXPECT_FALSE(Config::isSoundOn()) << "the old keys still read as they were";
}

TEST_F(BindingsTest, BadStoredValuesReadAsTheDefaults) {
    struct Case {
        const char* what;
        std::initializer_list<std::pair<const char*, const char*>> values;
        BattleAction action;
        InputDevice device;
        int expected;
    } cases[] = {
        {"a name of no key", {{"key_attack", "jj"}}, BattleAction::Attack, kKeys, code(Key::J)},
        {"a key the game keeps", {{"key_attack", "escape"}}, BattleAction::Attack, kKeys, code(Key::J)},
        {"empty", {{"pad_fireball", ""}}, BattleAction::Fireball, kPad, code(GamepadButton::X)},
        {"a key's name for a button", {{"pad_fireball", "j"}}, BattleAction::Fireball, kPad, code(GamepadButton::X)},
        {"two actions on one key", {{"key_attack", "h"}, {"key_fireball", "h"}}, BattleAction::Attack, kKeys,
         code(Key::J)},
        {"a good one beside a bad one", {{"key_attack", "h"}, {"key_fireball", "???"}}, BattleAction::Attack, kKeys,
         code(Key::H)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case stored; otherwise an "h" left over for the fireball could
        // clash with the next case's "h" for Attack.
        Bindings::resetToDefaults();
        launchWith(c.values);
        EXPECT_EQ(bindingFor(c.action, c.device), c.expected);
    }
    // A value of another kind (a number where a key's name belongs).
    Bindings::resetToDefaults();
    {
        engine::SettingsStore file(dir.path());
        // Stored as an integer where text is expected. It must not be taken for a key's number, so
        // Pause keeps its default key.
        file.setIntegerForKey("key_pause", 13);
        ASSERT_TRUE(file.flush().ok());
    }
    reopen();
    EXPECT_EQ(bindingFor(BattleAction::Pause, kKeys), code(Key::Return));
}

}  // namespace
