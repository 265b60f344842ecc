#pragma once
// How the game's sounds are summed into what the player hears: the level of each
// group, how many copies of one effect may ring at once, where an effect sits in the
// stereo field, and the limiter that keeps the sum below full scale.
//
// The assets already leave headroom (music about -20 dBFS RMS, effects about -24;
// see docs/audio.md); these rules hold the mix there when a fight stacks them up.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::mix {

// Group levels, applied under the game's own music and effects volumes.
constexpr float kMusicGroupGain = 0.85f;
constexpr float kEffectsGroupGain = 1.0f;

// A fourth combo blow starting while three copies of the same whoosh still ring would
// only add level, not news: the oldest copy fades out instead.
constexpr int kMaxCopiesOfOneEffect = 2;
constexpr int kCopyFadeOutMs = 25;

// How far an effect at the screen's edge leans to its side (0: centre, 1: one side only).
constexpr float kPanWidth = 0.6f;

struct StereoGains {
    std::uint8_t left;
    std::uint8_t right;
};

// Stereo position of a sound made at `screenX` on a screen `screenWidth` wide: full
// level on the near side, the far side lowered as the sound moves off centre.
StereoGains panForScreenX(float screenX, float screenWidth);

// The effects now ringing, by mixer channel, and which copy to let go when one more
// of the same would be too many.
class EffectVoices {
public:
    // A channel to fade out before `sound` starts again, or -1 when there is room.
    int channelToRelease(const void* sound) const;
    void started(int channel, const void* sound, unsigned id);
    void ended(int channel);
    // Ids of effects still known to ring.
    unsigned idOn(int channel) const;

private:
    struct Voice {
        int channel;
        const void* sound;
        unsigned id;  // ids grow, so the smallest is the oldest
    };
    std::vector<Voice> _voices;
};

// A peak limiter on interleaved stereo float samples: a sum that would pass the ceiling
// is turned down at once (both channels alike, so the image does not move), then let
// back up smoothly. Nothing below the ceiling is touched while the gain is at rest.
// A sample that is not a finite number is dropped (played as silence).
class Limiter {
public:
    static constexpr float kCeiling = 0.891f;    // -1 dBFS
    static constexpr float kReleaseSeconds = 0.08f;

    explicit Limiter(int sampleRate);
    void process(float* samples, std::size_t frames);
    float gain() const { return _gain; }

private:
    float _gain = 1.0f;
    float _releasePerFrame;
};

}  // namespace engine::mix
