// layout-view LAYOUT [--png OUT.png] [--frame N] [--play START END | --range NAME] [--once]
//             [--at X Y] [--assets DIR]... [--tree]
//
// Shows a layout document (docs/layout-format.md) on a 480 × 800 scene. With --png it runs without
// a display: it plays the layout's timeline (from frame 0, or the chosen range) for N steps
// (--frame, default 0) and writes the picture. In a window the timeline loops (or plays the chosen
// range), or holds --frame N. LAYOUT is an asset name ("hxzd.csb") or a path; a path's folder is
// searched first for the pictures, fonts and particle files it names. A piece (no size of its
// own, or a centred anchor: a fighter, an enemy, a boss) is placed at the centre unless --at says where.

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/platform/FileUtils.h"
#include "engine/desktop/DesktopApplication.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

void usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s LAYOUT [--png OUT.png] [--frame N] [--play START END | --range NAME] [--once]\n"
                 "       [--at X Y] [--assets DIR]... [--tree]\n",
                 program);
}

bool parseInt(const char* text, int& out)
{
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 1000000) return false;
    out = int(value);
    return true;
}

bool parseArguments(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--png") {
            const char* v = next();
            if (!v) return false;
            o.png = v;
        } else if (arg == "--frame") {
            const char* v = next();
            if (!v || !parseInt(v, o.frame)) return false;
        } else if (arg == "--play") {
            const char* a = next();
            const char* b = next();
            if (!a || !b || !parseInt(a, o.playStart) || !parseInt(b, o.playEnd)) return false;
        } else if (arg == "--range") {
            const char* v = next();
            if (!v) return false;
            o.range = v;
        } else if (arg == "--at") {
            const char* a = next();
            const char* b = next();
            if (!a || !b) return false;
            char* endA = nullptr;
            char* endB = nullptr;
            o.atX = std::strtof(a, &endA);
            o.atY = std::strtof(b, &endB);
            if (endA == a || *endA || endB == b || *endB) return false;
            o.placed = true;
        } else if (arg == "--once") {
            o.once = true;
        } else if (arg == "--tree") {
            o.tree = true;
        } else if (arg == "--assets") {
            const char* v = next();
            if (!v) return false;
            o.assets.push_back(v);
        } else if (!arg.empty() && arg[0] == '-') {
            return false;
        } else if (o.layout.empty()) {
            o.layout = arg;
        } else {
            return false;
        }
    }
    return !o.layout.empty();
}

// Search paths: --assets folders, the layout's own folder, then the asset tree.
std::string setUpSearchPaths(const Options& o)
{
    FileUtils& files = FileUtils::getInstance();
    std::vector<std::string> paths;
    for (const std::string& dir : o.assets) paths.push_back(dir.back() == '/' ? dir : dir + "/");
    std::string name = o.layout;
    std::error_code error;
    if (o.layout.find('/') != std::string::npos && std::filesystem::is_regular_file(o.layout, error)) {
        std::filesystem::path full = std::filesystem::absolute(o.layout, error);
        paths.push_back(full.parent_path().string() + "/");
        name = full.filename().string();
    }
    const char* root = std::getenv("NG_ASSET_ROOT");
    paths.push_back(std::string(root && *root ? root : NG_DEFAULT_ASSET_ROOT) + "/");
    for (const std::string& p : files.getSearchPaths()) paths.push_back(p);
    files.setSearchPaths(paths);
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
        std::string error;
        Node* root = LayoutReader::tryCreateNode(_name, &error);
        if (!root) {
            std::fprintf(stderr, "layout-view: %s: %s\n", _name.c_str(), error.c_str());
            return false;
        }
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
        if (_options.tree) printTree(root, 0);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { Director::getInstance()->startAnimation(); }

    Timeline* timeline() const { return _timeline; }

private:
    const Options& _options;
    std::string _name;
    Timeline* _timeline = nullptr;   // held by the action manager while the scene runs
};

int renderHeadless(const Options& options, const std::string& name)
{
    Viewer viewer(options, name);
    Director* director = Director::getInstance();
    director->setApplicationHooks(&viewer);
    if (!director->applicationDidFinishLaunching()) {
        director->setApplicationHooks(nullptr);
        return 1;
    }
    // Step 0 shows frame 0; each step advances one frame (particles and actions run along).
    const int frames = options.frame < 0 ? 0 : options.frame;
    for (int i = 0; i < frames; ++i) director->mainLoopStep();
    auto target = OffscreenRenderer::create(480, 800);
    bool ok = target != nullptr;
    if (ok) {
        target->renderRunningScene({0, 0, 0, 255});
        ok = target->savePng(options.png);
    }
    if (!ok) std::fprintf(stderr, "layout-view: cannot write %s\n", options.png.c_str());
    director->end();
    director->setApplicationHooks(nullptr);
    AutoreleasePool::current().drain();
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!parseArguments(argc, argv, options)) {
        usage(argv[0]);
        return 2;
    }
    std::string name = setUpSearchPaths(options);
    if (!options.png.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        return renderHeadless(options, name);
    }
    Viewer viewer(options, name);
    DesktopApplication::Options window;
    window.title = "layout-view: " + name;
    return DesktopApplication(window).run(viewer);
}
