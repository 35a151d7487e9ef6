#include "game/sim/WindowPilot.h"

#include "game/sim/Autopilot.h"
#include "game/sim/BattleView.h"

#include "engine/scene/Director.h"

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
