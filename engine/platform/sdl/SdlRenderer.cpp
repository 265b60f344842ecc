/*
 * Gathers triangles in output pixels and hands them to SDL in as few SDL_RenderGeometry calls as
 * the order of drawing allows. Between beginFrame and endFrame, drawTriangles appends to one
 * batch, and flush sends it whenever the texture, the blend mode, the clip box or the render
 * target is about to change. Layers form a stack: beginLayer redirects drawing to an offscreen
 * texture, setStencilMode switches to erasing it or marking a mask, and endLayer applies the mask
 * and draws the result on the target below. Texture copies are uploaded on first use through
 * nativeFor and swept by endFrame once idle.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/render/Texture2D.h"

namespace engine {

// The GPU copy of one Texture2D, made by one SdlRenderer. When that renderer goes first,
// it destroys the copy and leaves the slot detached; the next renderer makes a new one.
class SdlTextureSlot : public NativeTexture {
public:
    // The Texture2D owns the slot through setNative, while the renderer keeps only a plain pointer
    // to it in _slots. The two may die in either order, so the destructors on both sides have to
    // undo the link.
    SdlTextureSlot(SdlRenderer* owner, SDL_Texture* texture) : owner(owner), texture(texture) {}
    ~SdlTextureSlot() override {
        if (owner) {
            owner->forget(this);
            if (texture) SDL_DestroyTexture(texture);  // null once released for idleness
        }
    }
    // Null once the renderer has gone; the destructor then has nothing left to destroy. A slot
    // whose owner is another renderer counts as no copy at all in nativeFor.
    SdlRenderer* owner;
    SDL_Texture* texture;
    // The texture's revision at the last upload; a different one makes nativeFor upload again.
    uint64_t revision = 0;
    int width = 0, height = 0;
    // In units of the renderer's _frames, so idleness is counted in finished frames and not in
    // seconds.
    uint64_t lastDrawnFrame = 0;
};

namespace {

// A picture not drawn for this many frames (ten seconds) gives its GPU copy back: the
// previous level's atlases do not stay resident for the rest of the run. It decodes and
// uploads again if it is drawn later.
constexpr uint64_t kIdleFrames = 600;
// The sweep runs on multiples of 60, so a release can come up to 59 frames after the limit. A
// picture last drawn at frame 30 is 570 frames old at sweep 600 and stays; at sweep 660 it is 630
// old and goes.
constexpr uint64_t kSweepEvery = 60;

}  // namespace

// Drawn with no alpha anywhere, a blended picture leaves every pixel as it was: src·0 +
// dst for both modes. Skipping it spares decoding a picture that only fades in later
// (the opening's first frame holds two large sheets at opacity 0).
bool leavesPixelsAlone(BlendMode blend, const Vertex* vertices, size_t count) {
    // Opaque and Multiply cannot be skipped: Opaque writes the source whatever its alpha, and
    // Multiply still brings in the source colour.
    if (blend != BlendMode::Normal && blend != BlendMode::Additive) return false;
    for (size_t i = 0; i < count; ++i) {
        // One corner with some alpha is enough to draw, since the colour is interpolated across
        // the triangle.
        if (vertices[i].color.a != 0) return false;
    }
    return true;
}

SDL_BlendMode toSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
}

namespace {

// Boxes that do not meet give a size of zero, never a negative one: x from 0 to 10 against 20 to
// 30 gives x0 = 20, x1 = 10 and a width of 0. drawTriangles relies on that to drop hidden drawing.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

double msSince(uint64_t start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size designSize) : _renderer(renderer), _design(designSize) {
    // Result = source + destination · (1 − source alpha). The source colour is not multiplied by
    // alpha, because a layer's colour already has been.
    _premultipliedOver = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Destination · source alpha, for colour and alpha alike; the source's own colour is ignored,
    // so a mask only needs its alpha to be right.
    _multiplyByAlpha = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // Whether the backend takes custom blending shows only by trying it on a texture.
    if (SDL_Texture* probe = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, 4, 4)) {
        _customBlendSupported = SDL_SetTextureBlendMode(probe, _premultipliedOver) == 0 &&
                                SDL_SetTextureBlendMode(probe, _multiplyByAlpha) == 0;
        SDL_DestroyTexture(probe);
    }
    _customBlend = _customBlendSupported;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(_renderer, &info);
    _softwareGeometry = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    updateOutputSize();
}

// The SDL renderer must still be alive here, as its textures are destroyed one by one. Clearing
// owner and texture in the slots keeps their later destructors from calling forget on a dead
// object or destroying a texture twice.
SdlRenderer::~SdlRenderer() {
    for (SdlTextureSlot* slot : _slots) {
        if (slot->texture) SDL_DestroyTexture(slot->texture);
        slot->texture = nullptr;
        slot->owner = nullptr;
    }
    for (const Layer& layer : _layers) {
        SDL_DestroyTexture(layer.target);
        if (layer.mask) SDL_DestroyTexture(layer.mask);
    }
    for (SDL_Texture* t : _layerPool) SDL_DestroyTexture(t);
}

// Permission can only switch custom blending off or back on; it never enables what the probe in
// the constructor found unsupported.
void SdlRenderer::setCustomBlendAllowed(bool allowed) { _customBlend = allowed && _customBlendSupported; }

void SdlRenderer::updateOutputSize() {
    int w = 0, h = 0;
    // The output itself has to be bound first: with a layer's texture bound, SDL would report the
    // size of that texture.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (w != _outW || h != _outH) {
        // Pooled textures have the old output size, and layers are copied one to one, so none may
        // survive a resize.
        for (SDL_Texture* t : _layerPool) SDL_DestroyTexture(t);
        _layerPool.clear();
        _outW = w;
        _outH = h;
    }
    _sx = _design.width > 0 ? static_cast<float>(_outW) / _design.width : 1.f;
    _sy = _design.height > 0 ? static_cast<float>(_outH) / _design.height : 1.f;
}

// Design y grows upwards and pixel y downwards. With a 480×320 design on a 960×640 output, both
// scales are 2 and the point (10, 300) lands on (20, 40).
SDL_FPoint SdlRenderer::toPixels(const Vec2& p) const { return {p.x * _sx, (_design.height - p.y) * _sy}; }

// ---- frame -----------------------------------------------------------------------------

void SdlRenderer::beginFrame() {
    _frameStart = SDL_GetPerformanceCounter();
    _stats = {};
    _batch.clear();
    _scissors.clear();
    // Returned to the pool before updateOutputSize runs, so that leftovers of an outdated size are
    // destroyed with the rest of the pool.
    for (const Layer& layer : _layers) {  // a frame that ended half way
        releaseLayerTexture(layer.target);
        if (layer.mask) releaseLayerTexture(layer.mask);
    }
    _layers.clear();
    updateOutputSize();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, _clear.r, _clear.g, _clear.b, _clear.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::endFrame() {
    while (!_layers.empty()) endLayer();
    flush();
    // Read before presenting, since the back buffer's contents are undefined afterwards. The
    // layers are closed and the batch is flushed by now, so the picture is complete.
    if (_captureWanted) {
        capture();
        _captureWanted = false;
    }
    if (_present) SDL_RenderPresent(_renderer);
    // Runs only after the flush, when no batch can still refer to a texture being destroyed.
    if (++_frames % kSweepEvery == 0) releaseIdleTextures();
    _stats.texturesOnGpu = 0;
    for (const SdlTextureSlot* slot : _slots) _stats.texturesOnGpu += slot->texture ? 1 : 0;
    _lastStats = _stats;
    _lastRenderMs = msSince(_frameStart);
}

// ---- textures ----------------------------------------------------------------------------

SDL_Texture* SdlRenderer::nativeFor(const Texture2D& texture) {
    // Null when the texture has no copy yet or when the copy is of another kind; both lead to a
    // new slot below.
    auto* slot = dynamic_cast<SdlTextureSlot*>(texture.getNative());
    const int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
    if (slot && slot->owner == this && slot->texture && slot->revision == texture.getRevision()) {
        slot->lastDrawnFrame = _frames;
        return slot->texture;
    }
    flush();  // the batch may be drawing the copy about to change
    const std::vector<uint8_t>& pixels = texture.getPixels();
    if (pixels.size() != static_cast<size_t>(w) * static_cast<size_t>(h) * 4) return nullptr;  // undecodable
    const SDL_ScaleMode scale = texture.isAntialiased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_Texture* target = nullptr;
    // A changed picture of the same size is written into the existing copy. A new size, a detached
    // slot or one emptied by the idle sweep needs a new texture.
    if (slot && slot->owner == this && slot->texture && slot->width == w && slot->height == h) {
        target = slot->texture;
    } else {
        target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!target) return nullptr;
        auto fresh = std::make_unique<SdlTextureSlot>(this, target);
        fresh->width = w;
        fresh->height = h;
        slot = fresh.get();
        // Registered so that the renderer can detach or sweep it; the slot's destructor takes it
        // out again through forget.
        _slots.insert(fresh.get());
        texture.setNative(std::move(fresh));
    }
    SDL_UpdateTexture(target, nullptr, pixels.data(), w * 4);
    SDL_SetTextureScaleMode(target, scale);
    slot->revision = texture.getRevision();
    slot->lastDrawnFrame = _frames;
    // The GPU holds the picture now; a loaded one decodes again if it is ever needed.
    texture.releasePixels();
    return target;
}

void SdlRenderer::releaseIdleTextures() {
    // Slots stay in the set with a null texture, so the set does not change while it is walked,
    // and nativeFor makes a new copy at the next draw.
    for (SdlTextureSlot* slot : _slots) {
        if (!slot->texture || _frames - slot->lastDrawnFrame < kIdleFrames) continue;
        SDL_DestroyTexture(slot->texture);
        slot->texture = nullptr;
    }
}

// ---- drawing -------------------------------------------------------------------------------

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, size_t count, BlendMode blend) {
    // Vertices beyond the last whole triangle are dropped: a count of 7 draws 6.
    const size_t n = (count / 3) * 3;
    if (!vertices || n == 0) return;
    if (!_scissors.empty() && (_scissors.back().size.width <= 0 || _scissors.back().size.height <= 0)) return;
    const StencilMode mode = _layers.empty() ? StencilMode::Off : _layers.back().mode;
    BatchKey key;
    std::optional<SDL_Color> forced;
    if (mode == StencilMode::Off) {
        if (leavesPixelsAlone(blend, vertices, n)) return;
        key.texture = texture ? nativeFor(*texture) : nullptr;
        if (texture && !key.texture) return;
        key.blend = toSdl(blend);
    } else {
        // Marks are written, not blended: a pixel is either inside or not.
        key.blend = SDL_BLENDMODE_NONE;
        // Erase punches transparent holes into the layer; Keep paints white into the mask, whose
        // alpha later decides what remains. The key has no texture here, so the marks have the
        // shape of the triangles and not of the picture on them.
        forced = mode == StencilMode::Erase ? SDL_Color{0, 0, 0, 0} : SDL_Color{255, 255, 255, 255};
    }
    // The old key must stay in place until this flush, as it describes the triangles still
    // waiting. nativeFor may already have flushed them under that same key.
    if (!(key == _batchKey)) flush();
    _batchKey = key;
    // Marks where this call's vertices begin, so that triangles already in the batch are not
    // nudged a second time.
    const size_t first = _batch.size();
    for (size_t i = 0; i < n; ++i) {
        const Vertex& v = vertices[i];
        const SDL_Color c = forced ? *forced : SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        _batch.push_back(SDL_Vertex{toPixels(v.position), c, SDL_FPoint{v.texCoord.x, v.texCoord.y}});
    }
    if (_softwareGeometry && key.texture) avoidSoftwareQuadShortcut(first);
}

// SDL's software renderer draws two triangles forming an upright rectangle as one
// blit, and that blit gets pictures turned by 90° (a rotated sheet frame, a mirrored
// and turned sprite) wrong. A hundredth of a pixel off upright sends such triangles
// down the general path, which draws them right.
void SdlRenderer::avoidSoftwareQuadShortcut(size_t first) {
    for (size_t i = first; i + 2 < _batch.size(); i += 3) {
        const SDL_Vertex& a = _batch[i];
        const SDL_Vertex& b = _batch[i + 1];
        const SDL_Vertex& c = _batch[i + 2];
        const float x1 = b.position.x - a.position.x, y1 = b.position.y - a.position.y;
        const float x2 = c.position.x - a.position.x, y2 = c.position.y - a.position.y;
        const float det = x1 * y2 - x2 * y1;
        // A triangle without area has no gradient, and dividing by det would fail.
        if (det == 0.f) continue;
        const float u1 = b.tex_coord.x - a.tex_coord.x, u2 = c.tex_coord.x - a.tex_coord.x;
        // How u changes along screen x and along screen y.
        const float dudx = (u1 * y2 - u2 * y1) / det;
        const float dudy = (x1 * u2 - x2 * u1) / det;
        // A picture is taken as turned when u changes more down the screen than across it. For
        // corners (0,0), (10,0), (0,10) with u = 0, 0, 1, det is 100, dudx is 0 and dudy is 0.1,
        // so the corner moves. With u = 0, 1, 0 the two swap and nothing moves.
        if (std::abs(dudy) > std::abs(dudx)) _batch[i].position.x += 0.01f;
    }
}

void SdlRenderer::flush() {
    // An empty batch costs nothing, so callers flush freely before they change any state.
    if (_batch.empty()) return;
    if (_batchKey.texture) {
        SDL_SetTextureBlendMode(_batchKey.texture, _batchKey.blend);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, _batchKey.blend);
    }
    SDL_RenderGeometry(_renderer, _batchKey.texture, _batch.data(), static_cast<int>(_batch.size()), nullptr, 0);
    _stats.drawCalls += 1;
    _stats.triangles += static_cast<unsigned>(_batch.size() / 3);
    _batch.clear();
}

// ---- scissor -------------------------------------------------------------------------------

void SdlRenderer::pushScissor(const Rect& designRect) {
    // Triangles already waiting belong to the previous clip box and must be drawn under it.
    flush();
    Rect box = designRect;
    box.size.width = std::max(0.f, box.size.width);
    box.size.height = std::max(0.f, box.size.height);
    // Each entry is already cut down by those beneath it, so popping needs no recalculation: the
    // entry below is the effective box again.
    _scissors.push_back(_scissors.empty() ? box : intersect(_scissors.back(), box));
    applyClip();
}

void SdlRenderer::popScissor() {
    if (_scissors.empty()) return;
    flush();
    _scissors.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (_scissors.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    const Rect& s = _scissors.back();
    // Design y grows upwards, pixel rows downwards.
    const long x0 = std::lround(s.getMinX() * _sx), x1 = std::lround(s.getMaxX() * _sx);
    // The top edge comes from the box's largest y. With a design height of 320 and a scale of 2, y
    // from 100 to 200 covers rows 240 to 440. Edges are rounded rather than sizes, so boxes that
    // share an edge neither overlap nor leave a gap.
    const long y0 = std::lround((_design.height - s.getMaxY()) * _sy);
    const long y1 = std::lround((_design.height - s.getMinY()) * _sy);
    SDL_Rect px{static_cast<int>(std::clamp(x0, 0L, static_cast<long>(_outW))),
                static_cast<int>(std::clamp(y0, 0L, static_cast<long>(_outH))), 0, 0};
    px.w = static_cast<int>(std::clamp(x1, 0L, static_cast<long>(_outW))) - px.x;
    px.h = static_cast<int>(std::clamp(y1, 0L, static_cast<long>(_outH))) - px.y;
    if (px.w <= 0 || px.h <= 0) {
        // An empty box must hide everything; a 1×1 box off the output does.
        px = SDL_Rect{-1, -1, 1, 1};
        // Recorded as empty so that drawTriangles returns early and boxes pushed on top come out
        // empty too.
        _scissors.back().size = Size();
    }
    SDL_RenderSetClipRect(_renderer, &px);
}

// ---- layers ----------------------------------------------------------------------------------

SDL_Texture* SdlRenderer::currentTarget() const {
    if (_layers.empty()) return nullptr;
    const Layer& top = _layers.back();
    // Only Keep draws into the mask; Off and Erase both work on the layer's own picture. Null
    // stands for the output itself.
    return top.mode == StencilMode::Keep ? top.mask : top.target;
}

void SdlRenderer::setTarget(SDL_Texture* target) {
    // The waiting triangles were meant for the target bound so far.
    flush();
    SDL_SetRenderTarget(_renderer, target);
    applyClip();  // each target has its own clip state
}

// A pooled texture still holds the pixels of its last use, so callers clear it before drawing.
SDL_Texture* SdlRenderer::acquireLayerTexture() {
    if (!_layerPool.empty()) {
        SDL_Texture* t = _layerPool.back();
        _layerPool.pop_back();
        return t;
    }
    SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                       std::max(1, _outW), std::max(1, _outH));
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

void SdlRenderer::releaseLayerTexture(SDL_Texture* texture) {
    if (texture) _layerPool.push_back(texture);
}

// Clears the whole texture whatever the scissor, and leaves it bound with no clip. Callers follow
// with setTarget, which restores the clip box.
void SdlRenderer::clearTarget(SDL_Texture* target) {
    flush();
    SDL_SetRenderTarget(_renderer, target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::beginLayer() {
    flush();
    SDL_Texture* target = acquireLayerTexture();
    if (target) clearTarget(target);
    // Pushed even when no texture could be made, so that beginLayer and endLayer stay paired.
    _layers.push_back(Layer{target, nullptr, StencilMode::Off});
    setTarget(currentTarget());
}

void SdlRenderer::setStencilMode(StencilMode mode) {
    if (_layers.empty()) return;
    Layer& layer = _layers.back();
    if (layer.mode == mode) return;
    flush();
    // The mask appears at the first Keep, and a later return to Keep adds to the same marks. A
    // layer that never sees Keep has no mask and is shown whole.
    if (mode == StencilMode::Keep && !layer.mask) {
        layer.mask = acquireLayerTexture();
        if (layer.mask) clearTarget(layer.mask);
    }
    layer.mode = mode;
    setTarget(currentTarget());
}

// Leaves `target` bound and the clip off, so callers must set both again before ordinary drawing
// goes on.
std::vector<uint8_t> SdlRenderer::readTarget(SDL_Texture* target) {
    std::vector<uint8_t> px(static_cast<size_t>(_outW) * _outH * 4);
    flush();
    SDL_SetRenderTarget(_renderer, target);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), _outW * 4);
    return px;
}

void SdlRenderer::applyMask(const Layer& layer) {
    if (_customBlend) {
        flush();
        SDL_SetRenderTarget(_renderer, layer.target);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetTextureBlendMode(layer.mask, _multiplyByAlpha);
        SDL_RenderCopy(_renderer, layer.mask, nullptr, nullptr);
        _stats.drawCalls += 1;
        return;
    }
    std::vector<uint8_t> mask = readTarget(layer.mask);
    std::vector<uint8_t> px = readTarget(layer.target);
    for (size_t i = 0; i < px.size(); i += 4) {
        const unsigned a = mask[i + 3];
        // Colour and alpha shrink together, which keeps the pixel premultiplied: 200 under a mask
        // alpha of 128 becomes 200 · 128 / 255 = 100.
        for (size_t k = 0; k < 4; ++k) px[i + k] = static_cast<uint8_t>(px[i + k] * a / 255);
    }
    SDL_UpdateTexture(layer.target, nullptr, px.data(), _outW * 4);
}

// The layer holds premultiplied colour; without a premultiplied blend the colour is
// divided back out so that ordinary blending composites it right.
void SdlRenderer::composite(const Layer& layer) {
    if (_customBlend) {
        SDL_SetTextureBlendMode(layer.target, _premultipliedOver);
    } else {
        // Remembered because readTarget binds the layer's texture, while the copy below has to
        // land on the target underneath.
        SDL_Texture* keep = currentTarget();
        std::vector<uint8_t> px = readTarget(layer.target);
        for (size_t i = 0; i < px.size(); i += 4) {
            const unsigned a = px[i + 3];
            if (a == 0) continue;
            // Adding a / 2 rounds to nearest: a premultiplied 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. The cap at 255 covers colours brighter than their alpha, which additive
            // drawing can leave.
            for (size_t k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>(std::min(255u, (px[i + k] * 255u + a / 2) / a));
        }
        SDL_UpdateTexture(layer.target, nullptr, px.data(), _outW * 4);
        SDL_SetTextureBlendMode(layer.target, SDL_BLENDMODE_BLEND);
        setTarget(keep);
    }
    SDL_RenderCopy(_renderer, layer.target, nullptr, nullptr);
    _stats.drawCalls += 1;
}

void SdlRenderer::endLayer() {
    if (_layers.empty()) return;
    flush();
    // Copied and popped first, so that currentTarget already names the target below when the layer
    // is drawn onto it under the current scissor.
    const Layer layer = _layers.back();
    _layers.pop_back();
    if (layer.target) {
        if (layer.mask) applyMask(layer);
        setTarget(currentTarget());
        composite(layer);
        _stats.layers += 1;
    } else {
        setTarget(currentTarget());
    }
    releaseLayerTexture(layer.target);
    releaseLayerTexture(layer.mask);
}

// ---- capture ---------------------------------------------------------------------------------

void SdlRenderer::capture() {
    std::vector<uint8_t> px = readTarget(nullptr);
    // readTarget switched the clip off; this puts the current one back.
    applyClip();
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;  // a screenshot is opaque
    Image image;
    image.width = static_cast<int>(_design.width);
    image.height = static_cast<int>(_design.height);
    if (image.width == _outW && image.height == _outH) {
        image.rgba = std::move(px);
    } else {
        image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
        // Both surfaces wrap the vectors' memory without copying it, so the stretch writes
        // straight into image.rgba and freeing the surfaces leaves the pixels alone. A capture
        // thus has the design's size whatever the output's.
        SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), _outW, _outH, 32, _outW * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(image.rgba.data(), image.width, image.height, 32,
                                                             image.width * 4, SDL_PIXELFORMAT_RGBA32);
        if (from && to) SDL_SoftStretchLinear(from, nullptr, to, nullptr);
        SDL_FreeSurface(from);
        SDL_FreeSurface(to);
    }
    _capture = std::move(image);
}

std::optional<Image> SdlRenderer::takeCapture() {
    std::optional<Image> out = std::move(_capture);
    // A moved-from optional still counts as filled; the reset makes the next call return nothing
    // until another frame is captured.
    _capture.reset();
    return out;
}

}  // namespace engine
