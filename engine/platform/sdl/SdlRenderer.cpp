/*
 * Gathers triangles into one vertex array and passes it to SDL when the texture or blend mode
 * changes, or when the frame ends. drawTriangles finds or makes the SDL texture through
 * textureFor, converts the vertices and appends them; flush sets the blend mode, draws and empties
 * the array. Uploads are stored in the Texture objects, keyed by this renderer's identity, so they
 * can outlive the renderer. A frame runs from beginFrame through any number of drawTriangles calls
 * to endFrame.
 */
#include "engine/platform/sdl/SdlRenderer.h"

#include "engine/core/Log.h"
#include "engine/media/Texture.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// Identities are counted rather than taken from the object's address, so a renderer built where an
// old one stood does not match the old one's uploads. Counting from 1 keeps null unused.
std::atomic<std::uintptr_t> s_nextIdentity{1};

float clampUnit(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

SDL_BlendMode premultipliedBlend()
{
    // The colour is already multiplied by its alpha, so the source factor is one: result = source
    // + target × (1 − source alpha). A half-transparent white arrives as 0.5 and over black gives
    // 0.5; multiplying again would give 0.25.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

} // namespace

// A texture's upload into one SDL renderer.
struct SdlRenderer::Handle : TextureBackendHandle {
    SDL_Texture* texture = nullptr;
    // Weak, so that an upload can tell the renderer is gone without keeping the flag alive itself.
    std::weak_ptr<bool> rendererAlive;
    TextureFilter filter = TextureFilter::Linear;
    bool failed = false;
    ~Handle() override
    {
        // After the renderer is gone SDL has freed the texture with it.
        if (texture && !rendererAlive.expired()) SDL_DestroyTexture(texture);
    }
};

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Size& designSize)
    : _renderer(renderer), _designSize(designSize),
      _identity(reinterpret_cast<const void*>(s_nextIdentity.fetch_add(1))), _alive(std::make_shared<bool>(true))
{
    // Room for 24576 vertices, or 8192 triangles, before the array has to grow.
    _batch.reserve(6 * 4096);
    setDesignSize(designSize);
}

SdlRenderer::~SdlRenderer()
{
    // This is the one strong reference, so from here each Handle sees an expired flag and leaves
    // its texture to SDL_DestroyRenderer.
    _alive.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
}

void SdlRenderer::setDesignSize(const Size& designSize)
{
    _designSize = designSize;
    SDL_RenderSetLogicalSize(_renderer, int(designSize.width), int(designSize.height));
}

void SdlRenderer::beginFrame(const Color4B& clearColor)
{
    _stats = Stats{};
    // Triangles left over from a frame that was not ended are dropped, not drawn into the new one.
    _batch.clear();
    _batchTexture = nullptr;
    _batchSdlTexture = nullptr;
    SDL_SetRenderDrawColor(_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(_renderer);
}

SDL_Texture* SdlRenderer::textureFor(const Texture& texture)
{
    auto* handle = static_cast<Handle*>(texture.getBackendHandle(_identity));
    if (!handle) {
        auto created = std::make_unique<Handle>();
        created->owner = _identity;
        created->rendererAlive = _alive;
        const Image& image = texture.getImage();
        created->texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
        if (created->texture) {
            // The last argument is the length of a row in bytes: four per pixel with no padding,
            // so an image 100 pixels wide has rows of 400.
            SDL_UpdateTexture(created->texture, nullptr, image.pixels.data(), image.width * 4);
            SDL_SetTextureScaleMode(created->texture, texture.getFilter() == TextureFilter::Nearest
                                                          ? SDL_ScaleModeNearest
                                                          : SDL_ScaleModeLinear);
            created->filter = texture.getFilter();
        } else {
            // Kept as a failed upload so the warning comes once, not every frame.
            NG_LOG_WARN("render: cannot upload texture \"%s\" (%dx%d): %s", texture.getPath().c_str(),
                        image.width, image.height, SDL_GetError());
            created->failed = true;
        }
        // The raw pointer is taken before the move below empties created.
        handle = created.get();
        // The handle lives in the texture; the texture is only read otherwise.
        const_cast<Texture&>(texture).setBackendHandle(std::move(created));
    }
    if (handle->failed) return nullptr;
    // The filter may be changed after the upload; SDL then needs a new scale mode but no new
    // pixels.
    if (handle->filter != texture.getFilter()) {
        handle->filter = texture.getFilter();
        SDL_SetTextureScaleMode(handle->texture,
                                handle->filter == TextureFilter::Nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
    return handle->texture;
}

void SdlRenderer::applyBlend(SDL_Texture* texture, BlendMode blend)
{
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    switch (blend) {
    case BlendMode::Alpha: mode = SDL_BLENDMODE_BLEND; break;
    case BlendMode::Additive: mode = SDL_BLENDMODE_ADD; break;
    case BlendMode::None: mode = SDL_BLENDMODE_NONE; break;
    case BlendMode::Premultiplied: mode = _customBlendWorks ? premultipliedBlend() : SDL_BLENDMODE_BLEND; break;
    }
    // Without a texture, SDL_RenderGeometry blends by the renderer's draw blend mode, so that is
    // the one to set.
    const int result = texture ? SDL_SetTextureBlendMode(texture, mode) : SDL_SetRenderDrawBlendMode(_renderer, mode);
    if (result != 0 && blend == BlendMode::Premultiplied) {
        // The software renderer has no custom blend modes; plain alpha is the nearest it has.
        _customBlendWorks = false;
        if (texture)
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        else
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
}

void SdlRenderer::drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count, BlendMode blend)
{
    // Leftover corners are cut off: 7 vertices become 6, and 2 become none.
    count -= count % 3;
    if (!vertices || count == 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(*texture);
        // A texture that could not be uploaded draws nothing, rather than solid untextured
        // triangles.
        if (!sdlTexture) return;
    }
    // This must come before the three fields below change, because flush draws the old batch with
    // them. The batch keeps raw pointers, so a texture has to live until its batch is flushed.
    if (!_batch.empty() && (texture != _batchTexture || blend != _batchBlend)) flush();
    _batchTexture = texture;
    _batchSdlTexture = sdlTexture;
    _batchBlend = blend;

    const float height = _designSize.height;
    const std::size_t first = _batch.size();
    _batch.resize(first + count);
    // Taken after the resize, which may move the array.
    SDL_Vertex* out = &_batch[first];
    for (std::size_t i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        // SDL's y runs down from the top, the design's up from the bottom: at a height of 800, y =
        // 100 becomes 700.
        out[i].position = SDL_FPoint{v.position.x, height - v.position.y};
        out[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        // SDL rejects coordinates outside 0…1; rounding at the edges of a frame must not drop it.
        out[i].tex_coord = SDL_FPoint{clampUnit(v.texCoord.x), clampUnit(v.texCoord.y)};
    }
}

void SdlRenderer::flush()
{
    if (_batch.empty()) return;
    applyBlend(_batchSdlTexture, _batchBlend);
    const int vertexCount = int(_batch.size());
    if (SDL_RenderGeometry(_renderer, _batchSdlTexture, _batch.data(), vertexCount, nullptr, 0) != 0) {
        // Static, so one warning is logged per process, whichever renderer fails.
        static bool warned = false;
        if (!warned) {
            warned = true;
            NG_LOG_WARN("render: SDL_RenderGeometry failed: %s", SDL_GetError());
        }
    }
    // Counts batches handed to SDL, including one that SDL refused.
    ++_stats.drawCalls;
    _stats.triangles += _batch.size() / 3;
    _batch.clear();
}

} // namespace engine
