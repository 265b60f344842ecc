#pragma once

#include <string>

// Custom analytics events, sent to the host application's analytics service.
// On the desktop, where there is no such service, each event becomes one JSON
// line {"event":..., "label":..., "time_ms":...} appended to "analytics.jsonl"
// in the game's data directory (time_ms: milliseconds since the Unix epoch).
class AnalyticsBridge {
public:
    static void addCustomEvent(const std::string& eventId, const std::string& label);

    // The desktop host's half of addCustomEvent: appends the event's line. An
    // event that cannot be written (no usable data directory) is dropped.
    static void writeDesktopEvent(const std::string& eventId, const std::string& label);
};
