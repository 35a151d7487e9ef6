#pragma once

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
