// The desktop program. Until the game's screens exist it opens a free flight with the game's art
// (FlightDemo): drag the fighter, it fires on its own, enemies come down and shoot back.
//
//   nebula-guard                      opens the window
//   nebula-guard --png OUT.png [--frames N]
//                                     renders the scene after N steps (default 120) into a picture,
//                                     with no display needed
//   nebula-guard --window-shot OUT.png [--frames N]
//                                     opens the window, writes what it shows after N steps, exits
//   --window WxH                      the window's first size in points (default 480x800)
//   --data-dir DIR                    the writable folder (default: the user's data folder)

#include "game/app/FlightDemo.h"
#include "game/app/GameInfo.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WritableFolder.h"
#include "engine/desktop/DesktopApplication.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace engine;

namespace {

class DemoApplication : public ApplicationHooks {
public:
    bool applicationDidFinishLaunching() override
    {
        Director* director = Director::getInstance();
        director->getView().setDesignResolutionSize(480, 800, ResolutionPolicy::ShowAll);
        director->setAnimationInterval(1.0f / 60.0f);
        director->runWithScene(FlightDemo::createScene());
        return true;
    }
    void applicationDidEnterBackground() override
    {
        Director::getInstance()->stopAnimation();
        AudioEngine::getInstance().pauseBackgroundMusic();
    }
    void applicationWillEnterForeground() override
    {
        Director::getInstance()->startAnimation();
        AudioEngine::getInstance().resumeBackgroundMusic();
    }
};

int renderToPicture(const char* path, int frames)
{
    DemoApplication app;
    Director* director = Director::getInstance();
    director->setApplicationHooks(&app);
    if (!director->applicationDidFinishLaunching()) return 1;
    for (int i = 0; i < frames; ++i) director->mainLoopStep();
    auto target = OffscreenRenderer::create(480, 800);
    const bool ok = target && (target->renderRunningScene(), target->savePng(path));
    director->end();
    director->setApplicationHooks(nullptr);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const char* png = nullptr;
    const char* windowShot = nullptr;
    int frames = 120;
    int windowWidth = 480, windowHeight = 800;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--png") == 0 && i + 1 < argc) {
            png = argv[++i];
        } else if (std::strcmp(argv[i], "--window-shot") == 0 && i + 1 < argc) {
            windowShot = argv[++i];
        } else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &windowWidth, &windowHeight) == 2 && windowWidth > 0 &&
                   windowHeight > 0) {
            ++i;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < argc) {
            ++i;   // read by resolveWritableFolder below
        } else {
            std::fprintf(stderr, "usage: %s [--png OUT.png | --window-shot OUT.png] [--frames N] [--window WxH] [--data-dir DIR]\n", argv[0]);
            return 2;
        }
    }
    FileUtils::getInstance().setWritablePath(resolveWritableFolder(argc, argv));
    const char* assets = std::getenv("NG_ASSET_ROOT");
    FileUtils::getInstance().addSearchPath(assets && *assets ? assets : NG_DEFAULT_ASSET_ROOT);

    if (png) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        return renderToPicture(png, frames < 0 ? 0 : frames);
    }
    DemoApplication app;
    DesktopApplication::Options options;
    options.title = kGameName;
    options.width = windowWidth;
    options.height = windowHeight;
    if (windowShot) {
        options.screenshotPath = windowShot;
        options.screenshotAfterSteps = frames;
    }
    return DesktopApplication(options).run(app);
}
