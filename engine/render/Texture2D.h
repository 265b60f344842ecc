#pragma once
// A picture in memory, ready to be drawn. Pixels are RGBA, 8 bits a channel, straight
// alpha, rows from the top of the picture down. The engine draws one texture pixel per
// design point, so a texture's content size in points equals its size in pixels.
//
// The GPU copy lives in a backend slot that the renderer fills on first use and may drop
// (a new window, a lost device) and fill again. A picture loaded from a file keeps only
// the file's bytes: its pixels are decoded when something first wants them (a draw, a
// pixel read) and the renderer lets them go again once the GPU holds them, so a picture
// nothing draws costs its compressed size. Pictures made from pixels (text, tests) keep
// their pixels, which are all there is of them.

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
    // A picture of `width` × `height` pixels held as the bytes of its file, which the
    // installed ImageDecoder has already checked; null when a size is not positive.
    static Texture2D* createFromEncoded(std::string encoded, int width, int height, std::string name);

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

    // Decodes a loaded picture first when its pixels are not in memory; empty when its
    // file no longer decodes (reported to DataErrors once).
    const std::vector<uint8_t>& getPixels() const;
    bool hasPixelsInMemory() const { return !_pixels.empty(); }
    // Drops the pixels of a loaded picture (they can be decoded again); keeps the ones of
    // a picture made from pixels.
    void releasePixels() const;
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
    std::string _encoded;  // the file's bytes, for pictures loaded from one
    mutable bool _undecodable = false;
    mutable std::vector<uint8_t> _pixels;
    mutable std::unique_ptr<NativeTexture> _native;
};

}  // namespace engine
