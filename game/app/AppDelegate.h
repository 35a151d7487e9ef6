#pragma once

#include "engine/platform/ApplicationHooks.h"

#include <functional>
#include <string>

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
    // The language of this run whatever the profile says: "zh" or "en" (the command line's --lang);
    // "" leaves it to the profile's choice and then the system's.
    void setLanguage(std::string code) { _language = std::move(code); }

private:
    std::function<engine::Scene*()> _firstScene;
    std::string _language;
};
