/*
 * Gives a bullet its heading, the actions for its flight and a per-frame contact check. init
 * starts only the check; the bullet moves once createSTLineAngle is run on it, with
 * createActionDown after it to remove a bullet that hit nothing.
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
    // Turns counter-clockwise radians into the clockwise degrees of setRotation: 3π/2 gives 270 -
    // 270 = 0, the picture as drawn, and π gives 90, pointing left.
    setRotation(270.0f - angle * kRadiansToDegrees);
}

FiniteTimeAction* EnemyBulletBase::createSTLineAngle()
{
    const float height = Director::getInstance()->getWinSize().height;
    // Speed is the divisor and must be above zero; at 400, a flight of 800 takes 2 s.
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
    // A box at (100, 200) sized 40 by 20 becomes one at (110, 205) sized 20 by 10.
    return Rect(rect.origin.x + rect.size.width / 4, rect.origin.y + rect.size.height / 4,
                rect.size.width / 2, rect.size.height / 2);
}

void EnemyBulletBase::update(float)
{
    PlayerCraft* craft = PlayerCraft::current();
    if (!craft || !rectToHalf(getBoundingBox()).intersectsRect(craft->getCollisionBox())) return;
    craft->loseLife(_damage);
    removeFromParentAndCleanup(true); // last: the parent may hold the bullet's last reference
}
