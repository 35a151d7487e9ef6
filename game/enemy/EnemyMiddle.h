#pragma once

#include "game/enemy/Enemy.h"

// A group enemy of a stage: it flies in, holds a firing position and fires bursts of the
// group's patterns between the startShoot and stopShoot steps of its movement.
class EnemyMiddle : public Enemy {
public:
    static constexpr float kScale = 0.5f;

    // `index` is the entry of the animation table whose idle loop the enemy plays.
    static EnemyMiddle* create(int index, const std::string& layoutFile, const std::string& bulletImage,
                               int life, int attackPower, int score, float bulletSpeed, float launchSpeed);
    using Enemy::init;
    bool init(int index, const std::string& layoutFile, const std::string& bulletImage, int life,
              int attackPower, int score, float bulletSpeed, float launchSpeed);

    void setPropChance(int chance) { _propChance = chance; }
    int getPropChance() const { return _propChance; }
    int getIndex() const { return _index; }

    // A burst every burst interval, the first after 0.1 s, until stopShoot. The node (the
    // sprite whose movement reached this step) is ignored.
    void startShoot(engine::Node* node);
    // Stops the burst timer; a burst under way finishes.
    void stopShoot(engine::Node* node);
    void shootBullet(float dt);

    EnemyMiddle() = default; // for createAutoreleased<T>(); use create()

private:
    int _index = 0;
    int _propChance = 0;
};
