/*
 * Fills SceneFlow with the factories of the screens and popups, and gives TopLayer its own way to
 * open the diamond shop. Each entry is a lambda that captures nothing and builds its scene or
 * layer only when it is called, so registering creates no screen. It has to run before a screen
 * asks SceneFlow for another one.
 */
#include "game/app/ScreenRegistry.h"

#include "game/app/LoadingScene.h"
#include "game/support/SceneFlow.h"
#include "game/ui/CGScene.h"
#include "game/ui/GEMLayer.h"
#include "game/ui/GKZBLayer.h"
#include "game/ui/JJSJLayer.h"
#include "game/ui/JJSXLayer.h"
#include "game/ui/LBCLayer.h"
#include "game/ui/MainScene.h"
#include "game/ui/QDJMLayer.h"
#include "game/ui/RWJMLayer.h"
#include "game/ui/SettingLayer.h"
#include "game/ui/WJZBLayer.h"
#include "game/ui/XBJMLayer.h"
#include "game/ui/XYJLScene.h"
#include "game/ui/XZXTLayer.h"
#include "game/ui/YHBJLayer.h"
#include "game/ui/ZSXYLayer.h"
#include "game/widgets/TopLayer.h"

// One line per screen: a screen that is not registered is simply not reached yet (SceneFlow warns
// and stays where it is).
void registerScreens()
{
    SceneFlow::registerScreen(FlowScreen::MainMenu, [] { return MainScene::createScene(); });
    SceneFlow::registerScreen(FlowScreen::StageMap, [] { return CGScene::createScene(); });
    // The factory takes no argument, so the stage has to be chosen before this screen is asked
    // for.
    SceneFlow::registerScreen(FlowScreen::StagePreparation, [] { return GKZBLayer::createScene(); });
    SceneFlow::registerScreen(FlowScreen::EndlessPreparation, [] { return WJZBLayer::createScene(); });
    SceneFlow::registerScreen(FlowScreen::TrainingGround, [] { return LBCLayer::createScene(); });
    SceneFlow::registerScreen(FlowScreen::MechUpgrade, [] { return JJSJLayer::createScene(); });
    // One LoadingScene serves both loading screens; the argument fixes where it goes afterwards.
    SceneFlow::registerScreen(FlowScreen::LoadingToBattle, [] { return LoadingScene::createScene(ToNewGame); });
    SceneFlow::registerScreen(FlowScreen::LoadingToStageMap, [] { return LoadingScene::createScene(ToCGScene); });
    // The callback form has no fixed destination: the caller's function, moved along here, decides
    // what follows, and the caller also names the pictures.
    SceneFlow::registerLoading([](std::function<void()> finished, const std::vector<std::string>& pictures) {
        return LoadingScene::createScene(std::move(finished), pictures);
    });

    SceneFlow::registerPopup(FlowPopup::Settings, [] { return SettingLayer::create(); });
    SceneFlow::registerPopup(FlowPopup::StarUp, [] { return JJSXLayer::create(); });
    SceneFlow::registerPopup(FlowPopup::Gems, [] { return GEMLayer::create(); });
    SceneFlow::registerPopup(FlowPopup::Medals, [] { return XZXTLayer::create(); });
    SceneFlow::registerPopup(FlowPopup::Tasks, [] { return RWJMLayer::create(); });
    SceneFlow::registerPopup(FlowPopup::TreasureHunt, [] { return XBJMLayer::create(); });
    SceneFlow::registerPopup(FlowPopup::DiamondWishing, [] { return ZSXYLayer::create(); });
    SceneFlow::registerPopup(FlowPopup::NebulaRewards, [] { return XYJLScene::create(); });
    SceneFlow::registerPopup(FlowPopup::SignIn, [] { return QDJMLayer::create(); });
    // The same layer as SignIn, but with its close button hidden before it is shown. A failed
    // create is passed on as null.
    SceneFlow::registerPopup(FlowPopup::SignInDue, [] { QDJMLayer* p = QDJMLayer::create(); if (p) p->hideClose(); return p; });
    SceneFlow::registerPopup(FlowPopup::DiamondShop, [] { return YHBJLayer::create(); });
    // The same layer as the DiamondShop popup, handed to TopLayer directly, so opening it there
    // does not pass through SceneFlow.
    TopLayer::setDiamondShopOpener([] { return YHBJLayer::create(); });
}
