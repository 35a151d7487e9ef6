/*
 * Registers the human pilot's skill as command-line options and writes a skill back as such
 * options. Each handler checks its word and stores the number straight into the caller's
 * `PilotSkill`, or returns the message that tells the user what was expected; an empty string
 * means the value was taken.
 */
#include "game/sim/PilotOptions.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// A default as the help shows it.
std::string shown(float value)
{
    // `%g` drops the float's rounding tail: 0.1f is shown as 0.1, not 0.100000001.
    char text[16];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// `target` is held by reference, so it must still exist when the handler runs; the name and the
// bounds are copied. Both bounds are allowed values.
engine::CommandLine::Handler fraction(std::string name, float min, float max, float& target)
{
    return [name, min, max, &target](const std::vector<std::string>& v) -> std::string {
        double x = 0;
        if (engine::readReal(v[0], x) != engine::NumberReading::Ok || x < min || x > max) {
            char range[64];
            std::snprintf(range, sizeof range, "%g to %g", min, max);
            return name + " takes a number from " + range + ", not " + v[0];
        }
        target = static_cast<float>(x);
        return "";
    };
}

} // namespace

void addPilotSkillOptions(engine::CommandLine& line, PilotSkill& skill)
{
    // The help quotes the casual pilot's values as the defaults, whatever `skill` holds when it is
    // passed in.
    const PilotSkill casual = PilotSkill::casual();
    line.addInteger("--reaction", "FRAMES",
                    "human pilot: how many frames (60 a second) behind the battle it acts (default " +
                        std::to_string(casual.reactionFrames) + ")",
                    0, PilotSkill::kMaxReactionFrames, skill.reactionFrames);
    line.addOption("--finger-speed", {"POINTS"},
                   "human pilot: how far its finger moves in a frame, 1 to 60 (default " + shown(casual.fingerSpeed) + ")",
                   fraction("--finger-speed", 1.0f, 60.0f, skill.fingerSpeed));
    line.addInteger("--look-ahead", "FRAMES",
                    "human pilot: how many frames ahead it follows a bullet (default " +
                        std::to_string(casual.lookAhead) + ")",
                    1, PilotSkill::kMaxLookAhead, skill.lookAhead);
    line.addOption("--misjudge", {"CHANCE"},
                   "human pilot: the chance 0-1 that it misreads a bullet's line (default " + shown(casual.misjudgeChance) +
                       ")",
                   fraction("--misjudge", 0.0f, 1.0f, skill.misjudgeChance));
    line.addOption("--pilot-seed", {"N"}, "human pilot: its own random numbers, mixed with the battle's (default 0)",
                   [&skill](const std::vector<std::string>& v) -> std::string {
                       long long n = 0;
                       if (engine::readInteger(v[0], 0, LLONG_MAX, n) != engine::NumberReading::Ok)
                           return "--pilot-seed takes a whole number from 0, not " + v[0];
                       skill.seed = static_cast<std::uint64_t>(n);
                       return "";
                   });
}

std::string pilotSkillArguments(const PilotSkill& skill)
{
    // %.9g gives back every float exactly.
    char text[200];
    // The text begins with a space so that it can be appended to a command. At their longest the
    // five values and their names take about 140 characters, which the buffer holds; a new option
    // needs that sum done again.
    std::snprintf(text, sizeof text, " --reaction %d --finger-speed %.9g --look-ahead %d --misjudge %.9g --pilot-seed %llu",
                  skill.reactionFrames, skill.fingerSpeed, skill.lookAhead, skill.misjudgeChance,
                  static_cast<unsigned long long>(skill.seed));
    return text;
}
