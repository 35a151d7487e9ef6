#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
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

    // Clears the whole target (borders included) and starts counting a new frame.
    void beginFrame(const Color4B& clearColor = {0, 0, 0, 255});
    void drawTriangles(const Texture* texture, const Vertex* vertices, std::size_t count,
                       BlendMode blend) override;
    // Sends the pending batch to SDL.
    void flush();
    // Flushes; the caller presents (window) or reads the pixels (off-screen).
    void endFrame() { flush(); }
    const Stats& getFrameStats() const { return _stats; }

private:
    struct Handle;
    SDL_Texture* textureFor(const Texture& texture);
    void applyBlend(SDL_Texture* texture, BlendMode blend);

    SDL_Renderer* _renderer;
    Size _designSize;
    const void* _identity;   // tells this renderer's texture uploads from other renderers'
    std::shared_ptr<bool> _alive;   // uploads outliving the renderer must not touch it
    bool _customBlendWorks = true;

    std::vector<SDL_Vertex> _batch;
    const Texture* _batchTexture = nullptr;
    SDL_Texture* _batchSdlTexture = nullptr;
    BlendMode _batchBlend = BlendMode::Alpha;
    Stats _stats;
};

} // namespace engine
