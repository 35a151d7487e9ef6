#pragma once

#include "game/sim/Autopilot.h"

#include "engine/platform/CommandLine.h"

#include <string>

// The human pilot's skill as command-line options, the same in every tool that flies battles:
// --reaction FRAMES, --finger-speed POINTS, --look-ahead FRAMES, --misjudge CHANCE, --pilot-seed N.
void addPilotSkillOptions(engine::CommandLine& line, PilotSkill& skill);
// The options that give `skill` again, each value written so it reads back exactly
// (" --reaction 15 --finger-speed 8 ..."; the defaults are written too).
std::string pilotSkillArguments(const PilotSkill& skill);
