#pragma once

#include "game/craft/secondary/Secondary.h"

// The secondary weapon of each fighter type. Each factory takes (level, attack, speed, interval)
// and answers an auto-released weapon firing at stage 1, or nullptr when set-up fails.

class SecondaryFirst : public Secondary {
public:
    using Secondary::init;
    static SecondaryFirst* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class SecondarySecond : public Secondary {
public:
    using Secondary::init;
    static SecondarySecond* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class SecondaryThird : public Secondary {
public:
    using Secondary::init;
    static SecondaryThird* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class SecondaryForth : public Secondary {
public:
    using Secondary::init;
    static SecondaryForth* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class SecondaryFifth : public Secondary {
public:
    using Secondary::init;
    static SecondaryFifth* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

// The secondary weapon of fighter `type` (nullptr for a type outside 0-4).
Secondary* createSecondaryForType(EFighter_Type type, int level, int attack, float speed, float interval);
