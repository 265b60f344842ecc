#pragma once
// The skeletons the game has loaded, by armature name.
//
// An armature is three files: its atlas picture, the atlas's property list (its frames
// go into the SpriteFrameCache) and the skeleton XML, which may define several
// armatures (the main one named like the file, and child armatures its bones show).
// Adding the same files again is harmless. A file that cannot be read or is malformed
// gives a message naming it and the problem, and nothing of it is kept; an atlas that
// fails is tried again the next time the files are added.
//
// Names: the main armature of the latest file wins; a child armature keeps the first
// file that defined its name. Child armatures shown by a bone always come from the
// bone's own file.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/armature/ArmatureData.h"
#include "engine/storage/Result.h"

namespace engine {

class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();
    // Forgets every skeleton (tests; the sprite frames stay in their cache).
    static void purge() { getInstance().removeAll(); }

    // Asset names (or absolute paths): "armature/kaelun.png", ".plist", ".xml".
    Status addArmatureFileInfo(std::string_view imagePath, std::string_view plistPath, std::string_view xmlPath);
    // Registers an already parsed skeleton (tools and tests that build data in memory).
    void addSkeleton(std::shared_ptr<const SkeletonData> skeleton);

    struct Entry {
        std::shared_ptr<const SkeletonData> skeleton;
        int armatureIndex = -1;
    };
    // Null for a name no loaded file defines.
    const Entry* find(const std::string& armatureName) const;
    bool hasArmature(const std::string& armatureName) const { return find(armatureName) != nullptr; }
    const ArmatureData* getArmatureData(const std::string& armatureName) const;

    void removeAll();

private:
    struct FileState {
        std::shared_ptr<const SkeletonData> skeleton;
        bool atlasLoaded = false;
    };
    Status loadAtlas(const SkeletonData& skeleton, std::string_view imagePath, std::string_view plistPath);

    std::unordered_map<std::string, Entry> _byName;
    std::unordered_map<std::string, FileState> _files;  // by full XML path
};

}  // namespace engine
