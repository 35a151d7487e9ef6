#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

#include <map>
#include <set>

namespace engine {
enum class ControllerAxis;
enum class ControllerButton;
enum class KeyCode;
class ControllerEvent;
class KeyEvent;
} // namespace engine

class GamePause;
class NewGame;

// The keyboard and game controllers in battle, beside the finger. A node in the battle's scene
// (not in the battle layer, so it still hears keys while the battle is paused):
//
//   arrows or WASD, the left stick or the d-pad   move the craft at a steady speed, all of it kept
//                                                 in sight; Shift (a shoulder button) halves it
//   Z, A                                          the shield skill
//   X, B                                          the instant kill
//   Escape or P, Start                            the pause button
//   Enter, Start                                  continue, on the pause overlay
//
// The window losing focus or being minimised while the battle runs opens the pause overlay, as
// the pause button does. Keys it acts on are taken, so Escape is not also the back key then;
// elsewhere (a tutorial tip, the result screens) Escape stays the back key.
class BattleControls : public engine::Node {
public:
    static constexpr int kTag = 2;                 // the battle's scene's child
    static constexpr float kCraftSpeed = 420.0f;   // design points per second
    static constexpr float kPreciseFactor = 0.5f;  // Shift
    static constexpr float kStickDeadZone = 0.25f; // of the stick's reach, ignored

    static BattleControls* create();
    bool init() override;

    // Moves the craft by what is held, every frame.
    void update(float dt) override;

    // Where the held keys, buttons and sticks point, at most 1 long (y up).
    engine::Vec2 heldDirection() const;
    bool isPrecise() const;

    BattleControls() = default;   // for createAutoreleased; use create()

private:
    void keyPressed(engine::KeyCode key, engine::KeyEvent* event);
    void keyReleased(engine::KeyCode key, engine::KeyEvent* event);
    void buttonPressed(int controller, engine::ControllerButton button, engine::ControllerEvent* event);
    void buttonReleased(int controller, engine::ControllerButton button, engine::ControllerEvent* event);
    void axisMoved(int controller, engine::ControllerAxis axis, float value, engine::ControllerEvent* event);
    void wentToBackground();
    // Each answers whether it had anything to act on (the input is then taken).
    bool pause();
    bool continueFromPause();
    bool skill(int which);
    NewGame* battle() const;
    GamePause* pauseOverlay() const;

    struct Pad {
        engine::Vec2 stick;
        std::set<engine::ControllerButton> held;
    };
    std::set<engine::KeyCode> _keys;   // held
    std::map<int, Pad> _pads;          // by controller number
};
