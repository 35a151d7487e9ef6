#pragma once

#include "game/sim/BattleView.h"

// A battle in play with the craft at `craft` (a 16 × 16 hit box, a 60 × 60 pick-up box) and the
// battle's own buttons where the screen has them: the skills in the bottom corners, the pause
// button at the top. Nothing else on screen.
inline BattleView viewWithCraftAt(const engine::Vec2& craft)
{
    BattleView view;
    view.battleShown = true;
    view.running = true;
    view.craft = craft;
    view.hitBox = {craft.x - 8, craft.y - 8, 16, 16};
    view.pickBox = {craft.x - 30, craft.y - 30, 60, 60};
    view.secKillButton = {58, 62};
    view.secKillBox = {23, 27, 70, 70};
    view.shieldButton = {422, 62};
    view.shieldBox = {387, 27, 70, 70};
    view.pauseBox = {424, 738, 50, 50};
    return view;
}
