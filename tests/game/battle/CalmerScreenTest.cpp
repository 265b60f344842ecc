// The calmer-screen options against the critical blow as a player sees it: "reduce
// flashing" turns the full-screen light into a faint, short tint; "screen shake off"
// keeps the field still through the hit-stop; rumble off keeps the controller quiet;
// and sound switched off stays silent whatever its level.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BattleFixture.h"
#include "app/Config.h"
#include "app/PlayerOptions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/input/Haptics.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Texture2D.h"

namespace {

// The runner advances 60 steps a second, so 0.3 s is 18 steps. The tests stop one step short to
// look inside the hit-stop, or run a few steps past it to find it over.
constexpr int kHitStopFrames = 18;  // 0.3 s

// How much light a frame's drawing puts on the screen: every triangle's area weighted
// by its opacity, in full-screen units (1 = the whole 800 × 480 screen fully opaque).
struct Light {
    // Overlapping triangles each count in full, so a frame with stacked pictures can exceed 1.
    float amount = 0.f;
    int peakAlpha = 0;
};

// The most opaque texel a triangle samples (255 without a picture), so a picture that is
// transparent where it is drawn counts as no light, however opaque its quad.
int pictureAlpha(const engine::Texture2D* texture, const engine::Vertex* v) {
    if (!texture) return 255;
    const float w = static_cast<float>(texture->getPixelsWide()), h = static_cast<float>(texture->getPixelsHigh());
    // The bounds start inside out so that the first vertex sets both ends, which works for
    // coordinates from 0 to 1. The box around the three vertices is sampled, not the triangle
    // itself, so texels just outside the triangle count too.
    float u0 = 1.f, u1 = 0.f, v0 = 1.f, v1 = 0.f;
    for (int k = 0; k < 3; ++k) {
        u0 = std::min(u0, v[k].texCoord.x), u1 = std::max(u1, v[k].texCoord.x);
        v0 = std::min(v0, v[k].texCoord.y), v1 = std::max(v1, v[k].texCoord.y);
    }
    int best = 0;
    // A fixed grid of 17 × 17 points costs the same for a picture of any size, but an opaque spot
    // narrower than the grid's spacing can fall between points.
    constexpr int kSamples = 16;
    for (int i = 0; i <= kSamples; ++i)
        for (int j = 0; j <= kSamples; ++j) {
            const float u = u0 + (u1 - u0) * static_cast<float>(i) / kSamples;
            const float t = v0 + (v1 - v0) * static_cast<float>(j) / kSamples;
            // A coordinate of 1 would land one past the last texel: with a width of 64 it gives
            // 64, which is held to 63.
            const int x = std::min(static_cast<int>(u * w), static_cast<int>(w) - 1);
            const int y = std::min(static_cast<int>(t * h), static_cast<int>(h) - 1);
            best = std::max(best, static_cast<int>(texture->pixelAt(x, y).a));
        }
    return best;
}

Light lightOf(const engine::RecordingRenderer& r) {
    Light l;
    for (const auto& d : r.draws()) {
        // Vertices are read as a plain triangle list, three at a time. Because the size is
        // unsigned, the test adds 2 to i: size - 2 would wrap round for an empty draw.
        for (size_t i = 0; i + 2 < d.vertices.size(); i += 3) {
            const engine::Vec2 a = d.vertices[i].position, b = d.vertices[i + 1].position, c = d.vertices[i + 2].position;
            // Half the cross product of two edges; abs makes the winding order irrelevant. The
            // corners (0,0), (800,0), (0,480) give 192000, half the screen.
            const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.f;
            // The first vertex's opacity stands for the whole triangle. A plain full-screen quad
            // at alpha 40 is two triangles of about 0.078 each, 0.157 in all.
            const int alpha = d.vertices[i].color.a * pictureAlpha(d.texture, &d.vertices[i]) / 255;
            l.amount += area * static_cast<float>(alpha) / 255.f / (800.f * 480.f);
            l.peakAlpha = std::max(l.peakAlpha, alpha);
        }
    }
    return l;
}

class CalmerScreenTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        startLevel(1, 2);
        enemy = field()->getEnemies()->objectAtIndex(0);
        // The callback captures this fixture, so TearDown must replace it before the fixture is
        // destroyed.
        engine::Haptics::setRumble([this](int ms) { vibrations.push_back(ms); });
    }
    void TearDown() override {
        engine::Haptics::setRumble({});
        // These options outlive the test, so a changed one would carry over into the next.
        PlayerOptions::setReduceFlashing(false);
        PlayerOptions::setScreenShakeOn(true);
        PlayerOptions::setRumbleOn(true);
        BattleTest::TearDown();
    }
    // The screen-fixed light of a critical blow, frame by frame, for half a second.
    std::vector<Light> critLight() {
        field()->showHitEffect(enemy, true, 40.f);
        std::vector<Light> frames;
        for (int i = 0; i < 30; ++i) {
            runner.step(1);
            // A new recorder for each frame keeps earlier frames' triangles out of this frame's
            // sum.
            engine::RecordingRenderer r;
            r.beginFrame();
            // Only the skill layer is drawn, so the flash and number that the blow adds to the
            // field do not count as screen light.
            runningBattle()->getSkillLayer()->visit(r, engine::AffineTransform::identity());
            frames.push_back(lightOf(r));
        }
        return frames;
    }
    static int litFrames(const std::vector<Light>& frames) {
        return static_cast<int>(std::count_if(frames.begin(), frames.end(), [](const Light& l) { return l.amount > 0.f; }));
    }
    // Summing over frames weighs brightness and duration together: a light half as strong for half
    // as long totals a quarter.
    static float total(const std::vector<Light>& frames) {
        float t = 0.f;
        for (const Light& l : frames) t += l.amount;
        return t;
    }

    Enemy* enemy = nullptr;
    std::vector<int> vibrations;
};

TEST_F(CalmerScreenTest, ReducedFlashingIsAFaintShortTintInsteadOfTheCriticalLight) {
    const std::vector<Light> full = critLight();
    // With the 30 steps inside critLight this leaves a full second after the first blow, so its
    // light does not run into the second measurement.
    runner.step(30);
    PlayerOptions::setReduceFlashing(true);
    const std::vector<Light> calm = critLight();

    ASSERT_GT(litFrames(full), 0) << "the critical light is drawn by default";
    EXPECT_GT(litFrames(calm), 0) << "a blow still shows";
    EXPECT_LT(litFrames(calm), litFrames(full)) << "shorter than the light";
    EXPECT_LE(litFrames(calm), 8) << "gone within about 0.13 s";
    int fullPeak = 0;
    for (const Light& l : full) fullPeak = std::max(fullPeak, l.peakAlpha);
    for (const Light& l : calm) {
        EXPECT_LE(l.peakAlpha, 40) << "a faint veil, never bright";
        // Doubling the calm side avoids rounding in an integer halving: a veil of 40 needs a full
        // peak of at least 80.
        EXPECT_LE(l.peakAlpha * 2, fullPeak) << "at most half as bright as the light at its brightest";
    }
    EXPECT_LT(total(calm), total(full) / 4.f);
}

TEST_F(CalmerScreenTest, WithoutShakeTheFieldStaysStillThroughTheHitStop) {
    struct Case {
        bool shake;
        bool moves;
    } cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        PlayerOptions::setScreenShakeOn(c.shake);
        const engine::Vec2 at = field()->getPosition();
        field()->showHitEffect(enemy, true, 40.f);
        bool moved = false;
        for (int i = 0; i < kHitStopFrames - 1; ++i) {
            runner.step(1);
            // One displaced frame is enough, and the result sticks even if a later frame passes
            // through the starting point.
            moved = moved || field()->getPosition() != at;
            EXPECT_TRUE(field()->isPausedBy(PauseOwner::HitStop)) << "the blow's weight stays: frame " << i;
        }
        EXPECT_EQ(moved, c.moves) << "shake " << c.shake;
        // That makes 21 steps, past the 18 of the hit-stop. The field must be back exactly where
        // it began, since the next case strikes from there.
        runner.step(4);
        EXPECT_EQ(field()->getPosition(), at);
        EXPECT_FALSE(field()->isPausedBy(PauseOwner::HitStop));
    }
}

TEST_F(CalmerScreenTest, RumbleOffKeepsTheControllerQuiet) {
    PlayerOptions::setRumbleOn(false);
    field()->showHitEffect(enemy, true, 40.f);
    EXPECT_TRUE(vibrations.empty());
    runner.step(kHitStopFrames + 2);
    PlayerOptions::setRumbleOn(true);
    field()->showHitEffect(enemy, true, 40.f);
    // One entry from two blows: the callback does work, so the silence before came from the
    // option.
    EXPECT_EQ(vibrations, std::vector<int>{100});
}

TEST_F(CalmerScreenTest, SoundSwitchedOffIsSilentAtFullLevelAndOnPlaysAtItsLevel) {
    auto backend = std::make_unique<engine::SilentAudioBackend>();
    // Ownership moves to the audio engine on the next line, so this plain pointer is kept for
    // reading the requests and is not used once the backend is replaced.
    engine::SilentAudioBackend* audio = backend.get();
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    PlayerOptions::setEffectsVolume(100);
    Config::switchSoundOff();
    hero()->attackNormal();
    EXPECT_EQ(audio->count(engine::AudioCall::PlayEffect), 0u);

    runner.stepSeconds(1.f);
    Config::switchSoundOn();
    PlayerOptions::setEffectsVolume(30);
    hero()->attackNormal();
    EXPECT_GT(audio->count(engine::AudioCall::PlayEffect), 0u);
    // No real level is negative, so the check fails if no volume request was made. The loop keeps
    // the last one, whatever levels were sent earlier.
    float level = -1.f;
    for (const engine::AudioRequest& r : audio->requests())
        if (r.call == engine::AudioCall::EffectsVolume) level = r.volume;
    EXPECT_FLOAT_EQ(level, 0.3f);
    engine::AudioEngine::getInstance().setBackend(nullptr);
    // TearDown does not restore the effects volume, so the test does it here.
    PlayerOptions::setEffectsVolume(100);
}

}  // namespace
