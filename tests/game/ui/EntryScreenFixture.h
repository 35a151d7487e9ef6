#pragma once

#include "game/support/SceneFlow.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include "engine/media/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"

#include <functional>
#include <map>
#include <string>

// The entry screens on the game's art, with every screen they lead to stood in for by a scene
// holding one node named after it, and the loading scene's callback form keeping its callback
// for the test to run.
class EntryScreenFixture : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        const std::map<FlowScreen, std::string> standIns = {
            {FlowScreen::MainMenu, "MainScene"},
            {FlowScreen::StageMap, "CGScene"},
            {FlowScreen::StagePreparation, "GKZBLayer"},
            {FlowScreen::LoadingToBattle, "LoadingToBattle"},
            {FlowScreen::LoadingToStageMap, "LoadingToStageMap"},
        };
        for (const auto& [screen, name] : standIns) {
            const std::string n = name;
            SceneFlow::registerScreen(screen, [n] { return marked(n); });
        }
        SceneFlow::registerLoading([this](std::function<void()> finished, const std::vector<std::string>&) {
            loadingFinished = std::move(finished);
            return marked("LoadingWithCallback");
        });
        data->setNewHandStep(2);
    }
    void TearDown() override { SceneFlow::clear(); }

    static engine::Scene* marked(const std::string& name)
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Node* marker = engine::Node::create();
        marker->setName(name);
        scene->addChild(marker);
        return scene;
    }

    // Runs `scene` and lets it settle for a frame.
    void show(engine::Scene* scene)
    {
        engine.runScene(scene);
        engine.step();
    }
    // Whether the stand-in (or node) named `name` is in the running scene, after the pending
    // replacement is applied.
    bool shows(const std::string& name)
    {
        engine.step();
        return engine.findNode(name) != nullptr;
    }
    template <typename T> T* find(const std::string& path) { return dynamic_cast<T*>(engine.findNode(path)); }
    std::string text(const std::string& path)
    {
        auto* label = find<engine::ui::TextBMFont>(path);
        return label ? label->getString() : "<missing " + path + ">";
    }
    static bool endsWith(const std::string& s, const std::string& tail)
    {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    static std::string pictureOf(engine::Node* node)
    {
        engine::Texture* texture = nullptr;
        if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) texture = image->getTexture();
        if (auto* button = dynamic_cast<engine::ui::Button*>(node)) texture = button->getNormalTexture();
        return texture ? texture->getPath() : "";
    }

    std::function<void()> loadingFinished;
};
