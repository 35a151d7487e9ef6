#pragma once

#include "engine/scene/Layer.h"
#include "game/combat/BattleSetup.h"

namespace engine {
class Ref;
class Scene;
} // namespace engine

// The result screen of an endless or training battle: the score and the totals the wave rewards
// already credited (nothing is credited here). Both buttons lead back to the mode's own screen.
class GameAwardShow : public engine::Layer {
public:
    // Endless mode.
    static GameAwardShow* create(GAMETPYE mode, int score, int experience, int coins, int diamonds, int gems);
    // Training ground.
    static GameAwardShow* create(GAMETPYE mode, int score, int medals, int diamonds);
    using engine::Layer::init;
    bool init(GAMETPYE mode, int score, int experience, int coins, int diamonds, int gems, int medals);
    // Fresh scenes holding the screen.
    static engine::Scene* createScene(GAMETPYE mode, int score, int experience, int coins, int diamonds, int gems);
    static engine::Scene* createScene(GAMETPYE mode, int score, int medals, int diamonds);

    void initUI();
    void GoBackCallback(engine::Ref* sender);
    void AgainCallBaack(engine::Ref* sender);

    GameAwardShow() = default; // for createAutoreleased<T>(); use create()

private:
    void backToModeScreen();

    engine::Node* _root = nullptr;   // "cgcg.csb", a child
    GAMETPYE mode = GAMETPYE_WJ;
    int score = 0;
    int experience = 0;
    int coins = 0;
    int diamonds = 0;
    int gems = 0;
    int medals = 0;
};
