#pragma once

#include "game/combat/BattleSetup.h"

#include <string>

enum class PilotKind;   // game/sim/BattleRunner.h

// The words that name a battle mode ("stage", "endless", "training") and a pilot ("auto", "idle",
// "invincible", "human") wherever people and files write them: the command lines, the replay files and the
// simulator's JSON. Each reading answers false for any other word and leaves `out` as it was.
const char* modeName(GAMETPYE mode);
bool readModeName(const std::string& word, GAMETPYE& out);
const char* pilotName(PilotKind pilot);
bool readPilotName(const std::string& word, PilotKind& out);

// The words in order, for help and error texts: "stage, endless or training".
std::string modeNameList();
std::string pilotNameList();
