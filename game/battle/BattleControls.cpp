/*
 * Turns keyboard, controller and application events into craft movement and battle actions. The
 * listeners set up in init record what is held in _keys and _pads, and update reads that state
 * each frame to move the craft. Skills, pause and continue act at the moment of the press instead;
 * each reports whether it found something to act on, and that answer decides whether the event
 * stops there. The battle and the pause overlay are looked up in the scene at each use, so their
 * absence simply means the input is not acted on.
 */
#include "game/battle/BattleControls.h"

#include "game/battle/GamePause.h"
#include "game/battle/NewGame.h"

#include "engine/input/DeviceListeners.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

// The Shift keys count as movement because they are read as held state by isPrecise, not acted on
// once per press.
bool isMovementKey(KeyCode key)
{
    switch (key) {
    case KeyCode::Left:
    case KeyCode::Right:
    case KeyCode::Up:
    case KeyCode::Down:
    case KeyCode::A:
    case KeyCode::D:
    case KeyCode::W:
    case KeyCode::S:
    case KeyCode::LeftShift:
    case KeyCode::RightShift: return true;
    default: return false;
    }
}

bool isMovementButton(ControllerButton button)
{
    switch (button) {
    case ControllerButton::DPadUp:
    case ControllerButton::DPadDown:
    case ControllerButton::DPadLeft:
    case ControllerButton::DPadRight:
    case ControllerButton::LeftShoulder:
    case ControllerButton::RightShoulder: return true;
    default: return false;
    }
}

// At most 1 long, keeping the direction.
Vec2 capped(const Vec2& v)
{
    // A diagonal (1, 1) is 1.41 long and becomes (0.71, 0.71). Shorter vectors pass unchanged, so
    // a zero vector never reaches the division.
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 1.0f ? Vec2(v.x / length, v.y / length) : v;
}

} // namespace

BattleControls* BattleControls::create() { return createAutoreleased<BattleControls>(); }

bool BattleControls::init()
{
    if (!Node::init()) return false;
    EventDispatcher& dispatcher = getEventDispatcher();

    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, KeyEvent* event) { keyPressed(key, event); };
    keys->onKeyReleased = [this](KeyCode key, KeyEvent* event) { keyReleased(key, event); };
    dispatcher.addEventListenerWithSceneGraphPriority(keys, this);

    auto* pads = EventListenerController::create();
    pads->onButtonPressed = [this](int c, ControllerButton b, ControllerEvent* e) { buttonPressed(c, b, e); };
    pads->onButtonReleased = [this](int c, ControllerButton b, ControllerEvent* e) { buttonReleased(c, b, e); };
    pads->onAxisMoved = [this](int c, ControllerAxis a, float v, ControllerEvent* e) { axisMoved(c, a, v, e); };
    // Forgetting the whole pad drops its held buttons and last stick position, which would
    // otherwise keep steering the craft with no release to end it.
    pads->onDisconnected = [this](int c, ControllerEvent*) { _pads.erase(c); };
    dispatcher.addEventListenerWithSceneGraphPriority(pads, this);

    auto* application = EventListenerApplication::create();
    application->onDidEnterBackground = [this] { wentToBackground(); };
    dispatcher.addEventListenerWithSceneGraphPriority(application, this);

    scheduleUpdate();
    return true;
}

// Null when the scene has no battle, so callers check the result before using it.
NewGame* BattleControls::battle() const { return NewGame::inSceneOf(const_cast<BattleControls*>(this)); }

GamePause* BattleControls::pauseOverlay() const
{
    Scene* scene = const_cast<BattleControls*>(this)->getScene();
    if (!scene) return nullptr;
    // Only the scene's direct children are searched; an overlay nested deeper would not be found.
    for (Node* child : scene->getChildren())
        if (auto* overlay = dynamic_cast<GamePause*>(child)) return overlay;
    return nullptr;
}

// --- what the player asks for ----------------------------------------------------------------

bool BattleControls::pause()
{
    // True also when the overlay is already open, which keeps the press from travelling on. False
    // means neither a running battle nor an overlay was there.
    NewGame* game = battle();
    if (game && game->isBattleRunning()) {
        game->pressPause();
        return true;
    }
    // The pause button is covered by its overlay: a second press does nothing (and is no back key,
    // which would leave the stage).
    return pauseOverlay() != nullptr;
}

bool BattleControls::continueFromPause()
{
    GamePause* overlay = pauseOverlay();
    if (!overlay) return false;
    overlay->BackTOGame(nullptr);   // the countdown, once however often it is asked for
    return true;
}

bool BattleControls::skill(int which)
{
    NewGame* game = battle();
    if (!game || !game->isBattleRunning()) return false;
    // The press counts as taken once the battle is running; pressSkill reports nothing back here.
    game->pressSkill(static_cast<SKILLTYPE>(which));
    return true;
}

void BattleControls::wentToBackground()
{
    // Key and button releases may be lost while the window is away.
    _keys.clear();
    // This resets the sticks too, so a tilted stick counts as centred until its next axis event.
    _pads.clear();
    NewGame* game = battle();
    if (game && game->isBattleRunning()) game->pressPause();
}

// --- keys and buttons ------------------------------------------------------------------------

void BattleControls::keyPressed(KeyCode key, KeyEvent* event)
{
    // Tested before the repeat check: a repeat only inserts the same key again, and it restores a
    // key still held after wentToBackground emptied the set.
    if (isMovementKey(key)) {
        _keys.insert(key);
        event->stopPropagation();
        return;
    }
    // Without this a held P or Z would trigger its action again at each repeat.
    if (event->isRepeat()) {
        // A held key acts once; its repeats are still taken where the press was.
        if (key == KeyCode::Escape || key == KeyCode::P || key == KeyCode::Z || key == KeyCode::X ||
            key == KeyCode::Enter)
            if (battle()) event->stopPropagation();
        return;
    }
    bool taken = false;
    switch (key) {
    case KeyCode::Z: taken = skill(SKILL_Invincibility); break;
    case KeyCode::X: taken = skill(SKILL_SecKill); break;
    case KeyCode::Escape:
    case KeyCode::P: taken = pause(); break;
    case KeyCode::Enter: taken = continueFromPause(); break;
    default: break;
    }
    if (taken) event->stopPropagation();
}

void BattleControls::keyReleased(KeyCode key, KeyEvent* event)
{
    // Only a key recorded as held is taken. A release whose press was never recorded, or was
    // cleared meanwhile, passes on to other listeners.
    if (_keys.erase(key)) event->stopPropagation();
}

void BattleControls::buttonPressed(int controller, ControllerButton button, ControllerEvent* event)
{
    if (isMovementButton(button)) {
        // Indexing creates the pad's entry on its first input, so controllers need no
        // registration.
        _pads[controller].held.insert(button);
        event->stopPropagation();
        return;
    }
    bool taken = false;
    switch (button) {
    case ControllerButton::A: taken = skill(SKILL_Invincibility); break;
    case ControllerButton::B: taken = skill(SKILL_SecKill); break;
    case ControllerButton::Start: {
        // One button both ways: it pauses a running battle and continues from the overlay.
        NewGame* game = battle();
        taken = game && game->isBattleRunning() ? pause() : continueFromPause();
        break;
    }
    default: break;
    }
    if (taken) event->stopPropagation();
}

void BattleControls::buttonReleased(int controller, ControllerButton button, ControllerEvent* event)
{
    // Looked up with find so that a stray release does not create an entry for an unknown
    // controller.
    auto pad = _pads.find(controller);
    if (pad != _pads.end() && pad->second.held.erase(button)) event->stopPropagation();
}

void BattleControls::axisMoved(int controller, ControllerAxis axis, float value, ControllerEvent* event)
{
    // The last value stays until the next event, so a stick held still keeps steering. The other
    // axes are left to other listeners.
    if (axis == ControllerAxis::LeftX) _pads[controller].stick.x = value;
    else if (axis == ControllerAxis::LeftY) _pads[controller].stick.y = value;
    else return;
    event->stopPropagation();
}

// --- moving ------------------------------------------------------------------------------------

Vec2 BattleControls::heldDirection() const
{
    auto held = [this](KeyCode a, KeyCode b) { return _keys.count(a) || _keys.count(b) ? 1.0f : 0.0f; };
    // Opposite keys cancel: Left with D gives 0 on x.
    Vec2 digital(held(KeyCode::Right, KeyCode::D) - held(KeyCode::Left, KeyCode::A),
                 held(KeyCode::Up, KeyCode::W) - held(KeyCode::Down, KeyCode::S));
    Vec2 analog;
    for (const auto& entry : _pads) {
        const auto& pad = entry.second;   // a lambda may not capture a structured binding in C++17
        auto down = [&pad](ControllerButton b) { return pad.held.count(b) ? 1.0f : 0.0f; };
        // Keys and the d-pads of all controllers add up, so D with a d-pad right gives 2 until the
        // clamp below brings it back to 1.
        digital.x += down(ControllerButton::DPadRight) - down(ControllerButton::DPadLeft);
        digital.y += down(ControllerButton::DPadUp) - down(ControllerButton::DPadDown);
        // Past the dead zone the stick's reach is stretched back over 0..1, so a small tilt
        // creeps instead of jumping to a quarter of the speed.
        const float reach = std::min(std::sqrt(pad.stick.x * pad.stick.x + pad.stick.y * pad.stick.y), 1.0f);
        if (reach > kStickDeadZone) {
            // Dividing by reach keeps the stick's direction. A stick at (0.5, 0) has scale 0.25 /
            // 0.75 / 0.5 = 0.67 and yields 0.33. The dead zone test also keeps a centred stick
            // from dividing by zero.
            const float scale = (reach - kStickDeadZone) / (1.0f - kStickDeadZone) / reach;
            analog = analog + Vec2(pad.stick.x * scale, pad.stick.y * scale);
        }
    }
    digital = Vec2(std::clamp(digital.x, -1.0f, 1.0f), std::clamp(digital.y, -1.0f, 1.0f));
    // The inner cap stops diagonal keys from outweighing the stick, the outer one limits the sum.
    // Right and Up with a stick fully right give (1.71, 0.71), which is cut to (0.92, 0.38).
    return capped(capped(digital) + analog);
}

bool BattleControls::isPrecise() const
{
    if (_keys.count(KeyCode::LeftShift) || _keys.count(KeyCode::RightShift)) return true;
    for (const auto& [number, pad] : _pads) {
        (void)number;
        if (pad.held.count(ControllerButton::LeftShoulder) || pad.held.count(ControllerButton::RightShoulder))
            return true;
    }
    return false;
}

void BattleControls::update(float dt)
{
    const Vec2 direction = heldDirection();
    if (direction.x == 0.0f && direction.y == 0.0f) return;
    NewGame* game = battle();
    if (!game) return;
    // Scaling by dt makes the speed independent of the frame rate: a full push for 1/60 s moves 7
    // points, or 3.5 when precise.
    const float distance = kCraftSpeed * (isPrecise() ? kPreciseFactor : 1.0f) * dt;
    game->moveCraftBy(Vec2(direction.x * distance, direction.y * distance));
}
