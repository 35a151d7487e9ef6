#include "game/craft/bullet/Bullet.h"

#include "game/craft/Fighter.h"
#include "game/craft/bullet/BulletTables.h"
#include "game/data/GameConfigData.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

using namespace engine;

bool Bullet::initGun(EFighter_Type type, int level, int attack, float speed, float interval)
{
    if (!isFighterType(type) || !Node::init()) return false;
    _type = type;
    _level = level;
    _attack = attack;
    _baseSpeed = _currentSpeed = speed;
    _baseInterval = interval;
    _fireStage = 1;
    schedule(&Bullet::ShootBulletOne, _baseInterval);
    return true;
}

Animation* Bullet::attachAnimate()
{
    return threeFrameAnimation("bullet/animation/bj_%d.png", 1);
}

void Bullet::ShootBulletOne(float)
{
    shoot(0);
}
void Bullet::ShootBulletThree(float)
{
    shoot(1);
}
void Bullet::ShootBulletFive(float)
{
    shoot(2);
}
void Bullet::ShootBulletSeven(float)
{
    shoot(3);
}

void Bullet::shoot(int stageIndex)
{
    Fighter* craft = fighter();
    Node* body = craft ? craft->getCraftLayout() : nullptr;
    if (!body) return;
    const BulletGunRow& gun = BulletGuns[_type];
    Sprite* bullet = Sprite::create(gun.images[stageIndex]);
    if (!bullet) return;

    const float height = Director::getInstance()->getWinSize().height;
    const Vec2 centre = body->getPosition();
    const Size size = craft->getFighterSize();
    bullet->setRotationSkewY(180.0f); // the pictures are drawn for the other hand
    addBullet(bullet);
    if (GameConfigData::sharedGameConfigData()->getEffectEnable())
        AudioEngine::getInstance().playEffect(kBulletShotSound, false, 1.0f, 0.0f, 1.0f);

    const Vec2 start{centre.x, centre.y + size.height * gun.noseFactor};
    bullet->setPosition(start);
    if (gun.rising) {
        bullet->runAction(
            Sequence::create({MoveBy::create(gun.riseSeconds[stageIndex], {0.0f, kBulletRiseDistance}),
                              MoveBy::create(height / _currentSpeed, {0.0f, height}), removeAtEnd()}));
    } else {
        // Removed the moment its centre reaches the top edge.
        bullet->runAction(Sequence::create(
            {MoveTo::create((height - start.y) / _currentSpeed, {start.x, height}), removeAtEnd()}));
    }
}

void Bullet::BulletLevelUp(int stages)
{
    const FirePlan plan = planLevelUp(_fireStage, stages, _baseSpeed, _baseInterval, _currentSpeed);
    unscheduleAllCallbacks();
    _currentSpeed = plan.speed;
    _fireStage = plan.stage;
    switch (plan.stage) {
    case 4:
        schedule(&Bullet::ShootBulletSeven, plan.interval);
        schedule(&Bullet::DegradeMAX, kMaximumSeconds);
        break;
    case 3:
        schedule(&Bullet::ShootBulletFive, plan.interval);
        break;
    case 2:
        schedule(&Bullet::ShootBulletThree, plan.interval);
        break;
    default:
        schedule(&Bullet::ShootBulletOne, plan.interval);
        break;
    }
}

void Bullet::DegradeMAX(float)
{
    unscheduleAllCallbacks();
    // Back to the stage-3 volley at the built interval; the speed stays at the stage-3 speed.
    schedule(&Bullet::ShootBulletFive, _baseInterval);
    _fireStage = 3;
}

void Bullet::StopBulletShoot()
{
    unscheduleAllCallbacks();
}
