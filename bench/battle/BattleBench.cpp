// The battle's cost per simulated frame at its heaviest (BossFight: stage 89's boss, the craft at
// its top levels, fire stage 4 everywhere, five instant-kill copies in flight), once as pure
// simulation and once with every frame also drawn into the off-screen software renderer, for each
// fighter type. Prints microseconds per frame, the times-real-time ratio (a frame is 1/60 s of
// game time) and the share of the 16.7 ms frame budget, and at the end the medians against the
// targets: at least 1000 times real time simulated, at most a quarter of the budget drawn.
//
// The simulated frame is also given as a ratio to a floor measured in the same run, so machines
// compare: BM_BossFightFloor does the least work such a frame needs in plain C++ (each of the
// fight's bullets moved along its velocity and its box tested against every enemy or the craft,
// as many as the fight has at its peak) with no scene graph, actions or timers.
//
//   bench-battle --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "bench/battle/BossFight.h"

#include "game/battle/NewGame.h"
#include "game/enemy/EnemyFactory.h"

#include "engine/desktop/OffscreenRenderer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSimulationTarget = 1000.0;   // times real time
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

// What a frame of the fight must do at the least, in plain C++: its bullets moved, and their
// boxes tested against every enemy (the player's, inside the window) or the craft (the enemies').
void BM_BossFightFloor(benchmark::State& state)
{
    BossFight fight;
    if (!startFight(state, fight)) return;
    for (int i = 0; i < 120; ++i) fight.step();   // the copies and the volleys at their height
    const BossFight::Census census = fight.census();
    struct Body {
        float x, y, vx, vy, w, h;
    };
    constexpr float kWidth = 480.0f, kHeight = 800.0f;
    std::vector<Body> shots, threats;
    std::vector<std::array<float, 4>> enemies;   // min x, min y, max x, max y
    for (int i = 0; i < census.playerBullets; ++i)
        shots.push_back({float(i * 37 % 480), float(i * 53 % 800), 0.3f, 9.0f, 24.0f, 40.0f});
    for (int i = 0; i < census.enemyBullets; ++i)
        threats.push_back({float(i * 41 % 480), float(i * 29 % 800), -1.5f, -3.0f, 40.0f, 40.0f});
    for (int i = 0; i < census.enemies; ++i)
        enemies.push_back({float(i * 61 % 400), 500.0f + float(i * 17 % 200), float(i * 61 % 400) + 80.0f,
                           580.0f + float(i * 17 % 200)});
    const std::array<float, 4> craft{220.0f, 100.0f, 260.0f, 140.0f};
    auto step = [&](Body& b) {
        b.x += b.vx;
        b.y += b.vy;
        if (b.x > kWidth) b.x -= kWidth;
        if (b.x < 0.0f) b.x += kWidth;
        if (b.y > kHeight) b.y -= kHeight;
        if (b.y < 0.0f) b.y += kHeight;
    };
    auto touches = [](const Body& b, const std::array<float, 4>& box) {
        const float x0 = b.x - b.w / 4, y0 = b.y - b.h / 4, x1 = x0 + b.w / 2, y1 = y0 + b.h / 2;
        return !(x1 < box[0] || box[2] < x0 || y1 < box[1] || box[3] < y0);
    };
    long hits = 0;
    for (auto _ : state) {
        for (Body& shot : shots) {
            step(shot);
            for (const auto& enemy : enemies)
                if (touches(shot, enemy)) {
                    ++hits;
                    break;
                }
        }
        for (Body& threat : threats) {
            step(threat);
            hits += touches(threat, craft);
        }
        benchmark::DoNotOptimize(hits);
    }
    state.counters["bullets"] = census.playerBullets + census.enemyBullets;
    state.counters["enemies"] = census.enemies;
    setFrameCounters(state);
}

// Fighter types 0-4: each has its own guns, missiles and wingmen.
BENCHMARK(BM_BossFightSimulated)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BossFightFloor)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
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
            name = name.substr(0, name.find("/min_time"));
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
        std::printf("\n%-28s %12s %12s %12s %8s  %s\n", "battle", "us/frame", "x real time", "budget", "x floor",
                    "target");
        for (const auto& [name, row] : _rows) {
            if (name.rfind("BM_BossFightFloor", 0) == 0) continue;
            const double us = value(row, "us_per_frame"), ratio = value(row, "x_real_time");
            const bool drawn = row.values.count("budget_share") > 0;
            const double share = value(row, "budget_share");
            const bool met = drawn ? share <= kDrawnBudgetShare : ratio >= kSimulationTarget;
            // The simulated frame against the floor of the same fighter type, from this run.
            const std::string type = name.substr(name.find('/'));
            const auto floor = _rows.find("BM_BossFightFloor" + type);
            const double floorUs = !drawn && floor != _rows.end() ? value(floor->second, "us_per_frame") : 0.0;
            char overFloor[16] = "-";
            if (floorUs > 0.0) std::snprintf(overFloor, sizeof overFloor, "%.0f", us / floorUs);
            std::printf("%-28s %12.1f %12.0f %11.1f%% %8s  %s (%s%s)\n", name.c_str(), us, ratio, 100.0 * share,
                        overFloor, met ? "met" : "MISSED", drawn ? "<= 25% of the frame" : ">= 1000x real time",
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
