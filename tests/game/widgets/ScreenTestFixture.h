#pragma once

#include "engine/core/Log.h"
#include "engine/testing/HeadlessSceneTest.h"
#include "game/data/GameConfigData.h"
#include "game/support/Texts.h"

#include <string>

// A headless scene on the game's own art and a data store holding a fresh profile saved into the
// test's folder (never the player's own save). `richProfile()` gives a seasoned player.
class ScreenTestFixture : public engine::HeadlessSceneTest {
protected:
    void SetUp() override
    {
        assets.alsoSearch(engine::AssetFolder::gameAssetRoot());
        data = GameConfigData::sharedGameConfigData();
        freshProfile();
        Texts::setLanguage(Language::Chinese);
        engine.clearLog();
    }
    // A test that shows English leaves Chinese behind for the next.
    void TearDown() override { Texts::setLanguage(Language::Chinese); }

    // The store back to a new player's, saving into the test's folder.
    void freshProfile() { data->resetToNewProfile(assets.pathOf("save.xml")); }

    void richProfile()
    {
        data->addCoin(123456);
        data->addDiamond(880);
        data->addCurStone(420);
        data->addCurMedal(96);
        data->addCurfighterPieces(75);
        data->setNewHandStep(2);
        for (int t = 0; t < 5; ++t) data->setFighterUnlock(t);
        data->setCurFighter(2);
    }

    // What a restart would read back.
    GameConfigData* savedProfile()
    {
        saved.reset(new GameConfigData);
        saved->setSaveFilePath(assets.pathOf("save.xml"));
        saved->readData();
        return saved.get();
    }

    std::size_t warnings() const { return engine.countLog(engine::LogLevel::Warning); }
    std::string logText() const
    {
        std::string text;
        for (const engine::LogLine& line : engine.logLines()) text += line.message + "\n";
        return text;
    }

    GameConfigData* data = nullptr;
    std::unique_ptr<GameConfigData> saved;
};
