// career-sim: plays whole careers of a simulated player on the game's own rules, battles through
// the battle simulator's runner. `career-sim --help` lists the options; docs/career-sim.md
// describes the strategies and the output.
#include "tools/career-sim/CareerReport.h"

#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileUtils.h"
#include "game/sim/BattleNames.h"
#include "game/sim/PilotOptions.h"
#include "game/support/GameInfo.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Holds what the command line sets. The initial values here are the defaults for options left out,
// so the defaults quoted in the help texts of declare() have to be kept equal to them by hand. An
// empty string or list means the option was not given, and main() tests for that.
struct Options {
    CareerPlan plan;
    int careers = 1;
    long long firstSeed = 1;
    int jobs = 1;
    std::string save;
    std::string battleLog;
    std::string report;
    std::string careersFile;
    std::vector<std::string> reportFrom;
};

// Ties each option to the field it fills in `o`, along with its range. The parser has not run yet
// at this point, so `o` must stay alive and in place until line.parse() is done. Rules that span
// two options can't be stated here; main() checks them after parsing.
void declare(engine::CommandLine& line, Options& o)
{
    CareerPlan& p = o.plan;
    line.addInteger("--careers", "N", "careers to play, each with its own seed (default 1)", 1, 100000, o.careers);
    // The upper bound leaves room for counting on: the highest seed is firstSeed plus at most
    // 99999, which can't overflow a long long when the first is at most half its maximum.
    line.addInteger("--seed", "S", "the first career's seed; the others count on from it (default 1)", 0, LLONG_MAX / 2,
                    o.firstSeed);
    line.addInteger("--jobs", "N", "careers played at once, each in a process of its own (default 1)", 1, 256, o.jobs);
    line.addInteger("--days", "D", "stop a career after D simulated days (default 30; 0: no limit)", 0, 100000, p.maxDays);
    line.addInteger("--battles", "B", "stop a career after B battles (default 0: no limit)", 0, 10000000, p.maxBattles);
    line.addOption("--buy", {"PLAN"}, "balanced, main, gems or cheapest (default balanced)",
                   wordOption("--buy", readBuyPlan, std::string("balanced, main, gems or cheapest"), p.strategy.buy));
    line.addOption("--diamonds", {"PLAN"}, "keep, stamina, shop or hunts: what diamonds buy (default keep)",
                   wordOption("--diamonds", readDiamondPlan, std::string("keep, stamina, shop or hunts"),
                              p.strategy.diamonds));
    line.addOption("--switch", {"WHEN"}, "never or strongest: fly the unlocked fighter with the most power (default never)",
                   wordOption("--switch", readSwitchPlan, std::string("never or strongest"), p.strategy.switchFighter));
    line.addOption("--side", {"MODE"}, "none, endless or training: played in place of farming (default none)",
                   wordOption("--side", readSideMode, std::string("none, endless or training"), p.strategy.side));
    line.addInteger("--retry", "N", "losses in a row at the next stage before farming (default 3)", 1, 1000,
                    p.strategy.retryLimit);
    line.addInteger("--farm", "N", "battles at the best-paying stage won before trying again (default 3)", 0, 1000,
                    p.strategy.farmBattles);
    line.addInteger("--sessions", "N", "sessions a day (default 3)", 1, 48, p.day.sessions);
    line.addInteger("--session-minutes", "M", "minutes a session lasts (default 20)", 1, 1440, p.day.sessionMinutes);
    line.addInteger("--first-hour", "H", "the day's first session starts at this hour, UTC (default 8)", 0, 23, p.day.firstHour);
    line.addInteger("--last-hour", "H", "its last starts at this hour (default 22)", 0, 23, p.day.lastHour);
    line.addOption("--pilot", {"WHO"}, pilotNameList() + " (default human)",
                   wordOption("--pilot", readPilotName, pilotNameList(), p.pilot));
    addPilotSkillOptions(line, p.skill);
    line.addText("--save", "FILE", "start from this save file (read, never written; default: a new profile)", o.save);
    line.addText("--battle-log", "FILE", "every battle as a JSON line with the battle-sim command line that replays it",
                 o.battleLog);
    line.addText("--saves", "DIR", "keep each battle's starting save in DIR, named in its replay line", p.savesFolder);
    line.addText("--report", "DIR", "write the report career.md and its chart career.png into DIR", o.report);
    line.addText("--careers-file", "FILE", "keep the careers in FILE, for --report-from", o.careersFile);
    line.addTextList("--report-from", "FILE",
                     "with --report: report on the careers kept in FILE (may be given many times) instead of playing",
                     o.reportFrom);
}

// One career as read back from a share's file. The JSON line is kept as the playing process wrote
// it and printed unchanged, while the result feeds the error check and the report.
struct Finished {
    CareerResult result;
    std::string json;
};

// Plays careers first + k * step into `out` (packed lines) and their battles into `log`.
void playShare(const Options& o, int first, int step, const std::string& packedPath, const std::string& logPath)
{
    BattleRunner runner;
    std::ofstream packed(packedPath);
    std::FILE* log = logPath.empty() ? nullptr : std::fopen(logPath.c_str(), "w");
    // Shares are interleaved, not cut into blocks. With 10 careers and 4 jobs, share 1 plays
    // careers 1, 5 and 9. The gathering loop in main() relies on this same stepping.
    for (int i = first; i < o.careers; i += step) {
        CareerPlan plan = o.plan;
        // The seed follows from the career's index alone, so the number of jobs doesn't change
        // which seeds are played. With a first seed of 100, career 5 gets 105 in whichever share
        // it falls.
        plan.seed = static_cast<std::uint64_t>(o.firstSeed + i);
        const CareerResult result = playCareer(runner, plan, log);
        // Each career takes exactly two lines, the packed one and then its JSON. The gathering
        // loop and --report-from both read in such pairs, so neither text may contain a line
        // break.
        packed << packCareer(result) << "\n" << careerJson(result).str() << "\n";
        // Each finished career reaches the file before the next one starts, instead of waiting in
        // the stream's buffer.
        packed.flush();
    }
    if (log) std::fclose(log);
}

// Reads the whole file unchanged. A file that can't be opened gives an empty string, which the
// callers' getline loops take as no lines.
std::string slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

std::string reportTitle(const Options& o)
{
    return std::string("Careers: buy ") + buyPlanName(o.plan.strategy.buy) + ", diamonds " +
           diamondPlanName(o.plan.strategy.diamonds) + ", switch " +
           switchPlanName(o.plan.strategy.switchFighter) + ", side " + sideModeName(o.plan.strategy.side) + ", pilot " +
           pilotName(o.plan.pilot) + ", " + std::to_string(o.plan.day.sessions) + " sessions of " +
           std::to_string(o.plan.day.sessionMinutes) + " min a day";
}

} // namespace

// Runs in one of two modes after parsing: reporting on kept careers, which returns early, or
// playing. Playing goes through scratch files even with a single job, so the gathering below is
// the same for any number of jobs. Standard output carries only the careers' JSON lines in this
// mode; complaints go to standard error.
int main(int argc, char** argv)
{
    Options o;
    engine::CommandLine line("career-sim", "Plays a player's whole progression on the game's own rules and prints one "
                                           "JSON line per career.");
    declare(line, o);
    auto outcome = line.parse(argc, argv);
    // Only a command line that is to be run gets these checks, so that a request for help or an
    // earlier parse error keeps its own outcome. Equal first and last hours are accepted.
    if (outcome == engine::CommandLine::Outcome::Run) {
        if (o.plan.day.lastHour < o.plan.day.firstHour) outcome = line.fail("--last-hour is before --first-hour");
        else if (o.plan.maxDays == 0 && o.plan.maxBattles == 0)
            outcome = line.fail("a career needs a limit: --days or --battles");
    }
    if (auto status = line.exitStatus(outcome)) return *status;
    setenv("TZ", "UTC", 1);   // the sign-in calendar follows the simulated clock's UTC date
    // Makes the C library take up the changed TZ. Both calls come before any career is played and
    // before the forks, so the child processes inherit the setting.
    tzset();
    // Reporting on kept careers plays nothing, so it is done before the assets, the start save and
    // the scratch folder are needed.
    if (!o.reportFrom.empty()) {
        if (o.report.empty()) {
            std::fprintf(stderr, "career-sim: --report-from needs --report\n");
            return 2;
        }
        std::vector<CareerResult> kept;
        for (const std::string& path : o.reportFrom) {
            std::istringstream in(slurp(path));
            std::string packed, json;
            // The JSON line is read only to step over it; the report is made from the packed line.
            // A packed line at the end without its partner is dropped.
            while (std::getline(in, packed) && std::getline(in, json)) {
                CareerResult c;
                if (!unpackCareer(packed, c)) {
                    std::fprintf(stderr, "career-sim: %s holds an unreadable career\n", path.c_str());
                    return 1;
                }
                kept.push_back(std::move(c));
            }
        }
        std::sort(kept.begin(), kept.end(), [](const CareerResult& a, const CareerResult& b) { return a.plan.seed < b.plan.seed; });
        std::string error;
        if (!writeCareerReport(kept, reportTitle(o), o.report, error)) {
            std::fprintf(stderr, "career-sim: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

    // Messages below warning level are dropped and the rest go to standard error, which keeps them
    // out of the JSON lines on standard output.
    engine::setLogSink([](engine::LogLevel level, const std::string& message) {
        if (level != engine::LogLevel::Warning && level != engine::LogLevel::Error) return;
        std::fprintf(stderr, "career-sim: %s\n", message.c_str());
    });
    const engine::AssetTreeSearch assets = findGameAssets();
    if (assets.found.empty()) {
        std::fprintf(stderr, "career-sim: no asset tree found (set %s or build the assets)\n", kAssetRootVariable);
        return 1;
    }
    engine::FileUtils::getInstance().addSearchPath(assets.found);
    // The save is read once, before the forks. Its bytes travel in the plan, which playShare()
    // copies for each career, so every career starts from the same bytes and the file isn't opened
    // again here.
    if (!o.save.empty()) {
        engine::UserFile file = engine::FileUtils::readUserFile(o.save, GameConfigData::kSaveFileSizeLimit);
        if (file.outcome != engine::UserFile::Outcome::Read) {
            std::fprintf(stderr, "career-sim: cannot read the save file %s: %s\n", o.save.c_str(),
                         file.reason(GameConfigData::kSaveFileSizeLimit).c_str());
            return 1;
        }
        o.plan.startSave = std::move(file.bytes);
    }
    if (!o.plan.savesFolder.empty()) {
        std::error_code ignored;
        std::filesystem::create_directories(o.plan.savesFolder, ignored);
    }

    // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/career-sim-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
        std::fprintf(stderr, "career-sim: no scratch folder\n");
        return 1;
    }
    const std::string scratch = made;
    // No share is left empty: 3 careers with --jobs 8 start 3 processes.
    const int jobs = std::min(o.jobs, o.careers);
    auto packedPath = [&](int j) { return scratch + "/careers." + std::to_string(j); };
    // An empty path tells playShare() to keep no battle log.
    auto logPath = [&](int j) { return o.battleLog.empty() ? std::string() : scratch + "/battles." + std::to_string(j); };
    // Text still buffered at a fork would be copied into each child and written again by the
    // child's own flush.
    std::fflush(nullptr);
    if (jobs == 1) {
        playShare(o, 0, 1, packedPath(0), logPath(0));
    } else {
        // One process per share: the data store is one per process.
        std::vector<pid_t> children;
        for (int j = 0; j < jobs; ++j) {
            const pid_t child = fork();
            if (child == 0) {
                playShare(o, j, jobs, packedPath(j), logPath(j));
                std::fflush(nullptr);
                // Leaves without running the exit handlers and static destructors inherited from
                // the parent. _exit doesn't flush stdio either, hence the flush just before it.
                _exit(0);
            }
            if (child < 0) {
                std::fprintf(stderr, "career-sim: cannot start a process: %s\n", std::strerror(errno));
                return 1;
            }
            children.push_back(child);
        }
        bool allWell = true;
        // Every child is waited for, even after one has failed, so none is still writing when the
        // files are read or the program gives up. A child ended by a signal fails WIFEXITED and
        // counts as failed too.
        for (pid_t child : children) {
            int status = 0;
            if (waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) allWell = false;
        }
        if (!allWell) {
            std::fprintf(stderr, "career-sim: a career process failed\n");
            return 1;
        }
    }

    // Gathered back in seed order.
    std::vector<Finished> done(static_cast<std::size_t>(o.careers));
    for (int j = 0; j < jobs; ++j) {
        std::istringstream in(slurp(packedPath(j)));
        std::string packed, json;
        // Undoes the interleaving of playShare(): the n-th pair in share j, counted from 0, is
        // career j + n * jobs. With 4 jobs, the second pair of share 1 is career 5. The index is
        // tested first, so nothing is stored past the end of `done`.
        for (int i = j; i < o.careers && std::getline(in, packed) && std::getline(in, json); i += jobs) {
            if (!unpackCareer(packed, done[i].result)) {
                std::fprintf(stderr, "career-sim: career %d came back unreadable\n", i);
                return 1;
            }
            // The plan is taken from this run's options, with the seed worked out as playShare()
            // did, and replaces whatever unpacking left there.
            done[i].result.plan = o.plan;
            done[i].result.plan.seed = static_cast<std::uint64_t>(o.firstSeed + i);
            done[i].json = json;
        }
    }
    bool allPlayed = true;
    std::vector<CareerResult> careers;
    for (const Finished& f : done) {
        std::printf("%s\n", f.json.c_str());
        // A career with an error is still printed and still goes into the report; it only turns
        // the exit status to 1 at the end.
        if (!f.result.error.empty()) {
            allPlayed = false;
            std::fprintf(stderr, "career-sim: career %llu: %s\n", static_cast<unsigned long long>(f.result.plan.seed),
                         f.result.error.c_str());
        }
        careers.push_back(f.result);
    }
    if (!o.battleLog.empty()) {
        // Each share's battles, career after career; put back in career order.
        std::vector<std::vector<std::string>> byCareer(static_cast<std::size_t>(o.careers));
        for (int j = 0; j < jobs; ++j) {
            std::istringstream in(slurp(logPath(j)));
            std::string entry;
            while (std::getline(in, entry)) {
                // The seed is read as the number after the entry's first colon, so it has to stay
                // the first value in a battle's line. atoll stops at the first character that is
                // no digit. With a first seed of 15, an entry with seed 17 belongs to career 2.
                const long long seed = std::atoll(entry.c_str() + entry.find(':') + 1);
                const long long i = seed - o.firstSeed;
                // Entries whose seed lies outside this run are left out. Within a career the
                // battles keep the order in which they were played.
                if (i >= 0 && i < o.careers) byCareer[static_cast<std::size_t>(i)].push_back(entry);
            }
        }
        std::ofstream log(o.battleLog);
        for (const auto& lines : byCareer)
            for (const std::string& entry : lines) log << entry << "\n";
        // Flushing here brings out a failed write, such as on a full disk, while it can still be
        // reported; the destructor would swallow it.
        if (!log.flush()) {
            std::fprintf(stderr, "career-sim: cannot write the battle log %s\n", o.battleLog.c_str());
            return 1;
        }
    }
    if (!o.careersFile.empty()) {
        std::ofstream kept(o.careersFile);
        // The share files are joined as they are, so the careers stand share by share and not in
        // seed order: 5 careers with 2 jobs give 0, 2, 4, 1, 3. The line pairs stay whole, which
        // is what --report-from needs.
        for (int j = 0; j < jobs; ++j) kept << slurp(packedPath(j));
        if (!kept.flush()) {
            std::fprintf(stderr, "career-sim: cannot write %s\n", o.careersFile.c_str());
            return 1;
        }
    }
    std::error_code ignored;
    // Must come after the battle log and the careers file, which are still read from the scratch
    // folder. The report needs only what is in memory.
    std::filesystem::remove_all(scratch, ignored);
    if (!o.report.empty()) {
        std::string error;
        if (!writeCareerReport(careers, reportTitle(o), o.report, error)) {
            std::fprintf(stderr, "career-sim: %s\n", error.c_str());
            return 1;
        }
    }
    return allPlayed ? 0 : 1;
}
