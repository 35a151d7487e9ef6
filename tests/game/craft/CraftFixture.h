#pragma once

#include "game/combat/EnemyRoster.h"
#include "game/craft/FFactory.h"
#include "game/craft/Fighter.h"
#include "game/data/GameConfigData.h"

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The game's asset tree, a headless engine running an empty battle scene, and a data store of
// the test's own (the shared one, whose sound setting the guns read, back to a new player's).
class CraftFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ctest names the asset tree in the environment; run by hand, the build's own tree is used.
        const char* root = std::getenv("NG_ASSET_ROOT");
        if (!root || !*root) root = NG_ASSET_ROOT_DEFAULT;
        savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({root});
        GameConfigData::sharedGameConfigData()->resetToNewProfile(saves.pathOf("save.xml"));
        engine::HeadlessEngine::seedRandom(7);
        engine = std::make_unique<engine::HeadlessEngine>();
        scene = engine::Scene::create();
        engine->runScene(scene);
    }

    void TearDown() override
    {
        engine.reset();
        engine::FileUtils::getInstance().setSearchPaths(savedPaths);
    }

    // Makes fighter `type` the current one, unlocked at `level` with all four groups at `groups`.
    void useFighter(int type, int level = 1, int groups = 1)
    {
        data.setFighterUnlock(type);
        FighterData* record = data.getFighter(type);
        record->mCurLevel = level;
        record->mCurEMain = record->mCurESec = record->mCurEWM = record->mCurEBB = groups;
        data.setCurFighter(type);
    }

    // The current fighter of `data`, assembled and on stage.
    Fighter* launch()
    {
        Fighter* fighter = FFactory::createCurFighter(data);
        if (fighter) scene->addChild(fighter);
        return fighter;
    }

    std::size_t warnings() const
    {
        return engine->countLog(engine::LogLevel::Warning) + engine->countLog(engine::LogLevel::Error);
    }

    engine::AssetFolder saves;   // never searched: SetUp sets the search paths after it
    std::vector<std::string> savedPaths;
    std::unique_ptr<engine::HeadlessEngine> engine;
    engine::Scene* scene = nullptr;
    GameConfigData data;
};

// Live enemies for the weapons that aim, at fixed positions.
class TestRoster : public EnemyRoster {
public:
    TestRoster() { setCurrent(this); }
    ~TestRoster() { setCurrent(nullptr); }

    void add(const engine::Vec2& at)
    {
        engine::Node* enemy = engine::Node::create();
        enemy->setPosition(at);
        enemies.emplace_back(enemy);
    }
    std::size_t liveEnemyCount() const override { return enemies.size(); }
    engine::Node* liveEnemySprite(std::size_t index) const override
    {
        return index < enemies.size() ? enemies[index].get() : nullptr;
    }

    std::vector<engine::RefPtr<engine::Node>> enemies;
};
