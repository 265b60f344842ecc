package com.kaelun.game;

// Stands in for the Android application's helper class: same path, same
// static methods, and it remembers what the game asked of it.
public final class KaelunHelper {
    public static int vibrateCalls;
    public static int lastVibrate;
    public static String versionName;
    public static int eventCount;
    public static String lastEventId;
    public static String lastLabel;

    private KaelunHelper() {}

    public static void reset() {
        vibrateCalls = 0;
        lastVibrate = 0;
        versionName = null;
        eventCount = 0;
        lastEventId = null;
        lastLabel = null;
    }

    public static void Vibrate(int milliseconds) {
        ++vibrateCalls;
        lastVibrate = milliseconds;
    }

    public static String getVersionName() {
        return versionName;
    }

    public static void addCustomEvent(String eventId, String label) {
        ++eventCount;
        lastEventId = eventId;
        lastLabel = label;
    }
}
