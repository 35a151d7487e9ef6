// battle-sim: plays battles with no window and no real time, one JSON line per battle.
// `battle-sim --help` lists the options; docs/battle-sim.md describes the output.
#include "tools/battle-sim/BalanceReport.h"

#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileUtils.h"
#include "game/support/GameInfo.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/sim/BattleNames.h"
#include "game/sim/BattleRunner.h"
#include "game/sim/PilotOptions.h"
#include "game/sim/Replay.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// The values here are what a run uses when an option is not given. declare() ties the options to
// these fields by reference, so the object has to outlive the parsing.
struct Options {
    GAMETPYE mode = GAMETPYE_CG;
    // Kept as text because it may be the word all; main() turns it into a list of stage numbers.
    std::string stage = "0";
    std::string save;
    PilotKind pilot = PilotKind::Auto;
    std::string events;
    std::string report;
    std::string record;
    std::string verify;
    double maxMinutes = 15.0;
    long long now = BattlePlan::kDefaultNow;
    int runs = 1;
    CraftProgress craft;   // its fighter is the 0-based type; people number fighters from 1
    int fighter = 0;       // 1 to kFighterTypeCount; 0 keeps the profile's
    int hits = 0;
    PilotSkill skill = PilotSkill::casual();
};

void declare(engine::CommandLine& line, Options& o)
{
    line.addOption("--mode", {"MODE"}, modeNameList() + " (default stage)",
                   wordOption("--mode", readModeName, modeNameList(), o.mode));
    line.addOption("--stage", {"N"}, "the stage 0-89 (default 0; where endless and training start), or all",
                   [&o](const std::vector<std::string>& v) -> std::string {
                       // The number read is thrown away and the text kept. The check makes sure
                       // that the later atoi gets an integer that fits an int; it does not test
                       // the stage against the game's range.
                       long long n = 0;
                       if (v[0] == "all" || engine::readInteger(v[0], INT_MIN, INT_MAX, n) == engine::NumberReading::Ok) {
                           o.stage = v[0];
                           return "";
                       }
                       return "--stage takes a stage number or all, not " + v[0];
                   });
    line.addInteger("--fighter", "T",
                    "the fighter to fly, 1 to " + std::to_string(kFighterTypeCount) + " (default: the profile's)", 1,
                    kFighterTypeCount, o.fighter);
    line.addText("--save", "FILE", "start from this save file (read, never written; default: a new profile)", o.save);
    line.addInteger("--level", "L", "the fighter's level", 1, 100, o.craft.level);
    line.addInteger("--main", "M", "the main gun's upgrade level", 0, kWeaponLevelMax, o.craft.main);
    line.addInteger("--sec", "S", "the secondary weapon's upgrade level", 0, kWeaponLevelMax, o.craft.secondary);
    line.addInteger("--wingmen", "W", "the wingmen's upgrade level", 0, kWeaponLevelMax, o.craft.wingmen);
    line.addInteger("--armour", "A", "the armour's upgrade level", 0, kWeaponLevelMax, o.craft.armour);
    line.addInteger("--star", "S", "the star grade 0-5", 0, kFighterStarMax, o.craft.star);
    line.addInteger("--hits", "N", "training: the hits the craft may take (default 0)", 0, 1 << 24, o.hits);
    line.addInteger("--now", "SECONDS", "the wall clock at the start, in seconds since 1970 (default 1798761600)", 0,
                    INT_MAX, o.now);
    line.addOption("--pilot", {"WHO"},
                   pilotNameList() + " (default auto; invincible: auto, never hit; human: a casual player)",
                   wordOption("--pilot", readPilotName, pilotNameList(), o.pilot));
    addPilotSkillOptions(line, o.skill);
    line.addOption("--max-minutes", {"M"}, "simulated minutes after which a battle ends as a timeout (default 15)",
                   [&o](const std::vector<std::string>& v) -> std::string {
                       double m = 0;
                       // A limit of 0 is refused along with anything that is not a number, so a
                       // battle has some simulated time to run in.
                       if (engine::readReal(v[0], m) != engine::NumberReading::Ok || m <= 0 || m > 100000)
                           return "--max-minutes takes a number of minutes above 0 and at most 100000, not " + v[0];
                       o.maxMinutes = m;
                       return "";
                   });
    line.addInteger("--runs", "N", "battles per stage, each with the clock 1000 s later (default 1)", 1, 1000, o.runs);
    line.addText("--events", "FILE", "write every battle's events to FILE, one JSON object per line", o.events);
    line.addText("--report", "DIR", "with --stage all: write the balance table and chart into DIR", o.report);
    line.addText("--record", "FILE", "record the battle (one stage, one run) as a replay into FILE", o.record);
    line.addText("--verify-replay", "FILE", "play the replay FILE again and check it ends the same (other options are ignored)",
                 o.verify);
}

// One of `names` is among the arguments.
bool argumentsName(int argc, char** argv, std::initializer_list<const char*> names)
{
    // The raw arguments are searched because the parsed values cannot tell an option given with
    // its default value from one not given at all. The search starts at 1 to pass over the
    // program's name.
    for (int i = 1; i < argc; ++i)
        for (const char* name : names)
            if (std::string(argv[i]) == name) return true;
    return false;
}

// Plays a replay again: 0 when it ends as recorded, 1 with the first difference otherwise.
int verifyReplayFile(BattleRunner& runner, const std::string& path)
{
    std::string error;
    Replay replay;
    if (!readReplayFile(path, replay, error)) {
        std::fprintf(stderr, "battle-sim: %s\n", error.c_str());
        return 1;
    }
    // Filled by verifyReplay() with the battle as it was played this time, so that its result line
    // can be printed whether or not it matches.
    BattleResult played;
    const std::string difference = verifyReplay(runner, replay, &played);
    std::printf("%s\n", resultJson(played).str().c_str());
    // An empty text means that no difference was found. The verdict goes to the error stream in
    // both cases, which keeps the standard output to JSON lines.
    if (!difference.empty()) {
        std::fprintf(stderr, "battle-sim: %s does not play back the same: %s\n", path.c_str(), difference.c_str());
        return 1;
    }
    std::fprintf(stderr, "battle-sim: %s plays back the same: %s at frame %ld, score %d\n", path.c_str(),
                 replay.result.c_str(), replay.endFrame, replay.score);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    engine::CommandLine line("battle-sim", "Plays battles with no window, as fast as the machine allows, and prints "
                                           "one JSON line per battle.");
    declare(line, o);
    auto outcome = line.parse(argc, argv);
    // These rules join several options, so they wait until all are read, in whatever order they
    // came. They are skipped when parsing already ended in something other than a run, and the
    // first broken rule is the one reported.
    if (outcome == engine::CommandLine::Outcome::Run) {
        if (!o.report.empty() && o.stage != "all") outcome = line.fail("--report needs --stage all");
        else if (o.hits > 0 && o.mode != GAMETPYE_LBC) outcome = line.fail("--hits is for --mode training");
        else if (!o.record.empty() && (o.stage == "all" || o.runs > 1)) outcome = line.fail("--record records one battle");
        else if (o.pilot != PilotKind::Human && argumentsName(argc, argv, {"--reaction", "--finger-speed", "--look-ahead",
                                                                           "--misjudge", "--pilot-seed"}))
            outcome = line.fail("the pilot's skill options are for --pilot human");
    }
    // A status is present when the program has to end here; without one the run goes on.
    if (auto status = line.exitStatus(outcome)) return *status;
    // From people's numbers to the 0-based type: fighter 1 becomes 0, and the default 0 becomes
    // -1, which leaves the profile's fighter in place.
    o.craft.fighter = o.fighter - 1;

    // The game's warnings (a missing picture, say) go to the error stream, once each, not into the results.
    engine::setLogSink([](engine::LogLevel level, const std::string& message) {
        if (level != engine::LogLevel::Warning && level != engine::LogLevel::Error) return;
        std::fprintf(stderr, "battle-sim: %s\n", message.c_str());
    });

    const engine::AssetTreeSearch assets = findGameAssets();
    if (assets.found.empty()) {
        std::fprintf(stderr, "battle-sim: no asset tree found (set %s or build the assets)\n", kAssetRootVariable);
        return 1;
    }
    engine::FileUtils::getInstance().addSearchPath(assets.found);

    BattleRunner runner;
    // A check leaves before the save file, the event log and the battle options are looked at,
    // which is why they have no effect on it.
    if (!o.verify.empty()) return verifyReplayFile(runner, o.verify);
    // Stays empty without --save, and the battles then start from a new profile.
    std::string profile;   // what the battles start from, for a recording
    if (!o.save.empty()) {
        engine::UserFile file = engine::FileUtils::readUserFile(o.save, GameConfigData::kSaveFileSizeLimit);
        if (file.outcome != engine::UserFile::Outcome::Read) {
            std::fprintf(stderr, "battle-sim: cannot read the save file %s: %s\n", o.save.c_str(),
                         file.reason(GameConfigData::kSaveFileSizeLimit).c_str());
            return 1;
        }
        // The bytes are kept after setProfile() has had them, since recordBattle() needs the same
        // starting profile later.
        profile = std::move(file.bytes);
        if (!runner.setProfile(profile)) {
            std::fprintf(stderr, "battle-sim: %s is not a save file\n", o.save.c_str());
            return 1;
        }
    }

    std::FILE* events = nullptr;
    // Opened once for the whole run, so the events of all stages and runs follow one another in a
    // single file; an older log is emptied.
    if (!o.events.empty() && !(events = std::fopen(o.events.c_str(), "w"))) {
        std::fprintf(stderr, "battle-sim: cannot write the event log %s\n", o.events.c_str());
        return 1;
    }
    BattleObserver::EventSink sink;
    // The sink holds a plain pointer to the log, so no battle may run after the fclose below.
    if (events) sink = [events](const JsonObject& event) { std::fprintf(events, "%s\n", event.str().c_str()); };

    // A run over all stages and a run of one differ just in this list; the loops below treat them
    // alike.
    std::vector<int> stages;
    if (o.stage == "all")
        for (int s = 0; s < GameConfigData::kLevelCount; ++s) stages.push_back(s);
    else
        stages.push_back(std::atoi(o.stage.c_str()));

    std::vector<BattleResult> results;
    bool allStarted = true;
    for (int stage : stages) {
        for (int run = 0; run < o.runs; ++run) {
            // Built anew for each battle, so no battle can change the settings of the next.
            BattlePlan plan;
            plan.mode = o.mode;
            plan.stage = stage;
            plan.hits = o.hits;
            // Run 0 starts at the given clock, run 2 at 2000 s later. The count begins again with
            // each stage, and runs of the same stage differ in nothing else in their plans.
            plan.now = static_cast<long>(o.now) + 1000L * run;
            plan.maxMinutes = o.maxMinutes;
            plan.pilot = o.pilot;
            plan.skill = o.skill;
            plan.craft = o.craft;
            Replay replay;
            BattleResult result =
                o.record.empty() ? runner.run(plan, nullptr, sink) : recordBattle(runner, plan, profile, replay, sink);
            // A battle that did not start leaves nothing to record. The file is written at most
            // once, because --record was refused above for more than one battle.
            if (!o.record.empty() && result.started()) {
                std::ofstream out(o.record, std::ios::binary);
                out << writeReplay(replay);
                // Flushing brings a write error to light here; the stream's destructor would
                // swallow it.
                if (!out.flush()) {
                    std::fprintf(stderr, "battle-sim: cannot write the replay %s\n", o.record.c_str());
                    return 1;
                }
            }
            std::printf("%s\n", resultJson(result).str().c_str());
            // Output into a pipe or file is buffered in blocks; without this a reader would get
            // the lines long after their battles had ended.
            std::fflush(stdout);
            // A battle that cannot start does not stop the run. Its line is printed and its result
            // kept like the others, and the exit status becomes 1 at the end.
            if (!result.started()) {
                allStarted = false;
                std::fprintf(stderr, "battle-sim: stage %d cannot start: %s\n", stage, result.error.c_str());
            }
            results.push_back(std::move(result));
        }
    }
    // The last buffered events are written on closing, so the result of fclose has to be looked at
    // before the log is taken as complete.
    if (events && std::fclose(events) != 0) {
        std::fprintf(stderr, "battle-sim: the event log %s could not be written whole\n", o.events.c_str());
        return 1;
    }
    // The report is made even if some battles did not start: they count for no average, and a
    // stage without any started battle shows 0 battles.
    if (!o.report.empty()) {
        std::string error;
        if (!writeBalanceReport(results, o.report, error)) {
            std::fprintf(stderr, "battle-sim: %s\n", error.c_str());
            return 1;
        }
    }
    return allStarted ? 0 : 1;
}
