/*
 * Hands each custom event to the host by method name, and holds the desktop counterpart that
 * appends the event to a local file as a line of JSON.
 */
#include "app/AnalyticsBridge.h"

#include "app/HostCalls.h"
#include "engine/core/Json.h"
#include "engine/core/WallClock.h"
#include "engine/storage/FileUtils.h"

#include <fstream>

void AnalyticsBridge::addCustomEvent(const std::string& eventId, const std::string& label)
{
    HostCalls::jniCommonVoidCall("addCustomEvent", HostCalls::kHelperClass, eventId, label);
}

void AnalyticsBridge::writeDesktopEvent(const std::string& eventId, const std::string& label)
{
    const engine::FileUtils& files = engine::FileUtils::shared();
    if (!files.ensureDataDirectory()) {
        return;
    }
    engine::JsonWriter json;
    json.beginObject().key("event").value(eventId).key("label").value(label);
    json.key("time_ms").value(engine::wallClockMs()).endObject();
    const std::string line = json.str() + "\n";
    // One write per line, so an interrupted run leaves whole lines behind.
    std::ofstream file(files.dataPath("analytics.jsonl"), std::ios::binary | std::ios::app);
    // Append mode keeps the events of earlier runs. If the file did not open, the write does
    // nothing and the event is lost.
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
}
