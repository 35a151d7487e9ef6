#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/media/Texture.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Draws the engine's triangles with SDL2's renderer. Triangles that share a texture and blend mode
// are batched into one SDL_RenderGeometry call. Design space (y up, origin bottom-left) is mapped
// into the target with SDL's logical size: uniform scale, letterbox borders (show-all), which also
// rescales mouse and touch events into design points for a window.
class SdlRenderer : public Renderer {
public:
    struct Stats {
        std::size_t drawCalls = 0;
        std::size_t triangles = 0;
    };

    // Takes ownership of `renderer` (destroyed with this object).
    SdlRenderer(SDL_Renderer* renderer, const Size& designSize);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const { return _renderer; }
    const Size& getDesignSize() const { return _designSize; }
    void setDesignSize(const Size& designSize);

    // Clears the whole target (borders included), fits the design area into the target's current
    // size and starts counting a new frame.
    void beginFrame(const Color4B& clearColor = {0, 0, 0, 255});
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count,
                       BlendMode blend) override;
    // Sends the pending batch to SDL.
    void flush();
    // Flushes; the caller presents (window) or reads the pixels (off-screen).
    void endFrame() { flush(); }
    const Stats& getFrameStats() const { return _stats; }

    // SDL's software rasteriser fills rotated triangles pixel by pixel, far slower than its own
    // rotate-and-blit; on a software target, sprite rectangles (any rotation, scale or mirror, no
    // skew) are therefore drawn with SDL_RenderCopyExF instead of as two triangles. On by default
    // for software targets; tests of batching turn it off.
    void setRectangleBlits(bool enabled) { _rectangleBlits = enabled && _software; }
    bool usesRectangleBlits() const { return _rectangleBlits; }

    // Where the design area lands in the target, in pixels (top-left origin), as of beginFrame.
    const SDL_Rect& getViewport() const { return _viewport; }
    float getScale() const { return _scale; }

private:
    struct Handle;
    void updateViewport();
    SDL_FPoint toTarget(Vec2 design) const
    {
        return SDL_FPoint{_offset.x + design.x * _scale, _offset.y + (_designSize.height - design.y) * _scale};
    }
    SDL_Texture* textureFor(const Texture& texture);
    SDL_ScaleMode scaleModeFor(TextureFilter filter) const;
    void applyBlend(SDL_Texture* texture, BlendMode blend);
    void appendGeometry(const Vertex* vertices, std::size_t count);
    // Draws six vertices laid out as a sprite's quad with one blit; false when they are no rectangle.
    bool blitRectangle(const Texture& texture, SDL_Texture* sdlTexture, const Vertex* quad, BlendMode blend);

    SDL_Renderer* _renderer;
    Size _designSize;
    const void* _identity;   // tells this renderer's texture uploads from other renderers'
    std::shared_ptr<bool> _alive;   // uploads outliving the renderer must not touch it
    float _scale = 1.0f;
    Vec2 _offset;
    SDL_Rect _viewport{0, 0, 0, 0};
    bool _customBlendWorks = true;
    bool _software = false;
    bool _rectangleBlits = false;

    std::vector<SDL_Vertex> _batch;
    const Texture* _batchTexture = nullptr;
    SDL_Texture* _batchSdlTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Alpha;
    Stats _stats;
};

} // namespace engine
