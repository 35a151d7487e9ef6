#include "game/craft/secondary/Secondary.h"

#include "game/craft/Fighter.h"
#include "game/craft/secondary/SecondaryTables.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

bool Secondary::initSecondary(EFighter_Type type, int level, int attack, float speed, float interval)
{
    if (!isFighterType(type) || !Layer::init()) return false;
    _type = type;
    _level = level;
    _attack = attack;
    _currentSpeed = _baseSpeed = speed;
    _baseInterval = interval;
    _fireStage = 1;
    schedule(&Secondary::ShootBulletOne, _baseInterval);
    return true;
}

Animation* Secondary::attachAnimate()
{
    return threeFrameAnimation("bullet/animation/hit_%d.png", 0);
}

void Secondary::ShootBullet(float)
{
    const int stage = _fireStage < 1 ? 1 : _fireStage > 4 ? 4 : _fireStage;
    shoot(stage - 1);
}
void Secondary::ShootBulletOne(float)
{
    shoot(0);
}
void Secondary::ShootBulletThree(float)
{
    shoot(1);
}
void Secondary::ShootBulletFive(float)
{
    shoot(2);
}
void Secondary::ShootBulletSeven(float)
{
    shoot(3);
}

void Secondary::shoot(int stageIndex)
{
    Fighter* craft = fighter();
    Node* body = craft ? craft->getCraftLayout() : nullptr;
    if (!body) return;
    const SecondaryRow& row = Secondaries[_type];
    const SecondaryVolley& volley = row.volleys[stageIndex];
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 centre = body->getPosition();
    const float y0 = centre.y + craft->getFighterSize().height * row.noseFactor;

    int swerves = 0;
    for (int i = 0; i < volley.count; ++i) {
        const MissileShot& shot = volley.missiles[i];
        Sprite* missile = Sprite::create(volley.image);
        if (!missile) return;
        addBullet(missile);
        missile->setPosition(centre.x + shot.dx, y0);
        missile->setRotation(shot.rotation);

        FiniteTimeAction* flight = nullptr;
        switch (shot.motion) {
        case MissileMotion::Up:
            flight = MoveBy::create(window.height / _currentSpeed, {0.0f, window.height});
            break;
        case MissileMotion::Slant: {
            // A missile flies the way its top leans.
            const float across = shot.rotation < 0 ? -window.width : window.width;
            const float up = shot.value * window.width;
            flight = MoveBy::create(up / _currentSpeed, {across, up});
            break;
        }
        case MissileMotion::Swerve: {
            const float side = swerves++ == 0 ? -kSwerveSide : kSwerveSide;
            flight = Sequence::create({MoveBy::create(shot.value, {side, kSwerveRise}),
                                       MoveBy::create(window.height / _currentSpeed, {0.0f, window.height})});
            break;
        }
        }
        missile->runAction(Sequence::create({flight, removeAtEnd()}));
    }
}

void Secondary::BulletLevelUp(int stages)
{
    const FirePlan plan = planLevelUp(_fireStage, stages, _baseSpeed, _baseInterval, _currentSpeed);
    unscheduleAllCallbacks();
    _currentSpeed = plan.speed;
    _fireStage = plan.stage;
    switch (plan.stage) {
    case 4:
        schedule(&Secondary::ShootBulletSeven, plan.interval);
        schedule(&Secondary::DegradeMAX, kMaximumSeconds);
        break;
    case 3:
        schedule(&Secondary::ShootBulletFive, plan.interval);
        break;
    case 2:
        schedule(&Secondary::ShootBulletThree, plan.interval);
        break;
    default:
        schedule(&Secondary::ShootBulletOne, plan.interval);
        break;
    }
}

void Secondary::DegradeMAX(float)
{
    unscheduleAllCallbacks();
    schedule(&Secondary::ShootBulletFive, _baseInterval);
    _fireStage = 3;
}

void Secondary::StopBulletShoot()
{
    unscheduleAllCallbacks();
}
