#pragma once

#include "engine/desktop/SdlRenderer.h"
#include "engine/media/Image.h"

#include <memory>
#include <string>

struct SDL_Surface;

namespace engine {

class Node;

// Draws into a memory surface with SDL's software renderer: no window and no display needed (the
// dummy video driver is enough), so tests and tools can take screenshots.
class OffscreenRenderer {
public:
    // Null when the surface cannot be made. The design size is fitted into width × height with
    // the show-all policy.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height, const Size& designSize = {480, 800});
    ~OffscreenRenderer();

    SdlRenderer& getRenderer() { return *_renderer; }
    int getWidth() const;
    int getHeight() const;

    // Clears, draws the tree of `root` (its parent transform is the identity) and finishes the frame.
    void render(Node& root, const Color4B& clearColor = {0, 0, 0, 255});
    // Clears, draws the Director's running scene, finishes the frame.
    void renderRunningScene(const Color4B& clearColor = {0, 0, 0, 255});
    // Runs `frames` Director steps far faster than real time, each once the pictures being loaded
    // are in: a scene that waits for its pictures (a loading bar) then moves on as it does in a
    // window, where they load faster than frames pass. Pictures taken with no window step so.
    static void stepRunningScene(int frames);

    // What has been drawn, as RGBA rows top first.
    Image readPixels();
    bool savePng(const std::string& path);

private:
    OffscreenRenderer() = default;

    SDL_Surface* _surface = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
};

} // namespace engine
