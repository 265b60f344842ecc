// The SDL mixer backend on SDL's dummy and disk audio drivers: real decoding of the
// game's sounds, the music state, broken files reported without a crash, and a mix
// that stays under full scale.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/storage/FileUtils.h"
#include "support/TempDir.h"

namespace {

// Runs the mixer on SDL's dummy driver, which needs no sound device. If the mixer cannot be opened
// the test is skipped, so the bodies may use mixer without a null check.
class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to come before open(), since SDL picks its driver from the variable when audio
        // is initialised.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto opened = engine::SdlAudio::open();
        if (!opened.ok()) GTEST_SKIP() << opened.error();
        mixer = std::move(opened.value());
        path = [](const char* name) { return std::string(KAELUN_ASSETS_DIR) + "/" + name; };
    }
    std::unique_ptr<engine::SdlAudio> mixer;
    std::string (*path)(const char*) = nullptr;
};

TEST_F(Mixer, PlaysTheGamesMusicAndTracksPauseAndStop) {
    // Each call takes both the game's name for the sound and its path on disk.
    ASSERT_TRUE(mixer->playBackgroundMusic("sounds/background.mp3", path("sounds/background.mp3"), true).ok());
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->pauseBackgroundMusic();
    // Paused music counts as not playing, but a resume brings it back without a new play call.
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    mixer->resumeBackgroundMusic();
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->stopBackgroundMusic(true);
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
}

TEST_F(Mixer, EffectsDecodeAndGetIds) {
    // The pair is the left and right level; 255 on both sides leans to neither.
    auto a = mixer->playEffect("sounds/enemy_dead.mp3", path("sounds/enemy_dead.mp3"), false, {255, 255});
    auto b = mixer->playEffect("sounds/enemy_dead.mp3", path("sounds/enemy_dead.mp3"), false, {255, 255});
    ASSERT_TRUE(a.ok()) << a.error();
    ASSERT_TRUE(b.ok()) << b.error();
    // Two plays of one file get separate ids, so either copy can be stopped by itself.
    EXPECT_NE(a.value(), b.value());
    mixer->pauseAllEffects();
    mixer->resumeAllEffects();
    mixer->stopEffect(a.value());
    // The sound is unloaded although its second copy was never stopped by id. These calls return
    // nothing that is checked: the test is that they get through in this order.
    mixer->unloadEffect("sounds/enemy_dead.mp3", path("sounds/enemy_dead.mp3"));
    mixer->stopAllEffects();
}

TEST_F(Mixer, AFileThatIsNoSoundIsAnErrorNamingIt) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "broken.mp3", "this is not an mp3 file at all");
    const std::string broken = (dir / "broken.mp3").string();
    auto effect = mixer->playEffect("sounds/broken.mp3", broken, false, {255, 255});
    ASSERT_FALSE(effect.ok());
    // The file lies directly in the temporary folder, not under sounds/, so this text can only
    // come from the name argument and not from the path.
    EXPECT_NE(effect.error().find("sounds/broken.mp3"), std::string::npos) << effect.error();
    auto music = mixer->playBackgroundMusic("sounds/broken.mp3", broken, true);
    EXPECT_FALSE(music.ok());
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
}

TEST_F(Mixer, TheEngineGoesOnPastABrokenFile) {
    testing_support::TempDir dir;
    // Here the file does go under sounds/, because the engine looks the name up below the asset
    // root.
    testing_support::writeFile(dir / "sounds/broken.mp3", "garbage");
    const auto previous = engine::FileUtils::shared().assetRoot();
    engine::FileUtils::shared().setAssetRoot(dir.path());
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    // The fixture's mixer is null from here on; the engine holds it until the setBackend(nullptr)
    // below.
    audio.setBackend(std::move(mixer));
    audio.resetWarnings();
    ::testing::internal::CaptureStderr();
    // The file exists, so this is not the missing-file case: the failure comes from decoding, and
    // the engine turns it into id 0.
    EXPECT_EQ(audio.playEffect("sounds/broken.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("sounds/broken.mp3"), 0u);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("sounds/broken.mp3: cannot decode"), std::string::npos) << said;
    EXPECT_EQ(said.find("sounds/broken.mp3"), said.rfind("sounds/broken.mp3")) << said;
    audio.setBackend(nullptr);
    engine::FileUtils::shared().setAssetRoot(previous);
}

}  // namespace

namespace {

// The real mixer on SDL's disk driver, whose output file holds exactly what a player
// would hear: float stereo at 44.1 kHz.
class MixerCapture : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        // The disk driver reads its output path from this variable when the device opens, so it
        // too must be set before open().
        setenv("SDL_DISKAUDIOFILE", (dir / "out.raw").c_str(), 1);
        auto opened = engine::SdlAudio::open();
        // Cleared at once so that later tests do not inherit the disk driver. The device already
        // opened keeps it.
        unsetenv("SDL_AUDIODRIVER");
        if (!opened.ok()) GTEST_SKIP() << opened.error();
        mixer = std::move(opened.value());
    }
    std::vector<float> stopAndRead() {
        // Destroying the mixer ends the output, so the file is read only once nothing writes to
        // it. The mixer cannot be used after this call.
        mixer.reset();
        std::ifstream in(dir / "out.raw", std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The division drops an incomplete sample at the end: 10 bytes give 2 floats.
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }
    static std::string asset(const char* name) { return std::string(KAELUN_ASSETS_DIR) + "/" + name; }
    // Declared before mixer and so destroyed after it, which keeps the folder in place for as long
    // as the device may write to it.
    testing_support::TempDir dir;
    std::unique_ptr<engine::SdlAudio> mixer;
};

TEST_F(MixerCapture, AFightsWorthOfEffectsAtOnceStaysUnderFullScale) {
    const char* effects[] = {"sounds/kaelun_attack1.mp3", "sounds/kaelun_attack2.mp3", "sounds/kaelun_attack3.mp3",
                             "sounds/kaelun_attack4.mp3", "sounds/kaelun_crit.mp3",    "sounds/enemy_beaten.mp3",
                             "sounds/enemy_dead.mp3",     "sounds/kaelun_skill2.mp3",  "sounds/aegor_attack1.mp3"};
    ASSERT_TRUE(mixer->playBackgroundMusic("sounds/battle.mp3", asset("sounds/battle.mp3"), true).ok());
    mixer->setEffectsVolume(1.0f);
    // Nine sounds four times over make 36 plays on top of the music, a sum meant to push the
    // limiter.
    for (int copy = 0; copy < 4; ++copy) {
        for (const char* e : effects) ASSERT_TRUE(mixer->playEffect(e, asset(e), false, {255, 255}).ok()) << e;
    }
    // Mixing runs on SDL's own audio thread, so the test has to wait while output is written.
    SDL_Delay(700);
    const std::vector<float> out = stopAndRead();
    // Samples are interleaved stereo: 44100 of them are 22050 frames, half a second at 44.1 kHz.
    ASSERT_GT(out.size(), 44100u) << "the disk driver wrote less than half a second";
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    // Without a lower bound a silent file would pass the ceiling check.
    EXPECT_GT(peak, 0.1f) << "nothing was heard";
    EXPECT_LE(peak, engine::mix::Limiter::kCeiling + 1e-4f);
}

TEST_F(MixerCapture, AComboOfOneSoundRingsAtMostTwice) {
    const std::string whoosh = asset("sounds/kaelun_attack4.mp3");
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(mixer->playEffect("sounds/kaelun_attack4.mp3", whoosh, false, {255, 255}).ok());
    int ringing = 0;
    // An argument of -1 changes nothing and just returns the number of channels.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        // A copy that was let go fades out and still reports as playing, so fading channels are
        // left out. Of four plays, two remain.
        if (Mix_Playing(channel) && Mix_FadingChannel(channel) != MIX_FADING_OUT) ++ringing;
    }
    EXPECT_EQ(ringing, engine::mix::kMaxCopiesOfOneEffect);
}

}  // namespace
