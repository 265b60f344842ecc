// What a player hears in a battle: the real game in a window (under a virtual X
// server), its mixed output captured by SDL's disk audio driver, float stereo at
// 44.1 kHz. No sound card is needed.
//
// To tell the music from the effects, two of the runs put a steady 6 kHz tone (above
// every effect's sweeps) in place of the battle music: whatever is not that tone is an
// effect.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/AudioMix.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr size_t kWindow = 2048;  // frames, about 46 ms
constexpr double kTwoPi = 6.283185307179586;
constexpr double kToneHz = 6000;  // tests/fixtures/audio/tone6k.mp3

double db(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-12)); }

struct Capture {
    std::vector<float> samples;  // interleaved left, right
    std::string output;
    size_t frames() const { return samples.size() / 2; }
};

std::string settingsFile(bool music, bool sound) {
    auto flag = [](bool on) { return on ? "<true />" : "<false />"; };
    // Only the two switches: a profile that claims earlier play would need its inventory.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n  <dict>\n") +
           "    <key>music</key>\n    " + flag(music) + "\n" +
           "    <key>sound</key>\n    " + flag(sound) + "\n  </dict>\n</plist>\n";
}

// Seven seconds of level 1-1 played by the bot in a window, as the player would hear it.
Capture playAndCapture(const testing_support::TempDir& dir, const fs::path& assets, bool music, bool sound) {
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data" / "settings.xml") << settingsFile(music, sound);
    const fs::path raw = dir / "out.raw";
    const std::string cmd = "SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + raw.string() +
                            // parallel runs start their search for a free display apart
                            "' xvfb-run -a -n " + std::to_string(100 + getpid() % 800) +
                            " -s '-screen 0 800x480x24' '" KAELUN_BINARY
                            "' --start 1-1 --autoplay --frames 420 --seed 3 --data-dir '" +
                            (dir / "data").string() + "' --assets '" + assets.string() + "' 2>&1";
    Capture c;
    FILE* p = popen(cmd.c_str(), "r");
    if (p == nullptr) return c;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) c.output.append(buf, n);
    const int status = pclose(p);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.output;
    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    c.samples.resize(bytes.size() / sizeof(float));
    std::memcpy(c.samples.data(), bytes.data(), c.samples.size() * sizeof(float));
    return c;
}

// The game's assets with the steady tone standing in for the battle music.
fs::path assetsWithToneMusic(const testing_support::TempDir& dir) {
    const fs::path root = dir / "assets";
    fs::copy(KAELUN_ASSETS_DIR, root, fs::copy_options::recursive);
    fs::copy_file(KAELUN_FIXTURES_DIR "/audio/tone6k.mp3", root / "sounds" / "battle.mp3",
                  fs::copy_options::overwrite_existing);
    return root;
}

// A 16-bit mono WAV of a square wave at `amplitude` of full scale: the mixer loads an
// effect by its content, so it can stand in for an effect's MP3 under the same name.
void writeSquareWav(const fs::path& file, double amplitude, double seconds, double hz) {
    const auto frames = static_cast<uint32_t>(seconds * kRate);
    std::vector<int16_t> pcm(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        const bool high = std::fmod(static_cast<double>(i) * hz / kRate, 1.0) < 0.5;
        pcm[i] = static_cast<int16_t>((high ? 1 : -1) * amplitude * 32767);
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = frames * 2;
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(pcm.data()), bytes);
}

// The game's assets with every effect made as loud as a sound can be: one blow alone
// reaches full scale, and a fight stacks several with the music.
fs::path assetsWithFullScaleEffects(const testing_support::TempDir& dir) {
    const fs::path root = dir / "assets";
    fs::copy(KAELUN_ASSETS_DIR, root, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(root / "sounds")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".mp3" || name == "battle.mp3" || name == "background.mp3") continue;
        writeSquareWav(entry.path(), 0.98, 0.4, 700);
    }
    return root;
}

struct WindowLevels {
    double rms;       // both channels
    double side;      // RMS of left minus right: how far the mix leaves the centre
    double tone;      // amplitude of the tone's component of the centre
    double residual;  // RMS of the centre once that tone is taken out
};

// Least-squares fit of a sine and a cosine at the tone's frequency over one window.
WindowLevels levels(const Capture& c, size_t first) {
    double sum2 = 0, side2 = 0, ss = 0, cc = 0, sc = 0, xs = 0, xc = 0;
    std::vector<double> mid(kWindow), sn(kWindow), cs(kWindow);
    for (size_t i = 0; i < kWindow; ++i) {
        const double l = c.samples[2 * (first + i)], r = c.samples[2 * (first + i) + 1];
        sum2 += l * l + r * r;
        side2 += (l - r) * (l - r);
        mid[i] = (l + r) / 2;
        const double t = kTwoPi * kToneHz * static_cast<double>(first + i) / kRate;
        sn[i] = std::sin(t);
        cs[i] = std::cos(t);
        ss += sn[i] * sn[i];
        cc += cs[i] * cs[i];
        sc += sn[i] * cs[i];
        xs += mid[i] * sn[i];
        xc += mid[i] * cs[i];
    }
    const double det = ss * cc - sc * sc;
    const double a = (xs * cc - xc * sc) / det, b = (xc * ss - xs * sc) / det;
    double res2 = 0;
    for (size_t i = 0; i < kWindow; ++i) {
        const double e = mid[i] - a * sn[i] - b * cs[i];
        res2 += e * e;
    }
    return {std::sqrt(sum2 / (2 * kWindow)), std::sqrt(side2 / kWindow), std::hypot(a, b),
            std::sqrt(res2 / kWindow)};
}

// Every whole window of the ten seconds after the first audible one: the window SDL
// opened before the battle's first frame, and the music's first fade, are not the
// battle; a slow machine takes longer than seven seconds for the run, and the tone
// ends after twelve.
std::vector<WindowLevels> windowsFromFirstSound(const Capture& c) {
    size_t start = 0;
    while (start < c.samples.size() && std::fabs(c.samples[start]) < 1e-3f) ++start;
    const size_t end = std::min(c.frames(), start / 2 + 10 * kRate);
    std::vector<WindowLevels> out;
    for (size_t f = start / 2 + kWindow; f + kWindow <= end; f += kWindow) out.push_back(levels(c, f));
    return out;
}

TEST(SoundCapture, ABattleNeverClipsAndStaysInItsLoudnessRange) {
    testing_support::TempDir dir;
    const Capture c = playAndCapture(dir, KAELUN_ASSETS_DIR, true, true);
    ASSERT_GT(c.frames(), 4u * kRate) << "less than four seconds were captured\n" << c.output;
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, engine::mix::Limiter::kCeiling + 1e-4f) << "the mix reached full scale";

    // Loudness per second, both channels: the targets in docs/audio.md.
    const std::vector<WindowLevels> w = windowsFromFirstSound(c);
    const size_t perSecond = kRate / kWindow;
    double loudest = -200, quietest = 0, widest = -200;
    for (size_t s = 0; s + perSecond <= w.size(); s += perSecond) {
        double energy = 0;
        for (size_t i = s; i < s + perSecond; ++i) energy += w[i].rms * w[i].rms;
        const double second = db(std::sqrt(energy / perSecond));
        loudest = std::max(loudest, second);
        quietest = std::min(quietest, second);
    }
    for (const WindowLevels& l : w) widest = std::max(widest, db(l.side));
    EXPECT_LE(loudest, -12.0);
    EXPECT_GE(quietest, -30.0);
    EXPECT_GT(widest, -50.0) << "every effect sat in the centre: the stereo field is unused";
}

// The limiter's own claim, with a fight that needs it: every effect at full scale, so
// the sum of a blow, the enemy's cry and the music goes far past the ceiling unless the
// limiter turns it down.
TEST(SoundCapture, AFightLouderThanFullScaleIsHeldUnderTheCeiling) {
    testing_support::TempDir dir;
    const Capture c = playAndCapture(dir, assetsWithFullScaleEffects(dir), true, true);
    ASSERT_GT(c.frames(), 4u * kRate) << c.output;
    float peak = 0;
    for (float s : c.samples) peak = std::max(peak, std::fabs(s));
    EXPECT_LE(peak, engine::mix::Limiter::kCeiling + 1e-4f) << "the mix passed the ceiling";
    EXPECT_GT(peak, engine::mix::Limiter::kCeiling * 0.9f) << "the fight was not loud: the check proves nothing";
}

TEST(SoundCapture, WithMusicOffOnlyTheEffectsAreHeard) {
    testing_support::TempDir dir;
    const Capture c = playAndCapture(dir, assetsWithToneMusic(dir), false, true);
    ASSERT_GT(c.frames(), 4u * kRate) << c.output;
    std::vector<double> tone;
    double loudest = -200;
    for (const WindowLevels& l : windowsFromFirstSound(c)) {
        tone.push_back(db(l.tone));
        loudest = std::max(loudest, db(l.rms));
    }
    ASSERT_FALSE(tone.empty());
    // Effects carry a little of every frequency while they ring; the music would be
    // there in every window. Music on, the tone is above -25 dBFS throughout.
    std::nth_element(tone.begin(), tone.begin() + tone.size() / 2, tone.end());
    EXPECT_LT(tone[tone.size() / 2], -50.0) << "the music plays with music switched off";
    EXPECT_GT(loudest, -45.0) << "no effect was heard either: the capture proves nothing";
}

TEST(SoundCapture, WithSoundOffOnlyTheMusicIsHeard) {
    testing_support::TempDir dir;
    const Capture c = playAndCapture(dir, assetsWithToneMusic(dir), true, false);
    ASSERT_GT(c.frames(), 4u * kRate) << c.output;
    const std::vector<WindowLevels> w = windowsFromFirstSound(c);
    ASSERT_GT(w.size(), 60u);
    double weakestTone = 0, residual = -200;
    for (const WindowLevels& l : w) {
        weakestTone = std::min(weakestTone, db(l.tone));
        residual = std::max(residual, db(l.residual));
    }
    EXPECT_GT(weakestTone, -25.0) << "the music is missing";
    EXPECT_LT(residual, -45.0) << "something besides the music plays with sound switched off";
}

}  // namespace
