// Any save file that loads builds every registered screen and popup, and each battle mode, over
// it, and runs a step of each, with no crash or undefined behaviour: the screens' own arithmetic
// on the profile's numbers (rankings, powers, progress bars) is fuzzed with the reader.
#include "engine/core/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"
#include "game/app/ScreenRegistry.h"
#include "game/battle/BattleScene.h"
#include "game/data/GameConfigData.h"
#include "game/support/SceneFlow.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

namespace {

// Every screen and popup SceneFlow knows (a new one is added here too).
const FlowScreen kScreens[] = {
    FlowScreen::MainMenu,    FlowScreen::StageMap,        FlowScreen::StagePreparation,
    FlowScreen::EndlessPreparation, FlowScreen::TrainingGround, FlowScreen::LoadingToBattle,
    FlowScreen::LoadingToStageMap,  FlowScreen::MechUpgrade,
};
const FlowPopup kPopups[] = {
    FlowPopup::StarUp,   FlowPopup::Gems,          FlowPopup::Medals,    FlowPopup::Tasks,
    FlowPopup::TreasureHunt, FlowPopup::DiamondWishing, FlowPopup::NebulaRewards, FlowPopup::Settings,
    FlowPopup::SignIn,   FlowPopup::SignInDue,     FlowPopup::DiamondShop,
};

engine::HeadlessEngine* g_engine = nullptr;
std::string g_savePath;

void show(engine::Scene* scene)
{
    if (!scene) return;
    g_engine->runScene(scene);
    g_engine->step(1);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    g_engine = new engine::HeadlessEngine();   // for the whole run
    const char* root = std::getenv("NG_ASSET_ROOT");
    const std::string assets = root && *root ? root : NG_ASSET_ROOT_DEFAULT;
    struct stat info {};
    if (::stat((assets + "/manifest.txt").c_str(), &info) != 0)
        std::fprintf(stderr, "fuzz_save_screens: no asset tree at %s (set NG_ASSET_ROOT): the screens build "
                             "without their layouts and pictures\n", assets.c_str());
    engine::FileUtils::getInstance().addSearchPath(assets);
    char folder[] = "/tmp/ng-fuzz-screens-XXXXXX";
    if (::mkdtemp(folder)) g_savePath = std::string(folder) + "/" + GameConfigData::kSaveFileName;
    registerScreens();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    g_engine->setWallClock(1798020000);
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    data->resetToNewProfile(g_savePath);
    if (data->loadSaveDocument(reinterpret_cast<const char*>(bytes), size) != GameConfigData::LoadResult::Loaded)
        return 0;
    for (FlowScreen screen : kScreens) show(SceneFlow::createScene(screen));
    for (FlowPopup popup : kPopups) {
        engine::Scene* scene = engine::Scene::create();
        if (engine::Node* node = SceneFlow::createPopup(popup)) scene->addChild(node);
        show(scene);
    }
    const int stage = data->getCurStage();
    show(createBattleScene(BattleSetup::forStage(stage)));
    show(createBattleScene(BattleSetup::endless(stage, 1.0f, 1.0f)));
    show(createBattleScene(BattleSetup::training(stage, 3)));
    g_engine->runScene(engine::Scene::create());
    g_engine->step(1);
    g_engine->clearLog();
    return 0;
}
