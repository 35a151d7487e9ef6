/*
 * Builds the main gun's node and turns each volley into one bullet sprite with its sound and its
 * flight. initGun hands the gun's numbers to startFiring; after that fireVolley finds the
 * fighter's body, picks the row by _type and the picture by stage index, passes the bullet to
 * addBullet and runs its moves. The craft's position is read once per volley, and a volley without
 * a craft, body or picture does nothing.
 */
#include "game/craft/bullet/Bullet.h"

#include "game/craft/Fighter.h"
#include "game/craft/bullet/BulletTables.h"
#include "game/data/GameConfigData.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"

using namespace engine;

bool Bullet::initGun(EFighter_Type type, int level, int attack, float speed, float interval)
{
    // The type is checked first because fireVolley uses _type as an index into BulletGuns without
    // checking it again.
    if (!isFighterType(type) || !Node::init()) return false;
    startFiring(type, level, attack, speed, interval);
    return true;
}

Animation* Bullet::attachAnimate()
{
    return threeFrameAnimation("bullet/animation/bj_%d.png", 1);
}

void Bullet::fireVolley(int stageIndex)
{
    Fighter* craft = fighter();
    Node* body = craft ? craft->getCraftLayout() : nullptr;
    if (!body) return;
    const BulletGunRow& gun = BulletGuns[_type];
    Sprite* bullet = Sprite::create(gun.images[stageIndex]);
    if (!bullet) return;

    const float height = Director::getInstance()->getWinSize().height;
    const Vec2 centre = body->getPosition();
    const Size size = craft->getFighterSize();
    bullet->setRotationSkewY(180.0f); // the pictures are drawn for the other hand
    const Vec2 start{centre.x, centre.y + size.height * gun.noseFactor};
    // escapesOf gets the same moves as the actions below, so the two must change together.
    addBullet(bullet, gun.rising ? escapesOf({{0.0f, kBulletRiseDistance}, {0.0f, height}})
                                 : escapesOf({{0.0f, height - start.y}}));
    if (GameConfigData::sharedGameConfigData()->getEffectEnable())
        AudioEngine::getInstance().playEffect(kBulletShotSound, false, 1.0f, 0.0f, 1.0f);

    bullet->setPosition(start);
    if (gun.rising) {
        // At stage index 1 the rise covers 100 points in 0.8 s, 125 points a second whatever
        // _currentSpeed is; the speed times just the climb.
        bullet->runAction(
            Sequence::create({MoveBy::create(gun.riseSeconds[stageIndex], {0.0f, kBulletRiseDistance}),
                              MoveBy::create(height / _currentSpeed, {0.0f, height}), removeAtEnd()}));
    } else {
        // Removed the moment its centre reaches the top edge.
        bullet->runAction(Sequence::create(
            {MoveTo::create((height - start.y) / _currentSpeed, {start.x, height}), removeAtEnd()}));
    }
}
