/*
 * Sets the game up in a fixed order at launch, ending with the first scene, and on the way to the
 * background and back saves the data and halts or restarts frames and music.
 */
#include "game/app/AppDelegate.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "game/app/JniCall.h"
#include "game/app/LoginScene.h"
#include "game/app/ScreenRegistry.h"
#include "game/app/StartLanguage.h"
#include "game/data/GameConfigData.h"

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0f / 60.0f);
    director->getView().setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ShowAll);
    GameConfigData::sharedGameConfigData()->initData();
    // Needs the data initData has just set up, and comes before any scene is built so the first
    // one is made with the language applied.
    applyStartLanguage(_language, *GameConfigData::sharedGameConfigData());
    JniCall::sharedJniCall();
    registerScreens();
    // Called only now, so the factory can count on the steps above being done.
    engine::Scene* first = _firstScene ? _firstScene() : nullptr;
    director->runWithScene(first ? first : LoginScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    GameConfigData::sharedGameConfigData()->writeData();
    engine::Director::getInstance()->stopAnimation();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}
