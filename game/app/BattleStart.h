#pragma once

#include "game/combat/BattleSetup.h"

struct GameOptions;

namespace engine {
class Scene;
}

// `--battle`: the program starts in a battle instead of the title screen, for designers and
// testers. Called by the start-up once the data store is loaded and the screens are registered: it
// makes the chosen fighter (and, for a stage battle, the chosen stage) the data store's current one
// and answers the first scene. A stage battle goes through the loading scene as the stage
// preparation's start does; endless and training battles start at once with the given factors and
// hits. Null when `options` asks for no battle.
engine::Scene* createBattleStartScene(const GameOptions& options);

// The battle `options` ask for (--battle, --stage, --attack, --score, --hits): a stage battle of
// --stage or else of the data store's current stage; endless and training of the current stage,
// training with the training ground's own hits unless --hits gives others.
BattleSetup battleSetupOf(const GameOptions& options);
