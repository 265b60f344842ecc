/*
 * Parses input scripts from text and checks the events, the recording header and the error
 * messages that result. Scripts written by hand and recordings share one line format:
 * InputScript::line, headerLines and endLine write what parse reads, and the round trip must lose
 * nothing. Errors begin with the number of the faulty line. Several tests sit at the edge of the
 * 64-bit frame number, because a tap also needs the frame after its own.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/InputScript.h"

// The tap at 120 stands after the events at 130 to 190 in the text, and a lookup by frame still
// finds it. Blank lines, trailing spaces and comments after an event are skipped.
TEST(InputScriptTest, ReadsTapsDragsAndKeysInFrameOrder) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse("# a drag then a tap\n130 down 96 97\n131 move 140 97 \n190 up 140 97 1\n"
                        "120 tap 735 66\n\n200 back\n201 menu # comment\n",
                        err))
        << err;
    // Six event lines give seven events, because the tap becomes a Down at 120 and an Up at 121.
    ASSERT_EQ(s.events().size(), 7u);
    auto at120 = s.eventsAt(120);
    ASSERT_EQ(at120.size(), 1u);
    EXPECT_EQ(at120[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ(at120[0].point, engine::Vec2(735, 66));
    EXPECT_EQ(s.eventsAt(121).at(0).kind, ScriptEvent::Kind::Up);  // a tap lifts on the next frame
    // The optional last number of "190 up 140 97 1" is the pointer's id.
    EXPECT_EQ(s.eventsAt(190).at(0).id, 1);
    EXPECT_EQ(s.eventsAt(200).at(0).kind, ScriptEvent::Kind::Back);
}

// Covers a missing frame, frame 0, a missing coordinate, an unknown word and a frame with nothing
// after it.
TEST(InputScriptTest, RejectsMalformedLinesNamingTheLine) {
    // The last two: a tap there would release on a frame past the largest number, and a
    // frame past it does not read as a number at all.
    for (const char* bad : {"tap 1 2", "0 tap 1 2", "5 tap 1", "5 jump 1 2", "5", "9223372036854775807 tap 1 2",
                            "9223372036854775807 back", "9223372036854775808 tap 1 2"}) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.parse(std::string("# ok\n") + bad, err)) << bad;
        EXPECT_EQ(err.rfind("line 2", 0), 0u) << err;
    }
}

// The frame is one below the largest 64-bit number, so the release lands exactly on the largest.
// One frame later there would be no room for it.
TEST(InputScriptTest, TheLastFrameAScriptMayNameStillReleasesItsTap) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse("9223372036854775806 tap 1 2\n", err)) << err;
    EXPECT_EQ(s.eventsAt(9223372036854775806L).size(), 1u);
    EXPECT_EQ(s.eventsAt(9223372036854775807L).size(), 1u);
}

// Writes each event as a line, parses the whole text and compares with exact equality. The floats
// are ones that a few decimals would not bring back, so the writer must give enough digits.
TEST(InputScriptTest, EveryRecordedEventReadsBackExactly) {
    engine::GamepadState pad;
    pad.connected = true;
    pad.leftStick = {0.707106769f, -0.707106769f};
    pad.rightStick = {-0.2000061f, 1.f};
    pad.leftTrigger = 0.33333334f;
    pad.buttons[static_cast<int>(engine::GamepadButton::A)] = true;
    pad.buttons[static_cast<int>(engine::GamepadButton::DpadRight)] = true;
    pad.presses[static_cast<int>(engine::GamepadButton::A)] = 3;
    // Above 2147483647, so the count must be read as an unsigned number.
    pad.presses[static_cast<int>(engine::GamepadButton::Y)] = 4000000000u;  // pressed and let go
    std::vector<ScriptEvent> recorded;
    // Only Pad events carry the controller's state. The others keep the default one, which is also
    // what they must have after parsing.
    auto add = [&](long frame, ScriptEvent::Kind kind, engine::Vec2 p = {}, int id = 0) {
        ScriptEvent e;
        e.frame = frame;
        e.kind = kind;
        e.point = p;
        e.id = id;
        if (kind == ScriptEvent::Kind::Pad) e.pad = pad;
        recorded.push_back(e);
    };
    add(1, ScriptEvent::Kind::Down, {96.0000076f, 383.33334f}, 2);  // a window scaled to the design size
    add(1, ScriptEvent::Kind::Move, {0.1f, 479.99997f}, 2);
    add(3, ScriptEvent::Kind::Up, {123456.79f, -1e-7f}, 2);
    add(4, ScriptEvent::Kind::Cancel);
    add(5, ScriptEvent::Kind::Back);
    add(5, ScriptEvent::Kind::Menu);
    add(9, ScriptEvent::Kind::Pad);
    add(10, ScriptEvent::Kind::Pad);
    recorded.back().pad = engine::GamepadState();  // the controller at rest again
    std::string text;
    for (const auto& e : recorded) text += InputScript::line(e);

    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse(text, err)) << err << "\n" << text;
    // Must hold before the loop, which indexes both lists by the same position.
    ASSERT_EQ(s.events().size(), recorded.size()) << text;
    for (size_t i = 0; i < recorded.size(); ++i) {
        const ScriptEvent& a = recorded[i];
        const ScriptEvent& b = s.events()[i];
        EXPECT_EQ(b.frame, a.frame) << i;
        EXPECT_EQ(b.kind, a.kind) << i;
        EXPECT_EQ(b.id, a.id) << i;
        EXPECT_EQ(b.point, a.point) << i << ": " << InputScript::line(a);
        EXPECT_TRUE(b.pad == a.pad) << i << ": " << InputScript::line(a);
    }
}

// The header lines come first, then the events, then the end line with the frame the session
// stopped at. The options hold spaces and the profile holds quotes and braces, and both must come
// back unchanged.
TEST(InputScriptTest, ARecordingNamesItsSessionAndScriptsNameNone) {
    RecordingHeader h;
    h.version = "1.2.3";
    h.rules = "0123456789abcdef";
    h.seed = -42;
    h.options = "--start 3-2 --autoplay";
    h.profile = R"({"unlockSceneId":3,"itemid_currency_goldcoin":500})";
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse(InputScript::headerLines(h) + "12 back\n" + InputScript::endLine(900), err)) << err;
    EXPECT_TRUE(s.header().present);
    EXPECT_EQ(s.header().version, "1.2.3");
    EXPECT_EQ(s.header().rules, h.rules);
    EXPECT_EQ(s.header().seed, -42);
    EXPECT_EQ(s.header().options, h.options);
    EXPECT_EQ(s.header().profile, h.profile);
    EXPECT_EQ(s.header().end, 900);
    EXPECT_EQ(s.events().size(), 1u);

    // Without the opening line that marks a recording, "# version 9" and "# end 5" set nothing and
    // the end stays 0.
    InputScript plain;
    ASSERT_TRUE(plain.parse("# version 9\n# end 5\n12 back\n", err)) << err;
    EXPECT_FALSE(plain.header().present) << "comments of a hand-written script are only comments";
    EXPECT_EQ(plain.header().end, 0);
}

// The end line decides how long a replay runs: one that is no frame would run it for ever.
TEST(InputScriptTest, RefusesARecordingWhoseEndOrSeedIsNoNumber) {
    // 18446744073709551616 is 2 to the 64th and would wrap to 0 if overflow went unnoticed.
    // 9223372036854775807 fits the type but is refused as an end, just as it is for an event's
    // frame. A name with no value, or only spaces after it, is refused too.
    for (const char* bad : {"# end -1", "# end 0", "# end abc", "# end 18446744073709551616",
                            "# end 9223372036854775808", "# end -9223372036854775808", "# end 9223372036854775807",
                            "# end 900x", "# end", "# end  ", "# seed abc", "# seed 9223372036854775808", "# seed"}) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.parse(std::string("# kaelun recording\n") + bad + "\n12 back\n", err)) << bad;
        EXPECT_EQ(err.rfind("line 2: ", 0), 0u) << bad << ": " << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << err;
    }
    InputScript s;
    std::string err;
    // The outermost accepted values: the smallest 64-bit seed, and an end one below the largest
    // number, here with a trailing space that is ignored.
    ASSERT_TRUE(s.parse("# kaelun recording\n# seed -9223372036854775808\n# end 9223372036854775806 \n", err)) << err;
    EXPECT_EQ(s.header().end, 9223372036854775806L);
    EXPECT_EQ(s.header().seed, std::numeric_limits<long long>::min());
}

// Seven numbers must follow "pad", so the second line is one short. After them come button names,
// each optionally with a count: "turbo" is no button, and "a=" and "a=2x" have no whole number
// after the sign.
TEST(InputScriptTest, RejectsMalformedControllerLines) {
    for (const char* bad : {"5 pad", "5 pad 1 0 0 0 0 0", "5 pad 1 0 0 0 0 0 0 turbo", "5 pad x 0 0 0 0 0 0",
                            "5 pad 1 0 0 0 0 0 0 a=", "5 pad 1 0 0 0 0 0 0 a=2x"}) {
        InputScript s;
        std::string err;
        EXPECT_FALSE(s.parse(bad, err)) << bad;
        EXPECT_EQ(err.rfind("line 1", 0), 0u) << err;
    }
}
