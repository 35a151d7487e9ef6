#pragma once

namespace engine {

// The keys the engine knows, whatever the platform calls them. Keys without a name here arrive as
// Unknown (and are still delivered, so a listener can see that something was pressed).
enum class KeyCode {
    Unknown,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Left, Right, Up, Down,
    Escape, Enter, Space, Tab, Backspace,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
};

// Modifier keys held with a key, as bits.
enum KeyModifier : unsigned {
    KeyModNone = 0,
    KeyModShift = 1u << 0,
    KeyModCtrl = 1u << 1,
    KeyModAlt = 1u << 2,
};

enum class KeyPhase { Pressed, Released };

// One key going down or up. A key held down repeats its press with `isRepeat()` set (the
// platform's auto-repeat); a listener that acts once per press ignores those.
class KeyEvent {
public:
    KeyEvent(KeyPhase phase, KeyCode code, unsigned modifiers = KeyModNone, bool repeat = false)
        : _phase(phase), _code(code), _modifiers(modifiers), _repeat(repeat)
    {
    }
    KeyPhase getPhase() const { return _phase; }
    KeyCode getKeyCode() const { return _code; }
    unsigned getModifiers() const { return _modifiers; }
    bool hasModifier(KeyModifier modifier) const { return (_modifiers & modifier) != 0; }
    bool isRepeat() const { return _repeat; }
    // A listener that used the key stops it: no later listener sees it, and the platform does not
    // give the key its own meaning (Escape as the back key).
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    KeyPhase _phase;
    KeyCode _code;
    unsigned _modifiers;
    bool _repeat;
    bool _stopped = false;
};

} // namespace engine
