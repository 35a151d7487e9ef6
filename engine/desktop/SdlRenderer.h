#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <cstddef>
#include <memory>

// SDL's renderer handle, opaque here: only the desktop's sources and code that draws with SDL
// itself next to the engine (the window loop, the draw benchmark's plain-SDL floor) include SDL.
struct SDL_Renderer;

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
        std::size_t culled = 0;         // triangles left out: wholly outside the drawn area
        std::size_t cachedCopies = 0;       // blits put down from the sprite cache
        std::size_t cacheEntriesMade = 0;   // sprite cache copies made this frame
    };

    // Takes ownership of `renderer` (destroyed with this object).
    SdlRenderer(SDL_Renderer* renderer, const Size& designSize);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    SDL_Renderer* getSdlRenderer() const;
    const Size& getDesignSize() const;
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
    const Stats& getFrameStats() const;

    // SDL's software rasteriser fills rotated triangles pixel by pixel, far slower than its own
    // rotate-and-blit; on a software target, sprite rectangles (any rotation, scale or mirror, no
    // skew) are therefore drawn with SDL_RenderCopyExF instead of as two triangles. On by default
    // for software targets; tests of batching turn it off.
    void setRectangleBlits(bool enabled);
    bool usesRectangleBlits() const;

    // SDL's software turned blit scales and turns the whole sprite into new surfaces every time,
    // and blends a scaled blit through its slowest path. With the sprite cache (on by default for
    // software targets) a turned, mirrored or scaled blit seen a second time is drawn once by SDL
    // into a kept texture and from then on put down with a plain copy, which puts down the same
    // pixels (a scaled sprite goes through such a copy, kept or not, whether the cache is on or
    // off). A copy unused for `keepFrames` frames is dropped, and the copies together stay within
    // `budgetBytes` (the least recently used go first; by default 24 MiB, up to four times that
    // for a target drawn larger than the design size).
    void setSpriteCache(bool enabled);
    bool usesSpriteCache() const;
    void setSpriteCacheLimits(std::size_t budgetBytes, int keepFrames);
    std::size_t getSpriteCacheBytes() const;
    std::size_t getSpriteCacheEntries() const;

    // Where the design area lands in the target, in whole pixels from the top-left corner, as of
    // beginFrame.
    Rect getViewport() const;
    float getScale() const;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
