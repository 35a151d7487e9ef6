/*
 * Gives each fighter type its own secondary weapon class, the classes differing in the type
 * constant their init passes on. Control runs from create through createAutoreleased and init to
 * Secondary::initSecondary, where firing starts; createSecondaryForType chooses the class from a
 * type value.
 */
#include "game/craft/secondary/SecondaryKinds.h"

using engine::createAutoreleased;

SecondaryFirst* SecondaryFirst::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<SecondaryFirst>(level, attack, speed, interval);
}
bool SecondaryFirst::init(int level, int attack, float speed, float interval)
{
    // The constant becomes the weapon's _type, which fireVolley uses to pick the row of
    // Secondaries, so a wrong one here would fire another fighter's missiles.
    return initSecondary(EFighter_First, level, attack, speed, interval);
}

SecondarySecond* SecondarySecond::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<SecondarySecond>(level, attack, speed, interval);
}
bool SecondarySecond::init(int level, int attack, float speed, float interval)
{
    return initSecondary(EFighter_Second, level, attack, speed, interval);
}

SecondaryThird* SecondaryThird::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<SecondaryThird>(level, attack, speed, interval);
}
bool SecondaryThird::init(int level, int attack, float speed, float interval)
{
    return initSecondary(EFighter_Third, level, attack, speed, interval);
}

SecondaryForth* SecondaryForth::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<SecondaryForth>(level, attack, speed, interval);
}
bool SecondaryForth::init(int level, int attack, float speed, float interval)
{
    return initSecondary(EFighter_Forth, level, attack, speed, interval);
}

SecondaryFifth* SecondaryFifth::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<SecondaryFifth>(level, attack, speed, interval);
}
bool SecondaryFifth::init(int level, int attack, float speed, float interval)
{
    // The four numbers pass through unchanged; scaling by fire stage comes later and is not
    // applied here.
    return initSecondary(EFighter_Fifth, level, attack, speed, interval);
}

Secondary* createSecondaryForType(EFighter_Type type, int level, int attack, float speed, float interval)
{
    // The class order follows EFighter_Type from 0 to 4, so a new type needs its class at the
    // matching place as well as a row in Secondaries.
    return createKindForType<Secondary, SecondaryFirst, SecondarySecond, SecondaryThird, SecondaryForth,
                             SecondaryFifth>(type, level, attack, speed, interval);
}
