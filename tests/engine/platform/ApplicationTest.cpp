// The application loop run headless, as tests and the attract mode run it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/render/LayerColor.h"
#include "engine/render/TextureCache.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

// A minimal application: one scene with a solid colour layer and a scheduled callback that counts
// its own calls. The tests set its fields before the run to make the launch fail or to end the
// director early.
struct TestApp : Application {
    bool launch = true;
    // The counter is raised before it is compared, so its first value is 1 and an endAtFrame of 0
    // never ends the run.
    int endAtFrame = 0;
    int frames = 0;
    bool applicationDidFinishLaunching() override {
        if (!launch) return false;
        Scene* s = Scene::create();
        s->addChild(LayerColor::create(Color4B(200, 10, 10, 255)));
        // The callback holds a pointer to the app, so the scene may only be updated while the app
        // exists.
        s->schedule([this](float) {
            if (++frames == endAtFrame) Director::getInstance()->end();
        }, "count");
        Director::getInstance()->runWithScene(s);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class ApplicationTest : public ::testing::Test {
protected:
    // The director is a singleton, so one left over from an earlier test would bring its state
    // into this one.
    void SetUp() override { Director::destroyInstance(); }
    void TearDown() override {
        Director::destroyInstance();
        TextureCache::purge();
    }
};

TEST_F(ApplicationTest, HeadlessRunStopsAfterItsFramesAndSavesScreenshots) {
    testing_support::TempDir dir;
    const std::string shot = (dir.path() / "f3.png").string();
    TestApp app;
    RunOptions o;
    o.headless = true;
    o.frames = 5;
    // The key is the frame to save. All five frames are updated but only this one is drawn, hence
    // five update times and one render time below.
    o.screenshots[3] = shot;
    ASSERT_EQ(runApplication(app, o), 0);
    const FrameStats& stats = lastRunFrameStats();
    EXPECT_EQ(stats.frames, 5u);
    EXPECT_EQ(stats.updateMs.size(), 5u);
    EXPECT_EQ(stats.renderMs.size(), 1u) << "headless draws only the frame it saves";
    ASSERT_TRUE(std::filesystem::exists(shot));
    auto img = TextureCache::getInstance().loadImage(shot);
    ASSERT_TRUE(img.ok()) << img.error();
    EXPECT_EQ(img.value()->getPixelsWide(), 800);
    EXPECT_EQ(img.value()->getPixelsHigh(), 480);
    // The centre pixel has the layer's colour, which shows that the scene itself was drawn and not
    // just an image of the right size saved.
    EXPECT_EQ(img.value()->pixelAt(400, 240), Color4B(200, 10, 10, 255));
}

TEST_F(ApplicationTest, EndingTheDirectorEndsTheRun) {
    TestApp app;
    app.endAtFrame = 4;
    RunOptions o;
    o.headless = true;
    // Far above endAtFrame, so a run that ignored the director's end would show in the frame
    // counts.
    o.frames = 100;
    ASSERT_EQ(runApplication(app, o), 0);
    EXPECT_EQ(app.frames, 4);
    EXPECT_LT(lastRunFrameStats().frames, 10u);
}

TEST_F(ApplicationTest, FailedLaunchIsAFailedRun) {
    TestApp app;
    app.launch = false;
    RunOptions o;
    o.headless = true;
    o.frames = 3;
    EXPECT_NE(runApplication(app, o), 0);
}

TEST_F(ApplicationTest, UnwritableScreenshotIsAFailedRun) {
    TestApp app;
    RunOptions o;
    o.headless = true;
    o.frames = 3;
    // Frame 2 lies within the three frames of the run, so the save is attempted.
    o.screenshots[2] = "/nonexistent-dir/x.png";
    EXPECT_NE(runApplication(app, o), 0);
}

double histogramPercentile(const std::vector<double>& samples, double p) {
    TimeHistogram h;
    for (double s : samples) h.add(s);
    return h.percentile(p);
}

TEST(FrameStatsTest, PercentilesAreNearestRankWithinHalfAPercent) {
    struct Case { std::vector<double> samples; double p, expected; };
    // Nearest rank picks the sorted sample at position ceil(p / 100 * n). For ten samples and p 90
    // that is the 9th, so 9; for four samples and p 99, ceil(3.96) gives the 4th, so 4. No samples
    // give 0, and p 0 gives the smallest.
    const Case cases[] = {{{}, 50, 0}, {{5}, 99, 5}, {{4, 1, 3, 2}, 50, 2}, {{4, 1, 3, 2}, 99, 4},
                          {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 90, 9}, {{3, 1, 2}, 0, 1},
                          {{0.0, 0.0, 0.0004, 16.7}, 50, 0.0}, {{0.25, 0.5, 1e6}, 99, 1e6}};
    // The tolerance is relative, so where 0 is expected the result must be exactly 0.
    for (const Case& c : cases)
        EXPECT_NEAR(histogramPercentile(c.samples, c.p), c.expected, c.expected * 0.005) << c.p;
}

// A long run keeps the same figures as its exact samples would give, in the same memory.
TEST(FrameStatsTest, AMillionSamplesGiveTheExactPercentilesWithinHalfAPercent) {
    TimeHistogram h;
    std::vector<double> exact;
    // The fixed seed gives the same samples on every run. It must not be zero, because shifts and
    // XORs would then yield zero for ever.
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 1000000; ++i) {
        x ^= x << 13, x ^= x >> 7, x ^= x << 17;  // a spread of frame times, some long
        // The varying part runs from 0 to 9.9999, so most samples lie between 0.05 and 10.05.
        // About one in fifty has that part multiplied by 20 and can reach about 200.05.
        const double ms = 0.05 + static_cast<double>(x % 100000) / 10000.0 * ((x >> 40) % 50 == 0 ? 20 : 1);
        h.add(ms);
        exact.push_back(ms);
    }
    std::sort(exact.begin(), exact.end());
    for (double p : {50.0, 99.0}) {
        // Ranks count from 1 and indexes from 0: for p 99 of a million samples the rank is 990000
        // and the index 989999.
        const double want = exact[static_cast<size_t>(std::ceil(p / 100.0 * exact.size())) - 1];
        EXPECT_NEAR(h.percentile(p), want, want * 0.005) << p;
    }
    EXPECT_EQ(h.size(), 1000000u);
}

}  // namespace
