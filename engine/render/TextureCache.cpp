/*
 * Resolves a file name to a normalized path, looks that path up, and on a miss reads the file and
 * has the decoder probe its size. The new texture holds the file's undecoded bytes and enters the
 * map last, so a failed load leaves no entry and the next call tries again. Lookup and removal by
 * key fall back on the same path rule.
 */
#include "engine/render/TextureCache.h"

#include <vector>

#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

std::shared_ptr<const ImageDecoder>& decoderSlot() {
    static std::shared_ptr<const ImageDecoder> decoder;
    return decoder;
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setImageDecoder(std::shared_ptr<const ImageDecoder> decoder) {
    decoderSlot() = std::move(decoder);
}

const ImageDecoder* TextureCache::getImageDecoder() { return decoderSlot().get(); }

// Normalizing lets spellings meet: with the root "assets", both "a.png" and "x/../a.png" give
// "assets/a.png".
std::string TextureCache::keyFor(std::string_view filename) const {
    return FileUtils::shared().fullPathForFilename(filename).lexically_normal().string();
}

Texture2D* TextureCache::addImage(std::string_view filename) {
    auto loaded = loadImage(filename);
    return loaded.ok() ? loaded.value() : nullptr;
}

Result<Texture2D*> TextureCache::loadImage(std::string_view filename) {
    const std::string key = keyFor(filename);
    // A hit returns before the decoder is looked at, so cached pictures stay available when none
    // is installed.
    if (auto found = _textures.find(key); found != _textures.end()) return found->second.get();
    const ImageDecoder* decoder = getImageDecoder();
    if (!decoder) {
        return Result<Texture2D*>::failure(std::string(filename) + ": no picture decoder installed");
    }
    auto bytes = FileUtils::shared().readFile(filename);
    if (!bytes.ok()) return Result<Texture2D*>::failure(bytes.error());
    // The probe has to come before the bytes are moved into the texture below.
    auto size = decoder->probe(bytes.value(), filename);
    if (!size.ok()) return Result<Texture2D*>::failure(size.error());
    Texture2D* texture =
        Texture2D::createFromEncoded(std::move(bytes).value(), size.value().width, size.value().height, key);
    if (!texture) {
        return Result<Texture2D*>::failure(std::string(filename) + ": picture has an unusable size");
    }
    _textures[key] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (texture) _textures[key] = texture;
}

Texture2D* TextureCache::textureForKey(std::string_view key) const {
    // The literal key goes first, so a texture added under a made-up key is found without
    // resolving a path.
    auto found = _textures.find(std::string(key));
    if (found == _textures.end()) found = _textures.find(keyFor(key));
    return found == _textures.end() ? nullptr : found->second.get();
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The scan runs to the end because one texture may sit under several keys.
    for (auto it = _textures.begin(); it != _textures.end();) {
        it = it->second.get() == texture ? _textures.erase(it) : std::next(it);
    }
}

void TextureCache::removeTextureForKey(std::string_view key) {
    if (_textures.erase(std::string(key)) == 0) _textures.erase(keyFor(key));
}

void TextureCache::removeAllTextures() { _textures.clear(); }

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the map's own reference.
        it = it->second->getReferenceCount() == 1 ? _textures.erase(it) : std::next(it);
    }
}

}  // namespace engine
