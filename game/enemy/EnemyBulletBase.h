#pragma once

#include "engine/core/Math.h"
#include "engine/media/Sprite.h"

#include <string>

namespace engine {
class FiniteTimeAction;
}
class PlayerCraft;

// An enemy bullet: flies straight along its angle and hurts the craft in play when the central
// half of its box touches the craft's hit box, then vanishes. Angles are radians counter-clockwise
// from +x, so 3π/2 points straight down.
class EnemyBulletBase : public engine::Sprite {
public:
    // Null when the picture cannot be loaded.
    static EnemyBulletBase* createBullet(const std::string& image, float speed, int damage, float angle,
                                         const engine::Vec2& position);
    using engine::Sprite::init;
    bool init(const std::string& image, float speed, int damage, float angle, const engine::Vec2& position);

    // The straight flight: one window height along the angle at the bullet's speed.
    engine::FiniteTimeAction* createSTLineAngle();
    // The last step of the flight: removes the bullet.
    engine::FiniteTimeAction* createActionDown();
    void removeBullet(engine::Node* node);

    // Points the bullet along `angle`; its picture is drawn pointing down.
    void setAngle(float angle);
    float getAngle() const { return _angle; }
    float getSpeed() const { return _speed; }
    int getDamage() const { return _damage; }

    // The central half of a rectangle.
    static engine::Rect rectToHalf(const engine::Rect& rect);
    // The contact check against the craft in play. A bullet that flew past an edge further
    // than the craft can reach and still moves away can never hit it: it is taken off.
    void update(float dt) override;

    EnemyBulletBase() = default; // for createAutoreleased<T>(); use createBullet()

private:
    // Whether `part` (the bullet's central half) is past an edge of the visible area further than
    // `craft` can ever reach, flying away from it (or along it).
    bool outOfReach(const engine::Rect& part, PlayerCraft* craft) const;

    float _angle = 0.0f;
    float _speed = 0.0f;
    int _damage = 0;
};
