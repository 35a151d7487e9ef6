#pragma once

#include "game/support/SceneFlow.h"
#include "game/battle/BattleScene.h"
#include "game/battle/NewGame.h"
#include "game/craft/Fighter.h"
#include "game/craft/bullet/Bullet.h"
#include "game/craft/secondary/Secondary.h"
#include "game/craft/wingman/WingMan.h"
#include "game/data/GameConfigData.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyFactory.h"

#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A headless engine on the game's asset tree, the shared data store reset to a new player's
// profile (tutorial done, stage 0, sound on) with its save file in a fresh folder, and stand-ins
// for the screens the battle leads to: each is a scene holding one node named after the screen.
class BattleFixture : public testing::Test {
protected:
    void SetUp() override
    {
        const char* root = std::getenv("NG_ASSET_ROOT");
        if (!root || !*root) root = NG_ASSET_ROOT_DEFAULT;
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({root});

        char pattern[] = "/tmp/ng-battle-XXXXXX";
        folder = mkdtemp(pattern);
        data = GameConfigData::sharedGameConfigData();
        data->resetToNewProfile(savePath());
        data->setCurLevel(0);
        data->setNewHandStep(2);
        data->setMusicEnable(true);
        data->setEffectEnable(true);

        engine = std::make_unique<engine::HeadlessEngine>();
        engine::HeadlessEngine::seedRandom(5);
        // Every explosion reseeds the random numbers from the wall clock. The clock starts at a
        // fixed "now" and moves with game time, so a battle is the same from run to run however
        // busy the machine is, and each reseed still draws fresh numbers.
        engine->setWallClock(kBattleClock);
        clockTicker = engine::Node::create();
        engine->director().getScheduler().scheduleUpdate(clockTicker.get(), engine::Scheduler::kPrioritySystem,
                                                         false, [this](float dt) { engine->advanceWallClock(dt); });
        registerStandIns();
    }

    void TearDown() override
    {
        engine.reset();
        clockTicker = nullptr;
        SceneFlow::clear();
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
        std::filesystem::remove_all(folder);
    }

    std::string savePath() const { return folder + "/" + GameConfigData::kSaveFileName; }

    // What the save file holds now, read by a data store of its own.
    std::unique_ptr<GameConfigData> saved() const
    {
        auto store = std::make_unique<GameConfigData>();
        store->setSaveFilePath(savePath());
        store->readData();
        return store;
    }

    // Starts a battle as the running scene, as every start path does; answers it.
    NewGame* start(const BattleSetup& setup = BattleSetup::forStage(0))
    {
        engine->runScene(createBattleScene(setup));
        return battle();
    }

    NewGame* battle() const
    {
        engine::Scene* scene = engine->runningScene();
        return scene ? dynamic_cast<NewGame*>(scene->getChildByTag(NewGame::kTag)) : nullptr;
    }

    // The running scene's first child of kind T, or null.
    template <typename T> T* onTop() const
    {
        engine::Scene* scene = engine->runningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }

    // The stand-in screen the running scene shows ("" when it is none of them).
    std::string screen() const
    {
        engine::Scene* scene = engine->runningScene();
        if (!scene || scene->getChildrenCount() != 1) return "";
        const std::string& name = scene->getChildren()[0]->getName();
        return name.rfind("screen:", 0) == 0 ? name.substr(7) : "";
    }

    // The fighter can take a hit of anything and keep flying: attacked-times mode with a huge
    // allowance, so its life ratio stays at (nearly) 1.
    static void makeDurable(Fighter* fighter) { fighter->toAttackedTimesMode(1 << 28); }
    // Its life runs out at once, shield or not (as if its last hit had just landed).
    static void kill(Fighter* fighter) { fighter->toAttackedTimesMode(0); }

    // Every weapon group of `fighter` hits for `attack`.
    static void setAttack(Fighter* fighter, int attack)
    {
        fighter->getBullet()->setAttack(attack);
        fighter->getSecondary()->setAttack(attack);
        fighter->getWingMan()->setAttack(attack);
    }

    // Warnings about a widget the battle or its overlays looked for in their layouts and did not find.
    std::vector<std::string> missingWidgets() const
    {
        std::vector<std::string> lines;
        for (const engine::LogLine& line : engine->logLines()) {
            const bool lookup = line.message.find("no widget named") != std::string::npos ||
                                line.message.find("not of the kind") != std::string::npos;
            const bool ours = line.message.find("hxzd") != std::string::npos ||
                              line.message.find("ztjm") != std::string::npos;
            if (lookup && ours) lines.push_back(line.message);
        }
        return lines;
    }

    static constexpr long kBattleClock = 1700000000;   // seconds since the epoch
    engine::RefPtr<engine::Node> clockTicker;          // advances the wall clock every step

    std::unique_ptr<engine::HeadlessEngine> engine;
    GameConfigData* data = nullptr;
    std::string folder;
    std::function<void()> loadingFinished;   // the last loading scene's callback

private:
    void registerStandIns()
    {
        const std::pair<FlowScreen, const char*> screens[] = {
            {FlowScreen::MainMenu, "MainMenu"},
            {FlowScreen::StageMap, "StageMap"},
            {FlowScreen::StagePreparation, "StagePreparation"},
            {FlowScreen::EndlessPreparation, "EndlessPreparation"},
            {FlowScreen::TrainingGround, "TrainingGround"},
        };
        for (const auto& [id, name] : screens) {
            const std::string label = std::string("screen:") + name;
            SceneFlow::registerScreen(id, [label] { return standIn(label); });
        }
        SceneFlow::registerLoading([this](std::function<void()> finished, const std::vector<std::string>&) {
            loadingFinished = std::move(finished);
            return standIn("screen:Loading");
        });
    }

    static engine::Scene* standIn(const std::string& name)
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Node* marker = engine::Node::create();
        marker->setName(name);
        scene->addChild(marker);
        return scene;
    }

    std::vector<std::string> savedPaths;
};
