/*
 * Gives the shell tests a screen fixture in which the main menu and the stage map are replaced by
 * marked scenes, so a test can tell where the game went without building those screens. A test
 * moves the game on and then asks shows() for a marker name or runningLayer() for a real layer.
 */
#pragma once

#include "game/support/SceneFlow.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include "engine/scene/Scene.h"

#include <string>

// The shell's scenes on the game's art, with the screens they lead to stood in for by a scene
// holding one node named after the screen.
class ShellFixture : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        SceneFlow::registerScreen(FlowScreen::MainMenu, [] { return marked("MainScene"); });
        SceneFlow::registerScreen(FlowScreen::StageMap, [] { return marked("CGScene"); });
    }
    void TearDown() override
    {
        SceneFlow::clear();
        ScreenTestFixture::TearDown();
    }

    static engine::Scene* marked(const std::string& name)
    {
        engine::Scene* scene = engine::Scene::create();
        engine::Node* marker = engine::Node::create();
        marker->setName(name);
        scene->addChild(marker);
        return scene;
    }

    bool shows(const std::string& name) const
    {
        engine::Scene* running = engine.runningScene();
        return running && engine::HeadlessEngine::findNode(running, name) != nullptr;
    }

    // Looks only at the direct children of the running scene and returns the first of the wanted
    // type; null means no scene or no such layer.
    template <typename T> T* runningLayer() const
    {
        engine::Scene* running = engine.runningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
};
