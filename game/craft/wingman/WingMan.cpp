/*
 * Places two wingman sprites beside the fighter and fires an aimed bullet from each. initWingMen
 * creates the sprites, starts the fire timer and then the per-frame followFighter, which keeps
 * both sprites next to the craft's body. ShootBullet reads the positions followFighter last set,
 * gets an angle for each bullet from aimFrom and queues step, turn and flight as one sequence.
 */
#include "game/craft/wingman/WingMan.h"

#include "game/combat/EnemyRoster.h"
#include "game/craft/Fighter.h"
#include "game/craft/wingman/WingManTables.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

#include <cmath>

using namespace engine;

namespace {

constexpr double kPiDouble = 3.14159265358979323846;

// The direction a bullet leaving `from` takes after its side-step of `sideStep`: towards the
// first live enemy when that one is strictly inside the window, otherwise straight up.
float aimFrom(const Vec2& from, float sideStep, const Size& window)
{
    EnemyRoster* roster = EnemyRoster::current();
    if (roster && roster->liveEnemyCount() > 0) {
        // Just the enemy at index 0 is considered; when it is outside the window, no other is
        // tried and the bullet goes straight up.
        if (Node* enemy = roster->liveEnemySprite(0)) {
            const Vec2 e = enemy->getPosition();
            // The angle is taken from the point after the side-step. From (200, 100) with a step
            // of -50 and an enemy at (300, 600), atan2(500, 150) is about 73 degrees, which fly
            // turns into a rotation of about 17 degrees clockwise.
            if (e.x > 0 && e.x < window.width && e.y > 0 && e.y < window.height)
                return std::atan2(e.y - from.y, (e.x - from.x) - sideStep);
        }
    }
    return static_cast<float>(kPiDouble / 2);
}

} // namespace

bool WingMan::initWingMen(EFighter_Type type, int level, int attack, float speed, float interval)
{
    if (!isFighterType(type) || !Layer::init()) return false;
    _left = Sprite::create(WingMen[type].wingman);
    _right = Sprite::create(WingMen[type].wingman);
    // Both sprites must exist before any timer starts, since followFighter and ShootBullet use
    // them without a null check.
    if (!_left || !_right) return false;
    addChild(_left);
    addChild(_right);
    startFiring(type, level, attack, speed, interval, true);
    restartFollowing();
    return true;
}

void WingMan::restartFollowing()
{
    // Also reached through timersCancelled, so the wingmen do not stay behind when the fire timers
    // are reset.
    schedule(&WingMan::followFighter, 0.0f);
}

Animation* WingMan::attachAnimate()
{
    return threeFrameAnimation("bullet/animation/hit_%d.png", 0);
}

void WingMan::followFighter(float)
{
    Fighter* craft = fighter();
    Node* body = craft ? craft->getCraftLayout() : nullptr;
    if (!body) return;
    const Vec2 centre = body->getPosition();
    const Size size = craft->getFighterSize();
    const Size left = _left->getContentSize();
    const Size right = _right->getContentSize();
    // With the craft centred at 240 and 100 wide, a wingman 40 wide lands at 240 - 50 - 20 - 20 =
    // 150, its right edge 20 points short of the craft's left edge at 190.
    _left->setPosition(centre.x - size.width / 2 - left.width / 2 - kWingManGap,
                       centre.y - size.height / 2 + left.height / 2);
    _right->setPosition(centre.x + size.width / 2 + right.width / 2 + kWingManGap,
                        centre.y - size.height / 2 + right.height / 2);
}

void WingMan::ShootBullet(float)
{
    Sprite* a = Sprite::create(WingMen[_type].bullet);
    Sprite* b = Sprite::create(WingMen[_type].bullet);
    // Either both bullets fire or neither does.
    if (!a || !b) return;

    const Size window = Director::getInstance()->getWinSize();
    const Vec2 startA{_left->getPositionX(), _left->getPositionY() + _left->getContentSize().height / 2};
    const Vec2 startB{_right->getPositionX(), _right->getPositionY() + _right->getContentSize().height / 2};
    // Each bullet aims from where its side-step takes it: A 50 to the left, B 50 to the right.
    const float thetaA = aimFrom(startA, -kWingManSideStep, window);
    const float thetaB = aimFrom(startB, kWingManSideStep, window);

    const float height = window.height;
    auto fly = [&](Sprite* bullet, const Vec2& start, float theta, float sideStep) {
        // The aimed move is one window height long at any angle, so dividing height by _baseSpeed
        // below gives the same speed in every direction.
        const Vec2 aimed{height * std::cos(theta), height * std::sin(theta)};
        addBullet(bullet, escapesOf({{sideStep, 0.0f}, aimed}));
        bullet->setPosition(start);
        // Engine rotation is clockwise from the picture's upward nose.
        const float degrees = static_cast<float>(90.0 - static_cast<double>(theta * 180.0f) / kPiDouble);
        // The angle was fixed at firing, and the step and turn take 0.8 + 0.5 = 1.3 s before the
        // flight begins, so an enemy that moves meanwhile is not tracked.
        bullet->runAction(Sequence::create(
            {MoveBy::create(kWingManStepSeconds, {sideStep, 0.0f}),
             RotateTo::create(kWingManTurnSeconds, degrees),
             MoveBy::create(height / _baseSpeed, aimed),
             removeAtEnd()}));
    };
    // The side-steps must equal those given to aimFrom, or the flight would run beside the
    // intended line.
    fly(a, startA, thetaA, -kWingManSideStep);
    fly(b, startB, thetaB, kWingManSideStep);
}
