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

protected:
    Secondary() = default;
    // Stores the numbers and starts ShootBulletOne every `interval` seconds.
    bool initSecondary(EFighter_Type type, int level, int attack, float speed, float interval);
    engine::Node* weaponNode() override { return this; }
    // The volley of stage index 0-3.
    void fireVolley(int stageIndex) override;
};
