#pragma once

#include "game/craft/wingman/WingMan.h"

// The wingmen of each fighter type. Each factory takes (level, attack, speed, interval) and
// answers an auto-released pair firing at stage 1, or nullptr when set-up fails.

class WingManFirst : public WingMan {
public:
    using WingMan::init;
    static WingManFirst* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class WingManSecond : public WingMan {
public:
    using WingMan::init;
    static WingManSecond* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class WingManThird : public WingMan {
public:
    using WingMan::init;
    static WingManThird* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class WingManForth : public WingMan {
public:
    using WingMan::init;
    static WingManForth* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class WingManFifth : public WingMan {
public:
    using WingMan::init;
    static WingManFifth* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

// The wingmen of fighter `type` (nullptr for a type outside 0-4).
WingMan* createWingManForType(EFighter_Type type, int level, int attack, float speed, float interval);
