/*
 * Ties each fighter type to its own gun class. A create call passes level, attack, speed and
 * interval through createAutoreleased to the class's init, which adds a fixed type and goes on to
 * Bullet::initGun; that type later selects the row of BulletGuns. Callers that know the type only
 * at run time go through createBulletForType.
 */
#include "game/craft/bullet/BulletKinds.h"

#include "engine/media/Animation.h"

using engine::createAutoreleased;

BulletFisrt* BulletFisrt::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<BulletFisrt>(level, attack, speed, interval);
}
bool BulletFisrt::init(int level, int attack, float speed, float interval)
{
    // With the type fixed here, initGun's range check passes, which leaves Node::init as the one
    // step of that condition that can fail.
    return initGun(EFighter_First, level, attack, speed, interval);
}

BulletSecond* BulletSecond::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<BulletSecond>(level, attack, speed, interval);
}
bool BulletSecond::init(int level, int attack, float speed, float interval)
{
    return initGun(EFighter_Second, level, attack, speed, interval);
}

BulletThird* BulletThird::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<BulletThird>(level, attack, speed, interval);
}
bool BulletThird::init(int level, int attack, float speed, float interval)
{
    // This type's row has a nose factor of 0.5, so its bullets start half a craft height above the
    // centre.
    return initGun(EFighter_Third, level, attack, speed, interval);
}

BulletForth* BulletForth::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<BulletForth>(level, attack, speed, interval);
}
bool BulletForth::init(int level, int attack, float speed, float interval)
{
    // This type's row is the rising one, so its volleys take the two-part climb in fireVolley.
    return initGun(EFighter_Forth, level, attack, speed, interval);
}

BulletFifth* BulletFifth::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<BulletFifth>(level, attack, speed, interval);
}
bool BulletFifth::init(int level, int attack, float speed, float interval)
{
    return initGun(EFighter_Fifth, level, attack, speed, interval);
}
engine::Animation* BulletFifth::createAnimate(int, int)
{
    return engine::Animation::create();
}

Bullet* createBulletForType(EFighter_Type type, int level, int attack, float speed, float interval)
{
    // The classes stand in the order of the EFighter_Type values: type 3 goes with BulletForth.
    return createKindForType<Bullet, BulletFisrt, BulletSecond, BulletThird, BulletForth, BulletFifth>(
        type, level, attack, speed, interval);
}
