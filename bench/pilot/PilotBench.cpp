// What one decision of the autopilot costs, on its own. A few battles are flown once (stages
// from the first to the thirtieth, and a few minutes of an endless battle) and every view the
// pilot saw is kept; each benchmark then flies a fresh pilot through those views, so it makes the
// very decisions the battle's pilot made, and reports microseconds per decision. Both searches
// run on the same views: the pruned one the game uses and the plain one it is held to.
//
//   bench-pilot --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include "game/sim/Autopilot.h"
#include "game/sim/BattleRunner.h"
#include "game/support/GameInfo.h"

#include "engine/platform/FileUtils.h"
#include "engine/testing/HeadlessEngine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Flies the plan's pilot and keeps every view it is shown.
class ViewRecorder : public BattleInputSource {
public:
    explicit ViewRecorder(const BattlePlan& plan, std::vector<BattleView>& views) : _pilot(makePilot(plan)), _views(views) {}
    FrameInput nextFrame(long frame, const BattleView& view) override
    {
        _views.push_back(view);
        return _pilot.nextFrame(frame, view);
    }

private:
    Autopilot _pilot;
    std::vector<BattleView>& _views;
};

struct Recorded {
    std::vector<std::vector<BattleView>> battles[2];   // flown by the autopilot, by the casual pilot
    std::size_t decisions[2] = {0, 0};
};

Recorded record()
{
    Recorded out;
    engine::HeadlessEngine engine;
    BattleRunner runner;
    for (int human = 0; human < 2; ++human) {
        std::vector<BattlePlan> plans;
        for (int stage : {2, 9, 17, 29}) plans.push_back(BattlePlan(BattleSetup::forStage(stage)));
        plans.push_back(BattlePlan(BattleSetup::endless(20, 1.0f, 1.0f)));
        plans.back().maxMinutes = 3.0;
        for (BattlePlan& plan : plans) {
            plan.pilot = human ? PilotKind::Human : PilotKind::Auto;
            std::vector<BattleView> views;
            ViewRecorder recorder(plan, views);
            runner.run(plan, &recorder);
            for (const BattleView& view : views) out.decisions[human] += view.battleShown && view.running ? 1 : 0;
            out.battles[human].push_back(std::move(views));
        }
    }
    return out;
}

const Recorded* gRecorded = nullptr;

void BM_Decide(benchmark::State& state)
{
    const int human = static_cast<int>(state.range(0));
    const auto search = state.range(1) ? Autopilot::Search::Plain : Autopilot::Search::Pruned;
    BattlePlan plan;
    plan.pilot = human ? PilotKind::Human : PilotKind::Auto;
    std::size_t touches = 0;
    for (auto _ : state) {
        for (const std::vector<BattleView>& battle : gRecorded->battles[human]) {
            Autopilot pilot = makePilot(plan);
            pilot.setSearch(search);
            for (const BattleView& view : battle) touches += pilot.steer(view).size();
        }
    }
    benchmark::DoNotOptimize(touches);
    state.counters["us_per_decision"] = benchmark::Counter(
        static_cast<double>(gRecorded->decisions[human]) * 1.0e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["decisions"] = static_cast<double>(gRecorded->decisions[human]);
}
BENCHMARK(BM_Decide)
    ->ArgNames({"human", "plain"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const engine::AssetTreeSearch assets = findGameAssets();
    if (assets.found.empty()) {
        std::fprintf(stderr, "bench-pilot: no asset tree found (set %s)\n", kAssetRootVariable);
        return 1;
    }
    engine::FileUtils::getInstance().addSearchPath(assets.found);
    const Recorded recorded = record();
    gRecorded = &recorded;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
