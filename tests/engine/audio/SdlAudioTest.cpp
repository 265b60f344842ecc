// The SDL mixer backend on SDL's dummy audio driver: real decoding of the game's
// sounds, the music state, and broken files reported without a crash.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/sdl/SdlAudio.h"
#include "engine/storage/FileUtils.h"
#include "support/TempDir.h"

namespace {

class Mixer : public ::testing::Test {
protected:
    void SetUp() override {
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
    ASSERT_TRUE(mixer->playBackgroundMusic("sounds/background.mp3", path("sounds/background.mp3"), true).ok());
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->pauseBackgroundMusic();
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
    mixer->resumeBackgroundMusic();
    EXPECT_TRUE(mixer->isBackgroundMusicPlaying());
    mixer->stopBackgroundMusic(true);
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
}

TEST_F(Mixer, EffectsDecodeAndGetIds) {
    auto a = mixer->playEffect("sounds/enemy_dead.mp3", path("sounds/enemy_dead.mp3"), false);
    auto b = mixer->playEffect("sounds/enemy_dead.mp3", path("sounds/enemy_dead.mp3"), false);
    ASSERT_TRUE(a.ok()) << a.error();
    ASSERT_TRUE(b.ok()) << b.error();
    EXPECT_NE(a.value(), b.value());
    mixer->pauseAllEffects();
    mixer->resumeAllEffects();
    mixer->stopEffect(a.value());
    mixer->unloadEffect("sounds/enemy_dead.mp3", path("sounds/enemy_dead.mp3"));
    mixer->stopAllEffects();
}

TEST_F(Mixer, AFileThatIsNoSoundIsAnErrorNamingIt) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "broken.mp3", "this is not an mp3 file at all");
    const std::string broken = (dir / "broken.mp3").string();
    auto effect = mixer->playEffect("sounds/broken.mp3", broken, false);
    ASSERT_FALSE(effect.ok());
    EXPECT_NE(effect.error().find("sounds/broken.mp3"), std::string::npos) << effect.error();
    auto music = mixer->playBackgroundMusic("sounds/broken.mp3", broken, true);
    EXPECT_FALSE(music.ok());
    EXPECT_FALSE(mixer->isBackgroundMusicPlaying());
}

TEST_F(Mixer, TheEngineGoesOnPastABrokenFile) {
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "sounds/broken.mp3", "garbage");
    const auto previous = engine::FileUtils::shared().assetRoot();
    engine::FileUtils::shared().setAssetRoot(dir.path());
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.setBackend(std::move(mixer));
    audio.resetWarnings();
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio.playEffect("sounds/broken.mp3"), 0u);
    EXPECT_EQ(audio.playEffect("sounds/broken.mp3"), 0u);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("sounds/broken.mp3: cannot decode"), std::string::npos) << said;
    EXPECT_EQ(said.find("sounds/broken.mp3"), said.rfind("sounds/broken.mp3")) << said;
    audio.setBackend(nullptr);
    engine::FileUtils::shared().setAssetRoot(previous);
}

}  // namespace
