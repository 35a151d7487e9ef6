// One frame step of a scene of N nodes, each with one move action and one repeating timer,
// against the same work on a plain array of structs (the floor no engine can beat).
// Reports nanoseconds per node per step and, at the end, the engine/floor ratio per N.

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr float kStep = 1.0f / 60.0f;
// Long enough that no move ends during a run, so every step does the same work.
constexpr float kMoveSeconds = 1.0e6f;

void setNodeCounter(benchmark::State& state, std::int64_t nodes)
{
    state.counters["per_node_step"] =
        benchmark::Counter(static_cast<double>(nodes),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_EngineStep(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    engine::HeadlessEngine engine;
    engine.runScene(engine::Scene::create());
    engine::Scene* scene = engine.runningScene();
    long fires = 0;
    for (int i = 0; i < n; ++i) {
        engine::Node* node = engine::Node::create();
        node->setPosition(static_cast<float>(i % 480), static_cast<float>(i % 800));
        scene->addChild(node);
        node->runAction(engine::MoveBy::create(kMoveSeconds, {100.0f, -800.0f}));
        node->schedule([&fires](float) { ++fires; }, 0.5f, "fire");
    }
    engine.step(2); // settle: drain the pool, start everything
    for (auto _ : state)
        engine.director().mainLoopStep();
    benchmark::DoNotOptimize(fires);
    setNodeCounter(state, n);
}

// The same work per node as the engine does: a relative move that keeps motion from elsewhere
// (read the position, shift the start by what changed, write the new point) and a repeating
// timer whose call-back is a std::function called when due.
struct PlainNode {
    float x, y;
    float startX, startY;
    float prevX, prevY;
    float dx, dy;
    float elapsed, duration;
    float timerElapsed, interval;
    std::function<void(float)> callback;
};

void BM_FloorStep(benchmark::State& state)
{
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<PlainNode> nodes(n);
    long fires = 0;
    for (std::size_t i = 0; i < n; ++i) {
        auto fx = static_cast<float>(i % 480), fy = static_cast<float>(i % 800);
        nodes[i] = {fx,
                    fy,
                    fx,
                    fy,
                    fx,
                    fy,
                    100.0f,
                    -800.0f,
                    0.0f,
                    kMoveSeconds,
                    0.0f,
                    0.5f,
                    [&fires](float) { ++fires; }};
    }
    for (auto _ : state) {
        for (PlainNode& p : nodes) {
            p.elapsed += kStep;
            float t = p.elapsed >= p.duration ? 1.0f : p.elapsed / p.duration;
            p.startX += p.x - p.prevX;
            p.startY += p.y - p.prevY;
            p.x = p.startX + p.dx * t;
            p.y = p.startY + p.dy * t;
            p.prevX = p.x;
            p.prevY = p.y;
            p.timerElapsed += kStep;
            if (p.timerElapsed >= p.interval) {
                float passed = p.timerElapsed;
                p.timerElapsed -= p.interval;
                p.callback(passed);
            }
        }
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(fires);
    setNodeCounter(state, static_cast<std::int64_t>(n));
}

BENCHMARK(BM_EngineStep)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FloorStep)->Arg(1000)->Arg(10000);

// Prints the ratio of engine to floor for each N after the usual table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration && run.aggregate_name != "median") continue;
            std::string name = run.benchmark_name();
            double perNode =
                run.counters.count("per_node_step") ? run.counters.at("per_node_step").value : 0.0;
            _perNode[name] = perNode;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char* n : {"1000", "10000"}) {
            double engine = find("BM_EngineStep/", n), floor = find("BM_FloorStep/", n);
            if (engine > 0 && floor > 0)
                std::printf("N=%s: engine %.2f ns/node/step, floor %.2f ns/node/step, ratio %.2f\n", n,
                            engine * 1e9, floor * 1e9, engine / floor);
        }
    }

private:
    double find(const std::string& prefix, const std::string& n) const
    {
        // Prefer the median aggregate when repetitions were asked for.
        for (const std::string& suffix : {std::string("_median"), std::string("")}) {
            auto it = _perNode.find(prefix + n + suffix);
            if (it != _perNode.end()) return it->second;
        }
        return 0.0;
    }
    std::map<std::string, double> _perNode;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
