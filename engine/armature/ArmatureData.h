#pragma once
// Skeleton data as read from an armature XML file (docs/formats.md, "Skeletal
// animation"): bones in their setup pose with their displays, and movements made of
// per-bone tracks of keys and frame events. Plain values, checked by the parser:
// every index below is valid and every name it promises to be unique is unique.

#include <string>
#include <vector>

#include "engine/armature/Easing.h"

namespace engine {

struct DisplayData {
    enum class Type { Image, Armature };
    Type type = Type::Image;
    std::string name;          // sprite-frame name, or an armature of the same file
    int armatureIndex = -1;    // for Type::Armature: index in SkeletonData::armatures
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    float pivotX = 0.5f, pivotY = 0.5f;  // fraction of the picture that sits on the bone
};

struct BoneData {
    std::string name;
    std::string parent;        // empty for a root bone
    int parentIndex = -1;      // always lower than the bone's own index
    float x = 0.f, y = 0.f, rotation = 0.f, scaleX = 1.f, scaleY = 1.f;
    int z = 0;
    int display = 0;           // −1 shows nothing
    int opacity = 255;
    std::vector<DisplayData> displays;
};

// One key with every value filled in (omitted attributes carried over from the key
// before, the first key from the setup pose).
struct KeyData {
    float frame = 0.f;
    float x = 0.f, y = 0.f, rotation = 0.f;  // added to the setup pose
    float scaleX = 1.f, scaleY = 1.f;        // multiply the setup pose
    int opacity = 255;                       // absolute
    int display = 0;                         // absolute; −1 hides
    int z = 0;                               // absolute
    Easing easing = Easing::Linear;          // towards the next key
};

struct TrackData {
    int boneIndex = -1;
    std::vector<KeyData> keys;  // at least one, strictly increasing frames
};

struct FrameEventData {
    float frame = 0.f;
    std::string name;
    std::string bone;           // empty when the event belongs to the movement
};

struct MovementData {
    std::string name;
    float duration = 1.f;       // frames, > 0
    bool loop = false;
    Easing easing = Easing::Linear;
    std::vector<TrackData> tracks;
    std::vector<int> trackOfBone;           // bone index → track index, −1 without a track
    std::vector<FrameEventData> events;     // sorted by frame, file order among equals
};

struct ArmatureData {
    std::string name;
    std::vector<BoneData> bones;            // parents before children
    std::vector<MovementData> movements;    // file order = play-by-index order

    int boneIndex(const std::string& boneName) const;
    int movementIndex(const std::string& movementName) const;
};

struct SkeletonData {
    std::string name;                       // the file's own (main) armature
    float frameRate = 60.f;                 // frames of movement data per second at speed 1
    std::vector<ArmatureData> armatures;

    int armatureIndex(const std::string& armatureName) const;
};

}  // namespace engine
