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

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

void NewGame::retireEscapedBullets(Fighter* fighter)
{
    if (!fighter) return;
    const Size win = Director::getInstance()->getWinSize();
    const Rect window(0, 0, win.width, win.height);
    for (WeaponGroup* group : {static_cast<WeaponGroup*>(fighter->getBullet()),
                               static_cast<WeaponGroup*>(fighter->getSecondary()),
                               static_cast<WeaponGroup*>(fighter->getWingMan())})
        if (group) group->retireEscapedBullets(window);
}

void NewGame::gameUpdate(float)
{
    retireEscapedBullets(_fighter);
    for (const RefPtr<Fighter>& clone : _clones)
        retireEscapedBullets(clone.get());
    _enemyBoxesKept = true;
    _enemyBoxesTaken = false;
    _toWorld = getNodeToWorldTransform();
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
            _enemyBoxesTaken = false;   // what a pick-up does to the enemies is its own
            break;
        }
    }

    enemyCollisionPlane();
    _enemyBoxesKept = false;

    if (_enemyFactory->IsSucceed()) {
        unschedule(&NewGame::gameUpdate);
        scheduleOnce([this](float dt) { victory(dt); }, kVictoryDelay, kVictoryKey);
    }
}

Rect NewGame::rectToHalf(const Rect& rect)
{
    // The battle does not move during the collision step: its transform is taken once there.
    const Vec2 origin = (_enemyBoxesKept ? _toWorld : getNodeToWorldTransform()).apply(rect.origin);
    return Rect(origin.x + rect.size.width / 4, origin.y + rect.size.height / 4, rect.size.width / 2,
                rect.size.height / 2);
}

void NewGame::takeEnemyBoxes()
{
    const std::uint64_t version = _enemyFactory->getEnemyListVersion();
    if (_enemyBoxesTaken && _enemyBoxesVersion == version) return;
    _enemyBoxes.clear();
    _enemiesMinX = _enemiesMinY = std::numeric_limits<float>::infinity();
    _enemiesMaxX = _enemiesMaxY = -std::numeric_limits<float>::infinity();
    _enemiesSpanKnown = true;
    for (const RefPtr<Enemy>& enemy : _enemyFactory->getAllEnemies()) {
        const Rect box = enemy->getBoundingBox();
        _enemyBoxes.push_back(box);
        const float minX = box.getMinX(), maxX = box.getMaxX(), minY = box.getMinY(), maxY = box.getMaxY();
        if (std::isnan(minX) || std::isnan(maxX) || std::isnan(minY) || std::isnan(maxY)) _enemiesSpanKnown = false;
        _enemiesMinX = std::min(_enemiesMinX, minX);
        _enemiesMaxX = std::max(_enemiesMaxX, maxX);
        _enemiesMinY = std::min(_enemiesMinY, minY);
        _enemiesMaxY = std::max(_enemiesMaxY, maxY);
    }
    _enemyBoxesVersion = version;
    _enemyBoxesTaken = true;
}

Rect NewGame::enemyBox(std::size_t index)
{
    const std::vector<RefPtr<Enemy>>& enemies = _enemyFactory->getAllEnemies();
    if (!_enemyBoxesKept) return enemies[index]->getBoundingBox();
    takeEnemyBoxes();
    return _enemyBoxes[index];
}

bool NewGame::bulletCollisionEnemy(Sprite* bullet, int damage)
{
    const Size win = Director::getInstance()->getWinSize();
    // A bullet outside the window never hits, whichever enemy it overlaps.
    if (!Rect(0, 0, win.width, win.height).containsPoint(bullet->getPosition())) return false;
    const Rect box = rectToHalf(bullet->getBoundingBox());
    const std::vector<RefPtr<Enemy>>& enemies = _enemyFactory->getAllEnemies();
    if (enemies.empty()) return false;
    if (_enemyBoxesKept) {
        // Past the span of all the boxes, the box meets none of them (the same edge tests as
        // intersectsRect, against the outermost edges).
        takeEnemyBoxes();
        if (_enemiesSpanKnown && (box.getMaxX() < _enemiesMinX || _enemiesMaxX < box.getMinX() ||
                                  box.getMaxY() < _enemiesMinY || _enemiesMaxY < box.getMinY()))
            return false;
    }
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (!box.intersectsRect(enemyBox(i))) continue;
        // Held: destroying the enemy takes it out of the list this loop walks.
        RefPtr<Enemy> hit = enemies[i];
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
    const std::vector<RefPtr<Enemy>>& enemies = _enemyFactory->getAllEnemies();
    for (std::size_t i = 0; i < enemies.size(); ++i)
        if (body.intersectsRect(enemyBox(i)) && enemies[i]->getLife() > 0) enemies[i]->loseLife(clone->getAttack());
}

void NewGame::enemyCollisionPlane()
{
    const Rect body = _fighter->getCollisionBox();
    const std::vector<RefPtr<Enemy>>& enemies = _enemyFactory->getAllEnemies();
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        if (!body.intersectsRect(enemyBox(i)) || enemies[i]->getLife() <= 0) continue;
        RefPtr<Enemy> rammed = enemies[i];
        rammed->loseLife(_fighter->getAttack());
        _fighter->loseLife(rammed->getAttackPower());
        if (rammed->getLife() <= 0) _enemyFactory->blowupEnemy(rammed.get());
        return;
    }
}
