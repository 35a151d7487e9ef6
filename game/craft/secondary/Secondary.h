#pragma once

#include "engine/scene/Layer.h"
#include "game/craft/WeaponGroup.h"

struct SecondaryVolley;

// The secondary weapon: volleys of missiles beside the main gun (upright pairs, outward fans or
// pairs that swerve and climb, by fighter type), whose count and spread grow with the fire stage.
// The stages scale speed and interval as the main gun's do. The five kinds (SecondaryKinds.h)
// differ only in their rows of SecondaryTables.h.
class Secondary : public engine::Layer, public WeaponGroup {
public:
    using engine::Layer::init;

    // A frame animation of "bullet/animation/hit_%d.png" 0-2, 0.05 s a frame. Nothing plays it.
    virtual engine::Animation* attachAnimate();
    // The volley of the present fire stage; no timer starts it.
    virtual void ShootBullet(float);
    // Fire-timer call-backs of stages 1-4 (the argument is ignored).
    virtual void ShootBulletOne(float);
    virtual void ShootBulletThree(float);
    virtual void ShootBulletFive(float);
    virtual void ShootBulletSeven(float);

    void BulletLevelUp(int stages) override;
    void DegradeMAX(float) override;
    // Cancels every timer of the weapon.
    void StopBulletShoot() override;

    // The speed missiles fly at now (a clone is built from it), the speed and interval as built.
    float getCurrentSpeed() const { return _currentSpeed; }
    float getBaseSpeed() const { return _baseSpeed; }
    float getBaseInterval() const { return _baseInterval; }

protected:
    Secondary() = default;
    // Stores the numbers and starts ShootBulletOne every `interval` seconds.
    bool initSecondary(EFighter_Type type, int level, int attack, float speed, float interval);
    engine::Node* weaponNode() override { return this; }

private:
    // The volley of stage index 0-3.
    void shoot(int stageIndex);

    float _currentSpeed = 0.0f;
    float _baseSpeed = 0.0f;
    float _baseInterval = 0.0f;
};
