// layout-view LAYOUT [options]: shows a layout document (docs/layout-format.md) on a 480 × 800 scene.
// With --png it runs without a display: it plays the layout's timeline (from frame 0, or the chosen
// range) for N steps (--frame, default 0) and writes the picture; a layout that shows nothing at that
// frame, with no --frame given, is rendered at its first visible frame instead, with a note. In a
// window the timeline loops (or plays the chosen range), or holds --frame N. LAYOUT is a file (in
// the current folder, or a path), else an asset name ("role_1.csb"); a file's folder is searched
// first for the pictures, fonts and particle files it names. A piece (no size of its own, or a
// centred anchor: a fighter, an enemy, a boss) is placed at the centre unless --at says where.
// `layout-view --help` lists the options.

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/platform/AssetTree.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/FileUtils.h"
#include "engine/desktop/DesktopApplication.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

using namespace engine;

namespace {

struct Options {
    std::string layout;
    std::string png;
    int frame = -1;   // -1: not given
    int playStart = -1, playEnd = -1;
    std::string range;
    bool placed = false;
    float atX = 0, atY = 0;
    bool once = false;
    bool tree = false;
    std::vector<std::string> assets;
};

// The game's asset tree, found as the game finds it.
constexpr const char* kAssetRootVariable = "NG_ASSET_ROOT";
constexpr const char* kInstallName = "nebula-guard";
constexpr int kMaxFrame = 1000000;

std::string parseCoordinate(const std::string& name, const std::string& text, float& out)
{
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !std::isfinite(out)) return name + ": \"" + text + "\" is not a number";
    return {};
}

void declareOptions(CommandLine& line, Options& o)
{
    line.addArgument("LAYOUT", "a layout file (in the current folder, or a path), else an asset name", o.layout);
    line.addText("--png", "FILE", "render with no display into the PNG FILE, then exit", o.png);
    line.addInteger("--frame", "N",
                    "with --png: steps to play before the picture (default 0, or the first visible frame); "
                    "in a window: the frame to hold",
                    0, kMaxFrame, o.frame);
    line.addOption("--play", {"START", "END"}, "play frames START to END (looping in a window)",
                   [&o](const std::vector<std::string>& v) {
                       long long start = 0, end = 0;
                       if (readInteger(v[0], 0, kMaxFrame, start) != NumberReading::Ok ||
                           readInteger(v[1], 0, kMaxFrame, end) != NumberReading::Ok)
                           return std::string("--play: frames are whole numbers from 0 to ") + std::to_string(kMaxFrame);
                       if (start > end) return std::string("--play: START comes after END");
                       o.playStart = int(start);
                       o.playEnd = int(end);
                       return std::string();
                   });
    line.addText("--range", "NAME", "play the layout's named frame range", o.range);
    line.addFlag("--once", "in a window: play once instead of looping", o.once);
    line.addOption("--at", {"X", "Y"}, "place the layout's origin at design point (X, Y)",
                   [&o](const std::vector<std::string>& v) {
                       std::string problem = parseCoordinate("--at", v[0], o.atX);
                       if (problem.empty()) problem = parseCoordinate("--at", v[1], o.atY);
                       o.placed = problem.empty();
                       return problem;
                   });
    line.addTextList("--assets", "DIR", "search DIR for pictures, fonts and particles first (repeatable)",
                     o.assets);
    line.addFlag("--tree", "print the node tree with names and types", o.tree);
}

CommandLine::Outcome parseArguments(CommandLine& line, int argc, char** argv)
{
    const CommandLine::Outcome outcome = line.parse(argc, argv);
    if (outcome != CommandLine::Outcome::Run) return outcome;
    const int ways = int(line.given("--play")) + int(line.given("--range"));
    if (ways > 1) return line.fail("--play and --range cannot be given together");
    if (line.given("--png") && line.given("--once")) return line.fail("--once is for a window; --png renders one frame");
    return outcome;
}

// Search paths: --assets folders, the layout file's own folder, then the asset tree. Answers the
// name to load, or "" (after saying why) when there is nothing to load.
std::string setUpSearchPaths(const Options& o)
{
    FileUtils& files = FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const std::string& dir : o.assets) paths.push_back(dir.back() == '/' ? dir : dir + "/");
    std::string name = o.layout;
    std::error_code error;
    const bool isFile = std::filesystem::is_regular_file(o.layout, error);
    if (isFile) {
        std::filesystem::path full = std::filesystem::absolute(o.layout, error);
        paths.push_back(full.parent_path().string() + "/");
        name = full.filename().string();
    }
    const AssetTreeSearch tree = findAssetTree(executableFolder(), kAssetRootVariable, kInstallName, "manifest.txt");
    if (!tree.found.empty()) paths.push_back(tree.found + "/");
    for (const std::string& p : files.getSearchPaths()) paths.push_back(p);
    files.setSearchPaths(paths);
    if (!isFile && files.fullPathForFilename(name).empty()) {
        std::string where = "the current folder";
        for (const std::string& dir : o.assets) where += ", " + dir;
        if (tree.found.empty()) {
            for (const std::string& dir : tree.tried) where += ", " + dir;
            where += " (no asset tree there)";
        } else {
            where += " or the asset tree " + tree.found;
        }
        std::fprintf(stderr, "layout-view: no layout %s in %s\n", o.layout.c_str(), where.c_str());
        return {};
    }
    return name;
}

void printTree(Node* node, int depth)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(typeid(*node).name(), nullptr, nullptr, &status);
    std::string kind = status == 0 && readable ? readable : typeid(*node).name();
    std::free(readable);
    std::printf("%*s%s  [%s] pos (%.1f, %.1f) size %.0f x %.0f%s\n", depth * 2, "",
                node->getName().empty() ? "(unnamed)" : node->getName().c_str(), kind.c_str(), node->getPositionX(),
                node->getPositionY(), node->getContentSize().width, node->getContentSize().height,
                node->isVisible() ? "" : " hidden");
    for (Node* child : node->getChildren()) printTree(child, depth + 1);
}

// Builds the scene: the layout at (0, 0) and its timeline started as the options ask.
class Viewer : public ApplicationHooks {
public:
    Viewer(const Options& options, std::string name) : _options(options), _name(std::move(name)) {}

    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        director->getView().setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
        director->setAnimationInterval(1.0f / 60.0f);
        // The reader has said why, once (through the log).
        Node* root = LayoutReader::tryCreateNode(_name);
        if (!root) return false;
        Scene* scene = Scene::create();
        if (_options.placed) root->setPosition(_options.atX, _options.atY);
        // Pieces (a craft centred on its origin, or sized round its hull with a centred anchor) go
        // to the middle of the screen; full-screen layouts stay at (0, 0).
        else if (root->getContentSize() == Size() || root->getAnchorPoint() != Vec2(0, 0)) root->setPosition(240, 400);
        scene->addChild(root);
        _timeline = LayoutReader::createTimeline(_name);
        root->runAction(_timeline);
        int start = 0, last = _timeline->getDuration();
        bool ranged = false;
        if (!_options.range.empty()) {
            auto document = LayoutReader::loadDocument(_name);
            const LayoutFrameRange* range = document ? document->findFrameRange(_options.range) : nullptr;
            if (!range) {
                std::fprintf(stderr, "layout-view: %s has no frame range \"%s\"\n", _name.c_str(),
                             _options.range.c_str());
                return false;
            }
            start = range->start;
            last = range->end;
            ranged = true;
        } else if (_options.playStart >= 0) {
            start = _options.playStart;
            last = _options.playEnd;
            ranged = true;
        }
        if (!_options.png.empty()) {
            // Headless: play once from the start and let the caller step to the frame.
            _timeline->gotoFrameAndPlay(start, last, false);
        } else if (ranged) {
            _timeline->gotoFrameAndPlay(start, last, !_options.once);
        } else if (_options.frame >= 0) {
            _timeline->gotoFrameAndPause(_options.frame);
        } else {
            _timeline->gotoFrameAndPlay(0, last, !_options.once);
        }
        _start = start;
        _last = last;
        if (_options.tree) printTree(root, 0);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }

    // The frames played: from `start()`, steps up to `last()`.
    int start() const { return _start; }
    int last() const { return _last; }

private:
    const Options& _options;
    std::string _name;
    Timeline* _timeline = nullptr;   // held by the action manager while the scene runs
    int _start = 0;
    int _last = 0;
};

// The most opaque pixel the running scene draws on a transparent ground (a boss whose entrance
// fades in draws nothing at first, then a faint ghost).
int mostOpaquePixel(OffscreenRenderer& target)
{
    target.renderRunningScene({0, 0, 0, 0});
    const Image image = target.readPixels();
    int most = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) most = std::max(most, int(image.pixels[i]));
    return most;
}

// A frame shows its layout once some pixel is at least half opaque.
constexpr int kShownOpacity = 128;

int renderHeadless(const Options& options, const std::string& name)
{
    Viewer viewer(options, name);
    Director* director = Director::getInstance();
    director->setApplicationHooks(&viewer);
    if (!director->applicationDidFinishLaunching()) {
        director->setApplicationHooks(nullptr);
        return 1;
    }
    auto target = OffscreenRenderer::create(480, 800);
    bool ok = target != nullptr;
    if (ok) {
        // Step 0 shows the first frame; each step advances one frame (particles and actions run along).
        for (int i = 0; i < options.frame; ++i) director->mainLoopStep();
        if (options.frame < 0 && mostOpaquePixel(*target) == 0) {
            int steps = 0;
            const int limit = viewer.last() - viewer.start();
            bool shown = false;
            while (!shown && steps < limit) {
                director->mainLoopStep();
                ++steps;
                shown = mostOpaquePixel(*target) >= kShownOpacity;
            }
            const int frame = viewer.start() + steps;
            if (shown)
                std::fprintf(stderr,
                             "layout-view: note: %s shows nothing at frame %d; rendered frame %d instead, where it "
                             "first shows (--frame 0 renders frame %d)\n",
                             name.c_str(), viewer.start(), frame, viewer.start());
            else if (limit <= 0)
                std::fprintf(stderr, "layout-view: note: %s shows nothing, and has no timeline to play\n",
                             name.c_str());
            else
                std::fprintf(stderr, "layout-view: note: %s shows nothing clearly in frames %d to %d; rendered frame %d\n",
                             name.c_str(), viewer.start(), frame, frame);
        }
        target->renderRunningScene({0, 0, 0, 255});
        ok = target->savePng(options.png);   // says so when it cannot
    } else {
        std::fprintf(stderr, "layout-view: cannot make an off-screen surface for %s\n", options.png.c_str());
    }
    director->end();
    director->setApplicationHooks(nullptr);
    AutoreleasePool::current().drain();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    // Every warning the engine gives (a layout that does not parse, a missing picture) is shown
    // once, as the tool's own, however many nodes run into it.
    std::set<std::string> said;
    setLogSink([&said](LogLevel level, const std::string& message) {
        if (level != LogLevel::Debug && said.insert(message).second)
            std::fprintf(stderr, "layout-view: %s\n", message.c_str());
    });
    Options options;
    CommandLine commandLine("layout-view", "Shows a layout document in a window, or renders it into a PNG with no display.");
    declareOptions(commandLine, options);
    if (auto status = commandLine.exitStatus(parseArguments(commandLine, argc, argv))) return *status;
    const std::string name = setUpSearchPaths(options);
    if (name.empty()) return 1;
    if (!options.png.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        return renderHeadless(options, name);
    }
    Viewer viewer(options, name);
    DesktopApplication::Options window;
    window.title = "layout-view: " + name;
    window.requireDisplay = true;
    window.noDisplayAdvice = "use --png to render without one";
    return DesktopApplication(window).run(viewer);
}
