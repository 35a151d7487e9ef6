// The collision step: player bullets and bodies against enemies, pick-ups, the victory check.
// Every walk that may destroy an enemy (which takes it out of the wave director's list) or spend
// a bullet (which takes it out of its group's list) ends right after that call.
#include "game/battle/NewGame.h"

#include "game/craft/Fighter.h"
#include "game/craft/WeaponGroup.h"
#include "game/craft/bullet/Bullet.h"
#include "game/craft/secondary/Secondary.h"
#include "game/craft/wingman/WingMan.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyFactory.h"
#include "game/props/PropBase.h"
#include "game/props/PropFactory.h"

#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"

using namespace engine;

void NewGame::gameUpdate(float)
{
    fighterCollisionEnemy(_fighter);
    // By index: a copy that ends its flight leaves the list only from its own action.
    for (std::size_t i = 0; i < _clones.size(); ++i) {
        RefPtr<Fighter> clone = _clones[i];
        fighterCollisionEnemy(clone.get());
        enemyCollisionPlane(clone.get());
    }

    if (_propFactory) {
        const Rect pickUp = _fighter->getHouQuBox();
        for (const RefPtr<PropBase>& prop : _propFactory->getProps()) {
            if (!prop->getBoundingBox().intersectsRect(pickUp)) continue;
            RefPtr<PropBase> collected = prop;
            _propFactory->blowupProp(collected.get());
            break;
        }
    }

    enemyCollisionPlane();

    if (_enemyFactory->IsSucceed()) {
        unschedule(&NewGame::gameUpdate);
        scheduleOnce([this](float dt) { victory(dt); }, kVictoryDelay, kVictoryKey);
    }
}

Rect NewGame::rectToHalf(const Rect& rect)
{
    const Vec2 origin = convertToWorldSpace(rect.origin);
    return Rect(origin.x + rect.size.width / 4, origin.y + rect.size.height / 4, rect.size.width / 2,
                rect.size.height / 2);
}

bool NewGame::bulletCollisionEnemy(Sprite* bullet, int damage)
{
    const Size win = Director::getInstance()->getWinSize();
    // A bullet outside the window never hits, whichever enemy it overlaps.
    if (!Rect(0, 0, win.width, win.height).containsPoint(bullet->getPosition())) return false;
    const Rect box = rectToHalf(bullet->getBoundingBox());
    for (const RefPtr<Enemy>& enemy : _enemyFactory->getAllEnemies()) {
        if (!box.intersectsRect(enemy->getBoundingBox())) continue;
        // Held: destroying the enemy takes it out of the list this loop walks.
        RefPtr<Enemy> hit = enemy;
        hit->loseLife(damage);
        if (hit->getLife() < 1) _enemyFactory->blowupEnemy(hit.get());
        return true;
    }
    return false;
}

bool NewGame::weaponHits(WeaponGroup* group)
{
    if (!group) return false;
    const WeaponGroup::BulletList& bullets = group->getBulletList();
    for (const RefPtr<Sprite>& bullet : bullets) {
        if (!bulletCollisionEnemy(bullet.get(), group->getAttack())) continue;
        RefPtr<Sprite> spent = bullet;   // bulletDie erases it from the list
        group->bulletDie(spent.get());
        return true;
    }
    return false;
}

void NewGame::fighterCollisionEnemy(Fighter* fighter)
{
    if (!fighter) return;
    weaponHits(fighter->getBullet());
    weaponHits(fighter->getSecondary());
    weaponHits(fighter->getWingMan());
}

void NewGame::enemyCollisionPlane(Fighter* clone)
{
    if (!clone) return;
    const Rect body = clone->getCollisionBox();
    for (const RefPtr<Enemy>& enemy : _enemyFactory->getAllEnemies())
        if (body.intersectsRect(enemy->getBoundingBox()) && enemy->getLife() > 0) enemy->loseLife(clone->getAttack());
}

void NewGame::enemyCollisionPlane()
{
    const Rect body = _fighter->getCollisionBox();
    for (const RefPtr<Enemy>& enemy : _enemyFactory->getAllEnemies()) {
        if (!body.intersectsRect(enemy->getBoundingBox()) || enemy->getLife() <= 0) continue;
        RefPtr<Enemy> rammed = enemy;
        rammed->loseLife(_fighter->getAttack());
        _fighter->loseLife(rammed->getAttackPower());
        if (rammed->getLife() <= 0) _enemyFactory->blowupEnemy(rammed.get());
        return;
    }
}
