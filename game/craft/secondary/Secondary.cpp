/*
 * Fires the secondary weapon's volleys from table rows: the fighter type picks the row, the stage
 * index the volley, and each missile entry its offset, lean and motion. initSecondary starts the
 * firing through startFiring, while ShootBullet is a second way into fireVolley that works out the
 * index from _fireStage. For each missile fireVolley builds a flight action and a matching escapes
 * value, then hands the sprite to addBullet and sets it flying.
 */
#include "game/craft/secondary/Secondary.h"

#include "game/craft/Fighter.h"
#include "game/craft/secondary/SecondaryTables.h"

#include "engine/action/Actions.h"
#include "engine/scene/Director.h"

using namespace engine;

bool Secondary::initSecondary(EFighter_Type type, int level, int attack, float speed, float interval)
{
    if (!isFighterType(type) || !Layer::init()) return false;
    startFiring(type, level, attack, speed, interval);
    return true;
}

Animation* Secondary::attachAnimate()
{
    return threeFrameAnimation("bullet/animation/hit_%d.png", 0);
}

void Secondary::ShootBullet(float)
{
    // Clamped to 1-4 because a row holds four volleys: stage 0 gives index 0 and stage 7 gives
    // index 3.
    const int stage = _fireStage < 1 ? 1 : _fireStage > 4 ? 4 : _fireStage;
    fireVolley(stage - 1);
}
void Secondary::fireVolley(int stageIndex)
{
    Fighter* craft = fighter();
    Node* body = craft ? craft->getCraftLayout() : nullptr;
    if (!body) return;
    const SecondaryRow& row = Secondaries[_type];
    const SecondaryVolley& volley = row.volleys[stageIndex];
    const Size window = Director::getInstance()->getWinSize();
    const Vec2 centre = body->getPosition();
    const float y0 = centre.y + craft->getFighterSize().height * row.noseFactor;

    // Counts swerving missiles alone, so the first of them goes left even when other motions come
    // before it in the volley.
    int swerves = 0;
    for (int i = 0; i < volley.count; ++i) {
        const MissileShot& shot = volley.missiles[i];
        Sprite* missile = Sprite::create(volley.image);
        // Missiles added earlier in this loop keep flying; just the rest of the volley is dropped.
        if (!missile) return;
        missile->setPosition(centre.x + shot.dx, y0);
        missile->setRotation(shot.rotation);

        FiniteTimeAction* flight = nullptr;
        unsigned char escapes = 0;
        switch (shot.motion) {
        case MissileMotion::Up:
            flight = MoveBy::create(window.height / _currentSpeed, {0.0f, window.height});
            escapes = escapesOf({{0.0f, window.height}});
            break;
        case MissileMotion::Slant: {
            // A missile flies the way its top leans.
            const float across = shot.rotation < 0 ? -window.width : window.width;
            // The climb is measured in window widths, and dividing it by the speed makes
            // _currentSpeed the upward speed, with the sideways motion on top. For a width of 480,
            // a value of 2 and a speed of 480, the missile climbs 960 and crosses 480 in 2 s.
            const float up = shot.value * window.width;
            flight = MoveBy::create(up / _currentSpeed, {across, up});
            escapes = escapesOf({{across, up}});
            break;
        }
        case MissileMotion::Swerve: {
            const float side = swerves++ == 0 ? -kSwerveSide : kSwerveSide;
            flight = Sequence::create({MoveBy::create(shot.value, {side, kSwerveRise}),
                                       MoveBy::create(window.height / _currentSpeed, {0.0f, window.height})});
            escapes = escapesOf({{side, kSwerveRise}, {0.0f, window.height}});
            break;
        }
        }
        addBullet(missile, escapes);
        missile->runAction(Sequence::create({flight, removeAtEnd()}));
    }
}
