#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineTest, ReadsEveryOption) {
    std::string err;
    auto cl = CommandLine::parse({"--headless", "--frames", "600", "--seed", "-7", "--data-dir", "/tmp/d",
                                  "--assets", "a", "--start", "3-2", "--campaign", "--script", "s.txt", "--record", "r.txt",
                                  "--virtual-pad", "p.txt",
                                  "--screenshot", "10:a.png", "--screenshot", "20:b.png", "--report", "r.json",
                                  "--inspect", "x.tmx", "--bot-pace", "human", "--version", "--help"},
                                 err);
    ASSERT_TRUE(cl) << err;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 600);
    EXPECT_EQ(*cl->seed, -7);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->start, std::make_pair(3, 2));
    EXPECT_TRUE(cl->campaign && cl->autoplay);
    EXPECT_EQ(cl->botPace, BotPace::Human);
    EXPECT_EQ(cl->screenshots.size(), 2u);
    EXPECT_EQ(cl->screenshots.at(20), "b.png");
    EXPECT_EQ(cl->report, "r.json");
    EXPECT_EQ(cl->record, "r.txt");
    EXPECT_EQ(cl->virtualPad, "p.txt");
    EXPECT_EQ(cl->inspect, "x.tmx");
    EXPECT_TRUE(cl->version && cl->help);
}

TEST(CommandLineTest, RefusesBadValuesWithOneLine) {
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"--seed", "abc"}, {"--start", "16-1"},
             {"--start", "3"}, {"--start", "1-0"}, {"--screenshot", "abc.png"}, {"--screenshot", "0:a.png"},
             {"--bot-pace"}, {"--bot-pace", "fast"}, {"--bogus"},
             // An empty value (an unset shell variable) is not the option left out.
             {"--inspect", ""}, {"--data-dir", ""}, {"--assets", ""}, {"--script", ""}, {"--virtual-pad", ""}, {"--report", ""},
             {"--record"}, {"--record", ""},
             // Past a scene's last level: the level tables would quietly play another one.
             {"--start", "1-99"}, {"--start", "0-2"}, {"--start", "15-2"},
             // A picture of a frame the run never reaches.
             {"--frames", "100", "--screenshot", "101:late.png"}, {"--screenshot", "500:late.png", "--frames", "10"}}) {
        std::string err;
        EXPECT_FALSE(CommandLine::parse(bad, err)) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, TheLastLevelOfEachSceneAndTheLastFrameAreAccepted) {
    for (std::vector<std::string> good : std::vector<std::vector<std::string>>{
             {"--start", "0-1"}, {"--start", "1-3"}, {"--start", "15-1"}, {"--frames", "100", "--screenshot", "100:a.png"}}) {
        std::string err;
        EXPECT_TRUE(CommandLine::parse(good, err)) << good[1] << ": " << err;
    }
}

// A web address's command line: tags the game does not know are skipped with their
// values and named; what the game knows reads as strictly as on the desktop.
TEST(CommandLineTest, TheLenientReaderSkipsUnknownOptionsAndStillRefusesBadValues) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> unknown;
    };
    for (const Case& c : std::vector<Case>{
             {{"--utm_source", "portal", "--seed", "7", "--fbclid", "x-1", "--autoplay"}, {"utm_source", "fbclid"}},
             {{"--foo", "--seed", "7", "--autoplay"}, {"foo"}},
             {{"--seed", "7", "--autoplay", "--bar"}, {"bar"}}}) {
        std::string err;
        std::vector<std::string> unknown;
        auto cl = CommandLine::parseLenient(c.args, err, unknown);
        ASSERT_TRUE(cl) << err;
        EXPECT_EQ(*cl->seed, 7);
        EXPECT_TRUE(cl->autoplay);
        EXPECT_EQ(unknown, c.unknown);
        // The desktop reader refuses the same line.
        EXPECT_FALSE(CommandLine::parse(c.args, err));
    }
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--utm_source", "x", "--seed", "abc"}, {"--start", "99-9"}, {"--frames", "-5"}}) {
        std::string err;
        std::vector<std::string> unknown;
        EXPECT_FALSE(CommandLine::parseLenient(bad, err, unknown)) << bad[0];
        EXPECT_FALSE(err.empty());
    }
}

TEST(CommandLineTest, ReadsTheLevelFolderOptions) {
    std::string err;
    auto play = CommandLine::parse({"--level", "my level", "--autoplay"}, err);
    ASSERT_TRUE(play) << err;
    EXPECT_EQ(play->level, "my level");
    auto out = CommandLine::parse({"--export-level", "14-3", "out/dir"}, err);
    ASSERT_TRUE(out) << err;
    EXPECT_EQ(out->exportLevel, std::make_pair(14, 3));
    EXPECT_EQ(out->exportDir, "out/dir");
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--level"}, {"--level", ""}, {"--export-level", "1-1"}, {"--export-level", "1-4", "d"},
             {"--export-level", "x", "d"}, {"--export-level", "2-1", ""},
             // Two battles to open at once.
             {"--level", "d", "--start", "1-1"}}) {
        EXPECT_FALSE(CommandLine::parse(bad, err)) << bad[0];
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}
