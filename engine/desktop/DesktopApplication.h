#pragma once

#include "engine/core/Color.h"

#include <functional>
#include <string>

namespace engine {

class ApplicationHooks;

// Runs the engine in a resizable desktop window: the design area letterboxed inside it, the mouse
// (and real touch devices) as touches, focus and minimising as background/foreground, a fixed
// number of steps per second whatever the monitor, vsync when the system offers it.
class DesktopApplication {
public:
    struct Options {
        std::string title;
        // Initial window size in screen points; the design area is fitted inside it.
        int width = 480;
        int height = 800;
        bool vsync = true;
        Color4B borderColor{0, 0, 0, 255};
        // When set: once this many steps have run, what the window shows (borders included) is
        // written to this PNG; then the loop ends if `exitAfterScreenshot`. For looking at the real
        // window on a virtual display.
        std::string screenshotPath;
        int screenshotAfterSteps = 0;
        bool exitAfterScreenshot = true;
        // A window nobody can see (no display, or SDL's dummy or offscreen video driver) is
        // refused with one "no display: ..." line ending in the program's advice, and run() answers 1
        // without launching. Programs a person runs set it; tests drive the loop on the dummy driver.
        bool requireDisplay = false;
        std::string noDisplayAdvice;   // "use --png to render without one"
        // Starts filling the screen; F11 or Alt+Enter toggles it (the show-all picture is kept,
        // letterboxed in the border colour).
        bool fullscreen = false;
        // The window's close button. When set it runs instead of ending the loop at once, so the
        // game can save first; the loop ends when the Director does.
        std::function<void()> onClose;
        // The back key (Escape).
        std::function<void()> onBack;
        // Runs once the display is known to be there, before the window opens: answering false
        // ends run() with 1 at once (the hook says why), launching nothing.
        std::function<bool()> beforeLaunch;
    };

    explicit DesktopApplication(Options options);

    // Opens the window, installs the SDL2_mixer audio backend, calls the launch hook and runs the
    // loop until the window is closed or the Director ends. Answers the process exit status. The
    // loop draws when a step ran or the window needs it, and otherwise sleeps until the next step
    // is due (or an event comes).
    int run(ApplicationHooks& hooks);

private:
    Options _options;
};

} // namespace engine
