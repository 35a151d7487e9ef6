/*
 * Turns SDL keyboard and game-controller events into the engine's own events and sends them
 * through the Director's dispatcher. The free functions translate single SDL values, while
 * SdlInput keeps a map of open controllers keyed by SDL's instance id. A controller has to be
 * announced as added before its buttons and axes count, because handle() looks up its number in
 * that map and drops input from controllers it doesn't find there. Removal closes the controller
 * and frees its number for the next one.
 */
#include "engine/desktop/SdlInput.h"

#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

KeyCode keyCodeFromSdl(int key)
{
    // Letters and digits are mapped by their distance from the first one, so SDLK_c becomes
    // KeyCode::A + 2. This needs KeyCode to keep A to Z, and likewise Num0 to Num9, consecutive
    // and in order.
    if (key >= SDLK_a && key <= SDLK_z) return KeyCode(int(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return KeyCode(int(KeyCode::Num0) + (key - SDLK_0));
    switch (key) {
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftCtrl;
    case SDLK_RCTRL: return KeyCode::RightCtrl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    default: return KeyCode::Unknown;
    }
}

unsigned keyModifiersFromSdl(unsigned modifiers)
{
    unsigned out = KeyModNone;
    // KMOD_SHIFT, KMOD_CTRL and KMOD_ALT each cover the left and right key, so either side sets
    // the one engine flag. Other SDL modifiers, such as Caps Lock, are dropped.
    if (modifiers & KMOD_SHIFT) out |= KeyModShift;
    if (modifiers & KMOD_CTRL) out |= KeyModCtrl;
    if (modifiers & KMOD_ALT) out |= KeyModAlt;
    return out;
}

// On false `button` is left unwritten, so callers must check the result before reading it.
bool controllerButtonFromSdl(int sdlButton, ControllerButton& button)
{
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: button = ControllerButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: button = ControllerButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: button = ControllerButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: button = ControllerButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: button = ControllerButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_GUIDE: button = ControllerButton::Guide; return true;
    case SDL_CONTROLLER_BUTTON_START: button = ControllerButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: button = ControllerButton::LeftStick; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: button = ControllerButton::RightStick; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: button = ControllerButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: button = ControllerButton::RightShoulder; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: button = ControllerButton::DPadUp; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: button = ControllerButton::DPadDown; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: button = ControllerButton::DPadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: button = ControllerButton::DPadRight; return true;
    default: return false;
    }
}

// Same contract as for buttons: `axis` is written only when the answer is true.
bool controllerAxisFromSdl(int sdlAxis, ControllerAxis& axis)
{
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: axis = ControllerAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: axis = ControllerAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: axis = ControllerAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: axis = ControllerAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: axis = ControllerAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: axis = ControllerAxis::RightTrigger; return true;
    default: return false;
    }
}

float controllerAxisValueFromSdl(ControllerAxis axis, int raw)
{
    // SDL reads -32768..32767 with y down; the extra step below zero is clamped away.
    const float value = std::clamp(float(raw) / 32767.0f, -1.0f, 1.0f);
    switch (axis) {
    case ControllerAxis::LeftY:
    // SDL reports a stick pushed fully up as -32768, which is clamped to -1 and negated here to 1.
    case ControllerAxis::RightY: return -value;
    case ControllerAxis::LeftTrigger:
    // Triggers rest at 0 and have no negative side, so a reading below zero counts as released.
    case ControllerAxis::RightTrigger: return std::max(value, 0.0f);
    default: return value;
    }
}

SdlInput::SdlInput()
{
    // A failure here only costs controller support; key events are still handled.
    _started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!_started) NG_LOG_WARN("desktop: no game controller support: %s", SDL_GetError());
}

SdlInput::~SdlInput()
{
    // The controllers must be closed while the subsystem that opened them is still running.
    for (auto& [instance, pad] : _pads) {
        (void)instance;
        SDL_GameControllerClose(pad.controller);
    }
    // SDL counts subsystem starts, so only a successful start may be matched by a quit.
    if (_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Answers -1 for an instance that isn't open, which can't clash with a real number since those
// start at 0.
int SdlInput::numberFor(int instance) const
{
    auto it = _pads.find(instance);
    return it == _pads.end() ? -1 : it->second.number;
}

void SdlInput::open(int deviceIndex)
{
    // A controller present at start can be announced twice.
    const SDL_JoystickID known = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // The device index is only a position in SDL's current list, so the check for a repeat uses
    // the instance id. A negative id means SDL couldn't tell, and opening is then tried anyway.
    if (known >= 0 && _pads.count(known)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        NG_LOG_WARN("desktop: cannot open game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Counts up until no open controller has the number: with 0 and 2 in use, 0 is rejected and 1
    // is chosen. The others keep their numbers when one is unplugged.
    int number = 0;
    while (std::any_of(_pads.begin(), _pads.end(), [number](const auto& p) { return p.second.number == number; }))
        ++number;
    // Stored before the event goes out, so the controller is already registered when listeners
    // hear of it.
    _pads[instance] = Pad{controller, number};
    ControllerEvent event(ControllerPhase::Connected, number);
    Director::getInstance()->getEventDispatcher().dispatchController(event);
}

void SdlInput::close(int instance)
{
    auto it = _pads.find(instance);
    // A controller that was never opened here was never announced as connected, so it gets no
    // disconnect event either.
    if (it == _pads.end()) return;
    // Copied out because erasing the entry invalidates the iterator, and the event still needs the
    // number.
    const int number = it->second.number;
    SDL_GameControllerClose(it->second.controller);
    _pads.erase(it);
    ControllerEvent event(ControllerPhase::Disconnected, number);
    Director::getInstance()->getEventDispatcher().dispatchController(event);
}

bool SdlInput::handle(const SDL_Event& event, bool& taken)
{
    // Cleared first, so paths that dispatch nothing, as well as plugging and unplugging, report
    // the event as not taken.
    taken = false;
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Keys without an engine name are dispatched too, as KeyCode::Unknown, and auto-repeats go
        // out as further presses marked as repeats.
        KeyEvent key(event.type == SDL_KEYDOWN ? KeyPhase::Pressed : KeyPhase::Released,
                     keyCodeFromSdl(event.key.keysym.sym), keyModifiersFromSdl(event.key.keysym.mod),
                     event.key.repeat != 0);
        taken = dispatcher.dispatchKey(key);
        return true;
    }
    // SDL puts a device index in `which` when a controller is added, but an instance id when one
    // is removed and in button and axis events.
    case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        ControllerButton button;
        const int number = numberFor(event.cbutton.which);
        // Input from an unopened controller or an unnamed button is dropped, yet still answers
        // true because it was a controller event. The number is checked first, and `button` is
        // read only after the translation has filled it in.
        if (number < 0 || !controllerButtonFromSdl(event.cbutton.button, button)) return true;
        ControllerEvent pad(event.type == SDL_CONTROLLERBUTTONDOWN ? ControllerPhase::ButtonPressed
                                                                   : ControllerPhase::ButtonReleased,
                            number, button);
        taken = dispatcher.dispatchController(pad);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        ControllerAxis axis;
        const int number = numberFor(event.caxis.which);
        if (number < 0 || !controllerAxisFromSdl(event.caxis.axis, axis)) return true;
        ControllerEvent pad(number, axis, controllerAxisValueFromSdl(axis, event.caxis.value));
        taken = dispatcher.dispatchController(pad);
        return true;
    }
    // False leaves the event to the caller, as it is neither a key nor a controller event handled
    // here.
    default: return false;
    }
}

} // namespace engine
