/*
 * Builds and copies the listeners for keys, controllers and the application's state. Each clone
 * starts from a fresh create, then takes over the handlers and the enabled flag but nothing about
 * registration, so the copy has to be registered on its own.
 */
#include "engine/input/DeviceListeners.h"

namespace engine {

EventListenerKeyboard* EventListenerKeyboard::create() { return createAutoreleased<EventListenerKeyboard>(); }

EventListenerKeyboard* EventListenerKeyboard::clone() const
{
    auto* copy = create();
    copy->onKeyPressed = onKeyPressed;
    copy->onKeyReleased = onKeyReleased;
    copy->setEnabled(isEnabled());
    return copy;
}

EventListenerController* EventListenerController::create() { return createAutoreleased<EventListenerController>(); }

EventListenerController* EventListenerController::clone() const
{
    auto* copy = create();
    // A handler added to the class must be copied here too, or clones go without it.
    copy->onConnected = onConnected;
    copy->onDisconnected = onDisconnected;
    copy->onButtonPressed = onButtonPressed;
    copy->onButtonReleased = onButtonReleased;
    copy->onAxisMoved = onAxisMoved;
    copy->setEnabled(isEnabled());
    return copy;
}

EventListenerApplication* EventListenerApplication::create()
{
    return createAutoreleased<EventListenerApplication>();
}

EventListenerApplication* EventListenerApplication::clone() const
{
    auto* copy = create();
    copy->onDidEnterBackground = onDidEnterBackground;
    copy->onWillEnterForeground = onWillEnterForeground;
    copy->setEnabled(isEnabled());
    return copy;
}

} // namespace engine
