/*
 * Checks one armature XML against the property list beside it and describes it as JSON, without
 * touching the sprite frame cache. The work runs in a fixed order: read, parse, collect the
 * atlas's names, compare, write. The first step that fails fills `error` and ends the run, so JSON
 * is built only from data that passed the steps before it. The writing helpers append to one
 * shared JsonWriter and close what they open, so their calls must nest just as the JSON does.
 */
#include "engine/armature/ArmatureInspect.h"

#include <algorithm>
#include <set>

#include "engine/armature/ArmatureParser.h"
#include "engine/core/Json.h"
#include "engine/storage/Plist.h"

namespace engine {
namespace {

// Every speed scale the game sets is this one (docs/formats.md, playback time).
constexpr float kGameSpeedScale = 0.5f;

// Frame names (and aliases) of the atlas beside the XML, or an error.
Result<std::set<std::string>> atlasFrames(const std::filesystem::path& plist) {
    auto doc = Plist::loadFile(plist.string());
    if (!doc.ok()) return Result<std::set<std::string>>::failure(doc.error());
    const Value& frames = doc.value()["frames"];
    // Anything but a dictionary stops here, because the loop below walks it as one.
    if (!frames.isDict()) return Result<std::set<std::string>>::failure(plist.string() + ": no \"frames\" dictionary");
    std::set<std::string> names;
    for (const auto& [name, entry] : frames.dict()) {
        names.insert(name);
        // An alias counts like a full name, so a bone may show a picture by either; an alias that
        // is not a string is passed over.
        for (const Value& alias : entry["aliases"].array()) {
            if (alias.isString()) names.insert(alias.asString());
        }
    }
    return names;
}

// Stops at the first gap in file order; an empty result means every picture was found. Armature
// displays are left out because the parser has already matched them to an armature of the file.
std::string missingFrame(const SkeletonData& s, const std::set<std::string>& frames) {
    for (const ArmatureData& a : s.armatures) {
        for (const BoneData& b : a.bones) {
            for (const DisplayData& d : b.displays) {
                if (d.type == DisplayData::Type::Image && !frames.count(d.name)) {
                    return "armature \"" + a.name + "\" bone \"" + b.name + "\" shows frame \"" + d.name + "\"";
                }
            }
        }
    }
    return {};
}

void writeBone(JsonWriter& w, const BoneData& b) {
    w.beginObject().key("name").value(b.name).key("parent").value(b.parent).key("z").value(b.z);
    // The number is an index into the "displays" array written after it; a bone without displays
    // can still hold 0.
    w.key("display").value(b.display).key("displays").beginArray();
    for (const DisplayData& d : b.displays) {
        w.beginObject().key("type").value(d.type == DisplayData::Type::Image ? "image" : "armature");
        w.key("name").value(d.name).endObject();
    }
    w.endArray().endObject();
}

void writeMovement(JsonWriter& w, const MovementData& m, int index, float frameRate) {
    w.beginObject().key("name").value(m.name).key("index").value(index);
    // A movement of 60 frames at frameRate 60 lasts 60 / (60 × 0.5) = 2 seconds. The parser has
    // already refused a frameRate of 0 or less.
    w.key("duration").value(m.duration).key("seconds").value(m.duration / (frameRate * kGameSpeedScale));
    w.key("loop").value(m.loop).key("tracks").value(m.tracks.size()).key("events").beginArray();
    for (const FrameEventData& e : m.events) {
        w.beginObject().key("frame").value(e.frame).key("name").value(e.name).key("bone").value(e.bone).endObject();
    }
    w.endArray().endObject();
}

std::string toJson(const std::filesystem::path& file, const SkeletonData& s) {
    JsonWriter w;
    w.beginObject().key("file").value(file.string()).key("name").value(s.name).key("frameRate").value(s.frameRate);
    w.key("armatures").beginArray();
    for (const ArmatureData& a : s.armatures) {
        w.beginObject().key("name").value(a.name).key("bones").beginArray();
        for (const BoneData& b : a.bones) writeBone(w, b);
        w.endArray().key("movements").beginArray();
        for (size_t i = 0; i < a.movements.size(); ++i) writeMovement(w, a.movements[i], static_cast<int>(i), s.frameRate);
        w.endArray().endObject();
    }
    w.endArray().endObject();
    return w.str();
}

}  // namespace

std::string describeArmatureFile(const std::filesystem::path& xmlPath, std::string& error) {
    // Cleared first, so that text left from an earlier call cannot pass for a failure of this one.
    error.clear();
    auto bytes = readWholeFile(xmlPath, xmlPath.string());
    if (!bytes.ok()) {
        error = bytes.error();
        return {};
    }
    auto skeleton = parseSkeleton(bytes.value(), xmlPath.string());
    if (!skeleton.ok()) {
        error = skeleton.error();
        return {};
    }
    std::filesystem::path plist = xmlPath;
    // Only the last extension changes: "hero.xml" leads to "hero.plist" in the same folder.
    plist.replace_extension(".plist");
    auto frames = atlasFrames(plist);
    if (!frames.ok()) {
        error = frames.error();
        return {};
    }
    std::string missing = missingFrame(skeleton.value(), frames.value());
    if (!missing.empty()) {
        error = plist.string() + ": " + missing + ", which this atlas does not hold";
        return {};
    }
    return toJson(xmlPath, skeleton.value());
}

}  // namespace engine
