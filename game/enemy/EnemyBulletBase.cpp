/*
 * Carries an enemy bullet from launch to removal. createBullet stores its speed, damage and angle,
 * and the two flight steps built here, a straight move and a removal, work from them. Meanwhile
 * update compares the bullet's central half with the craft and takes the bullet off early, on a
 * hit or once it can no longer reach the craft.
 */
#include "game/enemy/EnemyBulletBase.h"

#include "game/combat/PlayerCraft.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

#include <cmath>

using namespace engine;

namespace {
constexpr float kRadiansToDegrees = 180.0f / 3.1415927f;
}

EnemyBulletBase* EnemyBulletBase::createBullet(const std::string& image, float speed, int damage, float angle,
                                               const Vec2& position)
{
    return createAutoreleased<EnemyBulletBase>(image, speed, damage, angle, position);
}

bool EnemyBulletBase::init(const std::string& image, float speed, int damage, float angle,
                           const Vec2& position)
{
    if (!initWithFile(image)) return false;
    _speed = speed;
    _damage = damage;
    setAngle(angle);
    setPosition(position);
    scheduleUpdate();
    return true;
}

void EnemyBulletBase::setAngle(float angle)
{
    _angle = angle;
    // Turns the counter-clockwise angle into clockwise degrees for a picture that points down:
    // 3π/2 gives 0, and 0 (to the right) gives 270.
    setRotation(270.0f - angle * kRadiansToDegrees);
}

FiniteTimeAction* EnemyBulletBase::createSTLineAngle()
{
    const float height = Director::getInstance()->getWinSize().height;
    // Reads _angle at the moment of the call, so a later setAngle turns the picture but not a move
    // already built. A height of 800 at speed 400 takes 2 s.
    return MoveBy::create(height / _speed, Vec2(std::cos(_angle) * height, std::sin(_angle) * height));
}

FiniteTimeAction* EnemyBulletBase::createActionDown()
{
    return CallFuncN::create([this](Node* node) { removeBullet(node); });
}

void EnemyBulletBase::removeBullet(Node*)
{
    removeFromParentAndCleanup(true);
}

Rect EnemyBulletBase::rectToHalf(const Rect& rect)
{
    return Rect(rect.origin.x + rect.size.width / 4, rect.origin.y + rect.size.height / 4,
                rect.size.width / 2, rect.size.height / 2);
}

bool EnemyBulletBase::outOfReach(const Rect& part, PlayerCraft* craft) const
{
    const Director* director = Director::getInstance();
    const Rect window(director->getVisibleOrigin(), director->getVisibleSize());
    // Asked of the craft only once the bullet is out of sight.
    if (part.intersectsRect(window)) return false;
    const Rect reach = craft->getReach();
    // An empty reach gives no limit to compare with, so the bullet stays.
    if (reach.size.width <= 0.0f || reach.size.height <= 0.0f) return false;
    const float dx = std::cos(_angle), dy = std::sin(_angle);
    return (dx <= 0.0f && part.getMaxX() < reach.getMinX()) || (dx >= 0.0f && part.getMinX() > reach.getMaxX()) ||
           (dy <= 0.0f && part.getMaxY() < reach.getMinY()) || (dy >= 0.0f && part.getMinY() > reach.getMaxY());
}

void EnemyBulletBase::update(float)
{
    PlayerCraft* craft = PlayerCraft::current();
    if (!craft) return;
    const Rect part = rectToHalf(getBoundingBox());
    if (part.intersectsRect(craft->getCollisionBox())) {
        craft->loseLife(_damage);
    } else if (!outOfReach(part, craft)) {
        // Neither a hit nor out of reach; the other two cases go on to the removal below.
        return;
    }
    removeFromParentAndCleanup(true); // last: the parent may hold the bullet's last reference
}
