// The desktop program. Until the game's screens exist it opens a free flight with the game's art
// (FlightDemo): drag the fighter, it fires on its own, enemies come down and shoot back.
// `nebula-guard --help` lists the options (GameCommandLine).

#include "game/app/FlightDemo.h"
#include "game/app/GameCommandLine.h"
#include "game/app/GameInfo.h"

#include "engine/audio/AudioEngine.h"
#include "engine/platform/ApplicationHooks.h"
#include "engine/platform/FileUtils.h"
#include "engine/desktop/DesktopApplication.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

int renderToPicture(const std::string& path, int frames)
{
    DemoApplication app;
    Director* director = Director::getInstance();
    director->setApplicationHooks(&app);
    if (!director->applicationDidFinishLaunching()) return 1;
    for (int i = 0; i < frames; ++i) director->mainLoopStep();
    auto target = OffscreenRenderer::create(480, 800);
    if (!target) std::fprintf(stderr, "nebula-guard: cannot make an off-screen surface for %s\n", path.c_str());
    // savePng says so itself when it cannot write.
    const bool ok = target && (target->renderRunningScene(), target->savePng(path));
    director->end();
    director->setApplicationHooks(nullptr);
    return ok ? 0 : 1;
}

std::string joined(const std::vector<std::string>& folders)
{
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i)
        text += (i == 0 ? "" : i + 1 == folders.size() ? " and " : ", ") + folders[i];
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    GameCommandLine commandLine;
    if (auto status = commandLine.commandLine().exitStatus(commandLine.parse(argc, argv))) return *status;
    const GameOptions& options = commandLine.options();

    const AssetTreeSearch assets = findGameAssets();
    if (assets.found.empty()) {
        std::fprintf(stderr, "nebula-guard: no asset tree in %s; build it (scripts/build) or name one with %s\n",
                     joined(assets.tried).c_str(), kAssetRootVariable);
        return 1;
    }
    FileUtils::getInstance().setWritablePath(gameWritableFolder(options.dataDir));
    FileUtils::getInstance().addSearchPath(assets.found);

    if (!options.png.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        return renderToPicture(options.png, options.frames);
    }
    DemoApplication app;
    DesktopApplication::Options window;
    window.title = kGameName;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    // A window shot ends by itself, so it may run where nobody sees the window.
    window.requireDisplay = options.windowShot.empty();
    if (!options.windowShot.empty()) {
        window.screenshotPath = options.windowShot;
        window.screenshotAfterSteps = options.frames;
    }
    return DesktopApplication(window).run(app);
}
