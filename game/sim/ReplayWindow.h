#pragma once

#include "game/sim/BattleRunner.h"

#include <string>

namespace engine {
class Scene;
}

// Recording and playing back a battle in the window (nebula-guard --record FILE, --replay FILE).
// Either one builds the battle as the headless runner does (the clock fixed at a whole second,
// the random numbers seeded from it) and follows it step by step from the start of each step:
// the recorder notes the touches the player made since the last step, the wall clock the step
// runs under and the battle's state; the player answers them from the file instead. The replay
// file is written, or the playback checked, when the battle reaches its result screen, or when
// the program ends (see finishWindowReplay).
//
// Keys and game controllers are not recorded: a battle steered with them does not play back the
// same, and the recorder says so when it writes the file.

// Builds the battle of `plan` over the data store as it stands (the player's own profile), to be
// recorded into `path`. Null, with `error`, when it cannot be recorded.
engine::Scene* startWindowRecording(const BattlePlan& plan, const std::string& path, std::string& error);

// Reads the replay `path` and builds its battle (over the replay's profile, saving into a
// folder of its own, never the player's save file). Null, with `error`, when it cannot.
engine::Scene* startWindowReplay(const std::string& path, std::string& error);

// Writes the recording (a battle left before its end is recorded as a timeout there) or reports
// the playback, if not done yet. For the end of the program. Answers false when a recording could
// not be written or a playback differed.
bool finishWindowReplay();
