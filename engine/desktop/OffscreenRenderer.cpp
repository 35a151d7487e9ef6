/*
 * Draws node trees or the Director's running scene into a memory surface and hands the result back
 * as pixels or a PNG. The surface is made first, then an SDL software renderer bound to it, then
 * the SdlRenderer that wraps both for drawing. Advancing the scene and drawing it are separate, so
 * callers step first, then render, then read.
 */
#include "engine/desktop/OffscreenRenderer.h"

#include "engine/core/Log.h"
#include "engine/media/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

#include <SDL.h>


namespace engine {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height, const Size& designSize)
{
    if (width <= 0 || height <= 0) return nullptr;
    // Owned from the start, so each early return below frees whatever was already made.
    std::unique_ptr<OffscreenRenderer> target(new OffscreenRenderer());
    // The software renderer's own format: blits into it need no conversion.
    target->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target->_surface) {
        NG_LOG_ERROR("render: cannot make a %dx%d surface: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target->_surface);
    if (!renderer) {
        NG_LOG_ERROR("render: no software renderer: %s", SDL_GetError());
        return nullptr;
    }
    // Takes over the SDL renderer: SdlRenderer's destructor destroys it, so it must not be freed
    // here too.
    target->_renderer = std::make_unique<SdlRenderer>(renderer, designSize);
    return target;
}

OffscreenRenderer::~OffscreenRenderer()
{
    _renderer.reset();   // before the surface it draws into
    if (_surface) SDL_FreeSurface(_surface);
}

int OffscreenRenderer::getWidth() const { return _surface->w; }

int OffscreenRenderer::getHeight() const { return _surface->h; }

void OffscreenRenderer::render(Node& root, const Color4B& clearColor)
{
    _renderer->beginFrame(clearColor);
    root.visit(*_renderer, AffineTransform::identity());
    _renderer->endFrame();
}

void OffscreenRenderer::stepRunningScene(int frames)
{
    Director* director = Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // Inside the loop, since a step can ask for further pictures.
        TextureCache::getInstance().waitForDecoder();
        director->mainLoopStep();
    }
}

void OffscreenRenderer::renderRunningScene(const Color4B& clearColor)
{
    _renderer->beginFrame(clearColor);
    Director::getInstance()->drawScene(*_renderer);
    _renderer->endFrame();
}

Image OffscreenRenderer::readPixels()
{
    // SDL queues draw commands; without this the surface could lack the latest ones.
    SDL_RenderFlush(_renderer->getSdlRenderer());
    Image image;
    image.width = _surface->w;
    image.height = _surface->h;
    // Widened before multiplying, so large sizes don't overflow int; 480 by 800 takes 1,536,000
    // bytes.
    image.pixels.resize(std::size_t(image.width) * image.height * 4);
    SDL_LockSurface(_surface);
    // Surface rows may be padded, hence its own pitch; the output rows are packed tightly.
    SDL_ConvertPixels(image.width, image.height, _surface->format->format, _surface->pixels, _surface->pitch,
                      SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4);
    SDL_UnlockSurface(_surface);
    return image;
}

bool OffscreenRenderer::savePng(const std::string& path)
{
    const bool ok = readPixels().savePng(path);
    if (!ok) NG_LOG_WARN("render: cannot write \"%s\"", path.c_str());
    return ok;
}

} // namespace engine
