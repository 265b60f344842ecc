#pragma once
// The player's display, sound and comfort options, kept in the settings file beside
// Config's switches and, like them, written through and flushed at once:
//
//   "fullscreen"      bool, false   the desktop window fills the screen (F11, Alt+Enter)
//   "musicvolume"     int, 100      music level in percent
//   "soundvolume"     int, 100      sound-effect level in percent
//   "rumble"          bool, true    a controller (or phone) shakes on critical blows
//   "reduceflashing"  bool, false   the critical blow's full-screen light is a soft tint
//   "screenshake"     bool, true    critical blows shake the field
//
// A level only scales what plays: music or effects switched off (Config) stay silent
// whatever their level. A missing key, a value of another kind or a level outside
// 0..100 reads as the default.

class PlayerOptions {
public:
    static constexpr int kVolumeStep = 10;  // percent per press of the settings' arrows

    // Reads every option and hands the levels to the audio engine and the window mode
    // to the window (where there is one to switch). Config::loadGameConfig calls it.
    static void load();

    static bool isFullscreen();
    static void setFullscreen(bool on);
    static int getMusicVolume();
    static void setMusicVolume(int percent);  // clamped to 0..100
    static int getEffectsVolume();
    static void setEffectsVolume(int percent);
    static bool isRumbleOn();
    static void setRumbleOn(bool on);
    static bool isReduceFlashing();
    static void setReduceFlashing(bool on);
    static bool isScreenShakeOn();
    static void setScreenShakeOn(bool on);
};
