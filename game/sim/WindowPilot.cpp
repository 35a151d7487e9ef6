#include "game/sim/WindowPilot.h"

#include "game/sim/Autopilot.h"
#include "game/sim/BattleView.h"

#include "engine/scene/Director.h"

#include <cstring>
#include <memory>

namespace {

// Runs at the start of every step (tasks posted by a task wait for the next step), which is
// between two frames as far as the battle can tell: touches are allowed there.
void flyOneFrame(std::shared_ptr<Autopilot> pilot)
{
    engine::Director* director = engine::Director::getInstance();
    for (const TouchInput& touch : pilot->steer(lookAtBattle(director->getRunningScene())))
        director->handleTouchInDesign(touch.phase, touch.id, touch.point);
    director->runOnMainThread([pilot] { flyOneFrame(pilot); });
}

} // namespace

void startWindowAutopilot()
{
    auto pilot = std::make_shared<Autopilot>();
    engine::Director::getInstance()->runOnMainThread([pilot] { flyOneFrame(pilot); });
}

bool takeAutopilotFlag(int& argc, char** argv)
{
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const bool flag = std::strcmp(argv[i], "--autopilot") == 0;
        // Past "--" every word is an argument.
        if (std::strcmp(argv[i], "--") == 0) {
            for (; i < argc; ++i) argv[kept++] = argv[i];
            break;
        }
        if (flag) found = true;
        else argv[kept++] = argv[i];
    }
    argc = kept;
    if (argc >= 0) argv[argc] = nullptr;
    return found;
}
