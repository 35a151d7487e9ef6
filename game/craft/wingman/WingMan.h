#pragma once

#include "engine/scene/Layer.h"
#include "game/craft/WeaponGroup.h"

// The two wingmen beside the fighter: re-placed against the craft's body every frame, each fires
// one bullet per volley that steps 50 points outwards, turns towards the first live enemy (when
// it is inside the window, otherwise straight up) and flies a window height along that line.
// They follow the fire-stage cycle, but neither their volley nor its interval changes with it.
// The five kinds (WingManKinds.h) differ only in their pictures (WingManTables.h).
class WingMan : public engine::Layer, public WeaponGroup {
public:
    using engine::Layer::init;

    // A frame animation of "bullet/animation/hit_%d.png" 0-2, 0.05 s a frame. Nothing plays it.
    virtual engine::Animation* attachAnimate();
    // The volley; no timer starts it.
    virtual void ShootBullet(float);
    // Every frame: the left wingman 20 points left of the craft's width, the right one 20 points
    // right of it, both bottom-aligned with the craft's body.
    void followFighter(float);

    engine::Sprite* getLeftWingMan() const { return _left; }
    engine::Sprite* getRightWingMan() const { return _right; }
    // The wingmen keep the speed and interval they were built with at every stage.
    float getSpeed() const { return _baseSpeed; }
    float getInterval() const { return _baseInterval; }

protected:
    WingMan() = default;
    // Stores the numbers, adds the two wingmen and starts ShootBulletOne every `interval` and
    // followFighter every frame.
    bool initWingMen(EFighter_Type type, int level, int attack, float speed, float interval);
    engine::Node* weaponNode() override { return this; }
    // The same volley at every stage.
    void fireVolley(int) override { ShootBullet(0.0f); }
    // Following the fighter outlives every change of the fire timers.
    void timersCancelled() override { restartFollowing(); }

private:
    void restartFollowing();

    engine::Sprite* _left = nullptr; // children of the layer
    engine::Sprite* _right = nullptr;
};
