#include <gtest/gtest.h>

#include "app/InputScript.h"

TEST(InputScriptTest, ReadsTapsDragsAndKeysInFrameOrder) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse("# a drag then a tap\n130 down 96 97\n131 move 140 97 \n190 up 140 97 1\n"
                        "120 tap 735 66\n\n200 back\n201 menu # comment\n",
                        err))
        << err;
    ASSERT_EQ(s.events().size(), 7u);
    auto at120 = s.eventsAt(120);
    ASSERT_EQ(at120.size(), 1u);
    EXPECT_EQ(at120[0].kind, ScriptEvent::Kind::Down);
    EXPECT_EQ(at120[0].point, engine::Vec2(735, 66));
    EXPECT_EQ(s.eventsAt(121).at(0).kind, ScriptEvent::Kind::Up);  // a tap lifts on the next frame
    EXPECT_EQ(s.eventsAt(190).at(0).id, 1);
    EXPECT_EQ(s.eventsAt(200).at(0).kind, ScriptEvent::Kind::Back);
}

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

TEST(InputScriptTest, TheLastFrameAScriptMayNameStillReleasesItsTap) {
    InputScript s;
    std::string err;
    ASSERT_TRUE(s.parse("9223372036854775806 tap 1 2\n", err)) << err;
    EXPECT_EQ(s.eventsAt(9223372036854775806L).size(), 1u);
    EXPECT_EQ(s.eventsAt(9223372036854775807L).size(), 1u);
}
