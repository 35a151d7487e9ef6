#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/ui/ZLTSLayer.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include <string>

// The upgrade screens' tests: a fresh profile on the game's art, and ways to read what a player
// sees and to wait out the animations.
class UpgradeFixture : public ScreenTestFixture {
protected:
    // The text of a bitmap-font or character-map label below `root` (the scene when null).
    std::string text(const std::string& name, engine::Node* root = nullptr) const
    {
        engine::Node* node = root ? engine::HeadlessEngine::findNode(root, name) : engine.findNode(name);
        if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(node)) return label->getString();
        if (auto* atlas = dynamic_cast<engine::ui::TextAtlas*>(node)) return atlas->getString();
        return "<missing " + name + ">";
    }

    // The first node of kind T in the running scene (or below `root`), depth first.
    template <typename T>
    T* find(engine::Node* root = nullptr) const
    {
        if (!root) root = engine.runningScene();
        if (!root) return nullptr;
        if (auto* hit = dynamic_cast<T*>(root)) return hit;
        for (engine::Node* child : root->getChildren())
            if (T* hit = find<T>(child)) return hit;
        return nullptr;
    }

    // Steps until the combat power popup has come and gone (or `maxFrames` pass).
    bool waitOutPowerPopup(int maxFrames = 600)
    {
        bool seen = false;
        engine.stepUntil(
            [&] {
                if (find<ZLTSLayer>()) seen = true;
                return seen && !find<ZLTSLayer>();
            },
            maxFrames);
        return seen && !find<ZLTSLayer>();
    }
};
