/*
 * Hands word lists to CommandLine::parse and parseAddress and checks the fields they fill, or the
 * error they leave. A failed reading gives an empty result and a message, so the tests assert the
 * result before they look into it. Accepted and refused values are paired around the same limits,
 * such as a scene's last level or a run's last frame. Further tests turn a result back into words
 * with recordedOptions and read those again, which ties the writer and the reader together.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"

// The list ends with --version and then --help, and both flags come back set along with all the
// values before them, so --version does not cut the reading short.
TEST(CommandLineTest, ReadsEveryOption) {
    std::string err;
    // The -7 after --seed begins with a dash and must still be taken as the seed's value, not as
    // another option.
    auto cl = CommandLine::parse({"--headless", "--frames", "600", "--seed", "-7", "--data-dir", "/tmp/d",
                                  "--assets", "a", "--start", "3-2", "--campaign", "--script", "s.txt", "--record", "r.txt",
                                  "--virtual-pad", "p.txt",
                                  "--screenshot", "10:a.png", "--screenshot", "20:b.png", "--report", "r.json",
                                  "--inspect", "x.tmx", "--bot-pace", "human", "--version", "--help"},
                                 err);
    // Stops the test here on failure, since the lines below dereference the result.
    ASSERT_TRUE(cl) << err;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->frames, 600);
    EXPECT_EQ(*cl->seed, -7);
    EXPECT_EQ(cl->dataDir, "/tmp/d");
    EXPECT_EQ(cl->start, std::make_pair(3, 2));
    // The list has no --autoplay: --campaign alone must turn it on.
    EXPECT_TRUE(cl->campaign && cl->autoplay);
    EXPECT_EQ(cl->botPace, BotPace::Human);
    EXPECT_EQ(cl->screenshots.size(), 2u);
    // Screenshots are kept by frame: "20:b.png" is found under 20. at() throws if that frame is
    // absent, where operator[] would add an empty entry.
    EXPECT_EQ(cl->screenshots.at(20), "b.png");
    EXPECT_EQ(cl->report, "r.json");
    EXPECT_EQ(cl->record, "r.txt");
    EXPECT_EQ(cl->virtualPad, "p.txt");
    EXPECT_EQ(cl->inspect, "x.tmx");
    EXPECT_TRUE(cl->version && cl->help);
}

// Covers missing, empty, malformed, out-of-range and unknown words. The last two lists put
// --frames before and after --screenshot, so the frame check has to hold in either order and
// cannot be made while only one of them has been read.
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
        // A fresh string for each list, so a message found below was written by this call.
        std::string err;
        // Some lists hold a single word, so the second is printed only if it is there.
        EXPECT_FALSE(CommandLine::parse(bad, err)) << bad[0] << " " << (bad.size() > 1 ? bad[1] : "");
        EXPECT_FALSE(err.empty());
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

// The accepted side of the limits refused above: 0-1 passes where 0-2 fails, and 15-1 where 15-2
// fails. With 100 frames a picture of frame 100 is taken and one of 101 refused; as frame 0 is
// refused too, frames count from 1 up to and including the limit.
TEST(CommandLineTest, TheLastLevelOfEachSceneAndTheLastFrameAreAccepted) {
    for (std::vector<std::string> good : std::vector<std::vector<std::string>>{
             {"--start", "0-1"}, {"--start", "1-3"}, {"--start", "15-1"}, {"--frames", "100", "--screenshot", "100:a.png"}}) {
        std::string err;
        EXPECT_TRUE(CommandLine::parse(good, err)) << good[1] << ": " << err;
    }
}

// A web page's command line: the page's own options, then "--", then the address's. What
// the game does not know, or an address may not set, is skipped with its value and named;
// what the game knows reads as strictly as on the desktop.
TEST(CommandLineTest, TheAddressReaderSkipsWhatAnAddressMayNotSayAndStillRefusesBadValues) {
    // The words an address brings, the names that must be reported as skipped, and whether the
    // plain reader would refuse the same words.
    struct Case {
        std::vector<std::string> address;
        std::vector<std::string> ignored;
        bool unknownToTheDesktop;
    };
    // A skipped option takes the next word with it only if that word is a value: "portal" and
    // "x-1" go with their names, but in "--foo --seed 7" the seed must survive. An unknown name
    // may also stand last, or carry its value after an equals sign.
    for (const Case& c : std::vector<Case>{
             {{"--utm_source", "portal", "--seed", "7", "--fbclid", "x-1", "--autoplay"}, {"utm_source", "fbclid"}, true},
             {{"--foo", "--seed", "7", "--autoplay"}, {"foo"}, true},
             {{"--seed", "7", "--autoplay", "--bar"}, {"bar"}, true},
             {{"--seed=7", "--autoplay", "--utm_medium=social"}, {"utm_medium"}, true},
             // Options the page sets itself: an address cannot point the game at other files.
             {{"--data-dir", "/elsewhere", "--seed", "7", "--assets", "/x", "--autoplay", "--inspect", "a.tmx"},
              {"data-dir", "assets", "inspect"}, false}}) {
        // The page's own paths come before the "--". The last case names other paths after it, and
        // the checks below still expect /save and /assets.
        std::vector<std::string> args = {"--assets", "/assets", "--data-dir", "/save", "--"};
        args.insert(args.end(), c.address.begin(), c.address.end());
        std::string err;
        std::vector<std::string> ignored;
        auto cl = CommandLine::parseAddress(args, err, ignored);
        ASSERT_TRUE(cl) << err;
        EXPECT_EQ(*cl->seed, 7);
        EXPECT_TRUE(cl->autoplay);
        EXPECT_EQ(cl->dataDir, "/save");
        EXPECT_EQ(cl->assetsDir, "/assets");
        EXPECT_TRUE(cl->inspect.empty());
        // Names are reported without dashes or values, in the order of the address.
        EXPECT_EQ(ignored, c.ignored);
        // The desktop reader refuses options it does not know.
        EXPECT_EQ(!CommandLine::parse(c.address, err), c.unknownToTheDesktop);
    }
    // Skipping covers unknown names only: a known option with a bad value still fails the whole
    // reading, even after a skipped one.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--", "--utm_source", "x", "--seed", "abc"}, {"--", "--start", "99-9"}, {"--", "--frames", "-5"},
             // Before "--" the page's own options read strictly.
             {"--bogus", "--", "--seed", "1"}}) {
        std::string err;
        std::vector<std::string> ignored;
        EXPECT_FALSE(CommandLine::parseAddress(bad, err, ignored)) << bad[1];
        EXPECT_FALSE(err.empty());
    }
}

// Only the first equals sign divides name and value, so "10:a=b.png" keeps its own. --export-level
// takes two words, and the joined form carries just the first: the folder "out" still follows as a
// separate word.
TEST(CommandLineTest, NameEqualsValueReadsAsTheSeparateWords) {
    std::string err;
    auto joined = CommandLine::parse({"--frames=600", "--seed=-7", "--start=3-2", "--screenshot=10:a=b.png",
                                      "--bot-pace=human", "--autoplay", "--export-level=2-1", "out"}, err);
    ASSERT_TRUE(joined) << err;
    auto split = CommandLine::parse({"--frames", "600", "--seed", "-7", "--start", "3-2", "--screenshot", "10:a=b.png",
                                     "--bot-pace", "human", "--autoplay", "--export-level", "2-1", "out"}, err);
    ASSERT_TRUE(split) << err;
    EXPECT_EQ(joined->frames, split->frames);
    EXPECT_EQ(joined->seed, split->seed);
    EXPECT_EQ(joined->start, split->start);
    EXPECT_EQ(joined->screenshots, split->screenshots);
    EXPECT_EQ(joined->exportLevel, split->exportLevel);
    EXPECT_EQ(joined->exportDir, split->exportDir);
    // The recorded text names how the battle is opened and played. Frames, seed, screenshots and
    // the export are left out of it, though all were given.
    EXPECT_EQ(joined->recordedOptions(), "--start 3-2 --autoplay --bot-pace human");
    // An equals sign with nothing after it is an empty value, a plain switch such as --headless
    // accepts no value at all, and --export-level=2-1 still lacks its folder.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--frames=0"}, {"--frames="}, {"--seed=abc"}, {"--headless=1"}, {"--autoplay=yes"}, {"--bogus=1"},
             {"--export-level=2-1"}}) {
        EXPECT_FALSE(CommandLine::parse(bad, err)) << bad[0];
        EXPECT_EQ(err.find('\n'), std::string::npos);
    }
}

// Writes the options out, reads them back and compares both results. An option newly added to
// recordedOptions needs a case here and a comparison below.
TEST(CommandLineTest, TheRecordedOptionsReadBackAsTheSameRun) {
    for (std::vector<std::string> args : std::vector<std::vector<std::string>>{
             {}, {"--start", "2-1"}, {"--campaign", "--bot-pace", "human"}, {"--autoplay", "--start", "0-1"},
             {"--bot-pace", "human"}, {"--headless", "--frames", "5", "--seed", "3"},
             {"--level", "levels/river", "--autoplay"}}) {
        std::string err;
        auto cl = CommandLine::parse(args, err);
        ASSERT_TRUE(cl) << err;
        std::vector<std::string> words;
        std::istringstream in(cl->recordedOptions());
        // Splits at white space, so none of the values in this test contains a space.
        for (std::string w; in >> w;) words.push_back(w);
        auto again = CommandLine::parse(words, err);
        ASSERT_TRUE(again) << cl->recordedOptions() << ": " << err;
        EXPECT_EQ(again->start, cl->start);
        EXPECT_EQ(again->level, cl->level);
        EXPECT_EQ(again->autoplay, cl->autoplay);
        EXPECT_EQ(again->campaign, cl->campaign);
        // The bot's pace matters only while the bot plays. Comparing it together with autoplay
        // lets "--bot-pace human" alone pass even if the pace is not written out.
        EXPECT_EQ(again->autoplay && again->botPace == BotPace::Human, cl->autoplay && cl->botPace == BotPace::Human);
        EXPECT_EQ(again->recordedOptions(), cl->recordedOptions());
    }
}

// A folder name with a space stays whole, since it arrives as one word. --export-level needs both
// a level and a folder, and keeps the same limits as --start: 1-3 is a level there, and 1-4 is
// refused here.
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
