// What a recording asks of its replay: the same build (version, rules and data), its
// seed, start, bot and length.

#include "app/Replay.h"

#include <gtest/gtest.h>

namespace {

// The build the tests pretend to run. The version and rules in a recording's header are compared
// with these two values.
const BuildIdentity kBuild{"1.0.0", "0123456789abcdef"};

// A header that matches kBuild in full, so that each test changes only the field it is about.
RecordingHeader recorded(const std::string& options) {
    RecordingHeader h;
    h.present = true;
    h.version = kBuild.version;
    h.rules = kBuild.rules;
    h.seed = 77;
    h.options = options;
    h.end = 1200;
    return h;
}

// The recording as the game writes it: header, events, and the end line if it has one.
InputScript scriptOf(const RecordingHeader& h, const std::string& events = "") {
    // Goes through the written text and the parser instead of filling the script directly, so the
    // header lines must survive being written and read. An end of 0 leaves the end line out.
    InputScript s;
    std::string err;
    const std::string text = InputScript::headerLines(h) + events + (h.end > 0 ? InputScript::endLine(h.end) : "");
    EXPECT_TRUE(s.parse(text, err)) << err << "\n" << text;
    return s;
}

CommandLine parsed(const std::vector<std::string>& args) {
    std::string err;
    auto cl = CommandLine::parse(args, err);
    EXPECT_TRUE(cl) << err;
    // A failed parse has already been reported by the line above. The default command line only
    // keeps the test from reading an empty result.
    return cl ? *cl : CommandLine();
}

}  // namespace

TEST(ReplayTest, TheShapingOptionsOfASessionComeBackInItsReplay) {
    // The empty session checks that plain defaults come back too. The one with --frames 9 checks
    // that the session's own frame limit is not taken over: the replay still gets 1200.
    const std::vector<std::vector<std::string>> sessions = {
        {}, {"--start", "3-2"}, {"--autoplay"}, {"--campaign", "--start", "0-1"}, {"--headless", "--frames", "9"},
        {"--campaign", "--bot-pace", "human"}};
    for (const auto& args : sessions) {
        CommandLine original = parsed(args);
        // Only --headless is given, so a start, bot or seed found afterwards can only have come
        // from the recording.
        CommandLine replay = parsed({"--headless"});
        std::string err, note;
        ASSERT_TRUE(adoptRecording(scriptOf(recorded(original.recordedOptions())), kBuild, replay, err, note))
            << err;
        EXPECT_EQ(replay.start, original.start);
        EXPECT_EQ(replay.autoplay, original.autoplay);
        EXPECT_EQ(replay.campaign, original.campaign);
        EXPECT_EQ(replay.botPace, original.botPace);
        EXPECT_EQ(replay.seed, 77);
        EXPECT_EQ(replay.frames, 1200) << "the replay ends where the session did";
        EXPECT_EQ(note, "");
    }
}

TEST(ReplayTest, TheCommandLineWinsOverTheRecording) {
    // Each option clashes with a recorded value: seed 77, start 1-1 and end 1200. If the recording
    // won anywhere, one of the checks below would see it.
    CommandLine replay = parsed({"--seed", "5", "--start", "2-1", "--frames", "60"});
    std::string err, note;
    ASSERT_TRUE(adoptRecording(scriptOf(recorded("--start 1-1")), kBuild, replay, err, note)) << err;
    EXPECT_EQ(replay.seed, 5);
    EXPECT_EQ(replay.start, std::make_pair(2, 1));
    EXPECT_EQ(replay.frames, 60);
}

TEST(ReplayTest, ARecordingOfAnotherBuildIsRefusedInOneLine) {
    struct Case {
        const char* what;
        std::string version;
        std::string rules;
        std::vector<std::string> named;  // what the message must name
    };
    // The second case keeps the version equal and changes only the rules, so a matching version
    // alone is not enough. The third has no rules at all and needs a message of its own, as there
    // is no value to name.
    const Case cases[] = {
        {"another version", "0.9.0", kBuild.rules, {"0.9.0", "1.0.0"}},
        {"the same version, other rules", kBuild.version, "fedcba9876543210", {"fedcba9876543210", kBuild.rules}},
        {"a build from before recordings named their rules", kBuild.version, "", {"did not name its rules"}},
    };
    for (const Case& c : cases) {
        RecordingHeader h = recorded("--start 1-1");
        h.version = c.version;
        h.rules = c.rules;
        CommandLine replay = parsed({});
        std::string err, note;
        EXPECT_FALSE(adoptRecording(scriptOf(h), kBuild, replay, err, note)) << c.what;
        for (const std::string& name : c.named) EXPECT_NE(err.find(name), std::string::npos) << c.what << ": " << err;
        EXPECT_EQ(err.find('\n'), std::string::npos) << c.what;
        // The refused header carries seed 77 and end 1200. Either one showing up in the replay
        // would mean that fields were copied before the build was compared.
        EXPECT_FALSE(replay.seed) << c.what << ": nothing of the refused recording is taken";
        EXPECT_EQ(replay.frames, 0) << c.what;
    }
}

TEST(ReplayTest, ARecordingCutShortEndsTenSecondsAfterItsLastInputAndSaysSo) {
    RecordingHeader h = recorded("--start 1-1");
    h.end = 0;  // the session was killed: no end line
    CommandLine replay = parsed({"--headless"});
    std::string err, note;
    ASSERT_TRUE(adoptRecording(scriptOf(h, "30 down 96 97 0\n250 up 20 97 0\n"), kBuild, replay, err, note)) << err;
    // The last input is at frame 250, and ten seconds at 60 frames a second are 600 frames, so the
    // replay ends at 850. The note has to name that same frame.
    EXPECT_EQ(replay.frames, 250 + 600);
    EXPECT_NE(note.find("frame 850"), std::string::npos) << note;
    EXPECT_EQ(note.find('\n'), std::string::npos) << note;

    // No input at all (the bot played): ten seconds.
    CommandLine bot = parsed({"--headless"});
    // With no events the count starts from frame 0, which gives 0 + 600.
    ASSERT_TRUE(adoptRecording(scriptOf(h), kBuild, bot, err, note)) << err;
    EXPECT_EQ(bot.frames, 600);
    // --frames still decides when given.
    CommandLine given = parsed({"--headless", "--frames", "40"});
    ASSERT_TRUE(adoptRecording(scriptOf(h), kBuild, given, err, note)) << err;
    EXPECT_EQ(given.frames, 40);
}

TEST(ReplayTest, AHandWrittenScriptChangesNothing) {
    CommandLine replay = parsed({"--start", "1-2"});
    std::string err, note;
    InputScript none;
    // The line looks like a recorded seed, but without the rest of a header it must not make the
    // script a recording, so the seed stays unset below.
    ASSERT_TRUE(none.parse("# seed 3\n12 back\n", err));  // not a recording: its lines are comments
    ASSERT_TRUE(adoptRecording(none, kBuild, replay, err, note));
    EXPECT_FALSE(replay.seed);
    EXPECT_EQ(replay.frames, 0) << "a script runs as long as the command line says";
}
