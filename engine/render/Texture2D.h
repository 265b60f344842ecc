#pragma once
// A picture in memory, ready to be drawn. Pixels are RGBA, 8 bits a channel, straight
// alpha, rows from the top of the picture down. The engine draws one texture pixel per
// design point, so a texture's content size in points equals its size in pixels.
//
// The pixels stay in memory after the first draw: the GPU copy lives in a backend slot
// that the renderer fills on first use and may drop (a new window, a lost device) and
// fill again from the same pixels.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// The renderer's own copy of a texture; only the backend that made it knows its type.
class NativeTexture {
public:
    virtual ~NativeTexture() = default;
};

class Texture2D : public Ref {
public:
    // Copies `width` × `height` RGBA pixels; null when a size is not positive or the
    // pixels are missing. `name` is the cache key or a description for messages.
    static Texture2D* createWithRGBA(const uint8_t* rgba, int width, int height,
                                     std::string name = {});
    bool initWithRGBA(const uint8_t* rgba, int width, int height, std::string name = {});

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
    Size getContentSizeInPixels() const { return getContentSize(); }
    const std::string& getName() const { return _name; }

    // Smooth (linear) sampling, the default, or crisp nearest-pixel sampling for pixel
    // art and tiles that must not bleed.
    void setAntiAliasTexParameters() { setAntialiased(true); }
    void setAliasTexParameters() { setAntialiased(false); }
    void setAntialiased(bool on);
    bool isAntialiased() const { return _antialiased; }

    const std::vector<uint8_t>& getPixels() const { return _pixels; }
    // RGBA of one pixel (x right, y down from the top row); transparent black outside.
    Color4B pixelAt(int x, int y) const;
    // Replaces the whole picture (a label re-rendering its text); the size may change.
    bool replacePixels(const uint8_t* rgba, int width, int height);
    // Grows whenever pixels or sampling change, so a backend knows its copy is stale.
    uint64_t getRevision() const { return _revision; }

    // ---- backend slot (renderers only) ------------------------------------------------
    NativeTexture* getNative() const { return _native.get(); }
    void setNative(std::unique_ptr<NativeTexture> native) const { _native = std::move(native); }

    Texture2D() = default;
    ~Texture2D() override;

private:
    int _width = 0;
    int _height = 0;
    bool _antialiased = true;
    uint64_t _revision = 0;
    std::string _name;
    std::vector<uint8_t> _pixels;
    mutable std::unique_ptr<NativeTexture> _native;
};

}  // namespace engine
