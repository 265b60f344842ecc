// The game's audio requests reach the backend in order, missing files are reported
// once and skipped, and the recorded state follows pause, resume and stop.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/storage/FileUtils.h"

using engine::AudioCall;
using engine::AudioEngine;
using engine::SilentAudioBackend;

namespace {

// Each test drives the one AudioEngine and checks what a SilentAudioBackend recorded, what the
// engine reports as playing, or what it printed. SetUp points the asset root at the test sounds
// and hands the engine a fresh backend, keeping a raw pointer to read its request log. Engine and
// FileUtils are shared by the whole program, so TearDown gives both back. The engine owns the
// backend: once a test installs another one, as the last two do, `backend` must not be used any
// more.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::FileUtils::shared().assetRoot();
        engine::FileUtils::shared().setAssetRoot(KAELUN_ASSETS_DIR);
        auto owned = std::make_unique<SilentAudioBackend>();
        // Taken before the move, which leaves `owned` null.
        backend = owned.get();
        audio().setBackend(std::move(owned));
        // The engine outlives each test, so a file already reported by an earlier one would
        // otherwise stay unreported here.
        audio().resetWarnings();
    }
    void TearDown() override {
        audio().setBackend(nullptr);
        engine::FileUtils::shared().setAssetRoot(previousRoot);
    }
    static AudioEngine& audio() { return AudioEngine::getInstance(); }

    SilentAudioBackend* backend = nullptr;
    std::filesystem::path previousRoot;
};

TEST_F(Audio, MusicStatesFollowPlayPauseResumeAndStop) {
    struct Step {
        // A plain function pointer is enough because the lambdas capture nothing: they reach the
        // engine through the static audio().
        void (*act)();
        bool playing;
    };
    const Step steps[] = {
        {[] { audio().playBackgroundMusic("sounds/background.mp3", true); }, true},
        {[] { audio().pauseBackgroundMusic(); }, false},
        {[] { audio().resumeBackgroundMusic(); }, true},
        {[] { audio().stopBackgroundMusic(true); }, false},
        {[] { audio().resumeBackgroundMusic(); }, false},  // nothing to resume after a stop
        {[] { audio().playBackgroundMusic("sounds/battle.mp3"); }, true},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].act();
        EXPECT_EQ(audio().isBackgroundMusicPlaying(), steps[i].playing) << "step " << i;
    }
    // Six steps give six requests: the resume after the stop is passed on too, though the music
    // stays off. That makes r[3] the stop and r[5] the second play.
    const auto& r = backend->requests();
    ASSERT_EQ(r.size(), 6u);
    EXPECT_EQ(r[0].call, AudioCall::PlayMusic);
    EXPECT_EQ(r[0].name, "sounds/background.mp3");
    EXPECT_TRUE(r[0].loop);
    EXPECT_EQ(r[3].call, AudioCall::StopMusic);
    EXPECT_TRUE(r[3].releaseData);
    // The last step leaves the loop argument out, which means play once.
    EXPECT_FALSE(r[5].loop);
    EXPECT_EQ(backend->currentMusic(), "sounds/battle.mp3");
}

TEST_F(Audio, EffectsGetDistinctIdsAndAllEffectCallsAreRecorded) {
    const unsigned a = audio().playEffect("sounds/kaelun_attack1.mp3");
    const unsigned b = audio().playEffect("sounds/kaelun_attack2.mp3", true);
    // 0 stands for "no effect", the answer a missing file gets.
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    audio().pauseAllEffects();
    EXPECT_TRUE(backend->effectsPaused());
    audio().resumeAllEffects();
    EXPECT_FALSE(backend->effectsPaused());
    audio().stopEffect(b);
    audio().stopEffect(0);  // "no effect" is not passed on
    audio().stopAllEffects();
    EXPECT_EQ(backend->count(AudioCall::PlayEffect), 2u);
    EXPECT_EQ(backend->count(AudioCall::StopEffect), 1u);
    EXPECT_EQ(backend->count(AudioCall::StopAllEffects), 1u);
    // Both plays come before any pause or stop, so the second one is request 1.
    EXPECT_EQ(backend->requests()[1].id, b);
    EXPECT_TRUE(backend->requests()[1].loop);
}

TEST_F(Audio, AMissingFileIsReportedOnceAndNeverReachesTheBackend) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(audio().playEffect("sounds/nothing.mp3"), 0u);
    EXPECT_EQ(audio().playEffect("sounds/nothing.mp3"), 0u);
    audio().playBackgroundMusic("sounds/nomusic.mp3", true);
    // An empty name is turned away as well, or the log below would not be empty.
    audio().preloadEffect("");
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(backend->requests().empty());
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // The first and last place of the name agree when it was printed once. They also agree when it
    // was never printed, which the next check rules out.
    EXPECT_EQ(said.find("sounds/nothing.mp3"), said.rfind("sounds/nothing.mp3")) << said;
    EXPECT_NE(said.find("sounds/nothing.mp3: no such sound file"), std::string::npos) << said;
    EXPECT_NE(said.find("sounds/nomusic.mp3"), std::string::npos) << said;
}

TEST_F(Audio, VolumesAreClampedToTheUnitRange) {
    audio().setBackgroundMusicVolume(1.5f);
    audio().setEffectsVolume(-1.f);
    // An assert, since the lines below index both entries. The requests carry the volume after
    // clamping: 1.5 arrives as 1, -1 as 0.
    ASSERT_EQ(backend->requests().size(), 2u);
    EXPECT_FLOAT_EQ(backend->requests()[0].volume, 1.f);
    EXPECT_FLOAT_EQ(backend->requests()[1].volume, 0.f);
}

TEST_F(Audio, ReplacingTheBackendStopsWhatTheOldOnePlayed) {
    // Writes what it hears into the test's own variables, because the spy itself may be gone by
    // the time they are read. They are declared before it is installed and outlive it.
    struct Spy : SilentAudioBackend {
        bool* musicStopped;
        bool* effectsStopped;
        Spy(bool* m, bool* e) : musicStopped(m), effectsStopped(e) {}
        // Keeps the release flag rather than a plain true, so the test passes only if the replaced
        // backend is told to release its music data.
        void stopBackgroundMusic(bool release) override {
            *musicStopped = release;
            SilentAudioBackend::stopBackgroundMusic(release);
        }
        void stopAllEffects() override { *effectsStopped = true; }
    };
    bool musicStopped = false, effectsStopped = false;
    audio().setBackend(std::make_unique<Spy>(&musicStopped, &effectsStopped));
    audio().playBackgroundMusic("sounds/background.mp3", true);
    audio().setBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_TRUE(musicStopped);
    EXPECT_TRUE(effectsStopped);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

// A headless game plays on the backend the engine starts with, for hours at a time:
// it follows the music's state but keeps nothing per sound played.
TEST_F(Audio, TheSilentBackendAHeadlessGameRunsOnKeepsNoLog) {
    // Null brings back the engine's own default backend. The reference cast below throws if that
    // is not a SilentAudioBackend, which fails the test.
    audio().setBackend(nullptr);
    for (int i = 0; i < 1000; ++i) {
        audio().playEffect("sounds/kaelun_attack1.mp3");
        audio().playBackgroundMusic("sounds/battle.mp3", true);
    }
    audio().pauseBackgroundMusic();
    auto& silent = dynamic_cast<SilentAudioBackend&>(audio().getBackend());
    // By now 1000 effects, 1000 music starts and a pause have been asked for, yet the log is
    // empty, unlike that of the fixture's backend. The play state must still follow the pause and
    // the resume.
    EXPECT_EQ(silent.requests().size(), 0u);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

}  // namespace
