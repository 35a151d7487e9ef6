#include "engine/desktop/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/media/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

std::atomic<std::uintptr_t> s_nextIdentity{1};

float clampUnit(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

SDL_BlendMode premultipliedBlend()
{
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

} // namespace

// Everything that speaks SDL, kept out of the public header.
struct SdlRenderer::Impl {
    Impl(SDL_Renderer* sdl, const Size& design) : renderer(sdl), designSize(design) {}

    struct Handle;
    void updateViewport();
    SDL_FPoint toTarget(Vec2 design) const
    {
        return SDL_FPoint{offset.x + design.x * scale, offset.y + (designSize.height - design.y) * scale};
    }
    void beginFrame(const Color4B& clearColor);
    SDL_Texture* textureFor(const Texture& texture);
    SDL_ScaleMode scaleModeFor(TextureFilter filter) const;
    void applyBlend(SDL_Texture* texture, BlendMode blend);
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count, BlendMode blend);
    void appendGeometry(const Vertex* vertices, std::size_t count);
    // Draws six vertices laid out as a sprite's quad with one blit; false when they are no rectangle.
    bool blitRectangle(const Texture& texture, SDL_Texture* sdlTexture, const Vertex* quad, BlendMode blend);
    void flush();

    SDL_Renderer* renderer;
    Size designSize;
    // Tells this renderer's texture uploads from other renderers'.
    const void* identity = reinterpret_cast<const void*>(s_nextIdentity.fetch_add(1));
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);   // uploads outliving the renderer must not touch it
    float scale = 1.0f;
    Vec2 offset;
    SDL_Rect viewport{0, 0, 0, 0};
    bool customBlendWorks = true;
    bool software = false;
    bool rectangleBlits = false;

    std::vector<SDL_Vertex> batch;
    const Texture* batchTexture = nullptr;
    SDL_Texture* batchSdlTexture = nullptr;
    BlendMode batchBlend = BlendMode::Alpha;
    Stats stats;
};

// A texture's upload into one SDL renderer.
struct SdlRenderer::Impl::Handle : TextureBackendHandle {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<bool> rendererAlive;
    TextureFilter filter = TextureFilter::Linear;
    bool failed = false;
    ~Handle() override
    {
        // After the renderer is gone SDL has freed the texture with it.
        if (texture && !rendererAlive.expired()) SDL_DestroyTexture(texture);
    }
};

void SdlRenderer::Impl::updateViewport()
{
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0 || designSize.width <= 0.0f ||
        designSize.height <= 0.0f) {
        scale = 1.0f;
        offset = Vec2{};
        return;
    }
    // Show-all: the whole design area, uniform scale, centred, borders where the aspects differ.
    scale = std::min(float(w) / designSize.width, float(h) / designSize.height);
    offset = Vec2{(float(w) - designSize.width * scale) / 2.0f, (float(h) - designSize.height * scale) / 2.0f};
    viewport = SDL_Rect{int(std::lround(offset.x)), int(std::lround(offset.y)),
                         int(std::lround(designSize.width * scale)), int(std::lround(designSize.height * scale))};
}

void SdlRenderer::Impl::beginFrame(const Color4B& clearColor)
{
    stats = Stats{};
    batch.clear();
    batchTexture = nullptr;
    batchSdlTexture = nullptr;
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer);
    updateViewport();
    // Nothing drawn outside the design area may show in the borders.
    SDL_RenderSetClipRect(renderer, &viewport);
}

SDL_ScaleMode SdlRenderer::Impl::scaleModeFor(TextureFilter filter) const
{
    // SDL's software triangles always sample nearest; its blits follow suit so a sprite looks the
    // same whichever way it is drawn (and linear rotation in software is four times slower).
    return software || filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear;
}

SDL_Texture* SdlRenderer::Impl::textureFor(const Texture& texture)
{
    auto* handle = static_cast<Handle*>(texture.getBackendHandle(identity));
    if (!handle) {
        auto created = std::make_unique<Handle>();
        created->owner = identity;
        created->rendererAlive = alive;
        const Image& image = texture.getImage();
        created->texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
        if (created->texture) {
            SDL_UpdateTexture(created->texture, nullptr, image.pixels.data(), image.width * 4);
            SDL_SetTextureScaleMode(created->texture, scaleModeFor(texture.getFilter()));
            created->filter = texture.getFilter();
        } else {
            // Kept as a failed upload so the warning comes once, not every frame.
            NG_LOG_WARN("render: cannot upload texture \"%s\" (%dx%d): %s", texture.getPath().c_str(),
                        image.width, image.height, SDL_GetError());
            created->failed = true;
        }
        handle = created.get();
        // The handle lives in the texture; the texture is only read otherwise.
        const_cast<Texture&>(texture).setBackendHandle(std::move(created));
    }
    if (handle->failed) return nullptr;
    if (handle->filter != texture.getFilter()) {
        handle->filter = texture.getFilter();
        SDL_SetTextureScaleMode(handle->texture, scaleModeFor(handle->filter));
    }
    return handle->texture;
}

void SdlRenderer::Impl::applyBlend(SDL_Texture* texture, BlendMode blend)
{
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    switch (blend) {
    case BlendMode::Alpha: mode = SDL_BLENDMODE_BLEND; break;
    case BlendMode::Additive: mode = SDL_BLENDMODE_ADD; break;
    case BlendMode::None: mode = SDL_BLENDMODE_NONE; break;
    case BlendMode::Premultiplied: mode = customBlendWorks ? premultipliedBlend() : SDL_BLENDMODE_BLEND; break;
    }
    const int result = texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(renderer, mode);
    if (result != 0 && blend == BlendMode::Premultiplied) {
        // The software renderer has no custom blend modes; plain alpha is the nearest it has.
        customBlendWorks = false;
        if (texture)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        else
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::Impl::drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count, BlendMode blend)
{
    count -= count % 3;
    if (!vertices || count == 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(*texture);
        if (!sdlTexture) return;
    }
    if (!batch.empty() && (texture != batchTexture || blend != batchBlend)) flush();
    batchTexture = texture;
    batchSdlTexture = sdlTexture;
    batchBlend = blend;

    if (!rectangleBlits || !texture || count % 6 != 0) {
        appendGeometry(vertices, count);
        return;
    }
    for (std::size_t i = 0; i < count; i += 6)
        if (!blitRectangle(*texture, sdlTexture, vertices + i, blend)) appendGeometry(vertices + i, 6);
}

void SdlRenderer::Impl::appendGeometry(const Vertex* vertices, std::size_t count)
{
    const std::size_t first = batch.size();
    batch.resize(first + count);
    SDL_Vertex* out = &batch[first];
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        out[i].position = toTarget(v.position);
        out[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        // SDL rejects coordinates outside 0…1; rounding at the edges of a frame must not drop it.
        out[i].tex_coord = SDL_FPoint{clampUnit(v.texCoord.x), clampUnit(v.texCoord.y)};
    }
}

bool SdlRenderer::Impl::blitRectangle(const Texture& texture, SDL_Texture* sdlTexture, const Vertex* q, BlendMode blend)
{
    // The sprite layout: bottom-left, bottom-right, top-left, top-left, bottom-right, top-right.
    const Vertex& bl = q[0];
    const Vertex& br = q[1];
    const Vertex& tl = q[2];
    const Vertex& tr = q[5];
    auto same = [](const Vertex& a, const Vertex& b) {
        return a.position == b.position && a.texCoord == b.texCoord && a.color == b.color;
    };
    if (!same(q[3], tl) || !same(q[4], br) || bl.color != br.color || bl.color != tl.color || bl.color != tr.color)
        return false;
    if (bl.texCoord.x != tl.texCoord.x || br.texCoord.x != tr.texCoord.x || bl.texCoord.y != br.texCoord.y ||
        tl.texCoord.y != tr.texCoord.y)
        return false;
    // Screen space, y down.
    auto target = [this](Vec2 p) {
        const SDL_FPoint t = toTarget(p);
        return Vec2{t.x, t.y};
    };
    const Vec2 a = target(bl.position), b = target(br.position), c = target(tl.position), d = target(tr.position);
    const Vec2 across = b - a;   // the sprite's x axis
    const Vec2 up = c - a;       // the sprite's y axis (up in the picture)
    const float w = std::sqrt(across.x * across.x + across.y * across.y);
    const float h = std::sqrt(up.x * up.x + up.y * up.y);
    if (!(w > 1e-3f) || !(h > 1e-3f)) return false;
    const float tolerance = 1e-3f * (w + h);
    const Vec2 fourth = b + up - d;
    if (std::fabs(fourth.x) > tolerance || std::fabs(fourth.y) > tolerance) return false;   // no parallelogram
    if (std::fabs(across.x * up.x + across.y * up.y) > tolerance * (w + h)) return false;   // skewed

    const float angle = std::atan2(across.y, across.x);
    // The blit's "down" after rotation; if the picture's down (-up) agrees, the rectangle is not
    // mirrored top to bottom.
    const Vec2 blitDown{-std::sin(angle), std::cos(angle)};
    const bool upright = (blitDown.x * -up.x + blitDown.y * -up.y) > 0.0f;
    const float uLeft = clampUnit(bl.texCoord.x), uRight = clampUnit(br.texCoord.x);
    const float vTop = clampUnit(upright ? tl.texCoord.y : bl.texCoord.y);
    const float vBottom = clampUnit(upright ? bl.texCoord.y : tl.texCoord.y);
    const float texW = float(texture.getPixelsWide()), texH = float(texture.getPixelsHigh());
    const SDL_Rect src{int(std::lround(std::min(uLeft, uRight) * texW)), int(std::lround(std::min(vTop, vBottom) * texH)),
                       int(std::lround(std::fabs(uRight - uLeft) * texW)),
                       int(std::lround(std::fabs(vBottom - vTop) * texH))};
    if (src.w <= 0 || src.h <= 0) return false;
    const int flip = (uLeft > uRight ? SDL_FLIP_HORIZONTAL : 0) | (vTop > vBottom ? SDL_FLIP_VERTICAL : 0);

    const Vec2 centre{(a.x + d.x) / 2.0f, (a.y + d.y) / 2.0f};
    const SDL_FRect dst{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
    flush();   // a blit must not overtake triangles queued before it
    SDL_SetTextureColorMod(sdlTexture, bl.color.r, bl.color.g, bl.color.b);
    SDL_SetTextureAlphaMod(sdlTexture, bl.color.a);
    applyBlend(sdlTexture, blend);
    SDL_RenderCopyExF(renderer, sdlTexture, &src, &dst, double(angle) * 180.0 / 3.14159265358979323846, nullptr,
                      SDL_RendererFlip(flip));
    // Geometry ignores the modulation, but other code sharing the texture may not.
    SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sdlTexture, 255);
    ++stats.drawCalls;
    stats.triangles += 2;
    return true;
}

void SdlRenderer::Impl::flush()
{
    if (batch.empty()) return;
    applyBlend(batchSdlTexture, batchBlend);
    const int vertexCount = int(batch.size());
    if (SDL_RenderGeometry(renderer, batchSdlTexture, batch.data(), vertexCount, nullptr, 0) != 0) {
        static bool warned = false;
        if (!warned) {
            warned = true;
            NG_LOG_WARN("render: SDL_RenderGeometry failed: %s", SDL_GetError());
        }
    }
    ++stats.drawCalls;
    stats.triangles += batch.size() / 3;
    batch.clear();
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Size& designSize)
    : _impl(std::make_unique<Impl>(renderer, designSize))
{
    // SDL keeps per-thread state (its error text) until told to let go.
    static const bool cleanupAtExit = std::atexit(SDL_TLSCleanup) == 0;
    (void)cleanupAtExit;
    _impl->batch.reserve(6 * 4096);
    _impl->updateViewport();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) _impl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    _impl->rectangleBlits = _impl->software;
}

SdlRenderer::~SdlRenderer()
{
    _impl->alive.reset();
    if (_impl->renderer) SDL_DestroyRenderer(_impl->renderer);
}

SDL_Renderer* SdlRenderer::getSdlRenderer() const { return _impl->renderer; }

const Size& SdlRenderer::getDesignSize() const { return _impl->designSize; }

void SdlRenderer::setDesignSize(const Size& designSize)
{
    _impl->designSize = designSize;
    _impl->updateViewport();
}

void SdlRenderer::beginFrame(const Color4B& clearColor) { _impl->beginFrame(clearColor); }

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count, BlendMode blend)
{
    _impl->drawTriangles(texture, vertices, count, blend);
}

void SdlRenderer::flush() { _impl->flush(); }

const SdlRenderer::Stats& SdlRenderer::getFrameStats() const { return _impl->stats; }

void SdlRenderer::setRectangleBlits(bool enabled) { _impl->rectangleBlits = enabled && _impl->software; }

bool SdlRenderer::usesRectangleBlits() const { return _impl->rectangleBlits; }

Rect SdlRenderer::getViewport() const
{
    const SDL_Rect& v = _impl->viewport;
    return Rect(float(v.x), float(v.y), float(v.w), float(v.h));
}

float SdlRenderer::getScale() const { return _impl->scale; }

} // namespace engine
