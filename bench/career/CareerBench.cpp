// The career simulator's speed: battles and careers per minute per core, and what that makes of a
// hundred careers on four cores.
//
//   bench-career [--battles N] [--careers K] [--jobs J] [--days D]
//
// First N stage battles (stages 0, 1, 2, ... in turn, a new craft, the autopilot) in this process:
// battles per minute on one core. Then K careers of the balanced strategy with the autopilot, each
// stopped at D simulated days, played J at a time in processes of their own, as career-sim plays
// them: careers per minute per core, battles per minute per core inside careers, and the wall time
// a hundred such careers would take on four cores. Wall times, so run it on an idle machine and
// take the median of a few runs.
#include "tools/career-sim/Career.h"

#include "engine/platform/FileUtils.h"
#include "engine/testing/HeadlessEngine.h"
#include "game/support/GameInfo.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

int intArgument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

} // namespace

int main(int argc, char** argv)
{
    const int battles = intArgument(argc, argv, "--battles", 60);
    const int careers = intArgument(argc, argv, "--careers", 8);
    const int jobs = std::min(careers, intArgument(argc, argv, "--jobs", 4));
    const int days = intArgument(argc, argv, "--days", 30);
    setenv("TZ", "UTC", 1);
    tzset();
    const engine::AssetTreeSearch assets = findGameAssets();
    if (assets.found.empty()) {
        std::fprintf(stderr, "bench-career: no asset tree found (set %s)\n", kAssetRootVariable);
        return 1;
    }
    engine::FileUtils::getInstance().addSearchPath(assets.found);

    {
        engine::HeadlessEngine engine;
        BattleRunner runner;
        const auto start = std::chrono::steady_clock::now();
        double simulated = 0;
        for (int i = 0; i < battles; ++i) {
            BattlePlan plan;
            plan.stage = i % 30;
            plan.now += 1000L * i;
            simulated += runner.run(plan).seconds();
        }
        const double took = secondsSince(start);
        std::printf("battles: %d in %.1f s on one core: %.0f battles per minute per core (%.0f times real time)\n",
                    battles, took, battles * 60.0 / took, simulated / took);
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<pid_t> children;
    char pattern[] = "/tmp/bench-career-XXXXXX";
    const std::string scratch = mkdtemp(pattern);
    for (int j = 0; j < jobs; ++j) {
        const pid_t child = fork();
        if (child == 0) {
            engine::HeadlessEngine engine;
            BattleRunner runner;
            long long played = 0;
            for (int i = j; i < careers; i += jobs) {
                CareerPlan plan;
                plan.seed = static_cast<std::uint64_t>(i + 1);
                plan.pilot = PilotKind::Auto;
                plan.maxDays = days;
                played += playCareer(runner, plan).battles;
            }
            std::ofstream(scratch + "/" + std::to_string(j)) << played << "\n";
            _exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) waitpid(child, nullptr, 0);
    const double took = secondsSince(start);
    long long played = 0;
    for (int j = 0; j < jobs; ++j) {
        long long n = 0;
        std::ifstream(scratch + "/" + std::to_string(j)) >> n;
        played += n;
        std::remove((scratch + "/" + std::to_string(j)).c_str());
    }
    rmdir(scratch.c_str());
    const double perCore = careers * 60.0 / took / jobs;
    std::printf("careers: %d of %d days (autopilot, balanced) in %.1f s on %d cores: %.2f careers per minute per core, "
                "%.0f battles per minute per core\n",
                careers, days, took, jobs, perCore, played * 60.0 / took / jobs);
    std::printf("a hundred such careers on four cores: %.1f minutes (target: under 20)\n", 100.0 / (perCore * 4));
    return 0;
}
