/*
 * Drives a running stage battle with keys, a controller and loss of the window, and checks the
 * craft's movement, the two skills and the pause overlay. Each test begins with play(), which
 * starts a battle and puts the craft at a known place, then sends input and steps the engine. The
 * value returned by a press matters as much as its effect: true means the battle took the input,
 * false leaves it to others, such as the back key.
 */
#include "BattleFixture.h"

#include "game/battle/BattleControls.h"
#include "game/battle/GamePause.h"

#include "engine/platform/ApplicationHooks.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::ControllerAxis;
using engine::ControllerButton;
using engine::KeyCode;
using engine::Vec2;

class BattleControlsTest : public BattleFixture {
protected:
    // A running stage battle with the craft in the middle of the screen.
    NewGame* play()
    {
        NewGame* game = start();
        makeDurable(game->getFighter());
        engine->step(1);
        // Placed after the first step, so that the tests measure from exactly (240, 400), the
        // middle of the 480 by 800 screen.
        craft()->setPosition(240, 400);
        return game;
    }
    // Looked up through the current battle on each call, so it stays right when a test calls
    // play() again and the earlier battle is replaced.
    engine::Node* craft() { return battle()->getFighter()->getCraftLayout(); }
};

// --- moving ----------------------------------------------------------------------------------

struct Motion {
    const char* name;
    // Sends the input once; whatever it does not release counts as held during the steps that
    // follow.
    std::function<void(engine::HeadlessEngine&)> hold;
    Vec2 perSecond;   // expected travel
};

// Gives GoogleTest a readable name to print; a std::function has no useful text form.
void PrintTo(const Motion& m, std::ostream* os) { *os << m.name; }

// The expected speeds come from the game's own constant, so tuning the craft's speed does not
// break these tests. On a diagonal each axis gets the full speed divided by the square root of
// two, which keeps the combined speed at kFull.
constexpr float kFull = BattleControls::kCraftSpeed;
const float kDiagonal = kFull / std::sqrt(2.0f);

// The fixture already derives from testing::Test, so only the parameter interface is added; the
// TEST_F tests can go on using the same base without a parameter.
class BattleControlsMotion : public BattleControlsTest, public testing::WithParamInterface<Motion> {};

TEST_P(BattleControlsMotion, HeldInputMovesTheCraftAtASteadySpeed)
{
    play();
    const Vec2 from = craft()->getPosition();
    GetParam().hold(*engine);
    // At 60 steps a second, 15 steps are 0.25 s, so the craft should cover a quarter of the
    // expected travel per second. The tolerance leaves room for rounding in the summed steps.
    engine->step(15);   // a quarter of a second
    const Vec2 moved = craft()->getPosition() - from;
    EXPECT_NEAR(moved.x, GetParam().perSecond.x / 4, 0.05f);
    EXPECT_NEAR(moved.y, GetParam().perSecond.y / 4, 0.05f);
}

// Two keys for the same direction count once, so Up with W gives kFull and not twice that, while
// opposite keys cancel. The stick and the keys share one limit as well. A positive LeftY moves the
// craft up. The last row expects an unplugged pad to let go of what was held on it.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BattleControlsMotion,
    testing::Values(
        Motion{"RightArrow", [](auto& e) { e.keyDown(KeyCode::Right); }, {kFull, 0}},
        Motion{"LetterA", [](auto& e) { e.keyDown(KeyCode::A); }, {-kFull, 0}},
        Motion{"UpArrowAndW", [](auto& e) { e.keyDown(KeyCode::Up); e.keyDown(KeyCode::W); }, {0, kFull}},
        Motion{"DiagonalIsNoFaster", [](auto& e) { e.keyDown(KeyCode::S); e.keyDown(KeyCode::Left); },
               {-kDiagonal, -kDiagonal}},
        Motion{"OppositeKeysCancel", [](auto& e) { e.keyDown(KeyCode::Left); e.keyDown(KeyCode::D); }, {0, 0}},
        Motion{"ShiftHalvesTheSpeed",
               [](auto& e) { e.keyDown(KeyCode::Right); e.keyDown(KeyCode::LeftShift, engine::KeyModShift); },
               {kFull / 2, 0}},
        Motion{"ReleasedKeyStops", [](auto& e) { e.keyDown(KeyCode::Up); e.keyUp(KeyCode::Up); }, {0, 0}},
        Motion{"DPad", [](auto& e) { e.controllerDown(ControllerButton::DPadDown); }, {0, -kFull}},
        Motion{"ShoulderHalvesThePad",
               [](auto& e) { e.controllerDown(ControllerButton::DPadLeft); e.controllerDown(ControllerButton::LeftShoulder); },
               {-kFull / 2, 0}},
        Motion{"StickFullTilt", [](auto& e) { e.moveControllerAxis(ControllerAxis::LeftY, 1.0f); }, {0, kFull}},
        // Past the dead zone of 0.25 the reach is stretched: 0.625 is half way.
        Motion{"StickHalfWay", [](auto& e) { e.moveControllerAxis(ControllerAxis::LeftX, 0.625f); }, {kFull / 2, 0}},
        Motion{"StickInsideTheDeadZone",
               [](auto& e) { e.moveControllerAxis(ControllerAxis::LeftX, 0.2f); e.moveControllerAxis(ControllerAxis::LeftY, -0.1f); },
               {0, 0}},
        Motion{"StickAndKeysNeverExceedFullSpeed",
               [](auto& e) { e.keyDown(KeyCode::Right); e.moveControllerAxis(ControllerAxis::LeftX, 1.0f); },
               {kFull, 0}},
        Motion{"UnpluggedPadStops",
               [](auto& e) { e.controllerDown(ControllerButton::DPadUp); e.disconnectController(); }, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleControlsTest, TheWholeCraftStaysInsideTheScreen)
{
    NewGame* game = play();
    const engine::Size size = game->getFighter()->getFighterSize();
    // With a size of zero the limits checked below would be the bare screen edges, and the test
    // would no longer show that the whole craft stays inside.
    ASSERT_GT(size.width, 0);
    engine->keyDown(KeyCode::Left);
    engine->keyDown(KeyCode::Up);
    engine->stepSeconds(3.0f);
    // The position is the craft's centre, so it stops half a craft short of each edge: a craft 60
    // wide could move between x 30 and x 450.
    EXPECT_EQ(craft()->getPosition(), Vec2(size.width / 2, 800 - size.height / 2));
    // The first two keys are released before the opposite ones go down; otherwise each pair would
    // cancel and the craft would stay in its corner.
    engine->keyUp(KeyCode::Left);
    engine->keyUp(KeyCode::Up);
    engine->keyDown(KeyCode::Right);
    engine->keyDown(KeyCode::Down);
    engine->stepSeconds(3.0f);
    EXPECT_EQ(craft()->getPosition(), Vec2(480 - size.width / 2, size.height / 2));
}

TEST_F(BattleControlsTest, NothingMovesWhilePausedAndAKeyHeldThroughThePauseCarriesOn)
{
    NewGame* game = play();
    engine->keyDown(KeyCode::Right);
    game->pauseBattle();
    engine->step(30);
    EXPECT_EQ(craft()->getPosition(), Vec2(240, 400));
    game->resumeBattle();
    engine->step(15);
    // The key was never pressed again after the pause; its held state alone carries the craft on
    // for a quarter of a second.
    EXPECT_NEAR(craft()->getPosition().x, 240 + kFull / 4, 0.05f);
}

// --- skills ----------------------------------------------------------------------------------

TEST_F(BattleControlsTest, ZAndAShieldXAndBSendTheCopiesOncePerPress)
{
    struct Case {
        const char* name;
        std::function<bool(engine::HeadlessEngine&)> press;
        bool shield;
    };
    const Case cases[] = {
        {"Z", [](auto& e) { return e.pressKey(KeyCode::Z); }, true},
        {"A", [](auto& e) { return e.pressController(ControllerButton::A); }, true},
        {"X", [](auto& e) { return e.pressKey(KeyCode::X); }, false},
        {"B", [](auto& e) { return e.pressController(ControllerButton::B); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adding 2 minus the current stock sets it to exactly 2, whatever the previous case used
        // up; the checks below can then expect 1 for the skill used and 2 for the other.
        data->addInvincibility(2 - data->getInvincibility());
        data->addSecKill(2 - data->getSecKill());
        NewGame* game = play();
        EXPECT_TRUE(c.press(*engine));
        if (c.shield) {
            // The key's own repeats while held use no second one.
            engine->keyDown(KeyCode::Z, engine::KeyModNone, true);
            EXPECT_EQ(data->getInvincibility(), 1);
            EXPECT_EQ(data->getSecKill(), 2);
            EXPECT_GT(game->getFighter()->getInvincibilityFrames(), 0);
        } else {
            // The third argument marks the event as a repeat. It is sent after the controller
            // press too, and there as well it must not use up a second item.
            engine->keyDown(KeyCode::X, engine::KeyModNone, true);
            EXPECT_EQ(data->getSecKill(), 1);
            EXPECT_EQ(data->getInvincibility(), 2);
            // The copies are sent together, so a single press already gives the full number.
            EXPECT_EQ(game->getCloneCount(), std::size_t(NewGame::kCloneCount));
        }
    }
}

// --- pausing ---------------------------------------------------------------------------------

TEST_F(BattleControlsTest, EscapePAndStartPressThePauseButtonAndASecondPressIsNoBackKey)
{
    struct Case {
        const char* name;
        std::function<bool(engine::HeadlessEngine&)> press;
    };
    const Case cases[] = {
        {"Escape", [](auto& e) { return e.pressKey(KeyCode::Escape); }},
        {"P", [](auto& e) { return e.pressKey(KeyCode::P); }},
        {"Start", [](auto& e) { return e.pressController(ControllerButton::Start); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame* game = play();
        EXPECT_TRUE(c.press(*engine));
        ASSERT_NE(onTop<GamePause>(), nullptr);
        EXPECT_FALSE(game->isBattleRunning());
        // Taken, so the desktop does not make it the back key (which would leave the stage).
        EXPECT_TRUE(engine->pressKey(KeyCode::Escape));
        // These presses come while the overlay is up. They are taken but do nothing: the battle is
        // still the same one two steps later, and the overlay has not begun its countdown.
        EXPECT_TRUE(engine->pressKey(KeyCode::P));
        engine->step(2);
        EXPECT_EQ(battle(), game);
        EXPECT_FALSE(onTop<GamePause>()->isCounting());
    }
}

TEST_F(BattleControlsTest, EnterOrStartContinuesFromThePauseOverlayAfterItsCountdown)
{
    // Start has two meanings: it pauses a running battle and continues a paused one. Here it is
    // pressed while the overlay is up.
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "Start" : "Enter");
        NewGame* game = play();
        // False while the battle runs: with no overlay open, Enter is left for others to use.
        EXPECT_FALSE(engine->pressKey(KeyCode::Enter)) << "nothing to continue yet";
        engine->pressKey(KeyCode::P);
        ASSERT_NE(onTop<GamePause>(), nullptr);
        EXPECT_TRUE(pad ? engine->pressController(ControllerButton::Start) : engine->pressKey(KeyCode::Enter));
        EXPECT_TRUE(onTop<GamePause>()->isCounting());
        // Three seconds of digits after a one-second wait, as a tap on "continue" does.
        engine->step(4 * 60);
        // One second of waiting and three of digits make 240 steps. The battle is still stopped
        // after the 240th and runs after the 241st, which also removes the overlay.
        EXPECT_FALSE(game->isBattleRunning());
        engine->step(1);
        EXPECT_TRUE(game->isBattleRunning());
        EXPECT_EQ(onTop<GamePause>(), nullptr);
    }
}

TEST_F(BattleControlsTest, EscapeStaysTheBackKeyWhenTheBattleIsStoppedByAnythingButThePause)
{
    NewGame* game = play();
    // This stops the battle without opening a GamePause, which is the difference the controls go
    // by: without the overlay they take neither Escape nor the skill key.
    game->pauseBattle();   // as a tutorial tip or the end of the battle does
    EXPECT_FALSE(engine->pressKey(KeyCode::Escape));
    EXPECT_FALSE(engine->pressKey(KeyCode::Z));
    EXPECT_EQ(onTop<GamePause>(), nullptr);
}

// --- leaving the window ----------------------------------------------------------------------

struct RecordingHooks : engine::ApplicationHooks {
    // Keeps the calls in the order they arrive, so the test can compare the whole sequence.
    std::vector<std::string> calls;
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
};

TEST_F(BattleControlsTest, LosingTheWindowOpensThePauseOverlayAndComingBackKeepsIt)
{
    RecordingHooks hooks;
    NewGame* game = play();
    engine->director().setApplicationHooks(&hooks);
    engine->keyDown(KeyCode::Right);   // its release is lost with the focus
    engine->enterBackground();
    engine->enterForeground();
    // The application's own hooks are still called, once each and in order, besides the battle
    // opening its overlay.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"background", "foreground"}));
    ASSERT_NE(onTop<GamePause>(), nullptr);
    EXPECT_FALSE(game->isBattleRunning());

    engine->pressKey(KeyCode::Enter);
    engine->step(4 * 60 + 1);
    ASSERT_TRUE(game->isBattleRunning());
    // Unlike a key held through an ordinary pause, the Right key must be forgotten here, because
    // its release would never arrive. The position is taken once the battle runs again, so any
    // movement in the next ten steps would come from that key.
    const Vec2 at = craft()->getPosition();
    engine->step(10);
    EXPECT_EQ(craft()->getPosition(), at) << "no key is held any more";
    // The hooks object is local to this test, so the director has to let go of it before it is
    // destroyed.
    engine->director().setApplicationHooks(nullptr);
}

TEST_F(BattleControlsTest, LosingTheWindowWhileAlreadyStoppedAddsNoOverlay)
{
    NewGame* game = play();
    engine->pressKey(KeyCode::Escape);
    engine->enterBackground();
    engine->enterForeground();
    int overlays = 0;
    // Each child that is a GamePause adds one, so a second overlay stacked on the first would make
    // the count 2.
    for (engine::Node* child : engine->runningScene()->getChildren()) overlays += dynamic_cast<GamePause*>(child) != nullptr;
    EXPECT_EQ(overlays, 1);

    game = play();
    // The other way of being stopped: no overlay is open, and losing the window must not put one
    // over whatever stopped the battle.
    game->pauseBattle();   // a tutorial tip is up
    engine->enterBackground();
    EXPECT_EQ(onTop<GamePause>(), nullptr);
}

} // namespace
