#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
}

// The level-up popup: applies every level the current fighter's experience pays for, grants
// 1000 coins and 10 diamonds per level gained, saves, and shows the gains. All of it happens at
// set-up; closing changes nothing.
class FighterLVUp : public engine::Layer {
public:
    static FighterLVUp* create();
    bool init() override;

    void UpdataData();
    void CloseCallback(engine::Ref* sender);
    // The top bar behind shows the booked coins and diamonds as soon as the popup is shown.
    void onEnter() override;

    // The openers' shared condition: the current fighter is below its maximum level and holds the
    // experience for the next one.
    static bool isLevelUpDue();
    // Adds the popup to `parent` with z-order 99 when a level-up is due; answers it (or null).
    static FighterLVUp* showIfDue(engine::Node* parent);

    FighterLVUp() = default; // for createAutoreleased<T>(); use create()

private:
    engine::Node* _root = nullptr;   // "jjsj2.csb", a child
};
