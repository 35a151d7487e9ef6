#pragma once

#include "game/enemy/Enemy.h"

namespace engine {
class FiniteTimeAction;
}

// A stage's boss: enters from the top, then sweeps between the right edge, the centre and the
// left edge for as long as it lives, firing for six seconds at each stop. Its entrance and idle
// animations run as tagged actions, so an attack can replace them without touching its movement.
class EnemyBoss : public Enemy {
public:
    // Tag of the entrance, idle and attack timelines.
    static constexpr int kAnimationTag = 0x0B055;
    static constexpr float kStopSeconds = 6.0f;

    static EnemyBoss* create(int index, const std::string& layoutFile, const std::string& bulletImage,
                             int life, int attackPower, int score, float bulletSpeed, float launchSpeed);
    using Enemy::init;
    bool init(int index, const std::string& layoutFile, const std::string& bulletImage, int life,
              int attackPower, int score, float bulletSpeed, float launchSpeed);

    int getIndex() const { return _index; }

    // Starts its life on screen: the entrance animation and move, the first firing stop, then
    // the endless sweep. Called once, right after the boss is added.
    void enemyRunAction();

    // Plays the attack range, then the idle loop, and fires a burst every burst interval (the
    // first after 0.1 s) until stopShoot.
    void startShoot(engine::Node* node);
    void stopShoot(engine::Node* node);
    void shootBullet(float dt);

    // Movement steps, built from the boss's position and hit box at the moment of the call.
    engine::FiniteTimeAction* createEnemySC();
    engine::FiniteTimeAction* createEnemyMCR();
    engine::FiniteTimeAction* createEnemyMRC();
    engine::FiniteTimeAction* createEnemyMCL();
    engine::FiniteTimeAction* createEnemyMLC();
    // The endless sweep: right edge, centre, left edge, centre, firing six seconds at each.
    void enemyRepeatFunc(engine::Node* node);

    EnemyBoss() = default; // for createAutoreleased<T>(); use create()

private:
    // A new tagged timeline of the boss's layout on the sprite, playing `start`–`end`.
    engine::Timeline* playRange(int start, int end, bool loop);
    void playIdle();
    // Fire for kStopSeconds: startShoot, wait, stopShoot.
    engine::FiniteTimeAction* firingStop();

    int _index = 0;
};
