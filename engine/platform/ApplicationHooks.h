#pragma once

namespace engine {

// What the platform calls on the game: once at launch, and when the app goes to the background
// (the desktop: window minimised or unfocused) and comes back.
class ApplicationHooks {
public:
    virtual ~ApplicationHooks() = default;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

} // namespace engine
