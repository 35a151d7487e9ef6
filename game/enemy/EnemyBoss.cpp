/*
 * Drives a boss by two kinds of action on one sprite: tagged timelines for its animation and
 * untagged moves for its path. enemyRunAction brings it in from the top, lets it fire once, then
 * starts an endless sweep that halts to fire at both sides and at the centre. Each halt plays the
 * attack frames, which fall back to the idle loop, while a timer requests bursts. Without an
 * animation entry the boss still moves and fires.
 */
#include "game/enemy/EnemyBoss.h"

#include "game/data/GameConfigData.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {
constexpr float kEntrySeconds = 1.5f;
constexpr float kSweepSeconds = 1.0f;

Size winSize()
{
    return Director::getInstance()->getWinSize();
}

const BossFileAndAni* entryOf(int index)
{
    return GameConfigData::sharedGameConfigData()->getBossFileAndAni(index);
}
} // namespace

EnemyBoss* EnemyBoss::create(int index, const std::string& layoutFile, const std::string& bulletImage,
                             int life, int attackPower, int score, float bulletSpeed, float launchSpeed)
{
    return createAutoreleased<EnemyBoss>(index, layoutFile, bulletImage, life, attackPower, score,
                                         bulletSpeed, launchSpeed);
}

bool EnemyBoss::init(int index, const std::string& layoutFile, const std::string& bulletImage, int life,
                     int attackPower, int score, float bulletSpeed, float launchSpeed)
{
    if (!initEnemy(layoutFile, bulletImage, life, attackPower, score, bulletSpeed, launchSpeed)) return false;
    _index = index;
    if (!entryOf(index)) NG_LOG_WARN("EnemyBoss: no animation entry %d; the layout stands still", index);
    _sprite->setPosition(winSize().width / 2, winSize().height);
    return true;
}

Timeline* EnemyBoss::playRange(int start, int end, bool loop)
{
    Timeline* timeline = LayoutReader::createTimeline(_layoutFile);
    timeline->setTag(kAnimationTag);
    _sprite->runAction(timeline);
    timeline->gotoFrameAndPlay(start, end, loop);
    _timeline = timeline;
    return timeline;
}

void EnemyBoss::playIdle()
{
    const BossFileAndAni* entry = entryOf(_index);
    if (!entry) return;
    // Removes the timeline that was playing, so that only one at a time sets the sprite's frames.
    _sprite->stopAllActionsByTag(kAnimationTag);
    playRange(entry->idle.start, entry->idle.end, true);
}

void EnemyBoss::enemyRunAction()
{
    if (const BossFileAndAni* entry = entryOf(_index)) {
        Timeline* entrance = playRange(entry->entrance.start, entry->entrance.end, false);
        entrance->setLastFrameCallFunc([this] { playIdle(); });
    }
    // The sweep is built in a callback after the entry because its moves take the sprite's y when
    // created; built here, they would carry the starting height at the window's top.
    _sprite->runAction(Sequence::create(createEnemySC(), firingStop(),
                                        CallFuncN::create([this](Node* node) { enemyRepeatFunc(node); })));
}

FiniteTimeAction* EnemyBoss::firingStop()
{
    return Sequence::create(CallFuncN::create([this](Node* node) { startShoot(node); }),
                            DelayTime::create(kStopSeconds),
                            CallFuncN::create([this](Node* node) { stopShoot(node); }));
}

FiniteTimeAction* EnemyBoss::createEnemySC()
{
    const float halfHeight = getBoundingBox().size.height / 2;
    return MoveTo::create(kEntrySeconds, Vec2(_sprite->getPositionX(), winSize().height - halfHeight));
}

FiniteTimeAction* EnemyBoss::createEnemyMCR()
{
    // The hit box is already half the sprite's box, so this is a quarter of the sprite's width: a
    // 200 wide sprite in a 640 wide window stops at x = 590.
    const float halfWidth = getBoundingBox().size.width / 2;
    return MoveTo::create(kSweepSeconds, Vec2(winSize().width - halfWidth, _sprite->getPositionY()));
}

FiniteTimeAction* EnemyBoss::createEnemyMRC()
{
    return MoveTo::create(kSweepSeconds, Vec2(winSize().width / 2, _sprite->getPositionY()));
}

FiniteTimeAction* EnemyBoss::createEnemyMCL()
{
    const float halfWidth = getBoundingBox().size.width / 2;
    return MoveTo::create(kSweepSeconds, Vec2(halfWidth, _sprite->getPositionY()));
}

FiniteTimeAction* EnemyBoss::createEnemyMLC()
{
    return createEnemyMRC();
}

void EnemyBoss::enemyRepeatFunc(Node*)
{
    // Centre, right, centre, left, centre: the last move ends where the first begins, so the
    // rounds join without a jump.
    _sprite->runAction(RepeatForever::create(
        Sequence::create(createEnemyMCR(), firingStop(), createEnemyMRC(), firingStop(), createEnemyMCL(),
                         firingStop(), createEnemyMLC(), firingStop())));
}

void EnemyBoss::startShoot(Node*)
{
    if (const BossFileAndAni* entry = entryOf(_index)) {
        // Only the animation is replaced; the movement runs on untagged.
        _sprite->stopAllActionsByTag(kAnimationTag);
        Timeline* attack = playRange(entry->attack.start, entry->attack.end, false);
        // An entrance or attack cut short by stopAllActionsByTag never reaches its last frame, so
        // its own switch to idle does not run.
        attack->setLastFrameCallFunc([this] { playIdle(); });
    }
    // The key is derived from the member function so that stopShoot can unschedule the timer by
    // that same function.
    startBursts([this](float dt) { shootBullet(dt); }, keyOf(&EnemyBoss::shootBullet));
}

void EnemyBoss::stopShoot(Node*)
{
    // Ends only the requests for new bursts; volleys left from the current one run on under their
    // own timer.
    unschedule(&EnemyBoss::shootBullet);
}

void EnemyBoss::shootBullet(float)
{
    fireBurst();
}
