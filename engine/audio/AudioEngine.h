#pragma once
// Background music and sound effects for the whole game, by asset name
// ("sounds/background.mp3"). One piece of music plays at a time; effects overlap.
//
// A file that is missing or cannot be decoded is reported once on stderr, naming the
// file, and then skipped: the game goes on without that sound (playEffect returns 0).
// The backend starts silent; the platform installs the mixer when there is a device.

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioEngine {
public:
    static AudioEngine& getInstance();

    // Takes over the backend (null puts a silent one back); the old one stops and goes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& getBackend() { return *_backend; }

    void preloadBackgroundMusic(std::string_view file);
    void playBackgroundMusic(std::string_view file, bool loop = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;
    void setBackgroundMusicVolume(float volume);

    void preloadEffect(std::string_view file);
    // The id of the playing effect, 0 when it could not be played.
    unsigned playEffect(std::string_view file, bool loop = false, mix::StereoGains pan = {255, 255});
    void stopEffect(unsigned id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    void unloadEffect(std::string_view file);
    void setEffectsVolume(float volume);

    // Forgets which files were already reported (tests).
    void resetWarnings() { _warned.clear(); }

private:
    AudioEngine();
    // The full path of a file that exists; empty (and reported once) otherwise.
    const std::string& resolve(std::string_view file);
    void warnOnce(std::string_view file, const std::string& message);

    std::unique_ptr<AudioBackend> _backend;
    std::set<std::string, std::less<>> _warned;
    std::map<std::string, std::string, std::less<>> _resolved;  // file -> full path
    std::filesystem::path _resolvedUnder;                       // the asset root they were found under
};

}  // namespace engine
