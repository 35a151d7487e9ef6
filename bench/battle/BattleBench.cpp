// The battle's cost per simulated frame at its heaviest (BossFight: stage 89's boss, the craft at
// its top levels, fire stage 4 everywhere, five instant-kill copies in flight), once as pure
// simulation and once with every frame also drawn into the off-screen software renderer, for each
// fighter type. Prints microseconds per frame, the times-real-time ratio (a frame is 1/60 s of
// game time) and the share of the 16.7 ms frame budget, and at the end the medians against the
// targets: at least 1000 times real time simulated, at most 15 % of the budget drawn.
//
// The simulated frame is also given as a ratio to a floor measured in the same run, so machines
// compare: BM_BossFightFloor does the least work such a frame needs in plain C++ (each of the
// fight's bullets moved along its velocity and its box tested against every enemy or the craft,
// as many as the fight has at its peak) with no scene graph, actions or timers. The drawn frame
// likewise: BM_BossFightDrawFloor draws ten of the fight's frames, recorded once, the plainest way
// SDL has (each sprite that shows one unscaled, unturned SDL_RenderCopy of its pixels prepared at
// its size, into the same kind of target).
//
//   bench-battle --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//   bench-battle --shots=DIR [--shots-reference=REFDIR]
//       writes each fighter's heaviest frame to DIR/fighter-N.png (and -nocache.png, drawn without
//       the renderer's sprite cache), and counts the pixels that differ from REFDIR's pictures

#include "bench/battle/BossFight.h"

#include "game/battle/NewGame.h"
#include "game/enemy/EnemyFactory.h"

#include "engine/desktop/OffscreenRenderer.h"
#include "engine/media/Texture.h"
#include "engine/scene/Director.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSimulationTarget = 1000.0;   // times real time
constexpr double kDrawnBudgetShare = 0.15;     // of one frame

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
    state.counters["sprite_cache_MiB"] = double(target->getRenderer().getSpriteCacheBytes()) / double(1 << 20);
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

// One frame's sprites as plain SDL copies: where each lands, how large, from which pixels.
class FrameRecorder : public engine::Renderer {
public:
    struct Copy {
        const engine::Texture* texture;
        SDL_Rect src;
        SDL_FRect dst;
        engine::BlendMode blend;
        engine::Color4B color;
    };
    void drawTriangles(const engine::Texture* texture, const engine::Vertex* v, std::size_t count,
                       engine::BlendMode blend) override
    {
        if (!texture) return;
        // Sprite quads: bottom-left, bottom-right, top-left, top-left, bottom-right, top-right.
        for (std::size_t i = 0; i + 6 <= count; i += 6) {
            const engine::Vertex& bl = v[i];
            const engine::Vertex& br = v[i + 1];
            const engine::Vertex& tl = v[i + 2];
            const engine::Vertex& tr = v[i + 5];
            const float w = std::hypot(br.position.x - bl.position.x, br.position.y - bl.position.y);
            const float h = std::hypot(tl.position.x - bl.position.x, tl.position.y - bl.position.y);
            const float cx = (bl.position.x + tr.position.x) / 2.0f, cy = 800.0f - (bl.position.y + tr.position.y) / 2.0f;
            const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
            const float u0 = std::min(bl.texCoord.x, br.texCoord.x), u1 = std::max(bl.texCoord.x, br.texCoord.x);
            const float v0 = std::min(bl.texCoord.y, tl.texCoord.y), v1 = std::max(bl.texCoord.y, tl.texCoord.y);
            const SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)),
                               std::max(1, int(std::lround((u1 - u0) * tw))), std::max(1, int(std::lround((v1 - v0) * th)))};
            copies.push_back({texture, src, {cx - w / 2, cy - h / 2, w, h}, blend, bl.color});
        }
    }
    std::vector<Copy> copies;
};

// Frames of the fighter's fight recorded once and drawn again and again the plainest way: each
// sprite scaled to its size beforehand and then put down with one unscaled, unturned
// SDL_RenderCopy, so what is left is blending its pixels into the target.
void BM_BossFightDrawFloor(benchmark::State& state)
{
    BossFight fight;
    if (!startFight(state, fight)) return;
    constexpr int kFrames = 10;
    std::vector<FrameRecorder> frames(kFrames);
    for (FrameRecorder& recorder : frames) {
        for (int i = 0; i < 30; ++i) fight.step();
        engine::Director::getInstance()->drawScene(recorder);
    }
    auto target = engine::OffscreenRenderer::create(480, 800);
    if (!target) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    SDL_Renderer* sdl = target->getRenderer().getSdlRenderer();
    std::map<const engine::Texture*, SDL_Texture*> uploads;
    // Each sprite's pixels at its size, by texture, source and size.
    std::map<std::tuple<const engine::Texture*, int, int, int, int, int, int>, SDL_Texture*> sized;
    struct Put {
        SDL_Texture* texture;
        SDL_Rect dst;
        SDL_BlendMode blend;
        std::uint8_t alpha;
    };
    std::vector<std::vector<Put>> puts(kFrames);
    for (int f = 0; f < kFrames; ++f)
        for (const auto& copy : frames[f].copies) {
            const SDL_Rect dst{int(copy.dst.x), int(copy.dst.y), std::max(1, int(std::lround(copy.dst.w))),
                               std::max(1, int(std::lround(copy.dst.h)))};
            if (dst.x >= 480 || dst.y >= 800 || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) continue;
            SDL_Texture*& upload = uploads[copy.texture];
            if (!upload) {
                const engine::Image& image = copy.texture->getImage();
                upload = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
                std::vector<std::uint8_t> argb(image.pixels.size());
                SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4,
                                  SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
                SDL_UpdateTexture(upload, nullptr, argb.data(), image.width * 4);
                SDL_SetTextureScaleMode(upload, SDL_ScaleModeNearest);
                SDL_SetTextureBlendMode(upload, SDL_BLENDMODE_NONE);
            }
            SDL_Texture*& scaled =
                sized[{copy.texture, copy.src.x, copy.src.y, copy.src.w, copy.src.h, dst.w, dst.h}];
            if (!scaled) {
                scaled = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dst.w, dst.h);
                SDL_SetRenderTarget(sdl, scaled);
                const SDL_Rect whole{0, 0, dst.w, dst.h};
                SDL_RenderCopy(sdl, upload, &copy.src, &whole);
                SDL_SetRenderTarget(sdl, nullptr);
            }
            const SDL_BlendMode blend = copy.blend == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD
                                        : copy.blend == engine::BlendMode::None   ? SDL_BLENDMODE_NONE
                                                                                  : SDL_BLENDMODE_BLEND;
            puts[f].push_back({scaled, dst, blend, copy.color.a});
        }
    std::size_t frame = 0, drawn = 0;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        for (const Put& put : puts[frame]) {
            SDL_SetTextureBlendMode(put.texture, put.blend);
            SDL_SetTextureAlphaMod(put.texture, put.alpha);
            SDL_RenderCopy(sdl, put.texture, nullptr, &put.dst);
        }
        SDL_RenderFlush(sdl);
        drawn += puts[frame].size();
        frame = (frame + 1) % kFrames;
    }
    for (auto& [key, t] : sized) SDL_DestroyTexture(t);
    for (auto& [texture, t] : uploads) SDL_DestroyTexture(t);
    state.counters["copies"] = double(drawn) / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    setFrameCounters(state);
}

// Fighter types 0-4: each has its own guns, missiles and wingmen.
BENCHMARK(BM_BossFightSimulated)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BossFightFloor)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_BossFightDrawn)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_BossFightDrawFloor)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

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
            if (name.rfind("BM_BossFightFloor", 0) == 0 || name.rfind("BM_BossFightDrawFloor", 0) == 0) continue;
            const double us = value(row, "us_per_frame"), ratio = value(row, "x_real_time");
            const bool drawn = row.values.count("budget_share") > 0;
            const double share = value(row, "budget_share");
            const bool met = drawn ? share <= kDrawnBudgetShare : ratio >= kSimulationTarget;
            // The frame against the floor of the same fighter type (simulated or drawn), from this run.
            const std::string type = name.substr(name.find('/'));
            const auto floor = _rows.find((drawn ? "BM_BossFightDrawFloor" : "BM_BossFightFloor") + type);
            const double floorUs = floor != _rows.end() ? value(floor->second, "us_per_frame") : 0.0;
            char overFloor[16] = "-";
            if (floorUs > 0.0) std::snprintf(overFloor, sizeof overFloor, drawn ? "%.2f" : "%.0f", us / floorUs);
            std::printf("%-28s %12.1f %12.0f %11.1f%% %8s  %s (%s%s)\n", name.c_str(), us, ratio, 100.0 * share,
                        overFloor, met ? "met" : "MISSED", drawn ? "<= 15% of the frame" : ">= 1000x real time",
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

// Each fighter's heaviest frame as a picture, with and without the sprite cache, and how many pixels
// differ from a reference picture of the same frame.
int takeShots(const std::string& folder, const std::string& reference)
{
    for (int type = 0; type <= 4; ++type) {
        for (bool spriteCache : {true, false}) {
            BossFight fight;
            const std::string error = fight.start(type);
            if (!error.empty()) {
                std::fprintf(stderr, "fighter %d: %s\n", type, error.c_str());
                return 1;
            }
            auto target = engine::OffscreenRenderer::create(480, 800);
            target->getRenderer().setSpriteCache(spriteCache);
            for (int i = 0; i < 120; ++i) {
                fight.step();
                target->renderRunningScene();
            }
            const std::string name = "fighter-" + std::to_string(type) + (spriteCache ? "" : "-nocache") + ".png";
            const engine::Image shot = target->readPixels();
            shot.savePng(folder + "/" + name);
            if (reference.empty()) continue;
            engine::Image before;
            std::string why;
            if (!engine::Image::decodeFile(reference + "/fighter-" + std::to_string(type) + ".png", before, why) ||
                before.width != shot.width || before.height != shot.height) {
                std::printf("%s: no reference picture\n", name.c_str());
                continue;
            }
            long differ = 0, far = 0;
            int largest = 0;
            for (std::size_t i = 0; i < shot.pixels.size(); i += 4) {
                int delta = 0;
                for (int c = 0; c < 3; ++c) delta = std::max(delta, std::abs(int(shot.pixels[i + c]) - int(before.pixels[i + c])));
                differ += delta > 0;
                far += delta > 16;
                largest = std::max(largest, delta);
            }
            std::printf("%s: %ld of %d pixels differ from the reference (%.3f %%), %ld by more than 16, at most %d\n",
                        name.c_str(), differ, shot.width * shot.height, 100.0 * differ / (shot.width * shot.height), far,
                        largest);
        }
    }
    return 0;
}

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string shots, reference;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--shots=", 0) == 0) shots = arg.substr(8);
        if (arg.rfind("--shots-reference=", 0) == 0) reference = arg.substr(18);
    }
    if (!shots.empty()) return takeShots(shots, reference);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
