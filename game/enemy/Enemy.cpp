/*
 * Holds an enemy's stats and layout sprite and turns timers into shots. startBursts repeats the
 * callback it is given; fireBurst picks a pattern, fires its first volley at once and leaves the
 * rest to a second timer. Each volley reads the muzzle afresh, so a moving enemy's later volleys
 * start from its new place.
 */
#include "game/enemy/Enemy.h"

#include "game/support/Random.h"
#include "game/data/LevelData.h"
#include "game/enemy/Ballistic.h"

#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"

using namespace engine;

namespace {
constexpr float kVolleySeconds = 0.1f;
constexpr float kMuzzleGap = 20.0f;
const char* const kVolleyTimerKey = "ballistic";
} // namespace

bool Enemy::initEnemy(const std::string& layoutFile, const std::string& bulletImage, int life,
                      int attackPower, int score, float bulletSpeed, float launchSpeed)
{
    if (!Node::init()) return false;
    _layoutFile = layoutFile;
    _bulletImage = bulletImage;
    _life = _fullLife = life;
    _attackPower = attackPower;
    _score = score;
    _bulletSpeed = bulletSpeed;
    _launchSpeed = launchSpeed;
    _sprite = LayoutReader::createNode(layoutFile);
    addChild(_sprite);
    return true;
}

void Enemy::loseLife(int damage)
{
    if (_sprite->getPositionY() < kHitLine) _life -= damage;
}

Rect Enemy::getBoundingBox() const
{
    const Rect box = _sprite->getBoundingBox();
    const Vec2 origin = convertToWorldSpace(box.origin);
    // With the node at the world origin, a 200 x 100 box at (100, 600) becomes 100 x 50 at (150,
    // 625).
    return Rect(origin.x + box.size.width / 4, origin.y + box.size.height / 4, box.size.width / 2,
                box.size.height / 2);
}

void Enemy::startBursts(SchedulerCallback burst, const std::string& key)
{
    // The first burst comes after kVolleySeconds, the later ones _launchSpeed seconds apart.
    schedule(std::move(burst), _launchSpeed, Scheduler::kRepeatForever, kVolleySeconds, key);
}

void Enemy::fireBurst()
{
    if (_ballistic.empty() || isScheduled(kVolleyTimerKey)) return;
    // Taken by value because the timer's lambda below outlives this call.
    const SBallistic pattern = _ballistic[getRand(0, static_cast<int>(_ballistic.size()) - 1)];
    if (pattern.waveNum < 1) return;
    fireVolley(pattern.index, pattern.num);
    if (pattern.waveNum > 1) {
        // One volley is already out and a repeat count of n fires n + 1 times, so waveNum 5 passes
        // 3 and gets four more.
        schedule([this, pattern](float) { fireVolley(pattern.index, pattern.num); }, kVolleySeconds,
                 static_cast<unsigned>(pattern.waveNum - 2), 0.0f, kVolleyTimerKey);
    }
}

Vec2 Enemy::getMuzzle() const
{
    return Vec2(_sprite->getPositionX(),
                _sprite->getPositionY() - _sprite->getContentSize().height / 2 - kMuzzleGap);
}

void Enemy::fireVolley(int pattern, int count)
{
    Node* layer = getParent();
    if (!layer) return;
    Ballistic::getInstance()->addBallistic(pattern, count, getMuzzle(), _bulletImage, _bulletSpeed,
                                           _attackPower, layer);
}
