#pragma once

namespace engine {

// A game controller's buttons in the common layout: A at the bottom of the four face buttons, B
// to its right.
enum class ControllerButton {
    A, B, X, Y,
    Back, Guide, Start,
    LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
};

// Sticks go from -1 to 1, with x to the right and y up (as design space is); triggers from 0 to 1.
enum class ControllerAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };

enum class ControllerPhase { Connected, Disconnected, ButtonPressed, ButtonReleased, AxisMoved };

// One change of one controller. Controllers are numbered by the platform from 0 in the order they
// were connected; a number is not reused while its controller stays connected.
class ControllerEvent {
public:
    ControllerEvent(ControllerPhase phase, int controller) : _phase(phase), _controller(controller) {}
    ControllerEvent(ControllerPhase phase, int controller, ControllerButton button)
        : _phase(phase), _controller(controller), _button(button)
    {
    }
    ControllerEvent(int controller, ControllerAxis axis, float value)
        : _phase(ControllerPhase::AxisMoved), _controller(controller), _axis(axis), _value(value)
    {
    }

    ControllerPhase getPhase() const { return _phase; }
    int getController() const { return _controller; }
    ControllerButton getButton() const { return _button; }
    ControllerAxis getAxis() const { return _axis; }
    float getValue() const { return _value; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    ControllerPhase _phase;
    int _controller;
    ControllerButton _button = ControllerButton::A;
    ControllerAxis _axis = ControllerAxis::LeftX;
    float _value = 0.0f;
    bool _stopped = false;
};

} // namespace engine
