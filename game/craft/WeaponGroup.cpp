/*
 * Runs what the weapon groups share: a timer fires the volleys of the current stage, bullets are
 * tracked until they hit, end their flight or leave the window, and a level-up swaps the timer for
 * the new stage's. Bullets and their escape edges sit in two lists kept index for index, so each
 * change has to touch both. startFiring must come before a level-up, because the plans are worked
 * out from the speed and interval it stores. Stage 4 ends by a timer of its own, which drops the
 * group back to stage 3.
 */
#include "game/craft/WeaponGroup.h"

#include "game/craft/Fighter.h"

#include "engine/action/Actions.h"
#include "engine/media/Animation.h"
#include "engine/particle/ParticleSystemQuad.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {
const char* const kHitBurst = "bullet/ziDTX.plist";
constexpr int kBurstZOrder = 99;
constexpr float kAnimationFrameSeconds = 0.05f;
// Separate keys let the volley timer and the one that ends the maximum run side by side on one
// node.
const char* const kVolleyTimer = "volley";
const char* const kMaximumTimer = "maximum";
} // namespace

// A bullet someone else still holds must not end its flight by calling into a group that is gone.
WeaponGroup::~WeaponGroup()
{
    for (const RefPtr<Sprite>& bullet : _bullets)
        bullet->stopAllActions();
}

Fighter* WeaponGroup::fighter()
{
    return dynamic_cast<Fighter*>(weaponNode()->getParent());
}

unsigned char WeaponGroup::escapesOf(std::initializer_list<Vec2> legs)
{
    // Starts with all four edges, and each leg strikes out those it flies away from into the
    // window. Legs (-100, 300) and (100, 300) together strike left, right and bottom, leaving the
    // top; (0, 800) alone keeps left, right and top.
    unsigned char escapes = kEscapeLeft | kEscapeRight | kEscapeBottom | kEscapeTop;
    for (const Vec2& leg : legs) {
        if (leg.x > 0.0f) escapes &= ~kEscapeLeft;
        if (leg.x < 0.0f) escapes &= ~kEscapeRight;
        if (leg.y > 0.0f) escapes &= ~kEscapeBottom;
        if (leg.y < 0.0f) escapes &= ~kEscapeTop;
    }
    return escapes;
}

void WeaponGroup::addBullet(Sprite* bullet, unsigned char escapes)
{
    weaponNode()->addChild(bullet, 0);
    _bullets.emplace_back(bullet);
    _escapes.push_back(escapes);
}

std::size_t WeaponGroup::retireEscapedBullets(const Rect& window)
{
    Node* node = weaponNode();
    const AffineTransform toWorld = node->getNodeToWorldTransform();
    // Survivors move down over the gaps in firing order: of five bullets with indexes 1 and 3
    // gone, 2 goes to 1, 4 goes to 2 and kept ends at 3. removeBullet would not do here, as its
    // erase shifts the indexes under the loop.
    std::size_t kept = 0, retired = 0;
    for (std::size_t i = 0; i < _bullets.size(); ++i) {
        const unsigned char escapes = _escapes[i];
        bool gone = false;
        // A bullet whose centre is in the window is seen: its box is not worked out.
        if (escapes != 0 && !window.containsPoint(toWorld.apply(_bullets[i]->getPosition()))) {
            const Rect box = toWorld.apply(_bullets[i]->getBoundingBox());
            // Strictly past: a box that still touches the edge stays.
            gone = ((escapes & kEscapeLeft) && box.getMaxX() < window.getMinX()) ||
                   ((escapes & kEscapeRight) && box.getMinX() > window.getMaxX()) ||
                   ((escapes & kEscapeBottom) && box.getMaxY() < window.getMinY()) ||
                   ((escapes & kEscapeTop) && box.getMinY() > window.getMaxY());
        }
        if (gone) {
            node->removeChild(_bullets[i].get(), true);
            ++retired;
            continue;
        }
        if (kept != i) {
            _bullets[kept] = std::move(_bullets[i]);
            _escapes[kept] = escapes;
        }
        ++kept;
    }
    _bullets.resize(kept);
    _escapes.resize(kept);
    return retired;
}

FiniteTimeAction* WeaponGroup::removeAtEnd()
{
    // The call keeps a plain pointer to the group, which is why the destructor stops the flights
    // of the bullets still listed.
    return CallFuncN::create([this](Node* bullet) { removeBullet(bullet); });
}

void WeaponGroup::bulletDie(Node* bullet)
{
    if (!bullet) return;
    if (ParticleSystemQuad* burst = ParticleSystemQuad::create(kHitBurst)) {
        // Kept for ever, an endless battle would gather thousands of spent bursts.
        burst->setAutoRemoveOnFinish(true);
        // Burst and bullet share a parent, so the position needs no conversion.
        burst->setPosition(bullet->getPosition());
        weaponNode()->addChild(burst, kBurstZOrder);
    }
    removeBullet(bullet);
}

void WeaponGroup::removeBullet(Node* bullet)
{
    if (!bullet) return;
    // The flight's own last call may be what removes the bullet: keep it until the frame ends.
    bullet->retain();
    bullet->autorelease();
    weaponNode()->removeChild(bullet, true);
    auto it = std::find_if(_bullets.begin(), _bullets.end(),
                           [bullet](const RefPtr<Sprite>& live) { return live.get() == bullet; });
    if (it == _bullets.end()) return;
    // Goes first, since erasing the bullet would invalidate the iterator the index is taken from.
    _escapes.erase(_escapes.begin() + (it - _bullets.begin()));
    _bullets.erase(it);
}

Animation* WeaponGroup::threeFrameAnimation(const char* pattern, int first)
{
    Animation* animation = Animation::create(kAnimationFrameSeconds);
    for (int i = first; i < first + 3; ++i) {
        char file[64];
        std::snprintf(file, sizeof file, pattern, i);
        animation->addSpriteFrameWithFile(file);
    }
    return animation;
}

WeaponGroup::FirePlan WeaponGroup::planLevelUp(int stage, int stages, float baseSpeed, float baseInterval,
                                               float speed)
{
    // Plans start from the built values, so steps do not compound. Built at 500 and 0.5 s, stage 2
    // gives 625 and 0.4 s, stage 3 gives 781.25 and 0.32 s, and the maximum 781.25 and 0.16384 s.
    const int sum = stage + stages;
    // The products are formed in double and stored as float, so 0.5 s × 0.8⁵ is 0.16384 s.
    const float fast = static_cast<float>(static_cast<double>(baseSpeed) * 1.25 * 1.25);
    if (sum > 3) return {4, static_cast<float>(baseInterval * 0.8 * 0.8 * 0.8 * 0.8 * 0.8), fast};
    if (sum == 2) return {2, static_cast<float>(baseInterval * 0.8), static_cast<float>(baseSpeed * 1.25)};
    if (sum == 3) return {3, static_cast<float>(baseInterval * 0.8 * 0.8), fast};
    return {sum, baseInterval, speed};
}

void WeaponGroup::startFiring(EFighter_Type type, int level, int attack, float speed, float interval,
                              bool keepsPace)
{
    _type = type;
    _level = level;
    _attack = attack;
    _baseSpeed = _currentSpeed = speed;
    _baseInterval = interval;
    _keepsPace = keepsPace;
    _fireStage = 1;
    scheduleVolley(1, _baseInterval);
}

void WeaponGroup::BulletLevelUp(int stages)
{
    const FirePlan plan = planLevelUp(_fireStage, stages, _baseSpeed, _baseInterval, _currentSpeed);
    // Also drops the end timer of a maximum still running, so a new maximum gets its full ten
    // seconds.
    cancelTimers();
    if (!_keepsPace) _currentSpeed = plan.speed;
    _fireStage = plan.stage;
    scheduleVolley(plan.stage, _keepsPace ? _baseInterval : plan.interval);
    if (plan.stage == 4)
        weaponNode()->schedule([this](float dt) { DegradeMAX(dt); }, kMaximumSeconds, kMaximumTimer);
}

void WeaponGroup::DegradeMAX(float)
{
    // The end timer would repeat every ten seconds; cancelling it here makes it a single call.
    cancelTimers();
    scheduleVolley(3, _baseInterval);
    _fireStage = 3;
}

void WeaponGroup::StopBulletShoot()
{
    cancelTimers();
}

void WeaponGroup::cancelTimers()
{
    // Takes every timer on the node, a subclass's own included; timersCancelled is the chance to
    // start those again.
    weaponNode()->unscheduleAllCallbacks();
    timersCancelled();
}

void WeaponGroup::scheduleVolley(int stage, float interval)
{
    Node* node = weaponNode();
    // The call-backs pass on an index one below the stage, so stage 4 ends in fireVolley(3) unless
    // a subclass overrides them.
    switch (stage) {
    case 4:
        node->schedule([this](float dt) { ShootBulletSeven(dt); }, interval, kVolleyTimer);
        break;
    case 3:
        node->schedule([this](float dt) { ShootBulletFive(dt); }, interval, kVolleyTimer);
        break;
    case 2:
        node->schedule([this](float dt) { ShootBulletThree(dt); }, interval, kVolleyTimer);
        break;
    default:
        node->schedule([this](float dt) { ShootBulletOne(dt); }, interval, kVolleyTimer);
        break;
    }
}
