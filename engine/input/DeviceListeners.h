#pragma once

#include "engine/input/ControllerEvent.h"
#include "engine/input/EventListener.h"
#include "engine/input/KeyEvent.h"

#include <functional>

namespace engine {

// Keys, registered with the EventDispatcher like touch listeners. Keys have no place on screen:
// every awake listener hears them, node-bound ones topmost first, until one stops the event.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, KeyEvent*)> onKeyPressed;
    std::function<void(KeyCode, KeyEvent*)> onKeyReleased;

    EventListenerKeyboard* clone() const override;

    EventListenerKeyboard() = default;   // for createAutoreleased; use create()
};

// Game controllers: buttons, sticks and triggers, and controllers coming and going. Ordered and
// stopped as keys are.
class EventListenerController : public EventListener {
public:
    static EventListenerController* create();
    bool init() { return true; }

    std::function<void(int controller, ControllerEvent*)> onConnected;
    std::function<void(int controller, ControllerEvent*)> onDisconnected;
    std::function<void(int controller, ControllerButton, ControllerEvent*)> onButtonPressed;
    std::function<void(int controller, ControllerButton, ControllerEvent*)> onButtonReleased;
    std::function<void(int controller, ControllerAxis, float value, ControllerEvent*)> onAxisMoved;

    EventListenerController* clone() const override;

    EventListenerController() = default;   // for createAutoreleased; use create()
};

// The application leaving the player's sight (the window lost its focus or was minimised) and
// coming back. Heard by every awake listener, before the application hooks run, so a screen can
// react (a battle pauses) while its timers can still be set up.
class EventListenerApplication : public EventListener {
public:
    static EventListenerApplication* create();
    bool init() { return true; }

    std::function<void()> onDidEnterBackground;
    std::function<void()> onWillEnterForeground;

    EventListenerApplication* clone() const override;

    EventListenerApplication() = default;   // for createAutoreleased; use create()
};

} // namespace engine
