// The battle's cost per simulated frame at its heaviest (BossFight: stage 89's boss, the craft at
// its top levels, fire stage 4 everywhere, five instant-kill copies in flight), once as pure
// simulation and once with every frame also drawn into the off-screen software renderer, for each
// fighter type. Prints microseconds per frame, the times-real-time ratio (a frame is 1/60 s of
// game time) and the share of the 16.7 ms frame budget, and at the end the medians against the
// targets: at least 300 times real time simulated, at most a quarter of the budget drawn.
//
//   bench-battle --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "bench/battle/BossFight.h"

#include "game/battle/NewGame.h"
#include "game/enemy/EnemyFactory.h"

#include "engine/desktop/OffscreenRenderer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSimulationTarget = 300.0;   // times real time
constexpr double kDrawnBudgetShare = 0.25;    // of one frame

void setFrameCounters(benchmark::State& state)
{
    state.counters["us_per_frame"] =
        benchmark::Counter(1.0e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["x_real_time"] = benchmark::Counter(kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

bool startFight(benchmark::State& state, BossFight& fight)
{
    const std::string error = fight.start(static_cast<int>(state.range(0)));
    if (!error.empty()) state.SkipWithError(error.c_str());
    return error.empty();
}

void checkStillFighting(benchmark::State& state, const BossFight& fight)
{
    if (fight.battle()->getEnemyFactory()->getEnemyBosses().empty())
        state.SkipWithError("the boss left the fight during the run");
    state.counters["copies"] = static_cast<double>(fight.battle()->getCloneCount());
}

void BM_BossFightSimulated(benchmark::State& state)
{
    BossFight fight;
    if (!startFight(state, fight)) return;
    for (auto _ : state) fight.step();
    checkStillFighting(state, fight);
    setFrameCounters(state);
}

void BM_BossFightDrawn(benchmark::State& state)
{
    BossFight fight;
    if (!startFight(state, fight)) return;
    auto target = engine::OffscreenRenderer::create(480, 800);
    if (!target) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    for (auto _ : state) {
        fight.step();
        target->renderRunningScene();
    }
    checkStillFighting(state, fight);
    setFrameCounters(state);
    state.counters["budget_share"] =
        benchmark::Counter(kFrameSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Fighter types 0-4: each has its own guns, missiles and wingmen.
BENCHMARK(BM_BossFightSimulated)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BossFightDrawn)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// After the usual table: each run's median (or its only run) against the targets.
class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) continue;
            std::string name = run.run_name.str();
            Row& row = _rows[name];
            if (row.median && !median) continue;
            row.median = median;
            for (const char* key : {"us_per_frame", "x_real_time", "budget_share"})
                if (run.counters.count(key)) row.values[key] = run.counters.at(key).value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %12s %12s %12s  %s\n", "battle", "us/frame", "x real time", "budget", "target");
        for (const auto& [name, row] : _rows) {
            const double us = value(row, "us_per_frame"), ratio = value(row, "x_real_time");
            const bool drawn = row.values.count("budget_share") > 0;
            const double share = value(row, "budget_share");
            const bool met = drawn ? share <= kDrawnBudgetShare : ratio >= kSimulationTarget;
            std::printf("%-28s %12.1f %12.0f %11.1f%%  %s (%s%s)\n", name.c_str(), us, ratio, 100.0 * share,
                        met ? "met" : "MISSED", drawn ? "<= 25% of the frame" : ">= 300x real time",
                        row.median ? ", median" : ", one run");
        }
    }

private:
    struct Row {
        bool median = false;
        std::map<std::string, double> values;
    };
    static double value(const Row& row, const char* key)
    {
        auto found = row.values.find(key);
        return found == row.values.end() ? 0.0 : found->second;
    }
    std::map<std::string, Row> _rows;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
