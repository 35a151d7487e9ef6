/*
 * Supplies the wingman pair for each fighter type through five classes that share all behaviour of
 * WingMan. Each create goes by way of createAutoreleased to an init that adds its type and calls
 * initWingMen, and createWingManForType selects among the classes by type.
 */
#include "game/craft/wingman/WingManKinds.h"

using engine::createAutoreleased;

WingManFirst* WingManFirst::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<WingManFirst>(level, attack, speed, interval);
}
bool WingManFirst::init(int level, int attack, float speed, float interval)
{
    // The type decides which wingman and bullet pictures are loaded from WingMen. Unlike a plain
    // range failure, which this constant rules out, a picture that cannot be loaded still makes
    // init answer false.
    return initWingMen(EFighter_First, level, attack, speed, interval);
}

WingManSecond* WingManSecond::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<WingManSecond>(level, attack, speed, interval);
}
bool WingManSecond::init(int level, int attack, float speed, float interval)
{
    return initWingMen(EFighter_Second, level, attack, speed, interval);
}

WingManThird* WingManThird::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<WingManThird>(level, attack, speed, interval);
}
bool WingManThird::init(int level, int attack, float speed, float interval)
{
    return initWingMen(EFighter_Third, level, attack, speed, interval);
}

WingManForth* WingManForth::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<WingManForth>(level, attack, speed, interval);
}
bool WingManForth::init(int level, int attack, float speed, float interval)
{
    return initWingMen(EFighter_Forth, level, attack, speed, interval);
}

WingManFifth* WingManFifth::create(int level, int attack, float speed, float interval)
{
    return createAutoreleased<WingManFifth>(level, attack, speed, interval);
}
bool WingManFifth::init(int level, int attack, float speed, float interval)
{
    // Speed and interval given here stay in force at every fire stage, since the volley flies at
    // _baseSpeed.
    return initWingMen(EFighter_Fifth, level, attack, speed, interval);
}

WingMan* createWingManForType(EFighter_Type type, int level, int attack, float speed, float interval)
{
    // Classes are listed by ascending EFighter_Type value, matching the row order of WingMen.
    return createKindForType<WingMan, WingManFirst, WingManSecond, WingManThird, WingManForth, WingManFifth>(
        type, level, attack, speed, interval);
}
