/*
 * Turns skeleton XML into SkeletonData and gives up on the whole document at the first problem.
 * parseSkeleton checks the syntax, the nesting and the root element, then readSkeleton works down
 * through armatures, bones and displays to movements, tracks, keys and events. The order matters:
 * armature names are collected before any armature is read, so displays can refer forward, and the
 * bones of an armature are complete before its movements refer to them. The reading functions
 * share one Reader; its checks throw ParseFailure, which parseSkeleton turns into a failed Result.
 */
#include "engine/armature/ArmatureParser.h"

#include "engine/core/ParseNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>

#include <pugixml.hpp>

#include "engine/storage/XmlNesting.h"

namespace engine {
namespace {

// Draw order packs (z, bone index) into one int, so both are bounded (see Armature).
constexpr int kMaxBones = 1024;
// The product of the two limits, 1000000 × 1024 = 1024000000, fits a 32-bit int with its sign;
// check that again before raising either.
constexpr int kMaxAbsZ = 1000000;
// Child armatures are checked and built by following their chains recursively, so a file
// holds a bounded number of them (ours hold at most seven).
constexpr int kMaxArmatures = 256;

// Caught only in parseSkeleton, so a reading function called from anywhere else would let it
// escape.
struct ParseFailure {
    std::string message;
};

std::string inQuotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

// %g drops trailing zeros, so messages show 30 as "30" and 12.5 as "12.5".
std::string frames(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

// Keeps only a view of the document text, which must outlive it, but its own copy of the file
// name. For optional attributes the getters follow one rule: an absent one gives the fallback or
// nullopt, while one that is present but malformed fails instead of falling back.
class Reader {
public:
    Reader(std::string_view text, std::string_view file) : _text(text), _file(file) {}

    // Because this never returns, callers may use a checked value straight after the check, and a
    // function may end with this call instead of a return.
    [[noreturn]] void fail(const pugi::xml_node& at, const std::string& what) const {
        throw ParseFailure{_file + ": line " + std::to_string(lineOf(at)) + ": <" + at.name() + "> " + what};
    }

    // pugixml gives "" for an absent attribute, so absent and empty are refused alike, with the
    // same message.
    std::string name(const pugi::xml_node& node, const char* attr = "name") const {
        std::string value = node.attribute(attr).value();
        if (value.empty()) fail(node, std::string("has no ") + attr);
        return value;
    }

    // nullopt means absent, and nothing else: number() answers it with a fallback,
    // requiredNumber() with a failure.
    std::optional<float> optNumber(const pugi::xml_node& node, const char* attr) const {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a) return std::nullopt;
        std::string_view text = a.value();
        float value = 0.f;
        const char* end = parseNumber(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text, so "12px" is refused. Values that are not finite
        // are refused as well: a NaN would slip through the range checks further down, since
        // comparing it with < or > gives false.
        if (text.empty() || end != text.data() + text.size() || !std::isfinite(value)) {
            fail(node, std::string(attr) + "=" + inQuotes(text) + " is not a number");
        }
        return value;
    }

    float number(const pugi::xml_node& node, const char* attr, float fallback) const {
        return optNumber(node, attr).value_or(fallback);
    }

    float requiredNumber(const pugi::xml_node& node, const char* attr) const {
        auto value = optNumber(node, attr);
        if (!value) fail(node, std::string("has no ") + attr);
        return *value;
    }

    std::optional<int> optInteger(const pugi::xml_node& node, const char* attr, int lo, int hi) const {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a) return std::nullopt;
        std::string_view text = a.value();
        int value = 0;
        // from_chars accepts neither a leading space nor a plus sign and reports overflow in `ec`,
        // so " 5", "+5" and "99999999999" all fail the next test.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
            fail(node, std::string(attr) + "=" + inQuotes(text) + " is not a whole number");
        }
        // Both limits are inclusive: with 0..255, 255 passes and 256 fails.
        if (value < lo || value > hi) {
            fail(node, std::string(attr) + "=" + inQuotes(text) + " is outside " + std::to_string(lo) + ".." +
                           std::to_string(hi));
        }
        return value;
    }

    // Takes just the two lower-case words; "1" or "True" is an error, not a fallback.
    bool boolean(const pugi::xml_node& node, const char* attr, bool fallback) const {
        pugi::xml_attribute a = node.attribute(attr);
        if (!a) return fallback;
        std::string_view text = a.value();
        if (text == "true") return true;
        if (text == "false") return false;
        fail(node, std::string(attr) + "=" + inQuotes(text) + " is neither true nor false");
    }

    Easing easing(const pugi::xml_node& node, Easing fallback) const {
        pugi::xml_attribute a = node.attribute("easing");
        if (!a) return fallback;
        auto e = easingFromName(a.value());
        if (!e) fail(node, "easing=" + inQuotes(a.value()) + " is not a known easing");
        return *e;
    }

    int lineOf(const pugi::xml_node& node) const {
        const ptrdiff_t offset = node.offset_debug();
        if (offset < 0) return 0;
        const size_t end = std::min(static_cast<size_t>(offset), _text.size());
        return 1 + static_cast<int>(std::count(_text.begin(), _text.begin() + static_cast<ptrdiff_t>(end), '\n'));
    }

    int lineAtOffset(ptrdiff_t offset) const {
        const size_t end = std::min(static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)), _text.size());
        return 1 + static_cast<int>(std::count(_text.begin(), _text.begin() + static_cast<ptrdiff_t>(end), '\n'));
    }

    const std::string& file() const { return _file; }

private:
    std::string_view _text;
    std::string _file;
};

// ---- bones ----------------------------------------------------------------------------

void checkDisplayIndex(const Reader& r, const pugi::xml_node& node, int index, size_t displayCount) {
    // A bone without displays still accepts 0, the default index: max(0, 0 − 1) is 0. With three
    // displays the range is −1..2.
    const int last = std::max(0, static_cast<int>(displayCount) - 1);
    if (index < -1 || index > last) {
        r.fail(node, "display=" + std::to_string(index) + " is not one of the bone's displays (-1.." +
                         std::to_string(last) + ")");
    }
}

DisplayData readDisplay(const Reader& r, const pugi::xml_node& node, const std::vector<std::string>& armatures) {
    DisplayData d;
    std::string type = node.attribute("type").value();
    if (type == "image") {
        d.type = DisplayData::Type::Image;
    } else if (type == "armature") {
        d.type = DisplayData::Type::Armature;
    } else {
        r.fail(node, "type=" + inQuotes(type) + " is neither image nor armature");
    }
    d.name = r.name(node);
    if (d.type == DisplayData::Type::Armature) {
        // `armatures` holds the names of the whole file, so the one shown may be defined further
        // down. The position found also fits SkeletonData::armatures, because both lists follow
        // file order.
        auto it = std::find(armatures.begin(), armatures.end(), d.name);
        if (it == armatures.end()) r.fail(node, "shows armature " + inQuotes(d.name) + ", which this file does not define");
        d.armatureIndex = static_cast<int>(it - armatures.begin());
    }
    d.x = r.number(node, "x", 0.f);
    d.y = r.number(node, "y", 0.f);
    d.rotation = r.number(node, "rotation", 0.f);
    d.scaleX = r.number(node, "scaleX", 1.f);
    d.scaleY = r.number(node, "scaleY", 1.f);
    d.pivotX = r.number(node, "pivotX", 0.5f);
    d.pivotY = r.number(node, "pivotY", 0.5f);
    return d;
}

BoneData readBone(const Reader& r, const pugi::xml_node& node, const ArmatureData& armature,
                  const std::vector<std::string>& armatures) {
    BoneData b;
    b.name = r.name(node);
    // `armature` holds only the bones read so far, so this compares with earlier bones and never
    // with the bone itself.
    if (armature.boneIndex(b.name) >= 0) r.fail(node, "name " + inQuotes(b.name) + " is used by an earlier bone");
    b.parent = node.attribute("parent").value();
    if (!b.parent.empty()) {
        // Searching only earlier bones gives the parent a lower index than its child. A bone that
        // names itself or a later bone fails here, so parent links cannot form a loop.
        b.parentIndex = armature.boneIndex(b.parent);
        if (b.parentIndex < 0) r.fail(node, "parent " + inQuotes(b.parent) + " is not a bone listed before it");
    }
    b.x = r.number(node, "x", 0.f);
    b.y = r.number(node, "y", 0.f);
    b.rotation = r.number(node, "rotation", 0.f);
    b.scaleX = r.number(node, "scaleX", 1.f);
    b.scaleY = r.number(node, "scaleY", 1.f);
    b.z = r.optInteger(node, "z", -kMaxAbsZ, kMaxAbsZ).value_or(0);
    b.opacity = r.optInteger(node, "opacity", 0, 255).value_or(255);
    for (pugi::xml_node d : node.children("display")) b.displays.push_back(readDisplay(r, d, armatures));
    // The displays have to be read first, since the index is checked against their number. The
    // limit of 1024 × 64 = 65536 is just a coarse bound; checkDisplayIndex applies the real one.
    b.display = r.optInteger(node, "display", -1, kMaxBones * 64).value_or(0);
    checkDisplayIndex(r, node, b.display, b.displays.size());
    return b;
}

// ---- movements --------------------------------------------------------------------------

KeyData readKey(const Reader& r, const pugi::xml_node& node, const KeyData& previous, const BoneData& bone,
                const MovementData& m) {
    // Starts as a copy of the key before, so an omitted attribute keeps its value: after a key
    // with x=5, a key without x also has 5.
    KeyData k = previous;
    k.frame = r.requiredNumber(node, "frame");
    // Both ends belong to the movement: with a duration of 30, keys at 0 and at 30 are accepted.
    if (k.frame < 0.f || k.frame > m.duration) {
        r.fail(node, "frame " + std::string(node.attribute("frame").value()) + " lies outside the movement (0.." +
                         frames(m.duration) + ")");
    }
    k.x = r.number(node, "x", previous.x);
    k.y = r.number(node, "y", previous.y);
    k.rotation = r.number(node, "rotation", previous.rotation);
    k.scaleX = r.number(node, "scaleX", previous.scaleX);
    k.scaleY = r.number(node, "scaleY", previous.scaleY);
    k.opacity = r.optInteger(node, "opacity", 0, 255).value_or(previous.opacity);
    k.display = r.optInteger(node, "display", -1, kMaxBones * 64).value_or(previous.display);
    checkDisplayIndex(r, node, k.display, bone.displays.size());
    k.z = r.optInteger(node, "z", -kMaxAbsZ, kMaxAbsZ).value_or(previous.z);
    // Easing is the one optional value that is not carried over: without its own, a key takes the
    // movement's, whatever the key before it used.
    k.easing = r.easing(node, m.easing);
    return k;
}

TrackData readTrack(const Reader& r, const pugi::xml_node& node, const ArmatureData& armature,
                    const MovementData& m) {
    TrackData t;
    std::string boneName = r.name(node, "bone");
    t.boneIndex = armature.boneIndex(boneName);
    if (t.boneIndex < 0) r.fail(node, "names bone " + inQuotes(boneName) + ", which the armature does not have");
    // Holding a reference is sound because the bone list is complete by now and no longer grows.
    const BoneData& bone = armature.bones[static_cast<size_t>(t.boneIndex)];
    // The first key starts from the setup pose: no offset, scale 1, the setup opacity, display and z.
    KeyData previous;
    previous.opacity = bone.opacity;
    previous.display = bone.display;
    previous.z = bone.z;
    for (pugi::xml_node k : node.children("key")) {
        KeyData key = readKey(r, k, previous, bone, m);
        // Equal frames are refused too: 0, 10, 10 fails at the third key. The distance between
        // neighbouring keys is therefore above zero.
        if (!t.keys.empty() && key.frame <= t.keys.back().frame) {
            r.fail(k, "frame " + std::string(k.attribute("frame").value()) + " does not come after the key before it");
        }
        t.keys.push_back(key);
        // The completed key becomes the base of the next one, so values carry over through any
        // number of keys that omit them.
        previous = key;
    }
    if (t.keys.empty()) r.fail(node, "has no keys");
    return t;
}

FrameEventData readEvent(const Reader& r, const pugi::xml_node& node, const ArmatureData& armature,
                         const MovementData& m) {
    FrameEventData e;
    e.frame = r.requiredNumber(node, "frame");
    if (e.frame < 0.f || e.frame > m.duration) {
        r.fail(node, "frame " + std::string(node.attribute("frame").value()) + " lies outside the movement (0.." +
                         frames(m.duration) + ")");
    }
    e.name = r.name(node);
    e.bone = node.attribute("bone").value();
    // An absent attribute reads as "", which marks an event of the movement itself and needs no
    // lookup.
    if (!e.bone.empty() && armature.boneIndex(e.bone) < 0) {
        r.fail(node, "names bone " + inQuotes(e.bone) + ", which the armature does not have");
    }
    return e;
}

MovementData readMovement(const Reader& r, const pugi::xml_node& node, const ArmatureData& armature) {
    MovementData m;
    m.name = r.name(node);
    if (armature.movementIndex(m.name) >= 0) r.fail(node, "name " + inQuotes(m.name) + " is used by an earlier movement");
    // Duration and easing are read before the tracks and events, which check their frames against
    // the first and fall back on the second.
    m.duration = r.requiredNumber(node, "duration");
    if (m.duration <= 0.f) r.fail(node, "duration must be more than 0 frames");
    m.loop = r.boolean(node, "loop", false);
    m.easing = r.easing(node, Easing::Linear);
    // One slot for each bone, −1 until a track claims it. This relies on the bones being complete,
    // and it also exposes a second track for the same bone.
    m.trackOfBone.assign(armature.bones.size(), -1);
    for (pugi::xml_node t : node.children("track")) {
        TrackData track = readTrack(r, t, armature, m);
        int& slot = m.trackOfBone[static_cast<size_t>(track.boneIndex)];
        if (slot >= 0) r.fail(t, "is the second track of bone " + inQuotes(t.attribute("bone").value()));
        // Taken before the push, when the size equals the index the track is about to get: 0 for
        // the first.
        slot = static_cast<int>(m.tracks.size());
        m.tracks.push_back(std::move(track));
    }
    for (pugi::xml_node e : node.children("event")) m.events.push_back(readEvent(r, e, armature, m));
    // Unlike keys, events may stand in any order in the file. The sort must be stable to keep file
    // order among events on the same frame.
    std::stable_sort(m.events.begin(), m.events.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    return m;
}

ArmatureData readArmature(const Reader& r, const pugi::xml_node& node, const std::vector<std::string>& armatures) {
    ArmatureData a;
    a.name = r.name(node);
    for (pugi::xml_node b : node.children("bone")) {
        // Checked before the bone is added: at a size of 1023 the 1024th still gets in, at 1024
        // the next one fails.
        if (a.bones.size() >= static_cast<size_t>(kMaxBones)) r.fail(b, "is one bone too many (at most 1024)");
        a.bones.push_back(readBone(r, b, a, armatures));
    }
    // Must follow the bone loop, because tracks and events look their bones up in `a`.
    for (pugi::xml_node m : node.children("movement")) a.movements.push_back(readMovement(r, m, a));
    return a;
}

// A child armature showing (through any chain) its own parent would be built forever.
bool showsItself(const SkeletonData& s, int start, int current, std::vector<int>& seen) {
    // Walks depth first through the armatures that `current` shows and reports whether any chain
    // leads back to `start`.
    for (const BoneData& b : s.armatures[static_cast<size_t>(current)].bones) {
        for (const DisplayData& d : b.displays) {
            if (d.type != DisplayData::Type::Armature) continue;
            if (d.armatureIndex == start) return true;
            // Following each armature once ends the walk even on a loop that misses `start`. If A
            // shows B, B shows C and C shows B, the walk from A stops at the second B and finds
            // nothing; the walk that starts at B finds the loop.
            if (std::find(seen.begin(), seen.end(), d.armatureIndex) != seen.end()) continue;
            seen.push_back(d.armatureIndex);
            if (showsItself(s, start, d.armatureIndex, seen)) return true;
        }
    }
    return false;
}

SkeletonData readSkeleton(const Reader& r, const pugi::xml_node& root) {
    SkeletonData s;
    s.name = r.name(root);
    s.frameRate = r.number(root, "frameRate", 60.f);
    if (s.frameRate <= 0.f) r.fail(root, "frameRate must be more than 0");
    // A file without a version counts as version 1.
    const int version = r.optInteger(root, "version", 0, 1000).value_or(1);
    if (version != 1) r.fail(root, "version " + std::to_string(version) + " is not supported (1 is)");

    // The first pass collects names only, because a display in the first armature may show the
    // last one. The second pass adds the armatures in the same order, which keeps indexes into
    // `names` valid for s.armatures.
    std::vector<std::string> names;
    for (pugi::xml_node a : root.children("armature")) {
        if (names.size() >= static_cast<size_t>(kMaxArmatures)) r.fail(a, "is one armature too many (at most 256)");
        std::string n = r.name(a);
        if (std::find(names.begin(), names.end(), n) != names.end()) {
            r.fail(a, "name " + inQuotes(n) + " is used by an earlier armature");
        }
        names.push_back(n);
    }
    if (std::find(names.begin(), names.end(), s.name) == names.end()) {
        r.fail(root, "defines no armature named " + inQuotes(s.name) + " (the file's main armature)");
    }
    for (pugi::xml_node a : root.children("armature")) s.armatures.push_back(readArmature(r, a, names));

    // Runs after all armatures are read, since a chain can pass through any of them. Each serves
    // as the start once, with a fresh `seen`, and `i` keeps step with the nodes so that the
    // message points at the right element.
    size_t i = 0;
    for (pugi::xml_node a : root.children("armature")) {
        std::vector<int> seen;
        if (showsItself(s, static_cast<int>(i), static_cast<int>(i), seen)) {
            r.fail(a, "shows itself through its child armatures");
        }
        ++i;
    }
    return s;
}

}  // namespace

Result<SkeletonData> parseSkeleton(std::string_view xml, std::string_view fileName) {
    Reader reader(xml, fileName);
    pugi::xml_document doc;
    // load_buffer parses a copy, so `xml` stays unchanged and the offsets pugixml reports can be
    // counted against it.
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        return Result<SkeletonData>::failure(std::string(fileName) + ": line " +
                                             std::to_string(reader.lineAtOffset(parsed.offset)) +
                                             ": not well-formed XML (" + parsed.description() + ")");
    }
    if (Status nesting = checkXmlNesting(doc, xml); !nesting.ok()) {
        return Result<SkeletonData>::failure(std::string(fileName) + ": " + nesting.error());
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "skeleton") {
        return Result<SkeletonData>::failure(std::string(fileName) + ": the root element is <" + root.name() +
                                             ">, not <skeleton>");
    }
    // A failure at any depth lands here, and the partly filled SkeletonData is dropped on the way.
    try {
        return readSkeleton(reader, root);
    } catch (const ParseFailure& f) {
        return Result<SkeletonData>::failure(f.message);
    }
}

Result<SkeletonData> loadSkeletonFile(std::string_view fileName, const FileUtils& files) {
    auto bytes = files.readFile(fileName);
    if (!bytes.ok()) return Result<SkeletonData>::failure(bytes.error());
    // `bytes` owns the text that the parser only views, and it lives until the result is built.
    // Messages use the name as it was passed in, not the resolved path.
    return parseSkeleton(bytes.value(), fileName);
}

}  // namespace engine
