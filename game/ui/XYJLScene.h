#pragma once

#include "engine/scene/Layer.h"
#include "game/data/Progression.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
}
} // namespace engine

// The nebula rewards popup: ten chests, one per chapter. A chest opens once its chapter is fully
// cleared, pays once, and comes back with the weekly renewal; tapping one shows its contents.
class XYJLScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "xyjl.csb";
    static constexpr int kChestCount = 10;
    // progression::NebulaState, by the same names.
    enum ChestState {
        Locked = static_cast<int>(progression::NebulaState::Locked),
        Claimable = static_cast<int>(progression::NebulaState::Claimable),
        Claimed = static_cast<int>(progression::NebulaState::Claimed),
    };

    // --- factory and set-up ---------------------------------------------------------------------
    static XYJLScene* create();
    bool init() override;

    // --- refresh from the data store --------------------------------------------------------------
    // Renews the chests when the week has turned, then redraws them.
    void updateData();
    static ChestState chestState(int index);
    // The chest's picture in a state.
    static std::string chestPicture(int index, ChestState state);

    // --- button handlers ----------------------------------------------------------------------------
    void BxCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    XYJLScene() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();

    engine::Node* _root = nullptr;                     // "xyjl.csb", a child
    engine::ui::Button* _chests[kChestCount] = {};     // "an_%d"
};
