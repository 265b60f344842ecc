/*
 * Looks up bones, movements and armatures by exact name through one shared linear scan, which
 * returns the position of the first match, or −1 if there is none, so test the sign before
 * indexing.
 */
#include "engine/armature/ArmatureData.h"

namespace engine {
namespace {

template <class Items>
int indexByName(const Items& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int ArmatureData::boneIndex(const std::string& boneName) const { return indexByName(bones, boneName); }

int ArmatureData::movementIndex(const std::string& movementName) const {
    return indexByName(movements, movementName);
}

int SkeletonData::armatureIndex(const std::string& armatureName) const {
    return indexByName(armatures, armatureName);
}

}  // namespace engine
