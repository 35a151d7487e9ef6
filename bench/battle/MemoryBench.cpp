// Memory as a player meets it, in one process: the resident set at the main menu, then in the
// heaviest battle (BossFight, fighter type 0, at its peak), then over a long battle: an endless
// battle flown by the invincible pilot (the autopilot, the craft never hit) for 30 simulated
// minutes. For that one it reports the resident set after the first minute and at the end, the
// growth between them (target: within 5 %; the battle's pictures are loaded before it starts, so
// nothing needs to come later), and the node and texture counts at both points with the peak node
// count, so a leak of nodes, textures or lists shows as growth. The second half's growth is printed
// too.
//
//   bench-battle-memory [--minutes=M] [--stage=N] [--top-craft] [benchmark options]
// (--stage=89 --top-craft: every wave plays stage 89 again, so no new pictures come after the first.)

#include "bench/battle/BossFight.h"

#include "game/support/GameInfo.h"
#include "game/sim/Autopilot.h"
#include "game/sim/BattleObserver.h"
#include "game/sim/BattleRunner.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/ui/MainScene.h"

#include "engine/testing/HeadlessEngine.h"

#include "engine/media/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr long kFramesPerMinute = 60L * 60;
constexpr double kGrowthTarget = 0.05;
double g_minutes = 30.0;
int g_stage = 0;
bool g_topCraft = false;

long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

struct Snapshot {
    long rss = 0;
    int nodes = 0;
    std::size_t textures = 0;
};

Snapshot snapshot()
{
    Snapshot shot;
    shot.rss = residentKiB();
    shot.nodes = BattleObserver::countNodes(engine::Director::getInstance()->getRunningScene());
    shot.textures = engine::TextureCache::getInstance().getTextureCount();
    return shot;
}

// The autopilot, with a snapshot taken at the end of the first simulated minute and at the last frame.
class MeasuredPilot : public BattleInputSource {
public:
    MeasuredPilot(long start, long lastFrame) : _pilot(Autopilot::Style::Auto, start), _lastFrame(lastFrame) {}
    FrameInput nextFrame(long frame, const BattleView& view) override
    {
        if (frame == kFramesPerMinute) first = snapshot();
        if (frame == _lastFrame / 2) half = snapshot();
        if (frame == _lastFrame) last = snapshot();
        return _pilot.nextFrame(frame, view);
    }
    Snapshot first, half, last;

private:
    Autopilot _pilot;
    long _lastFrame;
};

void BM_EndlessBattleMemory(benchmark::State& state)
{
    BattleRunner runner;
    for (auto _ : state) {
        BattlePlan plan;
        plan.mode = GAMETPYE_WJ;
        plan.pilot = PilotKind::Invincible;
        plan.maxMinutes = g_minutes;
        plan.stage = g_stage;
        if (g_topCraft) plan.craft = {0, Fighter_LEVEL_MAX[0], kWeaponLevelMax, kWeaponLevelMax, kWeaponLevelMax, kWeaponLevelMax,
                                      kFighterStarMax};
        const long frames = static_cast<long>(g_minutes * kFramesPerMinute);
        MeasuredPilot pilot(plan.now, frames - 1);
        const BattleResult result = runner.run(plan, &pilot);
        if (!result.started()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        if (result.result != "timeout") {
            state.SkipWithError(("the battle ended early: " + result.result).c_str());
            return;
        }
        const double growth = pilot.first.rss > 0 ? double(pilot.last.rss - pilot.first.rss) / pilot.first.rss : 0.0;
        state.counters["rss_1min_KiB"] = static_cast<double>(pilot.first.rss);
        state.counters["rss_end_KiB"] = static_cast<double>(pilot.last.rss);
        // Past the first half every picture of the stages played is cached: growth there is a leak.
        const double lateGrowth = pilot.half.rss > 0 ? double(pilot.last.rss - pilot.half.rss) / pilot.half.rss : 0.0;
        state.counters["rss_second_half_growth_pct"] = 100.0 * lateGrowth;
        state.counters["rss_growth_pct"] = 100.0 * growth;
        state.counters["nodes_1min"] = pilot.first.nodes;
        state.counters["nodes_end"] = pilot.last.nodes;
        state.counters["nodes_peak"] = result.tally.peakNodes;
        state.counters["textures_1min"] = static_cast<double>(pilot.first.textures);
        state.counters["textures_end"] = static_cast<double>(pilot.last.textures);
        state.counters["waves"] = result.waves;
        std::printf("endless, %.0f simulated minutes: RSS %ld KiB after 1 minute, %ld KiB at the end (%+.2f %%, "
                    "target within %.0f %%: %s); nodes %d then %d, peak %d; textures %zu then %zu; %d waves\n",
                    g_minutes, pilot.first.rss, pilot.last.rss, 100.0 * growth, 100.0 * kGrowthTarget,
                    growth <= kGrowthTarget ? "met" : "MISSED", pilot.first.nodes, pilot.last.nodes,
                    result.tally.peakNodes, pilot.first.textures, pilot.last.textures, result.waves);
        std::printf("second half: RSS %ld KiB to %ld KiB (%+.2f %%), textures %zu to %zu\n", pilot.half.rss,
                    pilot.last.rss, 100.0 * lateGrowth, pilot.half.textures, pilot.last.textures);
    }
}

// The main menu of a new player, two seconds after it came up.
void BM_MainMenuMemory(benchmark::State& state)
{
    for (auto _ : state) {
        char pattern[] = "/tmp/ng-menu-XXXXXX";
        if (!mkdtemp(pattern)) {
            state.SkipWithError("no scratch folder");
            return;
        }
        const std::string folder = pattern;
        {
            engine::HeadlessEngine engine;
            GameConfigData::sharedGameConfigData()->resetToNewProfile(folder + "/" + GameConfigData::kSaveFileName);
            engine.runScene(MainScene::createScene());
            engine.step(120);
            const Snapshot shot = snapshot();
            state.counters["rss_KiB"] = static_cast<double>(shot.rss);
            state.counters["textures"] = static_cast<double>(shot.textures);
            std::printf("main menu: RSS %ld KiB, textures %zu\n", shot.rss, shot.textures);
        }
        std::filesystem::remove_all(folder);
    }
}

// The heaviest battle there is (BossFight), ten seconds into its peak.
void BM_HeaviestBattleMemory(benchmark::State& state)
{
    for (auto _ : state) {
        BossFight fight;
        const std::string error = fight.start(0);
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int i = 0; i < 600; ++i) fight.step();
        const Snapshot shot = snapshot();
        state.counters["rss_KiB"] = static_cast<double>(shot.rss);
        state.counters["nodes"] = shot.nodes;
        state.counters["textures"] = static_cast<double>(shot.textures);
        std::printf("heaviest battle (stage %d's boss, fighter type 0): RSS %ld KiB, nodes %d, textures %zu\n",
                    BossFight::kStage, shot.rss, shot.nodes, shot.textures);
    }
}

BENCHMARK(BM_MainMenuMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_HeaviestBattleMemory)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_EndlessBattleMemory)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const bool minutes = std::strncmp(argv[i], "--minutes=", 10) == 0;
        const bool stage = std::strncmp(argv[i], "--stage=", 8) == 0;
        const bool top = std::strcmp(argv[i], "--top-craft") == 0;
        if (!minutes && !stage && !top) continue;
        if (minutes) g_minutes = std::atof(argv[i] + 10);
        if (stage) g_stage = std::atoi(argv[i] + 8);
        if (top) g_topCraft = true;
        if (g_minutes < 1.5) {
            std::fprintf(stderr, "bench-battle-memory: --minutes needs at least 1.5 (the first snapshot is at 1)\n");
            return 2;
        }
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        --i;
    }
    benchmark::Initialize(&argc, argv);
    const engine::AssetTreeSearch assets = findGameAssets();
    if (assets.found.empty()) {
        std::fprintf(stderr, "bench-battle-memory: no asset tree (set NG_ASSET_ROOT or build the assets)\n");
        return 1;
    }
    engine::FileUtils::getInstance().addSearchPath(assets.found);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
