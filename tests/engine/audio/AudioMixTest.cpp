// The rules that keep the mix under full scale: the limiter, the cap on copies of one
// effect, and where an effect sits in the stereo field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/AudioMix.h"

namespace {

using engine::mix::EffectVoices;
using engine::mix::Limiter;

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265f;

// Interleaved stereo: a sine of `amplitude` on the left and `rightShare` of it on the right.
std::vector<float> sine(float amplitude, float seconds, float rightShare = 1.0f) {
    std::vector<float> out;
    const int frames = static_cast<int>(seconds * kRate);
    for (int i = 0; i < frames; ++i) {
        const float v = amplitude * std::sin(2 * kPi * 440.0f * static_cast<float>(i) / kRate);
        out.push_back(v);
        out.push_back(v * rightShare);
    }
    return out;
}

float peak(const std::vector<float>& s, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

TEST(Limiter, LeavesAQuietMixUntouched) {
    std::vector<float> signal = sine(0.5f, 0.5f);
    const std::vector<float> original = signal;
    Limiter limiter(kRate);
    limiter.process(signal.data(), signal.size() / 2);
    EXPECT_EQ(signal, original);
}

TEST(Limiter, NoSumPassesTheCeilingAndTheImageStays) {
    // Four full-level copies summed: four times full scale.
    for (const float amplitude : {1.2f, 2.0f, 4.0f, 40.0f}) {
        std::vector<float> signal = sine(amplitude, 0.3f, 0.5f);
        Limiter limiter(kRate);
        limiter.process(signal.data(), signal.size() / 2);
        EXPECT_LE(peak(signal), Limiter::kCeiling * (1 + 1e-6f)) << amplitude;  // float rounding only
        for (size_t i = 0; i < signal.size(); i += 2) {
            if (std::fabs(signal[i]) > 1e-4f) {
                ASSERT_NEAR(signal[i + 1] / signal[i], 0.5f, 1e-4f) << amplitude;
            }
        }
    }
}

TEST(Limiter, LetsTheLevelBackUpAfterALoudMoment) {
    std::vector<float> loud = sine(3.0f, 0.1f);
    std::vector<float> quiet = sine(0.3f, 1.0f);
    Limiter limiter(kRate);
    limiter.process(loud.data(), loud.size() / 2);
    EXPECT_LT(limiter.gain(), 0.35f);
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
    // The quiet part's last half second is heard at its own level again.
    EXPECT_NEAR(peak(quiet, quiet.size() / 2), 0.3f, 0.01f);
}

// A sample that is not a number (a decoder's or an effect's fault) must not silence the
// game for good: it is dropped, the samples around it play on, and after a moment the
// quiet mix is heard at its own level again.
TEST(Limiter, ABadSampleIsDroppedAndTheLevelComesBack) {
    const float bad[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN()};
    for (const float sample : bad) {
        for (const size_t channel : {size_t{0}, size_t{1}}) {
            SCOPED_TRACE(testing::Message() << sample << " on channel " << channel);
            std::vector<float> signal = sine(0.3f, 1.0f);
            signal[2 * 1000 + channel] = sample;
            Limiter limiter(kRate);
            limiter.process(signal.data(), signal.size() / 2);
            EXPECT_TRUE(std::all_of(signal.begin(), signal.end(), [](float v) { return std::isfinite(v); }));
            EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
            EXPECT_NEAR(peak(signal, signal.size() / 2), 0.3f, 0.01f);
        }
    }
}

TEST(EffectVoices, AThirdCopyOfOneSoundLetsTheOldestGo) {
    const int a = 1, b = 2;
    EffectVoices voices;
    voices.started(0, &a, 10);
    EXPECT_EQ(voices.channelToRelease(&a), -1);
    voices.started(3, &a, 11);
    voices.started(1, &b, 12);
    EXPECT_EQ(voices.channelToRelease(&a), 0) << "the copy on channel 0 is the oldest";
    EXPECT_EQ(voices.channelToRelease(&b), -1) << "another sound has its own count";
    voices.ended(0);
    EXPECT_EQ(voices.channelToRelease(&a), -1);
    voices.started(3, &b, 13);  // a channel reused by another sound is no copy of the first
    EXPECT_EQ(voices.idOn(3), 13u);
    EXPECT_EQ(voices.channelToRelease(&b), 1) << "b now rings twice; its copy on channel 1 is the older";
}

TEST(StereoPlace, EffectsLeanTowardsTheirSideOfTheScreen) {
    struct Case {
        float x;
        int left, right;
    };
    const Case cases[] = {
        {0, 255, 102},    {200, 255, 179}, {400, 255, 255},
        {800, 102, 255},  {-300, 255, 102}, {1e9f, 102, 255},
        {NAN, 255, 255},
    };
    for (const Case& c : cases) {
        const auto g = engine::mix::panForScreenX(c.x, 800);
        EXPECT_EQ(g.left, c.left) << c.x;
        EXPECT_EQ(g.right, c.right) << c.x;
    }
}

}  // namespace
