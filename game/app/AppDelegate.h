#pragma once

#include "engine/platform/ApplicationHooks.h"

// The game's start-up and lifecycle: the view and frame rate, the data store, the platform bridge,
// the screens' registry, then the login scene. Going to the background saves before anything
// stops, so a phone that kills the app in the background (or a closed window) loses nothing.
class AppDelegate : public engine::ApplicationHooks {
public:
    static constexpr float kDesignWidth = 480.0f;
    static constexpr float kDesignHeight = 800.0f;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
