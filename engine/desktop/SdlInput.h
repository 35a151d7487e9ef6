#pragma once

#include "engine/input/ControllerEvent.h"
#include "engine/input/KeyEvent.h"

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// SDL's names for keys, controller buttons and axes, in the engine's terms. The arguments are
// SDL's own values (SDL_Keycode, SDL_Keymod, SDL_GameControllerButton, SDL_GameControllerAxis, a
// raw axis reading); false where the engine has no name for them.
KeyCode keyCodeFromSdl(int sdlKey);
unsigned keyModifiersFromSdl(unsigned sdlModifiers);
bool controllerButtonFromSdl(int sdlButton, ControllerButton& button);
bool controllerAxisFromSdl(int sdlAxis, ControllerAxis& axis);
// Sticks to -1..1 with y up, triggers to 0..1.
float controllerAxisValueFromSdl(ControllerAxis axis, int raw);

// Feeds SDL's keyboard and game-controller events to the Director's event dispatcher. It starts
// SDL's controller support itself and opens each controller as it is plugged in (the ones there
// at start arrive as plugged in, too); controllers are numbered from 0, the lowest free number.
class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Answers whether `event` was a key or controller event; `taken`, whether a listener stopped it.
    bool handle(const SDL_Event& event, bool& taken);

private:
    int numberFor(int instance) const;
    void open(int deviceIndex);
    void close(int instance);

    struct Pad {
        _SDL_GameController* controller;
        int number;
    };
    std::map<int, Pad> _pads;   // by SDL's instance id
    bool _started = false;
};

} // namespace engine
