#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Node;
class Scene;
} // namespace engine

class DropStone;

// What the screen of a battle shows on one frame, in design coordinates: what the autopilot may
// look at, and nothing it could not see. Each thing seen carries its node's serial number, so a
// looker can follow it from one frame to the next: a bullet born where a dead one lay is a new
// thing, whatever memory it was given.
struct SeenThing {
    std::uint32_t id = 0;
    engine::Rect box;   // the part that hurts or is picked up
    engine::Vec2 centre() const { return {box.getMidX(), box.getMidY()}; }
};

struct SeenProp : SeenThing {
    bool shield = false;   // the shield prop, else a level-up
};

struct BattleView {
    bool battleShown = false;   // the running scene holds a battle
    bool running = false;       // the battle is not paused (by an overlay, a popup, its end)
    engine::Vec2 craft;         // the craft's centre on screen
    engine::Rect hitBox;        // where enemy bullets and bodies hurt it
    engine::Rect pickBox;       // where props and gems are picked up
    bool shieldShown = false;   // the shield picture is on the craft
    bool bossBarShown = false;  // a boss is on screen with its bar
    int secKillLeft = 0;        // the counters on the two skill buttons
    int shieldLeft = 0;
    engine::Vec2 secKillButton, shieldButton;
    engine::Rect secKillBox, shieldBox, pauseBox;   // where a touch lands on the skill and pause buttons
    bool rewardPopupShown = false;   // the wave reward popup waits for its OK
    engine::Vec2 rewardOk;
    engine::Size screen{480.0f, 800.0f};
    std::vector<SeenThing> enemies;
    std::vector<SeenThing> enemyBullets;
    std::vector<SeenProp> props;
    std::vector<SeenThing> gems;
};

// What reading the view found among the wave director's children, for a watcher of the same frame
// that would otherwise walk them again.
struct WavesSeen {
    const engine::Node* waves = nullptr;   // the wave director walked; null when the view walked none
    std::size_t enemyBullets = 0;
    std::vector<DropStone*> gems;          // in the order of the children
};

// Reads the view off the running scene (an empty view when no battle is shown).
BattleView lookAtBattle(engine::Scene* scene);
// The same into `view`, which keeps its lists' room from one frame to the next, and, where given,
// what it found on the waves into `seen`.
void lookAtBattle(engine::Scene* scene, BattleView& view, WavesSeen* seen = nullptr);
