#pragma once

#include "game/craft/bullet/Bullet.h"

// The main gun of each fighter type. Each factory takes (level, attack, speed, interval) and
// answers an auto-released gun firing at stage 1, or nullptr when set-up fails.

class BulletFisrt : public Bullet {
public:
    using Bullet::init;
    static BulletFisrt* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class BulletSecond : public Bullet {
public:
    using Bullet::init;
    static BulletSecond* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class BulletThird : public Bullet {
public:
    using Bullet::init;
    static BulletThird* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class BulletForth : public Bullet {
public:
    using Bullet::init;
    static BulletForth* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
};

class BulletFifth : public Bullet {
public:
    using Bullet::init;
    static BulletFifth* create(int level, int attack, float speed, float interval);
    bool init(int level, int attack, float speed, float interval);
    // A new empty frame animation. Nothing calls it.
    virtual engine::Animation* createAnimate(int, int);
};

// The main gun of fighter `type` (nullptr for a type outside 0-4).
Bullet* createBulletForType(EFighter_Type type, int level, int attack, float speed, float interval);
