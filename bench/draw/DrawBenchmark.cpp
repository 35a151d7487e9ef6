// Engine drawing against plain SDL, both into the same software-rendered 480 × 800 surface.
//
//   BM_EngineDraw      the node tree visited by the engine: transforms, sprite quads, batching
//   BM_FloorGeometry   the same triangles, precomputed, handed straight to SDL_RenderGeometry
//                      once per texture: what any drawing of these sprites must cost at least
//   BM_FloorCopyEx     the same sprites drawn the usual plain-SDL way, one SDL_RenderCopyExF each
//   BM_EngineVisitOnly the engine's share alone: the tree visited into a renderer that keeps
//                      nothing (what a GPU target leaves of the cost)
//
// The floor is the faster of the two plain-SDL ways; the ratio engine/floor is printed after the
// table. Run with --benchmark_repetitions=5 to compare medians.

#include "engine/core/AutoreleasePool.h"
#include "engine/media/Sprite.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/scene/Node.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <vector>

using namespace engine;

namespace {

constexpr int kSprites = 2000;
constexpr int kTextures = 4;
constexpr int kSide = 32;

struct Placement {
    int texture;
    float x, y, rotation, scale;
};

// A soft disc with a tint per texture, so blending does real work.
Image disc(int index)
{
    Image image;
    image.width = image.height = kSide;
    const float c = (kSide - 1) / 2.0f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c)) / c;
            const auto a = std::uint8_t(d >= 1.0f ? 0 : 255 * (1.0f - d * d));
            image.pixels.insert(image.pixels.end(), {std::uint8_t(80 + 40 * index), std::uint8_t(200 - 30 * index),
                                                     std::uint8_t(120 + 30 * index), a});
        }
    return image;
}

// Everything both sides draw: the same textures and sprite placements, grouped by texture the way
// a game's bullets and enemies are.
struct Fixture {
    Fixture()
    {
        std::mt19937 random(12345);
        std::uniform_real_distribution<float> x(0, 480), y(0, 800), angle(0, 360), scale(0.5f, 2.0f);
        for (int i = 0; i < kSprites; ++i)
            placements.push_back({i * kTextures / kSprites, x(random), y(random), angle(random), scale(random)});
        for (int t = 0; t < kTextures; ++t) textures.push_back(Texture::createWithImage(disc(t)));
        target = OffscreenRenderer::create(480, 800);
        root = Node::create();
        for (const Placement& p : placements) {
            Sprite* sprite = Sprite::createWithTexture(textures[p.texture].get());
            sprite->setPosition(p.x, p.y);
            sprite->setRotation(p.rotation);
            sprite->setScale(p.scale);
            root->addChild(sprite);
        }
        AutoreleasePool::current().drain();
    }

    std::vector<Placement> placements;
    std::vector<RefPtr<Texture>> textures;
    std::unique_ptr<OffscreenRenderer> target;
    RefPtr<Node> root;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

SDL_Renderer* sdl() { return fixture().target->getRenderer().getSdlRenderer(); }

void clear()
{
    SDL_SetRenderDrawColor(sdl(), 0, 0, 0, 255);
    SDL_RenderClear(sdl());
}

// Each texture uploaded as the engine uploads it, so the floor samples the same pixels.
std::vector<SDL_Texture*> sdlTextures()
{
    Fixture& f = fixture();
    f.target->render(*f.root);   // uploads
    std::vector<SDL_Texture*> out;
    for (auto& texture : f.textures) {
        // In the software renderer's own format, as the engine uploads them.
        SDL_Texture* t = SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSide, kSide);
        std::vector<std::uint8_t> argb(texture->getImage().pixels.size());
        SDL_ConvertPixels(kSide, kSide, SDL_PIXELFORMAT_RGBA32, texture->getImage().pixels.data(), kSide * 4,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), kSide * 4);
        SDL_UpdateTexture(t, nullptr, argb.data(), kSide * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Sampled as the engine samples on a software target (and as SDL's software triangles
        // always do): nearest.
        SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        out.push_back(t);
    }
    return out;
}

void BM_EngineDraw(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.target->render(*f.root);
        SDL_RenderFlush(sdl());
    }
    state.counters["draw_calls"] = double(f.target->getRenderer().getFrameStats().drawCalls);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

// Takes the triangles and forgets them.
class DiscardingRenderer : public Renderer {
public:
    void drawTriangles(const Texture*, const Vertex* vertices, std::size_t count, BlendMode) override
    {
        benchmark::DoNotOptimize(vertices);
        triangles += count / 3;
    }
    std::size_t triangles = 0;
};

void BM_EngineVisitOnly(benchmark::State& state)
{
    Fixture& f = fixture();
    DiscardingRenderer renderer;
    for (auto _ : state) f.root->visit(renderer, AffineTransform::identity());
    benchmark::DoNotOptimize(renderer.triangles);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_FloorGeometry(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::vector<SDL_Texture*> textures = sdlTextures();
    // Precomputed once: the floor does no per-frame transform work at all.
    std::vector<std::vector<SDL_Vertex>> batches(kTextures);
    for (const Placement& p : f.placements) {
        const float r = -p.rotation * 3.14159265f / 180.0f;   // clockwise on screen (y down)
        const float h = kSide * p.scale / 2;
        const float cs = std::cos(r) * h, sn = std::sin(r) * h;
        const float cx = p.x, cy = 800 - p.y;
        auto corner = [&](float lx, float ly, float u, float v) {
            return SDL_Vertex{{cx + lx * cs - ly * sn, cy - (lx * sn + ly * cs)}, {255, 255, 255, 255}, {u, v}};
        };
        const SDL_Vertex bl = corner(-1, -1, 0, 1), br = corner(1, -1, 1, 1), tl = corner(-1, 1, 0, 0),
                         tr = corner(1, 1, 1, 0);
        batches[p.texture].insert(batches[p.texture].end(), {bl, br, tl, tl, br, tr});
    }
    for (auto _ : state) {
        clear();
        for (int t = 0; t < kTextures; ++t)
            SDL_RenderGeometry(sdl(), textures[t], batches[t].data(), int(batches[t].size()), nullptr, 0);
        SDL_RenderFlush(sdl());
    }
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

void BM_FloorCopyEx(benchmark::State& state)
{
    Fixture& f = fixture();
    const std::vector<SDL_Texture*> textures = sdlTextures();
    for (auto _ : state) {
        clear();
        for (const Placement& p : f.placements) {
            const float side = kSide * p.scale;
            const SDL_FRect dst{p.x - side / 2, 800 - p.y - side / 2, side, side};
            SDL_RenderCopyExF(sdl(), textures[p.texture], nullptr, &dst, p.rotation, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(sdl());
    }
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    state.SetItemsProcessed(state.iterations() * kSprites);
}

BENCHMARK(BM_EngineDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorGeometry)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorCopyEx)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineVisitOnly)->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of each run (the median when repetitions are asked for) to print
// the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string base = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name != "median") continue;
                hasMedian.insert(base);
            } else if (hasMedian.count(base)) {
                continue;
            }
            times[base] = run.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> times;
    std::set<std::string> hasMedian;
};

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto& t = reporter.times;
    if (t.count("BM_EngineDraw") && t.count("BM_FloorGeometry") && t.count("BM_FloorCopyEx")) {
        const double engineTime = t["BM_EngineDraw"];
        const double floor = std::min(t["BM_FloorGeometry"], t["BM_FloorCopyEx"]);
        std::printf("engine/SDL_RenderGeometry %.2f, engine/SDL_RenderCopyExF %.2f\n",
                    engineTime / t["BM_FloorGeometry"], engineTime / t["BM_FloorCopyEx"]);
        std::printf("ratio engine/floor (the faster plain-SDL way): %.2f (target <= 1.5)\n", engineTime / floor);
    }
    fixture().root = nullptr;
    benchmark::Shutdown();
    return 0;
}
