#pragma once

#include "engine/scene/Node.h"
#include "game/craft/WeaponGroup.h"

// The main gun: an invisible node on the fighter that fires one bullet per volley from the
// craft's nose, straight up (or, for the fourth fighter, a slow rise and then a climb). The
// stage changes the bullet's picture, the interval and the speed, never the number of bullets.
// The five guns (BulletKinds.h) differ only in their row of BulletTables.h.
//
// Positions are in the fighter node's coordinates: window coordinates for the fighter in play.
class Bullet : public engine::Node, public WeaponGroup {
public:
    using engine::Node::init;

    // A frame animation of "bullet/animation/bj_%d.png" 1-3, 0.05 s a frame. Nothing plays it.
    virtual engine::Animation* attachAnimate();
    // Fire-timer call-backs of stages 1, 2, 3 and 4 (the argument is ignored).
    virtual void ShootBulletOne(float);
    virtual void ShootBulletThree(float);
    virtual void ShootBulletFive(float);
    virtual void ShootBulletSeven(float);

    void BulletLevelUp(int stages) override;
    void DegradeMAX(float) override;
    // Cancels every timer of the gun.
    void StopBulletShoot() override;

    // Speed and interval as built (a clone is built from these), and the speed bullets fly now.
    float getBaseSpeed() const { return _baseSpeed; }
    float getBaseInterval() const { return _baseInterval; }
    float getCurrentSpeed() const { return _currentSpeed; }

protected:
    Bullet() = default;
    // Stores the gun's numbers and starts ShootBulletOne every `interval` seconds; the timer
    // runs once the gun is on stage.
    bool initGun(EFighter_Type type, int level, int attack, float speed, float interval);
    engine::Node* weaponNode() override { return this; }

private:
    // One volley with the pictures and rise of stage index 0-3.
    void shoot(int stageIndex);

    float _baseSpeed = 0.0f;
    float _baseInterval = 0.0f;
    float _currentSpeed = 0.0f;
};
