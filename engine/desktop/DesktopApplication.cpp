#include "engine/desktop/DesktopApplication.h"

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SdlMixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/media/Image.h"
#include "engine/media/SteppedTextureDecoder.h"
#include "engine/media/TextureCache.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/desktop/SdlInput.h"
#include "engine/desktop/SdlRenderer.h"
#include "engine/desktop/StepPacer.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page stays open on the last picture; its status line says why nothing moves any more.
EM_JS(void, pageShowGameClosed, (), {
    if (Module.ngGameClosed) Module.ngGameClosed();
    else if (Module.setStatus) Module.setStatus("The game has closed. Reload the page to play again.");
});
#endif

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace engine {

namespace {

// Longest real-time gap fed to the Director in one go (a debugger stop, a dragged window): the
// game should resume where it was, not race to catch up.
constexpr double kMaxFrameGap = 0.25;
// How long a stopped loop waits for an event before looking at the Director again.
constexpr int kIdleWaitMilliseconds = 100;

bool isSet(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value;
}

// Video drivers that open no window anyone can see.
bool isHeadlessDriver(const char* driver)
{
    return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

// Finger ids from SDL are arbitrary 64-bit numbers; the engine wants small ones. The mouse is 0.
class FingerIds {
public:
    int idFor(SDL_FingerID finger)
    {
        auto it = _ids.find(finger);
        if (it != _ids.end()) return it->second;
        return _ids[finger] = _next++;
    }
    int release(SDL_FingerID finger)
    {
        const int id = idFor(finger);
        _ids.erase(finger);
        if (_ids.empty()) _next = 1;
        return id;
    }

private:
    std::map<SDL_FingerID, int> _ids;
    int _next = 1;
};

class Loop {
public:
    Loop(SDL_Window* window, SdlRenderer& renderer, const DesktopApplication::Options& options)
        : _window(window), _renderer(renderer), _options(options)
    {
        _focused = _hadFocus = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    }

    void begin()
    {
        _last = SDL_GetPerformanceCounter();
        _pacer.reset();
        _redraw = true;   // the first frame shows before any step
    }

    // One pass of the loop: the waiting events, the steps that are due, drawing. Answers how many
    // milliseconds to wait for the next pass (an event may come first), or -1 when the loop is over.
    int frame()
    {
        Director* director = Director::getInstance();
        const double frequency = double(SDL_GetPerformanceFrequency());
        if (_quit || director->isEnded()) return -1;
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        if (_quit) return -1;

        const Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = double(now - _last) / frequency;
        _last = now;
        if (elapsed > kMaxFrameGap) elapsed = kMaxFrameGap;
        const int steps = director->advanceRealTime(elapsed);
        if (director->isEnded()) return -1;

        // Nothing changes between steps, so an unchanged frame is not drawn again.
        if (steps > 0 || _redraw) present();
        if (_quit) return -1;

        // Sleep until the next step is due; an event (input, closing) wakes the loop early.
        // Stopped (in the background, or by the game) there is no next step: idle on events.
        if (director->isAnimating() && !_background) {
            _pacer.account(elapsed, steps, director->getAnimationInterval());
            return _pacer.millisecondsToNextStep(double(SDL_GetPerformanceCounter() - now) / frequency);
        }
        _pacer.reset();
        return kIdleWaitMilliseconds;
    }

    void run()
    {
        begin();
        for (int wait = frame(); wait >= 0; wait = frame()) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, wait)) handle(event);
        }
    }

    bool screenshotFailed() const { return _shotFailed; }

private:
    void present()
    {
        _redraw = false;
        Director* director = Director::getInstance();
        syncDesignSize();
        _renderer.beginFrame(_options.borderColor);
        director->drawScene(_renderer);
        _renderer.endFrame();
        if (!_options.screenshotPath.empty() && !_shotTaken &&
            director->getTotalFrames() >= std::uint64_t(std::max(0, _options.screenshotAfterSteps)))
            takeScreenshot();
        SDL_RenderPresent(_renderer.getSdlRenderer());
    }

    // Reads the frame just drawn, before it is presented (afterwards the back buffer is undefined).
    void takeScreenshot()
    {
        _shotTaken = true;
        SDL_Renderer* renderer = _renderer.getSdlRenderer();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Image image;
        image.width = w;
        image.height = h;
        image.pixels.resize(std::size_t(w) * h * 4);
        SDL_RenderSetClipRect(renderer, nullptr);
        _shotFailed = w <= 0 || h <= 0 ||
                      SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), w * 4) != 0 ||
                      !image.savePng(_options.screenshotPath);
        if (_shotFailed) NG_LOG_ERROR("desktop: cannot write the screenshot \"%s\"", _options.screenshotPath.c_str());
        if (_options.exitAfterScreenshot) _quit = true;
    }

    // The game sets the design resolution at launch; the renderer follows it.
    void syncDesignSize()
    {
        const Size design = Director::getInstance()->getView().getDesignResolutionSize();
        if (design.width != _renderer.getDesignSize().width || design.height != _renderer.getDesignSize().height)
            _renderer.setDesignSize(design);
    }

public:
    // The view maps window points (as pointer events come) into design points; it needs the
    // window's size in the same points.
    void syncFrameSize()
    {
        int w = 0, h = 0;
        SDL_GetWindowSize(_window, &w, &h);
        _windowSize = Size{float(w), float(h)};
        if (w > 0 && h > 0) Director::getInstance()->getView().setFrameSize(_windowSize);
    }

private:
    void touch(TouchPhase phase, int id, float x, float y)
    {
        Director* director = Director::getInstance();
        director->handleTouch(phase, id, Vec2{x, y});
        // A running game shows what the touch did at the next step; a stopped one has none.
        if (!director->isAnimating()) _redraw = true;
    }

    // Background while minimised or hidden, or unfocused after having had focus: a window that
    // never had focus (no window manager, a virtual display) is not in the background.
    void updateBackground()
    {
        const bool background = _minimised || (_hadFocus && !_focused);
        if (background == _background) return;
        _background = background;
        // The screens hear it before the hooks stop the loop, so one can still pause itself.
        Director* director = Director::getInstance();
        if (background) {
            _mouseDown = false;   // the Director cancels the touches in progress
            director->getEventDispatcher().dispatchDidEnterBackground();
            director->applicationDidEnterBackground();
        } else {
            director->getEventDispatcher().dispatchWillEnterForeground();
            director->applicationWillEnterForeground();
        }
    }

    // The window's own keys, before anything else sees them: fullscreen.
    bool windowKey(const SDL_KeyboardEvent& key)
    {
        const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
        if (key.keysym.sym == SDLK_F11 || (alt && (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER))) {
            if (!key.repeat) toggleFullscreen();
            return true;
        }
        return false;
    }

    // Keys and controllers go to the game's listeners; Escape that none of them took is the back key.
    bool input(const SDL_Event& event)
    {
        bool taken = false;
        if (!_input.handle(event, taken)) return false;
        if (!taken && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE && !event.key.repeat &&
            _options.onBack)
            _options.onBack();
        if (!Director::getInstance()->isAnimating()) _redraw = true;
        return true;
    }

    void toggleFullscreen()
    {
        const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            NG_LOG_WARN("desktop: cannot switch fullscreen: %s", SDL_GetError());
        syncFrameSize();
        _redraw = true;
    }

    void closeRequested()
    {
        if (_options.onClose) _options.onClose();
        else _quit = true;
    }

    void handle(const SDL_Event& event)
    {
        if (event.type == SDL_KEYDOWN && windowKey(event.key)) return;
        if (input(event)) return;
        // Finger positions come normalised to the window.
        const Size window = _windowSize;
        switch (event.type) {
        case SDL_QUIT: closeRequested(); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE: closeRequested(); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: syncFrameSize(); _redraw = true; break;
            case SDL_WINDOWEVENT_EXPOSED: _redraw = true; break;
            case SDL_WINDOWEVENT_FOCUS_LOST: _focused = false; updateBackground(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: _focused = _hadFocus = true; updateBackground(); break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN: _minimised = true; updateBackground(); break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: _minimised = false; updateBackground(); break;
            default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            _mouseDown = true;
            touch(TouchPhase::Began, 0, float(event.button.x), float(event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) break;
            touch(TouchPhase::Moved, 0, float(event.motion.x), float(event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown)
                break;
            _mouseDown = false;
            touch(TouchPhase::Ended, 0, float(event.button.x), float(event.button.y));
            break;
        case SDL_FINGERDOWN:
            touch(TouchPhase::Began, _fingers.idFor(event.tfinger.fingerId), event.tfinger.x * window.width,
                  event.tfinger.y * window.height);
            break;
        case SDL_FINGERMOTION:
            touch(TouchPhase::Moved, _fingers.idFor(event.tfinger.fingerId), event.tfinger.x * window.width,
                  event.tfinger.y * window.height);
            break;
        case SDL_FINGERUP:
            touch(TouchPhase::Ended, _fingers.release(event.tfinger.fingerId), event.tfinger.x * window.width,
                  event.tfinger.y * window.height);
            break;
        default: break;
        }
    }

    SDL_Window* _window;
    SdlRenderer& _renderer;
    const DesktopApplication::Options& _options;
    FingerIds _fingers;
    SdlInput _input;
    StepPacer _pacer;
    Uint64 _last = 0;
    Size _windowSize;
    bool _quit = false;
    bool _background = false;
    bool _hadFocus = false;
    bool _focused = false;
    bool _minimised = false;
    bool _mouseDown = false;
    bool _redraw = true;
    bool _shotTaken = false;
    bool _shotFailed = false;
};

#ifdef __EMSCRIPTEN__
// In a browser the page owns the loop: it calls back once per display frame and needs control back
// in between, so the loop's passes run from its callback (the same fixed steps per second, through
// advanceRealTime). This never returns: the caller's frame stays in place, not unwound, for the
// callbacks. When the game ends, the loop stops itself and shuts down as the desktop does after it.
struct BrowserLoop {
    Loop* loop = nullptr;
    std::function<void()> shutDown;
};

void browserFrame(void* argument)
{
    auto* browser = static_cast<BrowserLoop*>(argument);
    if (browser->loop->frame() >= 0) return;
    emscripten_cancel_main_loop();
    browser->shutDown();
    pageShowGameClosed();
}

[[noreturn]] void runInBrowser(Loop& loop, std::function<void()> shutDown)
{
    static BrowserLoop browser;
    browser.loop = &loop;
    browser.shutDown = std::move(shutDown);
    loop.begin();
    emscripten_set_main_loop_arg(browserFrame, &browser, 0, 1);
    __builtin_unreachable();
}
#endif

} // namespace

DesktopApplication::DesktopApplication(Options options) : _options(std::move(options)) {}

int DesktopApplication::run(ApplicationHooks& hooks)
{
#ifdef __EMSCRIPTEN__
    // A page without threads: pictures asked for asynchronously decode between frames instead.
    TextureCache::getInstance().setDecoder(std::make_unique<SteppedTextureDecoder>());
#endif
    // Touch screens send finger events; mouse events SDL would synthesise from them are not wanted.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const std::string advice = _options.noDisplayAdvice.empty() ? "" : "; " + _options.noDisplayAdvice;
    // With no display to name SDL would fall back on a driver that shows nothing (and the
    // Wayland client would print its own complaint first). A driver chosen by name is tried.
    if (_options.requireDisplay && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY") && !isSet("SDL_VIDEODRIVER")) {
        NG_LOG_ERROR("no display: neither DISPLAY nor WAYLAND_DISPLAY is set%s", advice.c_str());
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        NG_LOG_ERROR("no display: SDL cannot start video (%s)%s", SDL_GetError(), advice.c_str());
        return 1;
    }
    if (_options.requireDisplay && isHeadlessDriver(SDL_GetCurrentVideoDriver())) {
        NG_LOG_ERROR("no display: SDL's video driver is \"%s\", which shows nothing%s",
                     SDL_GetCurrentVideoDriver(), advice.c_str());
        SDL_Quit();
        return 1;
    }
    if (_options.beforeLaunch && !_options.beforeLaunch()) {
        SDL_Quit();
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          _options.width, _options.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                              (_options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window) {
        NG_LOG_ERROR("desktop: cannot open a window: %s", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* sdlRenderer = SDL_CreateRenderer(window, -1, flags);
    if (!sdlRenderer) {
        NG_LOG_WARN("desktop: no accelerated renderer (%s); drawing in software", SDL_GetError());
        sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer) {
        NG_LOG_ERROR("desktop: cannot draw into the window: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    // Making the renderer may hide and show the window again; that is no trip to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);

    Director* director = Director::getInstance();
    const Size design = director->getView().getDesignResolutionSize();
    auto renderer = std::make_unique<SdlRenderer>(sdlRenderer, design);
    auto loop = std::make_unique<Loop>(window, *renderer, _options);
    loop->syncFrameSize();
    director->setApplicationHooks(&hooks);
    AudioEngine::getInstance().setBackend(std::make_unique<SdlMixerAudioBackend>());

    int status = 0;
    auto shutDown = [&] {
        director->end();
        director->setApplicationHooks(nullptr);
        AudioEngine::getInstance().setBackend(nullptr);
        // Textures the scene drew keep handles into the renderer; they outlive it harmlessly.
        loop.reset();
        renderer.reset();
        SDL_DestroyWindow(window);
        SDL_Quit();
    };
    if (!director->applicationDidFinishLaunching()) {
        NG_LOG_ERROR("desktop: the application did not start");
        shutDown();
        return 1;
    }
    loop->syncFrameSize();   // the launch hook may have set up the view afresh
#ifdef __EMSCRIPTEN__
    runInBrowser(*loop, shutDown);
#else
    loop->run();
#endif
    if (loop->screenshotFailed()) status = 1;
    shutDown();
    return status;
}

} // namespace engine
