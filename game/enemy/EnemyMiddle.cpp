/*
 * Sets up a middle enemy and lets its fire be switched on and off. init loads the layout and loops
 * the idle animation; afterwards startShoot and stopShoot control a timer whose calls reach
 * fireBurst through shootBullet.
 */
#include "game/enemy/EnemyMiddle.h"

#include "game/data/GameConfigData.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"

using namespace engine;

EnemyMiddle* EnemyMiddle::create(int index, const std::string& layoutFile, const std::string& bulletImage,
                                 int life, int attackPower, int score, float bulletSpeed, float launchSpeed)
{
    return createAutoreleased<EnemyMiddle>(index, layoutFile, bulletImage, life, attackPower, score,
                                           bulletSpeed, launchSpeed);
}

bool EnemyMiddle::init(int index, const std::string& layoutFile, const std::string& bulletImage, int life,
                       int attackPower, int score, float bulletSpeed, float launchSpeed)
{
    if (!initEnemy(layoutFile, bulletImage, life, attackPower, score, bulletSpeed, launchSpeed)) return false;
    _index = index;
    // The entry supplies only the animation, so without it the enemy is still created and can
    // fire.
    if (const BossFileAndAni* entry = GameConfigData::sharedGameConfigData()->getBossFileAndAni(index)) {
        _timeline = LayoutReader::createTimeline(entry->file);
        // Held in _timeline as well as run on the sprite, so it stays reachable after init.
        _sprite->runAction(_timeline.get());
        _timeline->gotoFrameAndPlay(entry->idle.start, entry->idle.end, true);
    } else {
        NG_LOG_WARN("EnemyMiddle: no animation entry %d; the layout stands still", index);
    }
    _sprite->setScale(kScale);
    return true;
}

void EnemyMiddle::startShoot(Node*)
{
    // The key is derived from shootBullet so that stopShoot, which unschedules by that method,
    // finds this timer.
    startBursts([this](float dt) { shootBullet(dt); }, keyOf(&EnemyMiddle::shootBullet));
}

void EnemyMiddle::stopShoot(Node*)
{
    unschedule(&EnemyMiddle::shootBullet);
}

void EnemyMiddle::shootBullet(float)
{
    fireBurst();
}
