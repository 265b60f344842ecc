/*
 * Loads each skeleton once per resolved XML path and indexes its armatures by name. Adding a file
 * parses it if its path has no skeleton yet, registers the armatures, then loads the atlas and
 * compares it with the pictures the bones show. The two stages are remembered separately, so a
 * later call can repeat the atlas stage without parsing again. File states and name entries share
 * ownership of one constant skeleton, and an entry adds the index of its armature in it.
 */
#include "engine/armature/ArmatureDataManager.h"

#include <algorithm>

#include "engine/armature/ArmatureParser.h"
#include "engine/core/DataErrors.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// The first picture a skeleton shows that the atlas does not hold, or "".
std::string firstMissingFrame(const SkeletonData& skeleton, const std::vector<std::string>& frames) {
    for (const ArmatureData& a : skeleton.armatures) {
        for (const BoneData& b : a.bones) {
            for (const DisplayData& d : b.displays) {
                // An armature display names no picture itself; the pictures of that armature are
                // checked when the outer loop reaches it.
                if (d.type != DisplayData::Type::Image) continue;
                if (std::find(frames.begin(), frames.end(), d.name) == frames.end()) {
                    return "armature \"" + a.name + "\" bone \"" + b.name + "\" shows frame \"" + d.name + "\"";
                }
            }
        }
    }
    return {};
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager manager;
    return manager;
}

Status ArmatureDataManager::addArmatureFileInfo(std::string_view imagePath, std::string_view plistPath,
                                                std::string_view xmlPath) {
    // Normalised so that "x/a/../b.xml" and "x/b.xml" share one state.
    const std::string key = FileUtils::shared().fullPathForFilename(xmlPath).lexically_normal().string();
    // This creates an empty state for a new path, so a failed parse has to erase it again; `state`
    // is dangling from then on.
    FileState& state = _files[key];
    if (!state.skeleton) {
        auto parsed = loadSkeletonFile(xmlPath);
        if (!parsed.ok()) {
            _files.erase(key);
            DataErrors::report(parsed.error());
            return Status::failure(parsed.error());
        }
        state.skeleton = std::make_shared<const SkeletonData>(std::move(parsed).value());
        addSkeleton(state.skeleton);
    }
    // Once this is set, the picture and plist paths of later calls for the same XML are not looked
    // at.
    if (state.atlasLoaded) return success();
    Status atlas = loadAtlas(*state.skeleton, imagePath, plistPath);
    // A frame the atlas lacks stays missing however often it is loaded: only a sheet that
    // could not be read is worth another try.
    state.atlasLoaded = atlas.ok() || SpriteFrameCache::getInstance().frameNamesOfFile(plistPath) != nullptr;
    if (!atlas.ok()) DataErrors::report(atlas.error());
    return atlas;
}

Status ArmatureDataManager::loadAtlas(const SkeletonData& skeleton, std::string_view imagePath,
                                      std::string_view plistPath) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    Status sheet = cache.addSpriteFramesWithFile(plistPath, imagePath);
    if (!sheet.ok()) return sheet;
    const std::vector<std::string>* frames = cache.frameNamesOfFile(plistPath);
    std::string missing = frames ? firstMissingFrame(skeleton, *frames) : std::string();
    if (!missing.empty()) {
        return Status::failure(std::string(plistPath) + ": " + missing + ", which this atlas does not hold");
    }
    return success();
}

void ArmatureDataManager::addSkeleton(std::shared_ptr<const SkeletonData> skeleton) {
    if (!skeleton) return;
    for (size_t i = 0; i < skeleton->armatures.size(); ++i) {
        const std::string& name = skeleton->armatures[i].name;
        const bool isMain = name == skeleton->name;
        auto it = _byName.find(name);
        if (it != _byName.end() && !isMain) continue;
        // Replacing an entry drops its share of the older skeleton, which lives on while a file
        // state, another name or a caller holds it.
        _byName[name] = Entry{skeleton, static_cast<int>(i)};
    }
}

// The result points into the map: later insertions leave it valid, but removeAll does not, and
// addSkeleton may overwrite what it points to.
const ArmatureDataManager::Entry* ArmatureDataManager::find(const std::string& armatureName) const {
    auto it = _byName.find(armatureName);
    return it == _byName.end() ? nullptr : &it->second;
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& armatureName) const {
    const Entry* e = find(armatureName);
    return e ? &e->skeleton->armatures[static_cast<size_t>(e->armatureIndex)] : nullptr;
}

void ArmatureDataManager::removeAll() {
    _byName.clear();
    _files.clear();
}

}  // namespace engine
