#pragma once

#include "game/enemy/Enemy.h"

// The small fodder that streams down the screen; it never fires and only hurts by collision.
class EnemyLittle : public Enemy {
public:
    static constexpr float kScale = 0.45f;

    static EnemyLittle* create(const std::string& layoutFile, int life, int attackPower, int score);
    using Enemy::init;
    bool init(const std::string& layoutFile, int life, int attackPower, int score);

    EnemyLittle() = default; // for createAutoreleased<T>(); use create()
};
