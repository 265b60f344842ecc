// What a recording asks of its replay: the same version, its seed, start and bot.

#include "app/Replay.h"

#include <gtest/gtest.h>

namespace {

// Seed 77 and end 1200 differ from the numbers the tests give on a command line, so a check can
// tell where a value came from.
RecordingHeader recorded(const std::string& options) {
    RecordingHeader h;
    h.present = true;
    h.version = "1.0.0";
    h.seed = 77;
    h.options = options;
    h.end = 1200;
    return h;
}

CommandLine parsed(const std::vector<std::string>& args) {
    std::string err;
    auto cl = CommandLine::parse(args, err);
    // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and so
    // need a void function. After a failed parse the caller goes on with a default command line.
    EXPECT_TRUE(cl) << err;
    return cl ? *cl : CommandLine();
}

}  // namespace

TEST(ReplayTest, TheShapingOptionsOfASessionComeBackInItsReplay) {
    const std::vector<std::vector<std::string>> sessions = {
        {}, {"--start", "3-2"}, {"--autoplay"}, {"--campaign", "--start", "0-1"}, {"--headless", "--frames", "9"},
        {"--campaign", "--bot-pace", "human"}};
    for (const auto& args : sessions) {
        CommandLine original = parsed(args);
        // The replay starts with --headless alone, so a start, bot or pace found in it later came
        // through the options text. The session run with --frames 9 must still give 1200, the
        // recording's own end.
        CommandLine replay = parsed({"--headless"});
        std::string err;
        ASSERT_TRUE(adoptRecording(recorded(optionsThatShapePlay(original)), "1.0.0", replay, err)) << err;
        EXPECT_EQ(replay.start, original.start);
        EXPECT_EQ(replay.autoplay, original.autoplay);
        EXPECT_EQ(replay.campaign, original.campaign);
        EXPECT_EQ(replay.botPace, original.botPace);
        EXPECT_EQ(replay.seed, 77);
        EXPECT_EQ(replay.frames, 1200) << "the replay ends where the session did";
    }
}

TEST(ReplayTest, TheCommandLineWinsOverTheRecording) {
    CommandLine replay = parsed({"--seed", "5", "--start", "2-1", "--frames", "60"});
    std::string err;
    // Each value is offered twice: 5 against 77, 2-1 against 1-1 and 60 against 1200.
    ASSERT_TRUE(adoptRecording(recorded("--start 1-1"), "1.0.0", replay, err)) << err;
    EXPECT_EQ(replay.seed, 5);
    EXPECT_EQ(replay.start, std::make_pair(2, 1));
    EXPECT_EQ(replay.frames, 60);
}

TEST(ReplayTest, ARecordingOfAnotherVersionIsRefusedInOneLine) {
    CommandLine replay = parsed({});
    std::string err;
    EXPECT_FALSE(adoptRecording(recorded(""), "1.0.1", replay, err));
    EXPECT_NE(err.find("1.0.0"), std::string::npos) << err;
    EXPECT_NE(err.find("1.0.1"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), std::string::npos);
    EXPECT_FALSE(replay.seed) << "nothing of the refused recording is taken";
}

TEST(ReplayTest, AHandWrittenScriptChangesNothing) {
    CommandLine replay = parsed({"--start", "1-2"});
    std::string err;
    // present keeps its default here, and that must be enough for the seed of 3 to be ignored. The
    // call still succeeds.
    RecordingHeader none;
    none.seed = 3;  // not a recording: its lines are comments
    ASSERT_TRUE(adoptRecording(none, "1.0.0", replay, err));
    EXPECT_FALSE(replay.seed);
    EXPECT_EQ(replay.frames, 0);
}
