#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/combat/BattleSetup.h"

#include <vector>

class PropBase;

// The power-up spawner of a battle: releases a prop of a random kind every "propTime" seconds of
// the battle's stage, a pair on demand (the boss showers) and, with a chance, where an enemy died.
// Every prop falls to just below the bottom edge in 4 s unless the battle picks it up first.
class PropFactory : public engine::Layer {
public:
    // The spawner of a battle started with `setup`: its stage's record gives the interval.
    static PropFactory* create(const BattleSetup& setup);
    using engine::Layer::init;
    bool init(const BattleSetup& setup);

    // The spawn timer's step: one prop of a random kind.
    void addProp(float dt);
    // One level-up prop and one shield prop at once.
    void addAllProp();
    // With `chance` per cent, one prop of a random kind at `position`; a chance below 1 draws no
    // random number.
    void addPropByChance(int chance, const engine::Vec2& position);
    // Picks a prop up: applies it and removes it.
    void blowupProp(PropBase* prop);
    // Takes a prop off the screen and out of the list; null does nothing.
    void removeProp(engine::Node* prop);

    // The props on screen, oldest first.
    const std::vector<engine::RefPtr<PropBase>>& getProps() const { return _props; }
    int getSpawnInterval() const { return _spawnInterval; }

    PropFactory() = default; // for createAutoreleased<T>(); use create()

private:
    // 20 % shield, 80 % level-up.
    static PropBase* createRandomProp();
    void release(PropBase* prop);

    std::vector<engine::RefPtr<PropBase>> _props;
    int _spawnInterval = 0;
};
