#pragma once

#include "engine/core/Math.h"

namespace engine {
class Node;
}

// What enemies, enemy bullets, props and gems ask of the player's craft in play. The fighter
// implements it; the fighter assembly makes the fighter in play current, so these libraries reach
// it without depending on the craft's own code.
class PlayerCraft {
public:
    // The craft in play (never an instant-kill copy), or nullptr outside a battle.
    static PlayerCraft* current();
    static void setCurrent(PlayerCraft* craft);

    // The hit box for enemy bullets and bodies, in battle coordinates.
    virtual engine::Rect getCollisionBox() = 0;
    // The pick-up box for touches, props and gems, in battle coordinates.
    virtual engine::Rect getHouQuBox() = 0;
    // The craft layout (the fighter's child with tag 1); its position is the craft's on screen.
    virtual engine::Node* getCraftLayout() = 0;
    // Where the hit box can ever be, wherever the craft goes; an empty rectangle (the default)
    // when that is not known. An enemy bullet past it, flying away, can never hit.
    virtual engine::Rect getReach() { return {}; }

    virtual void loseLife(int damage) = 0;
    virtual void addScore(int points) = 0;
    virtual void setInvincibilityTime(float seconds) = 0;
    virtual void FighterLVUp(int stages) = 0;

protected:
    PlayerCraft() = default;
    ~PlayerCraft();
};
