#include "engine/audio/AudioMix.h"

#include <algorithm>
#include <cmath>

namespace engine::mix {

StereoGains panForScreenX(float screenX, float screenWidth) {
    // Written as a negated test so a NaN width also lands here, giving both sides full level.
    if (!(screenWidth > 0) || !std::isfinite(screenX)) return {255, 255};
    // At the right edge of an 800 wide screen pan is 1 * 0.6, so left is 0.4 * 255 = 102 and right
    // stays 255.
    const float pan = std::clamp((screenX / screenWidth) * 2.0f - 1.0f, -1.0f, 1.0f) * kPanWidth;
    const auto level = [](float g) { return static_cast<std::uint8_t>(std::lround(std::clamp(g, 0.0f, 1.0f) * 255.0f)); };
    return {level(1.0f - std::max(pan, 0.0f)), level(1.0f + std::min(pan, 0.0f))};
}

int EffectVoices::channelToRelease(const void* sound) const {
    int copies = 0;
    const Voice* oldest = nullptr;
    for (const Voice& v : _voices) {
        if (v.sound != sound) continue;
        ++copies;
        if (oldest == nullptr || v.id < oldest->id) oldest = &v;
    }
    // The caller fades this channel out itself; the voice stays listed and counted until ended()
    // is called for it.
    return copies >= kMaxCopiesOfOneEffect ? oldest->channel : -1;
}

void EffectVoices::started(int channel, const void* sound, unsigned id) {
    // Drops whatever was listed on a reused channel, so idOn() can't return the id of its former
    // sound.
    ended(channel);
    _voices.push_back({channel, sound, id});
}

void EffectVoices::ended(int channel) {
    std::erase_if(_voices, [channel](const Voice& v) { return v.channel == channel; });
}

unsigned EffectVoices::idOn(int channel) const {
    for (const Voice& v : _voices) {
        if (v.channel == channel) return v.id;
    }
    return 0;
}

Limiter::Limiter(int sampleRate)
    // The gain climbs back by a fixed factor per frame: from -6 dB to 0 dB in about
    // the release time.
    : _releasePerFrame(std::pow(2.0f, 1.0f / (kReleaseSeconds * static_cast<float>(std::max(sampleRate, 1))))) {}

void Limiter::process(float* samples, std::size_t frames) {
    for (std::size_t i = 0; i < frames; ++i) {
        float& l = samples[2 * i];
        float& r = samples[2 * i + 1];
        // An infinite or NaN sample would set the gain to 0 (or NaN) for good: it is
        // dropped, as silence, and the rest of the mix plays on.
        if (!std::isfinite(l)) l = 0.0f;
        if (!std::isfinite(r)) r = 0.0f;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        _gain = std::min(1.0f, _gain * _releasePerFrame);
        if (peak * _gain > kCeiling) _gain = kCeiling / peak;
        l *= _gain;
        r *= _gain;
    }
}

}  // namespace engine::mix
