#include "engine/desktop/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/media/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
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

// A turned or scaled blit as SDL is asked for it: which pixels, how large, turned how far, mirrored
// how. Two blits with equal keys give the same pixels, moved by whole pixels.
struct SpriteKey {
    std::uint64_t upload;   // the texture upload's serial: a freed texture's key never comes back
    SDL_Rect src;
    float w, h;             // the blit's size before truncation: SDL rotates about (w / 2, h / 2)
    double angle;
    int flip;
    bool operator==(const SpriteKey& o) const
    {
        return upload == o.upload && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
               w == o.w && h == o.h && angle == o.angle && flip == o.flip;
    }
};

struct SpriteKeyHash {
    std::size_t operator()(const SpriteKey& k) const
    {
        std::uint64_t h = k.upload * 0x9E3779B97F4A7C15ull;
        auto mix = [&h](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
        mix(std::uint64_t(std::uint32_t(k.src.x)) << 32 | std::uint32_t(k.src.y));
        mix(std::uint64_t(std::uint32_t(k.src.w)) << 32 | std::uint32_t(k.src.h));
        std::uint32_t w = 0, hh = 0;
        std::memcpy(&w, &k.w, 4);
        std::memcpy(&hh, &k.h, 4);
        mix(std::uint64_t(w) << 32 | hh);
        std::uint64_t a = 0;
        std::memcpy(&a, &k.angle, 8);
        mix(a ^ std::uint64_t(k.flip));
        return std::size_t(h ^ (h >> 29));
    }
};

// Angles and sizes worked out from transformed corners wobble in their last bits with the
// position; rounded, one sprite drawn one way is one key wherever it flies.
constexpr double kAngleStep = 1.0 / 64.0;   // degrees
constexpr float kSizeStep = 1.0f / 64.0f;   // pixels
// The sprite cache's budget for a target the design area's size; a larger target (a software
// window drawn at twice the design size holds sprites four times as large) gets up to four times it.
constexpr std::size_t kBudgetAtDesignSize = std::size_t(24) << 20;
// A copy larger than this (a turned background) is never made: SDL draws it each time.
constexpr std::size_t kMaxCopyBytes = std::size_t(3) << 20;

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
    SDL_Texture* textureFor(const Texture& texture, const Handle** upload = nullptr);
    SDL_ScaleMode scaleModeFor(TextureFilter filter) const;
    void applyBlend(SDL_Texture* texture, BlendMode blend);
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count, BlendMode blend);
    void appendGeometry(const Vertex* vertices, std::size_t count);
    // Draws six vertices laid out as a sprite's quad with one blit; false when they are no rectangle.
    bool blitRectangle(const Texture& texture, const Handle& upload, const Vertex* quad, BlendMode blend);
    // Whether a box in target pixels misses the drawn area (the design area's clip) entirely.
    bool outsideTarget(float minX, float minY, float maxX, float maxY) const
    {
        constexpr float margin = 2.0f;   // SDL truncates and rounds blits and triangles by a pixel
        return maxX < float(viewport.x) - margin || maxY < float(viewport.y) - margin ||
               minX > float(viewport.x + viewport.w) + margin || minY > float(viewport.y + viewport.h) + margin;
    }
    // The pre-drawn copy of a turned or scaled blit, made the second time its key is seen; null
    // when the blit is drawn by SDL as it stands.
    struct Cached;
    const Cached* cachedFor(SDL_Texture* sdlTexture, std::uint64_t upload, const SDL_Rect& src, const SDL_FRect& dst,
                            double angle, int flip);
    // Draws the blit once by SDL into a kept texture; false when it cannot or it is too large.
    // A copy drawn once is left uncropped.
    bool makeCopy(SDL_Texture* sdlTexture, const SDL_Rect& src, const SDL_FRect& dst, double angle, int flip,
                  Cached& out, bool kept = true);
    void dropCached(bool everything);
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

    // Pictures are RGBA; the software renderer blends fastest from its own format, ARGB8888.
    std::uint32_t textureFormat = SDL_PIXELFORMAT_RGBA32;

    // Turned and scaled blits, pre-drawn. SDL's software renderer scales and turns the whole sprite
    // into new surfaces for every turned blit, and blends a scaled one through its slowest blitter;
    // a bullet or a missile keeps one angle and size across hundreds of frames, so its pixels as
    // SDL would put them down are kept in a texture and blitted plainly.
    struct Cached {
        SDL_Texture* texture = nullptr;   // null when nothing of the sprite shows
        int width = 0, height = 0;
        int originX = 0;                  // where the blit's truncated corner lies in it
        int originY = 0;
        std::size_t bytes = 0;
        std::uint64_t lastFrame = 0;
    };
    bool spriteCache = false;
    std::size_t cacheBudgetBytes = kBudgetAtDesignSize;
    bool budgetSet = false;   // by setSpriteCacheLimits; else it follows the target's scale
    std::uint64_t cacheKeepFrames = 120;   // dropped after two seconds unused
    std::unordered_map<SpriteKey, Cached, SpriteKeyHash> entries;
    std::unordered_map<SpriteKey, std::uint64_t, SpriteKeyHash> seenOnce;   // key → the frame it was seen
    std::size_t cachedBytes = 0;
    std::uint64_t frame = 0;

    std::vector<SDL_Vertex> batch;
    const Texture* batchTexture = nullptr;
    SDL_Texture* batchSdlTexture = nullptr;
    BlendMode batchBlend = BlendMode::Alpha;
    Stats stats;
};

// A texture's upload into one SDL renderer.
struct SdlRenderer::Impl::Handle : TextureBackendHandle {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
    bool opaque = false;   // every pixel's alpha is 255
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
    if (!budgetSet)
        cacheBudgetBytes = std::size_t(double(kBudgetAtDesignSize) * std::clamp(double(scale) * scale, 1.0, 4.0));
}

void SdlRenderer::Impl::beginFrame(const Color4B& clearColor)
{
    stats = Stats{};
    ++frame;
    if (frame % 30 == 0) dropCached(false);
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

SDL_Texture* SdlRenderer::Impl::textureFor(const Texture& texture, const Handle** upload)
{
    auto* handle = static_cast<Handle*>(texture.getBackendHandle(identity));
    if (!handle) {
        auto created = std::make_unique<Handle>();
        created->owner = identity;
        created->rendererAlive = alive;
        static std::atomic<std::uint64_t> s_nextSerial{1};
        created->serial = s_nextSerial.fetch_add(1);
        const Image& image = texture.getImage();
        created->opaque = !image.pixels.empty();
        for (std::size_t i = 3; i < image.pixels.size() && created->opaque; i += 4) created->opaque = image.pixels[i] == 255;
        created->texture = SDL_CreateTexture(renderer, textureFormat, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
        if (created->texture) {
            const int pitch = image.width * 4;
            const void* pixels = image.pixels.data();
            std::vector<std::uint8_t> converted;
            if (textureFormat != SDL_PIXELFORMAT_RGBA32 && !image.pixels.empty()) {
                converted.resize(image.pixels.size());
                SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, pixels, pitch, textureFormat,
                                  converted.data(), pitch);
                pixels = converted.data();
            }
            SDL_UpdateTexture(created->texture, nullptr, pixels, pitch);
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
    if (upload) *upload = handle;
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
    const Handle* upload = nullptr;
    if (texture) {
        sdlTexture = textureFor(*texture, &upload);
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
        if (!blitRectangle(*texture, *upload, vertices + i, blend)) appendGeometry(vertices + i, 6);
}

void SdlRenderer::Impl::appendGeometry(const Vertex* vertices, std::size_t count)
{
    const std::size_t first = batch.size();
    batch.resize(first + count);
    SDL_Vertex* out = &batch[first];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; i += 3) {
        for (std::size_t k = 0; k < 3; ++k) {
            const Vertex& v = vertices[i + k];
            SDL_Vertex& o = out[kept + k];
            o.position = toTarget(v.position);
            o.color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
            // SDL rejects coordinates outside 0…1; rounding at the edges of a frame must not drop it.
            o.tex_coord = SDL_FPoint{clampUnit(v.texCoord.x), clampUnit(v.texCoord.y)};
        }
        const SDL_FPoint& p0 = out[kept].position;
        const SDL_FPoint& p1 = out[kept + 1].position;
        const SDL_FPoint& p2 = out[kept + 2].position;
        // A triangle wholly outside what is drawn costs SDL as much as one inside.
        if (outsideTarget(std::min({p0.x, p1.x, p2.x}), std::min({p0.y, p1.y, p2.y}), std::max({p0.x, p1.x, p2.x}),
                          std::max({p0.y, p1.y, p2.y}))) {
            ++stats.culled;
            continue;
        }
        kept += 3;
    }
    batch.resize(first + kept);
}

bool SdlRenderer::Impl::blitRectangle(const Texture& texture, const Handle& upload, const Vertex* q, BlendMode blend)
{
    SDL_Texture* sdlTexture = upload.texture;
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
    if (outsideTarget(std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
                      std::max({a.y, b.y, c.y, d.y}))) {
        stats.culled += 2;
        return true;   // nothing of it would show
    }
    const Vec2 across = b - a;   // the sprite's x axis
    const Vec2 up = c - a;       // the sprite's y axis (up in the picture)
    float w = std::sqrt(across.x * across.x + across.y * across.y);
    float h = std::sqrt(up.x * up.x + up.y * up.y);
    if (!(w > 1e-3f) || !(h > 1e-3f)) return false;
    const float tolerance = 1e-3f * (w + h);
    const Vec2 fourth = b + up - d;
    if (std::fabs(fourth.x) > tolerance || std::fabs(fourth.y) > tolerance) return false;   // no parallelogram
    if (std::fabs(across.x * up.x + across.y * up.y) > tolerance * (w + h)) return false;   // skewed

    const float radians = std::atan2(across.y, across.x);
    // The blit's "down" after rotation; if the picture's down (-up) agrees, the rectangle is not
    // mirrored top to bottom.
    const Vec2 blitDown{-std::sin(radians), std::cos(radians)};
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

    // Rounded so that one sprite turned one way is one blit wherever it is (see kAngleStep). An
    // unturned one is left as it is: its whole-pixel size is its key.
    double angle = std::round(double(radians) * 180.0 / 3.14159265358979323846 / kAngleStep) * kAngleStep;
    if (angle <= -180.0) angle += 360.0;
    const bool turnedBlit = angle != 0.0 || flip != 0;
    if (turnedBlit) {
        w = std::round(w / kSizeStep) * kSizeStep;
        h = std::round(h / kSizeStep) * kSizeStep;
    }
    const Vec2 centre{(a.x + d.x) / 2.0f, (a.y + d.y) / 2.0f};
    const SDL_FRect dst{centre.x - w / 2.0f, centre.y - h / 2.0f, w, h};
    flush();   // a blit must not overtake triangles queued before it

    const bool scaledBlit = !turnedBlit && (int(dst.w) != src.w || int(dst.h) != src.h);
    const bool copied = (turnedBlit || scaledBlit) && blend != BlendMode::None;
    const Cached* cached = copied && spriteCache ? cachedFor(sdlTexture, upload.serial, src, dst, angle, flip) : nullptr;
    // A scaled sprite always goes through a copy, kept or not, so it looks the same whatever the
    // cache holds.
    Cached once;
    if (!cached && copied && scaledBlit && makeCopy(sdlTexture, src, dst, angle, flip, once, false))
        cached = &once;
    if (cached) {
        // SDL puts a turned or scaled blit at its truncated corner (plus where the turn put the
        // pixels); the copy holds them at its origin, so the same pixels land on the same places.
        if (cached->texture) {
            const SDL_Rect at{int(dst.x) - cached->originX, int(dst.y) - cached->originY, cached->width, cached->height};
            SDL_SetTextureColorMod(cached->texture, bl.color.r, bl.color.g, bl.color.b);
            SDL_SetTextureAlphaMod(cached->texture, bl.color.a);
            applyBlend(cached->texture, blend);
            SDL_RenderCopy(renderer, cached->texture, nullptr, &at);
        }
        if (cached == &once) {
            if (once.texture) SDL_DestroyTexture(once.texture);   // SDL draws what it has queued first
        } else {
            ++stats.cachedCopies;
        }
    } else {
        const bool tinted = bl.color.r != 255 || bl.color.g != 255 || bl.color.b != 255 || bl.color.a != 255;
        if (tinted) {
            SDL_SetTextureColorMod(sdlTexture, bl.color.r, bl.color.g, bl.color.b);
            SDL_SetTextureAlphaMod(sdlTexture, bl.color.a);
        }
        // An opaque picture put down as it is replaces what is below whatever the blend: the
        // plain copy is the fastest blit there is.
        const bool unscaled = !turnedBlit && int(dst.w) == src.w && int(dst.h) == src.h;
        applyBlend(sdlTexture, upload.opaque && unscaled && !tinted && blend == BlendMode::Alpha ? BlendMode::None : blend);
        SDL_RenderCopyExF(renderer, sdlTexture, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
        // Geometry ignores the modulation, but other code sharing the texture may not.
        if (tinted) {
            SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
            SDL_SetTextureAlphaMod(sdlTexture, 255);
        }
    }
    ++stats.drawCalls;
    stats.triangles += 2;
    return true;
}

const SdlRenderer::Impl::Cached* SdlRenderer::Impl::cachedFor(SDL_Texture* sdlTexture, std::uint64_t upload,
                                                              const SDL_Rect& src, const SDL_FRect& dst, double angle,
                                                              int flip)
{
    // An unturned blit's pixels depend on its whole-pixel size alone.
    const bool turned = angle != 0.0 || flip != 0;
    const SpriteKey key{upload, src, turned ? dst.w : float(int(dst.w)), turned ? dst.h : float(int(dst.h)), angle, flip};
    auto found = entries.find(key);
    if (found != entries.end()) {
        found->second.lastFrame = frame;
        return &found->second;
    }
    // Made the second time a key comes: what turns on every frame (a spinning part) never pays for it.
    auto seen = seenOnce.find(key);
    if (seen == seenOnce.end()) {
        seenOnce.emplace(key, frame);
        return nullptr;
    }
    seenOnce.erase(seen);
    Cached entry;
    if (!makeCopy(sdlTexture, src, dst, angle, flip, entry)) return nullptr;
    if (entry.bytes > cacheBudgetBytes) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        return nullptr;
    }
    while (cachedBytes + entry.bytes > cacheBudgetBytes && !entries.empty()) {
        auto oldest = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
        cachedBytes -= oldest->second.bytes;
        if (oldest->second.texture) SDL_DestroyTexture(oldest->second.texture);
        entries.erase(oldest);
    }
    entry.lastFrame = frame;
    cachedBytes += entry.bytes;
    ++stats.cacheEntriesMade;
    return &entries.emplace(key, entry).first->second;
}

bool SdlRenderer::Impl::makeCopy(SDL_Texture* sdlTexture, const SDL_Rect& src, const SDL_FRect& dst, double angle,
                                 int flip, Cached& out, bool kept)
{
    // Room for the sprite turned any way about its centre, with two pixels to spare on every side;
    // an unturned one needs its own size.
    const bool turned = angle != 0.0 || flip != 0;
    const float diagonal = std::sqrt(dst.w * dst.w + dst.h * dst.h);
    const int radius = int(std::ceil(diagonal / 2.0f)) + 2;
    const int wide = turned ? 2 * radius : int(dst.w), high = turned ? 2 * radius : int(dst.h);
    if (wide <= 0 || high <= 0 || std::size_t(wide) * high * 4 > kMaxCopyBytes) return false;
    SDL_Texture* scratch = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, wide, high);
    if (!scratch) return false;
    if (SDL_SetRenderTarget(renderer, scratch) != 0) {
        SDL_DestroyTexture(scratch);
        return false;
    }
    // SDL's own turn and scaling, into transparent pixels with no blending: the copy holds exactly
    // the pixels a blit would put down, before tint and blend, which the plain copy then applies.
    // (SDL blends a turned surface with a plain blit too, so a turned sprite comes out the same to
    // the bit; a scaled one it would blend while scaling, by a formula that rounds differently, by
    // up to two levels a channel, so scaled sprites always go through a copy.)
    const int originX = turned ? radius - int(std::ceil(dst.w / 2.0f)) : 0;
    const int originY = turned ? radius - int(std::ceil(dst.h / 2.0f)) : 0;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_NONE);
    const SDL_FRect at{float(originX), float(originY), dst.w, dst.h};
    SDL_RenderCopyExF(renderer, sdlTexture, &src, &at, angle, nullptr, SDL_RendererFlip(flip));
    if (!kept) {
        SDL_SetRenderTarget(renderer, nullptr);
        out = Cached{};
        out.texture = scratch;
        out.width = wide;
        out.height = high;
        out.originX = originX;
        out.originY = originY;
        return true;
    }
    std::vector<std::uint32_t> pixels(std::size_t(wide) * high);
    const bool read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), wide * 4) == 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(scratch);
    if (!read) return false;

    // Only the box around what is not wholly transparent is kept: a transparent pixel leaves the
    // target as it was in every blend mode the copies are drawn with.
    int left = wide, top = high, right = -1, bottom = -1;
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            if (pixels[std::size_t(y) * wide + x] >> 24) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    out = Cached{};
    if (right < left) return true;   // nothing shows
    out.width = right - left + 1;
    out.height = bottom - top + 1;
    out.originX = originX - left;
    out.originY = originY - top;
    out.bytes = std::size_t(out.width) * out.height * 4;
    out.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, out.width, out.height);
    if (!out.texture) return false;
    SDL_UpdateTexture(out.texture, nullptr, &pixels[std::size_t(top) * wide + left], wide * 4);
    return true;
}

void SdlRenderer::Impl::dropCached(bool everything)
{
    for (auto it = entries.begin(); it != entries.end();) {
        if (everything || it->second.lastFrame + cacheKeepFrames < frame) {
            cachedBytes -= it->second.bytes;
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = seenOnce.begin(); it != seenOnce.end();)
        it = everything || it->second + cacheKeepFrames < frame ? seenOnce.erase(it) : std::next(it);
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
    _impl->spriteCache = _impl->software;
    if (_impl->software) _impl->textureFormat = SDL_PIXELFORMAT_ARGB8888;
}

SdlRenderer::~SdlRenderer()
{
    _impl->dropCached(true);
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

void SdlRenderer::setSpriteCache(bool enabled)
{
    _impl->spriteCache = enabled && _impl->software;
    if (!_impl->spriteCache) _impl->dropCached(true);
}

bool SdlRenderer::usesSpriteCache() const { return _impl->spriteCache; }

std::size_t SdlRenderer::getSpriteCacheBytes() const { return _impl->cachedBytes; }

std::size_t SdlRenderer::getSpriteCacheEntries() const { return _impl->entries.size(); }

void SdlRenderer::setSpriteCacheLimits(std::size_t budgetBytes, int keepFrames)
{
    _impl->cacheBudgetBytes = budgetBytes;
    _impl->budgetSet = true;
    _impl->cacheKeepFrames = std::uint64_t(std::max(1, keepFrames));
    _impl->dropCached(false);
}

Rect SdlRenderer::getViewport() const
{
    const SDL_Rect& v = _impl->viewport;
    return Rect(float(v.x), float(v.y), float(v.w), float(v.h));
}

float SdlRenderer::getScale() const { return _impl->scale; }

} // namespace engine
