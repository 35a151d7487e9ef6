/*
 * Checks how SDL input becomes engine input, first through the plain conversion functions and then
 * through a whole run of the desktop loop. In that run a scripted game pushes synthetic SDL events
 * from its own scheduled steps, the loop delivers them to listeners on a node, and the listeners,
 * the hooks and the back handler append to one shared log. The order of that log is the result
 * under test, so a new entry anywhere in the script changes what the last test expects.
 */
#include "engine/desktop/DesktopApplication.h"
#include "engine/desktop/SdlInput.h"
#include "engine/input/DeviceListeners.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(DesktopInputTest, SdlKeysAndModifiersGetTheEngineNames)
{
    // The mapping is many to one: Return and the keypad's Enter both give Enter. F5 stands for the
    // keys without an engine name, which give Unknown instead of failing.
    const std::pair<int, KeyCode> keys[] = {
        {SDLK_a, KeyCode::A},         {SDLK_z, KeyCode::Z},          {SDLK_0, KeyCode::Num0},
        {SDLK_9, KeyCode::Num9},      {SDLK_LEFT, KeyCode::Left},    {SDLK_DOWN, KeyCode::Down},
        {SDLK_RETURN, KeyCode::Enter}, {SDLK_KP_ENTER, KeyCode::Enter}, {SDLK_ESCAPE, KeyCode::Escape},
        {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_RSHIFT, KeyCode::RightShift}, {SDLK_F5, KeyCode::Unknown},
    };
    for (const auto& [sdl, engineKey] : keys) EXPECT_EQ(keyCodeFromSdl(sdl), engineKey) << SDL_GetKeyName(sdl);
    // Left and right variants fold into one flag each, and the lock keys in the next check add no
    // flag at all.
    EXPECT_EQ(keyModifiersFromSdl(KMOD_RSHIFT | KMOD_LCTRL), unsigned(KeyModShift | KeyModCtrl));
    EXPECT_EQ(keyModifiersFromSdl(KMOD_NUM | KMOD_CAPS), unsigned(KeyModNone));
}

TEST(DesktopInputTest, SticksTurnYUpAndTriggersNeverGoBelowZero)
{
    struct Case {
        ControllerAxis axis;
        int raw;
        float value;
    };
    // SDL's range is lopsided, yet both ends must give exactly 1 in size: -32768 divided by 32767
    // would be about -1.00003, too far off for EXPECT_FLOAT_EQ. The Y axes also change sign, so a
    // raw 32767 on LeftY becomes -1.
    const Case cases[] = {
        {ControllerAxis::LeftX, 32767, 1.0f},      {ControllerAxis::LeftX, -32768, -1.0f},
        {ControllerAxis::LeftX, 0, 0.0f},          {ControllerAxis::LeftY, 32767, -1.0f},   // pushed down
        {ControllerAxis::RightY, -32768, 1.0f},    {ControllerAxis::LeftTrigger, 32767, 1.0f},
        {ControllerAxis::RightTrigger, -5, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(controllerAxisValueFromSdl(c.axis, c.raw), c.value) << int(c.axis) << " " << c.raw;
    ControllerButton button;
    // The conversion reports success by its return value and the button through the reference, so
    // the ASSERT keeps the next line from reading a button that was never set.
    ASSERT_TRUE(controllerButtonFromSdl(SDL_CONTROLLER_BUTTON_START, button));
    EXPECT_EQ(button, ControllerButton::Start);
    ASSERT_TRUE(controllerButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_LEFT, button));
    EXPECT_EQ(button, ControllerButton::DPadLeft);
    EXPECT_FALSE(controllerButtonFromSdl(SDL_CONTROLLER_BUTTON_INVALID, button));
}

void pushKey(SDL_Keycode key)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
    // SDL_PushEvent copies the event into its queue, so the same struct can be changed and pushed
    // again as the release.
    event.type = SDL_KEYUP;
    SDL_PushEvent(&event);
}

void pushWindowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

// A game with one node listening to keys and to the trip to the background; it takes Escape from
// its fourth step on. It drives the window with synthetic events from its own steps.
class KeyedGame : public ApplicationHooks {
public:
    bool applicationDidFinishLaunching() override
    {
        Scene* scene = Scene::create();
        Node* node = Node::create();
        scene->addChild(node);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode key, KeyEvent* event) {
            log.push_back("key " + std::to_string(int(key)));
            // The step count is read when the key is delivered, not when it was pushed. The Escape
            // from step 2 is left alone and goes on to onBack, while the one from step 4 is
            // stopped here.
            if (key == KeyCode::Escape && steps >= 4) event->stopPropagation();
        };
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, node);
        auto* application = EventListenerApplication::create();
        application->onDidEnterBackground = [this] { log.push_back("listener background"); };
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(application, node);
        scene->schedule([this](float) { step(); }, "script");
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    // The animation is not stopped here, so steps go on in the background and step 6 can still
    // close the window.
    void applicationDidEnterBackground() override { log.push_back("hooks background"); }
    void applicationWillEnterForeground() override {}

    void step()
    {
        ++steps;
        if (steps == 2) {
            pushKey(SDLK_ESCAPE);   // nobody takes it: the back key
            pushKey(SDLK_z);
        }
        if (steps == 4) {
            pushKey(SDLK_ESCAPE);   // taken: no back key
            // Gaining focus adds nothing to the log because the foreground hook is empty; losing
            // it gives the last two entries.
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        }
        if (steps == 6) {
            SDL_Event close{};
            close.type = SDL_QUIT;
            SDL_PushEvent(&close);
        }
    }

    int steps = 0;
    std::vector<std::string> log;
};

TEST(DesktopInputTest, KeysReachTheGameFirstAndEscapeNobodyTookIsTheBackKey)
{
    // The last argument 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    HeadlessEngine engine;
    KeyedGame game;
    DesktopApplication::Options options;
    options.vsync = false;
    options.onBack = [&game] { game.log.push_back("back"); };
    EXPECT_EQ(DesktopApplication(options).run(game), 0);
    const std::string escape = "key " + std::to_string(int(KeyCode::Escape));
    // Step 2 gives Escape, back and Z; step 4 gives Escape without back, then the loss of focus,
    // which reaches the listener before the hooks.
    EXPECT_EQ(game.log, (std::vector<std::string>{escape, "back", "key " + std::to_string(int(KeyCode::Z)), escape,
                                                  "listener background", "hooks background"}));
}

} // namespace
