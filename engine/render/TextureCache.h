#pragma once
// The one place pictures are loaded: by asset name through the path resolver, decoded
// by the installed ImageDecoder, kept under their full path so two names of one file
// share one texture. Textures made from memory (text, tests) can be added under any key.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/Result.h"

namespace engine {

class TextureCache {
public:
    static TextureCache& getInstance();
    // Drops every texture (the ones still shown elsewhere live on until released).
    static void purge() { getInstance().removeAllTextures(); }

    // The decoder every load goes through; the platform installs it at start.
    static void setImageDecoder(std::shared_ptr<const ImageDecoder> decoder);
    static const ImageDecoder* getImageDecoder();

    // The cached texture of an asset, or the loaded one; null when it cannot be loaded.
    Texture2D* addImage(std::string_view filename);
    // The same, saying why it failed ("<file>: no such file", "<file>: not a PNG ...").
    Result<Texture2D*> loadImage(std::string_view filename);
    // Keeps `texture` under `key` (replacing what was there).
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(std::string_view key) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(std::string_view key);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    size_t size() const { return _textures.size(); }

private:
    std::string keyFor(std::string_view filename) const;
    std::unordered_map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace engine
