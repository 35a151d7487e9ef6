#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "game/data/LevelData.h"

#include <string>
#include <vector>

// Base of every enemy. The node itself stays at the origin of the wave director's layer; its only
// child is the sprite built from the enemy's layout, so sprite coordinates are layer coordinates
// and all movement and collision use the sprite.
class Enemy : public engine::Node {
public:
    // Hits are ignored while the sprite is at or above this line (still entering from the top).
    static constexpr float kHitLine = 800.0f;

    engine::Node* getSprite() const { return _sprite; }
    int getLife() const { return _life; }
    int getFullLife() const { return _fullLife; }
    int getAttackPower() const { return _attackPower; }
    float getBulletSpeed() const { return _bulletSpeed; }
    float getLaunchSpeed() const { return _launchSpeed; }
    int getScore() const { return _score; }
    const std::string& getLayoutFile() const { return _layoutFile; }
    const std::string& getBulletImage() const { return _bulletImage; }

    // Subtracts `damage` while the sprite is below the hit line; life may go negative.
    void loseLife(int damage);
    // The hit box in world coordinates: the central half of the sprite's box.
    engine::Rect getBoundingBox() const;

    // Set once the enemy has been counted as destroyed, so it is never scored twice.
    bool isDead() const { return _dead; }
    void setDead(bool dead) { _dead = dead; }

    // The fire patterns of the kinds that shoot (the group's or the boss's record); a burst picks
    // one of them.
    void setVBallistic(const std::vector<SBallistic>& patterns) { _ballistic = patterns; }
    const std::vector<SBallistic>& getVBallistic() const { return _ballistic; }
    // One volley of `pattern`, `count` bullets, from the muzzle.
    void addBallistic(int pattern, int count) { fireVolley(pattern, count); }

    Enemy() = default;

protected:
    bool initEnemy(const std::string& layoutFile, const std::string& bulletImage, int life, int attackPower,
                   int score, float bulletSpeed, float launchSpeed);

    // Firing, shared by the kinds that shoot. A burst picks one of the fire patterns at random and
    // fires its "waveNum" volleys 0.1 s apart under the "ballistic" timer; a burst requested while
    // one runs is dropped.
    void startBursts(engine::SchedulerCallback burst, const std::string& key);
    void fireBurst();
    // One volley of `pattern` from the muzzle into the enemy's parent layer.
    void fireVolley(int pattern, int count);
    engine::Vec2 getMuzzle() const;

    int _life = 0;
    int _fullLife = 0;
    int _attackPower = 0;
    float _bulletSpeed = 0.0f;
    float _launchSpeed = 0.0f;
    int _score = 0;
    engine::Node* _sprite = nullptr; // the only child
    engine::RefPtr<engine::Timeline> _timeline;
    bool _dead = false;
    std::string _layoutFile;
    std::string _bulletImage;
    std::vector<SBallistic> _ballistic;
};
