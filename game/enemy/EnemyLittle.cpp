/*
 * Sets an enemy up through initEnemy with both speeds at zero, then shrinks its sprite, which is
 * touched only after that call succeeded.
 */
#include "game/enemy/EnemyLittle.h"

EnemyLittle* EnemyLittle::create(const std::string& layoutFile, int life, int attackPower, int score)
{
    return engine::createAutoreleased<EnemyLittle>(layoutFile, life, attackPower, score);
}

bool EnemyLittle::init(const std::string& layoutFile, int life, int attackPower, int score)
{
    if (!initEnemy(layoutFile, "", life, attackPower, score, 0.0f, 0.0f)) return false;
    _sprite->setScale(kScale);
    return true;
}
