#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLineTest, ReadsEveryOption) {
    std::string err;
    auto cl = CommandLine::parse({"--headless", "--frames", "600", "--seed", "-7", "--data-dir", "/tmp/d",
                                  "--assets", "a", "--start", "3-2", "--campaign", "--script", "s.txt",
                                  "--screenshot", "10:a.png", "--screenshot", "20:b.png", "--report", "r.json",
                                  "--inspect", "x.tmx", "--version", "--help"},
                                 err);
    ASSERT_TRUE(cl) << err;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 600);
    EXPECT_EQ(*cl->seed, -7);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->start, std::make_pair(3, 2));
    EXPECT_TRUE(cl->campaign && cl->autoplay);
    EXPECT_EQ(cl->screenshots.size(), 2u);
    EXPECT_EQ(cl->screenshots.at(20), "b.png");
    EXPECT_EQ(cl->report, "r.json");
    EXPECT_EQ(cl->inspect, "x.tmx");
    EXPECT_TRUE(cl->version && cl->help);
}

TEST(CommandLineTest, RefusesBadValuesWithOneLine) {
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--frames"}, {"--frames", "0"}, {"--frames", "12x"}, {"--seed", "abc"}, {"--start", "16-1"},
             {"--start", "3"}, {"--start", "1-0"}, {"--screenshot", "abc.png"}, {"--screenshot", "0:a.png"},
             {"--bogus"}}) {
        std::string err;
        EXPECT_FALSE(CommandLine::parse(bad, err)) << bad[0];
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}
