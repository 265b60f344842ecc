/*
 * Routes the game's sound calls to one replaceable backend, turning asset names into full paths on
 * the way. Requests to preload or play go through resolve, which reports a missing file and yields
 * an empty path, and the call then ends quietly. Backend failures are reported through the same
 * once-per-file warning, so sound trouble does not stop the caller. _backend is never null: a
 * silent one stands in from construction on, so the methods use it without a check.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/DataErrors.h"
#include "engine/storage/FileUtils.h"

namespace engine {

AudioEngine& AudioEngine::getInstance() {
    static AudioEngine engine;
    return engine;
}

namespace {
std::unique_ptr<AudioBackend> silent() {
    return std::make_unique<SilentAudioBackend>(SilentAudioBackend::Log::None);
}
}  // namespace

AudioEngine::AudioEngine() : _backend(silent()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // The old backend is stopped while it still exists, since the assignment below destroys it.
    // Passing null goes back to silence.
    if (_backend) {
        _backend->stopAllEffects();
        _backend->stopBackgroundMusic(true);
    }
    _backend = backend ? std::move(backend) : silent();
}

void AudioEngine::warnOnce(std::string_view file, const std::string& message) {
    // The key is the file, not the message: after one report, a different problem with the same
    // file stays quiet.
    if (_warned.insert(std::string(file)).second) DataErrors::report(message);
}

// Returns a reference to the cached path, or to a static empty string on failure. A later call
// that finds a changed asset root clears the cache, so callers should use the reference at once
// and not keep it.
const std::string& AudioEngine::resolve(std::string_view file) {
    static const std::string none;
    const FileUtils& files = FileUtils::shared();
    // Found once per asset root: a blow's sound plays many times a second.
    if (files.assetRoot() != _resolvedUnder) {
        _resolved.clear();
        _resolvedUnder = files.assetRoot();
    }
    if (auto known = _resolved.find(file); known != _resolved.end()) return known->second;
    // Failures are not cached: a missing file is looked for again on each request, though it is
    // reported only once.
    if (file.empty() || !files.isFileExist(file)) {
        warnOnce(file, std::string(file) + ": no such sound file");
        return none;
    }
    return _resolved.emplace(std::string(file), files.fullPathForFilename(file).string()).first->second;
}

void AudioEngine::preloadBackgroundMusic(std::string_view file) {
    const std::string& path = resolve(file);
    if (path.empty()) return;
    if (Status s = _backend->preloadBackgroundMusic(file, path); !s.ok()) warnOnce(file, s.error());
}

void AudioEngine::playBackgroundMusic(std::string_view file, bool loop) {
    const std::string& path = resolve(file);
    if (path.empty()) return;
    if (Status s = _backend->playBackgroundMusic(file, path, loop); !s.ok()) warnOnce(file, s.error());
}

void AudioEngine::pauseBackgroundMusic() { _backend->pauseBackgroundMusic(); }
void AudioEngine::resumeBackgroundMusic() { _backend->resumeBackgroundMusic(); }
void AudioEngine::stopBackgroundMusic(bool releaseData) { _backend->stopBackgroundMusic(releaseData); }
bool AudioEngine::isBackgroundMusicPlaying() const { return _backend->isBackgroundMusicPlaying(); }

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Out-of-range values are pulled into the backend's 0..1 range: 1.5 becomes 1 and −0.2 becomes
    // 0.
    _backend->setBackgroundMusicVolume(std::clamp(volume, 0.f, 1.f));
}

void AudioEngine::preloadEffect(std::string_view file) {
    const std::string& path = resolve(file);
    if (path.empty()) return;
    if (Status s = _backend->preloadEffect(file, path); !s.ok()) warnOnce(file, s.error());
}

// Returns 0 when nothing was started. Backend ids are above 0, so the caller can store the result
// and hand it to stopEffect unchecked.
unsigned AudioEngine::playEffect(std::string_view file, bool loop, mix::StereoGains pan) {
    const std::string& path = resolve(file);
    if (path.empty()) return 0;
    auto id = _backend->playEffect(file, path, loop, pan);
    if (!id.ok()) {
        warnOnce(file, id.error());
        return 0;
    }
    return id.value();
}

void AudioEngine::stopEffect(unsigned id) {
    if (id != 0) _backend->stopEffect(id);
}

void AudioEngine::pauseAllEffects() { _backend->pauseAllEffects(); }
void AudioEngine::resumeAllEffects() { _backend->resumeAllEffects(); }
void AudioEngine::stopAllEffects() { _backend->stopAllEffects(); }

void AudioEngine::unloadEffect(std::string_view file) {
    const FileUtils& files = FileUtils::shared();
    // Looks the path up directly instead of through resolve, so unloading a file that is missing
    // gives no warning and leaves the cache alone.
    _backend->unloadEffect(file, files.fullPathForFilename(file).string());
}

void AudioEngine::setEffectsVolume(float volume) { _backend->setEffectsVolume(std::clamp(volume, 0.f, 1.f)); }

}  // namespace engine
