// The desktop program: the game in a window (login, the comic for a new player, the main menu and
// every screen from there), or rendered into a picture with no display.
// `nebula-guard --help` lists the options (GameCommandLine).

#include "game/app/AppDelegate.h"
#include "game/app/BackKey.h"
#include "game/app/BattleStart.h"
#include "game/app/GameCommandLine.h"
#include "game/support/GameInfo.h"
#include "game/app/JniCall.h"
#include "game/app/MessageBridge.h"
#include "game/data/ProfileLock.h"
#include "game/sim/ReplayWindow.h"
#include "game/sim/WindowPilot.h"

#include "engine/desktop/DesktopApplication.h"
#include "engine/desktop/OffscreenRenderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#ifdef __EMSCRIPTEN__
#include "game/app/WebPage.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Every run that may write the save owns the profile first; a second copy on the same folder says
// so in one line and ends. The page owns its profile through the browser instead (web/pre.js).
bool ownProfile()
{
#ifdef __EMSCRIPTEN__
    return true;
#else
    const std::string folder = FileUtils::getInstance().getWritablePath();
    if (ProfileLock::take(folder) != ProfileLock::Outcome::InUse) return true;
    std::fprintf(stderr, "nebula-guard: %s\n", ProfileLock::inUse(folder).c_str());
    return false;
#endif
}

int renderToPicture(AppDelegate& app, const std::string& path, int frames)
{
    if (!ownProfile()) return 1;
    Director* director = Director::getInstance();
    director->setApplicationHooks(&app);
    if (!director->applicationDidFinishLaunching()) return 1;
    OffscreenRenderer::stepRunningScene(frames);
    auto target = OffscreenRenderer::create(480, 800);
    const bool ok = target && (target->renderRunningScene(), target->savePng(path));
    if (!ok) std::fprintf(stderr, "nebula-guard: cannot write %s\n", path.c_str());
    director->end();
    director->setApplicationHooks(nullptr);
    return ok ? 0 : 1;
}

// A closed window is a phone app sent away and then closed: the background hook saves, then the
// close entry ends the loop.
void closeWindow()
{
    Director::getInstance()->applicationDidEnterBackground();
    Java_com_utils_classes_Utils_nativeCloseApp();
}

// --record and --replay: the battle to record (as --battle would start it, but with no loading
// screen before a stage) or the replay's. On failure the program ends with status 1.
bool g_replayFailed = false;

Scene* replayScene(const GameOptions& options)
{
    std::string error;
    Scene* scene = nullptr;
    if (!options.replay.empty()) {
        scene = startWindowReplay(options.replay, error);
    } else {
        BattlePlan plan(battleSetupOf(options));
        plan.craft.fighter = options.fighter - 1;
        scene = startWindowRecording(plan, options.record, error);
    }
    if (scene) return scene;
    std::fprintf(stderr, "nebula-guard: %s\n", error.c_str());
    g_replayFailed = true;
    Director::getInstance()->end();
    return Scene::create();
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
    const bool autopilot = takeAutopilotFlag(argc, argv);   // the autopilot flies every battle shown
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
    // Delivered at the first step, after the launch has made the bridge's handlers.
    if (!options.music.empty())
        MessageBridge::getInstance().post(JniCall::kGroup, options.music == "on" ? "openMusic" : "closeMusic");

    AppDelegate app;
    app.setLanguage(options.language);
    if (!options.battle.empty()) app.setFirstScene([&options] { return createBattleStartScene(options); });
    const bool replay = !options.record.empty() || !options.replay.empty();
    if (replay) app.setFirstScene([&options] { return replayScene(options); });
    if (!options.png.empty()) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        const int status = renderToPicture(app, options.png, options.frames);
        // A replay or recording that could not start shows an empty scene: the picture is no answer.
        if (replay && (!finishWindowReplay() || g_replayFailed)) return 1;
        return status;
    }
    DesktopApplication::Options window;
    window.title = kGameName;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.fullscreen = options.fullscreen;
    window.onClose = closeWindow;
    window.onBack = [] { BackKey::press(); };
    window.beforeLaunch = ownProfile;
    // A window shot ends by itself, so it may run where nobody sees the window.
    window.requireDisplay = options.windowShot.empty();
    window.noDisplayAdvice = "use --png to render without one";
    if (!options.windowShot.empty()) {
        window.screenshotPath = options.windowShot;
        window.screenshotAfterSteps = options.frames;
    }
    if (autopilot) startWindowAutopilot();
#ifdef __EMSCRIPTEN__
    // A page always has its canvas to show.
    window.requireDisplay = false;
    prepareWebPage();
#endif
    const int status = DesktopApplication(window).run(app);
    if (replay && (!finishWindowReplay() || g_replayFailed)) return 1;
    return status;
}
