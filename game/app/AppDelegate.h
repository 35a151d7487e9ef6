#pragma once

#include "engine/platform/ApplicationHooks.h"

#include <functional>

namespace engine {
class Scene;
}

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

    // The scene the launch starts with instead of the login scene (asked once everything is set
    // up); a factory answering null keeps the login scene.
    void setFirstScene(std::function<engine::Scene*()> factory) { _firstScene = std::move(factory); }

private:
    std::function<engine::Scene*()> _firstScene;
};
