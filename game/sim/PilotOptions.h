#pragma once

#include "game/sim/Autopilot.h"

#include "engine/platform/CommandLine.h"

#include <string>
#include <vector>

// An option that takes a word of `list`, read into `target` by `read` (game/sim/BattleNames.h).
template <typename T>
engine::CommandLine::Handler wordOption(std::string name, bool (*read)(const std::string&, T&), std::string list, T& target)
{
    return [name, read, list, &target](const std::vector<std::string>& values) -> std::string {
        if (read(values[0], target)) return "";
        return name + " takes " + list + ", not " + values[0];
    };
}

// The human pilot's skill as command-line options, the same in every tool that flies battles:
// --reaction FRAMES, --finger-speed POINTS, --look-ahead FRAMES, --misjudge CHANCE, --pilot-seed N.
void addPilotSkillOptions(engine::CommandLine& line, PilotSkill& skill);
// The options that give `skill` again, each value written so it reads back exactly
// (" --reaction 15 --finger-speed 8 ..."; the defaults are written too).
std::string pilotSkillArguments(const PilotSkill& skill);
