#pragma once

namespace engine {
class Scene;
}

// The back key (Escape on the desktop): on a popup it acts as the popup's "close_all" button, on a
// full screen as its "back_all" button, and where there is neither (the main menu, a battle) it
// does nothing. The topmost shown popup wins; the button is tapped as a finger would tap it, so a
// hidden, disabled or covered button does what a tap on it would do: nothing.
class BackKey {
public:
    static constexpr const char* kCloseButton = "close_all";
    static constexpr const char* kBackButton = "back_all";

    // Answers whether a button was tapped.
    static bool press(engine::Scene* scene);
    // The running scene.
    static bool press();
};
