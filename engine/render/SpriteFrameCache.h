#pragma once
// Sprite frames by name, loaded from property-list sprite sheets (docs/formats.md says
// which layouts are read: formats 0 to 3, trimmed and rotated frames, aliases).
//
// The sheet's texture is the file its metadata names, else the plist's name with
// ".png", both next to the plist; or an explicit texture file given by the caller.
// A malformed sheet loads nothing and says which file and what is wrong.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/storage/Result.h"
#include "engine/storage/Value.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();
    static void purge() { getInstance().removeSpriteFrames(); }

    // Loads every frame of the sheet (once per file; loading it again is a no-op).
    Status addSpriteFramesWithFile(std::string_view plist);
    Status addSpriteFramesWithFile(std::string_view plist, std::string_view textureFile);
    Status addSpriteFramesWithFile(std::string_view plist, Texture2D* texture);
    // From an already parsed sheet; `sheetName` names it in messages and for removal.
    Status addSpriteFramesWithDictionary(const Value& sheet, Texture2D* texture,
                                         std::string_view sheetName);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null when no frame (or alias) of that name is loaded.
    SpriteFrame* spriteFrameByName(std::string_view name) const;
    // Frame names of a loaded sheet in the order the file lists them.
    const std::vector<std::string>* frameNamesOfFile(std::string_view plist) const;

    void removeSpriteFramesFromFile(std::string_view plist);
    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFrames();
    // Drops the frames nothing but the cache holds.
    void removeUnusedSpriteFrames();

private:
    std::string keyFor(std::string_view plist) const;
    Status loadSheet(std::string_view plist, const std::string& textureFile, Texture2D* texture);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> _frames;
    std::unordered_map<std::string, std::string> _aliases;
    std::unordered_map<std::string, std::vector<std::string>> _namesByFile;
};

}  // namespace engine
