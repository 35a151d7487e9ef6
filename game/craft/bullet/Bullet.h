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

protected:
    Bullet() = default;
    // Stores the gun's numbers and starts ShootBulletOne every `interval` seconds; the timer
    // runs once the gun is on stage.
    bool initGun(EFighter_Type type, int level, int attack, float speed, float interval);
    engine::Node* weaponNode() override { return this; }
    // One volley with the pictures and rise of stage index 0-3.
    void fireVolley(int stageIndex) override;
};
