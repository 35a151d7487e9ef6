#include "engine/input/Touch.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/desktop/DesktopApplication.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records the touches it gets, in design points.
class TouchLog : public Layer {
public:
    bool onTouchBegan(Touch* t, Event*) override { return log("began", t); }
    void onTouchMoved(Touch* t, Event*) override { log("moved", t); }
    void onTouchEnded(Touch* t, Event*) override { log("ended", t); }
    void onTouchCancelled(Touch* t, Event*) override { log("cancelled", t); }
    bool log(const char* phase, Touch* t)
    {
        const Vec2 p = t->getLocation();
        entries.push_back(std::string(phase) + " " + std::to_string(int(std::lround(p.x))) + "," +
                          std::to_string(int(std::lround(p.y))));
        return true;
    }
    std::vector<std::string> entries;
};

void pushMouse(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void pushWindowEvent(Uint8 what)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

// A game that, once launched, drives the window with synthetic events from its own frame steps:
// a mouse drag, then a loss of focus (its background hook brings the focus back), then closing.
class ScriptedGame : public ApplicationHooks {
public:
    bool applicationDidFinishLaunching() override
    {
        ++launches;
        Director* director = Director::getInstance();
        director->getView().setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
        Scene* scene = Scene::create();
        layer = createAutoreleased<TouchLog>();
        layer->setTouchEnabled(true);
        scene->addChild(layer.get());
        scene->schedule([this](float) { step(); }, "script");
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override
    {
        events.push_back("background");
        Director::getInstance()->stopAnimation();
        pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    void applicationWillEnterForeground() override
    {
        events.push_back("foreground");
        Director::getInstance()->startAnimation();
    }

    void step()
    {
        ++steps;
        // The window is 400 × 400 points: the design area at half size with 80-point borders left
        // and right, so window (130, 350) is design (100, 100).
        if (steps == 2) {
            pushMouse(SDL_MOUSEBUTTONDOWN, 130, 350);
            pushMouse(SDL_MOUSEMOTION, 140, 340);
            pushMouse(SDL_MOUSEBUTTONUP, 140, 340);
            pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        }
        if (steps == 4) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (steps == 8) {
            SDL_Event close{};
            close.type = SDL_QUIT;   // what closing the window sends
            SDL_PushEvent(&close);
        }
    }

    int launches = 0;
    int steps = 0;
    RefPtr<TouchLog> layer;   // outlives the scene, so the record can be read after the loop
    std::vector<std::string> events;
};

TEST(DesktopApplicationTest, MouseBecomesATouchFocusDrivesTheHooksAndClosingEndsTheLoop)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    HeadlessEngine engine;
    ScriptedGame game;
    DesktopApplication::Options options;
    options.width = 400;
    options.height = 400;
    options.vsync = false;
    const int status = DesktopApplication(options).run(game);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(game.launches, 1);
    // Events are seen between loop turns; a slow machine may run a few catch-up steps in one turn.
    EXPECT_GE(game.steps, 8);
    EXPECT_LE(game.steps, 8 + Director::kMaxCatchUpSteps);
    EXPECT_EQ(game.events, (std::vector<std::string>{"background", "foreground"}));
    ASSERT_TRUE(game.layer);
    EXPECT_EQ(game.layer->entries, (std::vector<std::string>{"began 100,100", "moved 120,120", "ended 120,120"}));
    EXPECT_TRUE(Director::getInstance()->isEnded());
}

} // namespace
