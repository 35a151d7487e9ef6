#pragma once

#include <cstddef>

namespace engine {
class Node;
}

// The live enemies as the player's weapons see them, in the wave director's order. The wave
// director in play registers itself, so the wingmen and missiles can aim without depending on
// the enemies' own code.
class EnemyRoster {
public:
    // The roster of the battle in play, or nullptr outside a battle.
    static EnemyRoster* current();
    static void setCurrent(EnemyRoster* roster);

    virtual std::size_t liveEnemyCount() const = 0;
    // The sprite of live enemy `index` (0 is the first); its position is in battle coordinates.
    virtual engine::Node* liveEnemySprite(std::size_t index) const = 0;

protected:
    EnemyRoster() = default;
    ~EnemyRoster();
};
