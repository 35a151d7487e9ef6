#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class LabelBMFont;
class Node;
class Ref;
} // namespace engine

// The pause overlay, added to the battle's scene above the paused battle: continue (after a 3-2-1
// countdown), back to the stage map, or replay the stage from its preparation screen. It lives
// outside the battle layer, so its timers run while the battle is paused.
class GamePause : public engine::Layer {
public:
    static constexpr const char* kLayout = "ztjm.csb";
    static constexpr int kCountdownSeconds = 3;

    static GamePause* create();
    bool init() override;

    void BackToSelGK(engine::Ref* sender);
    void BackTOGame(engine::Ref* sender);
    void AgainGame(engine::Ref* sender);
    void ShowBackTime(float dt);

    bool isCounting() const { return _counting; }
    int getCountdown() const { return _countdown; }
    engine::LabelBMFont* getCountdownLabel() const { return _countdownLabel; }
    engine::Node* getLayoutRoot() const { return _root; }

    // Everything under the overlay stays untouchable while it is shown.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    int _countdown = kCountdownSeconds;
    engine::LabelBMFont* _countdownLabel = nullptr;   // a child
    engine::Node* _root = nullptr;                    // a child
    bool _counting = false;
};
