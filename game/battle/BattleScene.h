#pragma once

#include "game/combat/BattleSetup.h"

#include <string>
#include <vector>

namespace engine {
class Scene;
}

// The one way a battle starts, whoever starts it (the stage preparation through the loading scene,
// the endless and training entries, the command line, the simulator, the replay player, the tests):
// makes the set-up's stage the data store's current one (the store holds it to 0-90, and so does the
// battle; the stage is saved with the next write) and answers a fresh scene holding the battle
// (z-order 0, tag NewGame::kTag) and its keyboard and controller input (BattleControls::kTag). The
// battle reads the set-up, never the store's current stage. The caller runs or replaces the scene.
engine::Scene* createBattleScene(const BattleSetup& setup);

// The pictures the battle of `setup` shows that are not on screen from its start: every enemy, enemy
// bullet and reward it can bring, each once. Loaded before the battle starts (the loading scene does)
// so a long battle does not grow as new enemies come, and held by the battle while it runs.
std::vector<std::string> battlePictures(const BattleSetup& setup);
// The same pictures loaded at once, for a battle that starts without the loading scene (the
// simulator): the names that are no file are skipped. Answers how many are in the cache.
std::size_t loadBattlePictures(const BattleSetup& setup);
