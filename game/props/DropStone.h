#pragma once

#include "engine/media/Sprite.h"

// A gem shed by a destroyed enemy: it hops, falls one window height and, when it comes within
// reach of the craft in play, flies into it. Either way it finishes by scoring 10 points through
// the craft and chiming. It lives at most 2.5 s.
class DropStone : public engine::Sprite {
public:
    static constexpr int kPoints = 10;

    // The creator places the gem and adds it to the battle.
    static DropStone* create();
    bool init() override;

    // The magnet test.
    void update(float dt) override;
    // The finishing step: scores, chimes and removes the gem.
    void removeSelf(engine::Node* node);

    // 0 blue, 1 golden, 2 green, 3 red: looks only.
    int getColour() const { return _colour; }
    bool isCaught() const { return _caught; }

    DropStone() = default; // for createAutoreleased<T>(); use create()

private:
    int _colour = 0;
    bool _caught = false;
    bool _finished = false;
};
