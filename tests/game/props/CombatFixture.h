#pragma once

#include "game/combat/PlayerCraft.h"
#include "game/data/GameConfigData.h"

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/testing/AssetFolder.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The craft in play as enemies, bullets, props and gems see it: a bare layout node with a 40 × 40
// hit box and a 100 × 100 pick-up box centred on it, recording everything asked of it.
class StandInCraft final : public PlayerCraft {
public:
    static constexpr float kHitSize = 40.0f;
    static constexpr float kPickUpSize = 100.0f;

    StandInCraft() : _layout(engine::Node::create()) { setCurrent(this); }

    void moveTo(const engine::Vec2& p) { _layout->setPosition(p); }
    engine::Vec2 position() const { return _layout->getPosition(); }

    engine::Rect getCollisionBox() override { return around(kHitSize); }
    engine::Rect getHouQuBox() override { return around(kPickUpSize); }
    engine::Node* getCraftLayout() override { return _layout.get(); }
    engine::Rect getReach() override { return reach; }
    void loseLife(int damage) override { hits.push_back(damage); }
    void addScore(int points) override { scores.push_back(points); }
    void setInvincibilityTime(float seconds) override { shields.push_back(seconds); }
    void FighterLVUp(int stages) override { levelUps.push_back(stages); }

    int totalScore() const
    {
        int total = 0;
        for (int s : scores)
            total += s;
        return total;
    }

    engine::Rect reach;   // empty: not known, as the default
    std::vector<int> hits;
    std::vector<int> scores;
    std::vector<float> shields;
    std::vector<int> levelUps;

private:
    engine::Rect around(float size) const
    {
        const engine::Vec2 p = _layout->getPosition();
        return engine::Rect(p.x - size / 2, p.y - size / 2, size, size);
    }

    engine::RefPtr<engine::Node> _layout;
};

// A headless engine on the game's asset tree, the data store back to a new player's (stage 0
// selected, sound effects on) saving into a folder of the test's own, a running scene with a
// plain battle layer, and a stand-in craft far from everything (at the bottom left corner, out of
// the way of the centre of the screen).
class CombatFixture : public testing::Test {
protected:
    void SetUp() override
    {
        _savedPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::FileUtils::getInstance().setSearchPaths({engine::AssetFolder::gameAssetRoot()});

        GameConfigData::sharedGameConfigData()->resetToNewProfile(_saves.pathOf("save.xml"));

        engine = std::make_unique<engine::HeadlessEngine>();
        engine::HeadlessEngine::seedRandom(11);
        scene = engine::Scene::create();
        engine->runScene(scene);
        craft = std::make_unique<StandInCraft>();
        craft->moveTo({-300, -300});
    }

    void TearDown() override
    {
        craft.reset();
        engine.reset();
        engine::FileUtils::getInstance().setSearchPaths(_savedPaths);
    }

    // Steps whole frames covering `seconds` of game time.
    void seconds(float s) { engine->stepSeconds(s); }

    std::unique_ptr<engine::HeadlessEngine> engine;
    engine::Scene* scene = nullptr;
    std::unique_ptr<StandInCraft> craft;

private:
    engine::AssetFolder _saves;   // never searched: SetUp sets the search paths after it
    std::vector<std::string> _savedPaths;
};
