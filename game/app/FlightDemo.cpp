/*
 * Runs a small shooting scene on one layer. Three timers add the fighter's shots, enemies and
 * enemy shots to their lists, while update moves everything once a frame, tests for hits and then
 * sweeps the lists. Within a frame a spent shot is a null entry and a finished enemy has a life of
 * 0 or less; entries are erased only at the end of update, so no loop loses its place.
 */
#include "game/app/FlightDemo.h"

#include "game/app/Random.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Sprite.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/LabelBMFont.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {

constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 800.0f;
constexpr float kBackgroundHeight = 960.0f;   // the battle backgrounds tile top to bottom
// Has to stay well below the enemies' hit width of 60 (twice kEnemyRadius), or a shot could jump
// over an enemy between two frames: the two close in by 14 + 1.6 = 15.6 a frame.
constexpr float kShotSpeed = 14.0f;           // per frame, as the battle moves its bullets
constexpr float kEnemyShotSpeed = 5.0f;
constexpr float kEnemySpeed = 1.6f;
constexpr float kEnemyRadius = 30.0f;
constexpr float kFighterHitRadius = 12.0f;    // only the craft's centre is hurt
constexpr int kEnemyLife = 3;
constexpr int kEnemyScore = 60;
constexpr int kExplosionFrames = 15;

const char* const kMusic = "music/gamebg0.mp3";
const char* const kShotSound = "music/planeshoot0.mp3";
const char* const kBlastSound = "music/blast0.mp3";

template <typename T>
void removeDead(std::vector<T>& list, bool (*dead)(const T&))
{
    list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
}

} // namespace

FlightDemo* FlightDemo::create() { return createAutoreleased<FlightDemo>(); }

Scene* FlightDemo::createScene()
{
    Scene* scene = Scene::create();
    if (FlightDemo* layer = create()) scene->addChild(layer);
    return scene;
}

bool FlightDemo::init()
{
    if (!Layer::init()) return false;

    for (int i = 0; i < 2; ++i) {
        _backgrounds[i] = Sprite::create("bg/hxzd_bg1.jpg");
        if (!_backgrounds[i]) return false;
        _backgrounds[i]->setAnchorPoint({0, 0});
        // The two copies start at 0 and 960, one directly above the other, so together they cover
        // the screen while they scroll.
        _backgrounds[i]->setPosition(0, i * kBackgroundHeight);
        addChild(_backgrounds[i], -10);
    }

    _fighter = LayoutReader::createNode("role_1.csb");
    _fighter->setPosition(kDesignWidth / 2, 160);
    addChild(_fighter, 5);
    Timeline* idle = LayoutReader::createTimeline("role_1.csb");
    _fighter->runAction(idle);
    idle->gotoFrameAndPlay(0, 10, true);

    _scoreLabel = LabelBMFont::create("0", "font/shuzi_3.fnt");
    _scoreLabel->setAnchorPoint({0, 1});
    _scoreLabel->setPosition(12, kDesignHeight - 12);
    addChild(_scoreLabel, 10);

    setTouchEnabled(true);
    scheduleUpdate();
    schedule([this](float dt) { fire(dt); }, 0.12f, "fire");
    schedule([this](float dt) { spawnEnemy(dt); }, 0.9f, "spawn");
    schedule([this](float dt) { enemiesFire(dt); }, 1.4f, "enemyFire");
    return true;
}

void FlightDemo::onEnter()
{
    Layer::onEnter();
    // Started on entering the stage rather than in init, so creating the scene makes no sound by
    // itself.
    AudioEngine::getInstance().playBackgroundMusic(kMusic, true);
}

// The craft moves by the finger's movement wherever the drag starts, and stays on screen.
bool FlightDemo::onTouchBegan(Touch*, Event*) { return true; }

void FlightDemo::onTouchMoved(Touch* touch, Event*)
{
    Vec2 p = _fighter->getPosition() + touch->getDelta();
    p.x = std::clamp(p.x, 0.0f, kDesignWidth);
    p.y = std::clamp(p.y, 0.0f, kDesignHeight);
    _fighter->setPosition(p);
}

void FlightDemo::fire(float)
{
    Sprite* shot = Sprite::create("bullet/role_1_lv_1.png");
    if (!shot) return;
    shot->setPosition(_fighter->getPosition() + Vec2{0, 50});
    addChild(shot, 4);
    _shots.emplace_back(shot);
    // Every fourth shot is heard, beginning with the first; at 0.12 s a shot that is one sound
    // about every 0.48 s.
    if (_shotCount++ % 4 == 0) AudioEngine::getInstance().playEffect(kShotSound, false, 1.0f, 0.0f, 0.4f);
}

void FlightDemo::spawnEnemy(float)
{
    char file[32];
    std::snprintf(file, sizeof file, "enemy_%d.csb", getRand(1, 5));
    Node* enemy = LayoutReader::createNode(file);
    enemy->setPosition(static_cast<float>(getRand(40, 440)), kDesignHeight + 40);
    addChild(enemy, 3);
    Timeline* pose = LayoutReader::createTimeline(file);
    enemy->runAction(pose);
    // The enemy holds frame 0 of its timeline; the later frames are the explosion that explode
    // plays.
    pose->gotoFrameAndPause(0);
    _enemies.push_back({enemy, file, kEnemyLife});
}

void FlightDemo::enemiesFire(float)
{
    for (const Enemy& enemy : _enemies) {
        // Exploding enemies hold their fire, and so do those above y = 780. An enemy enters at 840
        // and sinks 1.6 a frame, so it may shoot from its 38th frame on.
        if (enemy.life <= 0 || enemy.node->getPositionY() > kDesignHeight - 20) continue;
        char file[32];
        std::snprintf(file, sizeof file, "bullet/enemy/%d.png", getRand(1, 16));
        Sprite* shot = Sprite::create(file);
        if (!shot) continue;
        shot->setPosition(enemy.node->getPosition() - Vec2{0, 24});
        addChild(shot, 6);
        _enemyShots.emplace_back(shot);
    }
}

// Called by collide when the last life is gone. It leaves _enemies untouched, so collide's loop
// and its references stay valid; the entry goes later, in update's sweep.
void FlightDemo::explode(Enemy& enemy)
{
    enemy.life = 0;
    _score += kEnemyScore;
    _scoreLabel->setString(std::to_string(_score));
    AudioEngine::getInstance().playEffect(kBlastSound);

    Node* node = enemy.node.get();
    // Must come before the blast is started, since it would stop that as well.
    node->stopAllActions();
    Timeline* blast = LayoutReader::createTimeline(enemy.layout);
    node->runAction(blast);
    blast->gotoFrameAndPlay(0, kExplosionFrames, false);
    // Removes the node after 16/60 s, about 0.27 s, one frame beyond the blast's last frame
    // number.
    node->runAction(Sequence::create(
        {DelayTime::create((kExplosionFrames + 1) / 60.0f), RemoveSelf::create()}));

    if (ParticleSystemQuad* burst = ParticleSystemQuad::create("bullet/ziDTX.plist")) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(node->getPosition());
        // Added to the layer, not to the enemy's node, so the particles outlive the node's
        // removal.
        addChild(burst, 7);
    }
}

void FlightDemo::collide()
{
    for (RefPtr<Sprite>& shot : _shots) {
        for (Enemy& enemy : _enemies) {
            // The shot turns null once it has hit, so it costs one enemy one life even where
            // enemies overlap. An enemy with no life left no longer stops shots.
            if (!shot || enemy.life <= 0) continue;
            if (shot->getPosition().distance(enemy.node->getPosition()) > kEnemyRadius) continue;
            shot->removeFromParent();
            shot = nullptr;
            if (--enemy.life == 0) explode(enemy);
        }
    }
    // Read once, as nothing in the loop below moves the fighter; the scale pulse changes only its
    // size.
    const Vec2 fighter = _fighter->getPosition();
    for (RefPtr<Sprite>& shot : _enemyShots) {
        if (!shot || shot->getPosition().distance(fighter) > kFighterHitRadius) continue;
        ++_hits;
        _fighter->runAction(Sequence::create({ScaleTo::create(0.05f, 1.12f), ScaleTo::create(0.15f, 1.0f)}));
        shot->removeFromParent();
        shot = nullptr;
    }
}

void FlightDemo::scrollBackground()
{
    for (Sprite* background : _backgrounds) {
        float y = background->getPositionY() - 1.0f;
        // A copy that reaches -960 jumps by 1920 to 960, just above the other copy, which is then
        // at 0.
        if (y <= -kBackgroundHeight) y += 2 * kBackgroundHeight;
        background->setPositionY(y);
    }
}

// Speeds are per frame and the time step is ignored, so the pace follows the frame rate. Movement
// comes first, so that collide tests the new positions.
void FlightDemo::update(float)
{
    scrollBackground();
    // No entry is null here: the previous update swept its list and fire adds only sprites that
    // exist. The loops can therefore use each shot unchecked.
    for (RefPtr<Sprite>& shot : _shots) {
        shot->setPositionY(shot->getPositionY() + kShotSpeed);
        if (shot->getPositionY() > kDesignHeight + 40) {
            shot->removeFromParent();
            shot = nullptr;
        }
    }
    for (RefPtr<Sprite>& shot : _enemyShots) {
        shot->setPositionY(shot->getPositionY() - kEnemyShotSpeed);
        if (shot->getPositionY() < -40) {
            shot->removeFromParent();
            shot = nullptr;
        }
    }
    for (Enemy& enemy : _enemies) {
        if (enemy.life <= 0) continue;
        enemy.node->setPositionY(enemy.node->getPositionY() - kEnemySpeed);
        if (enemy.node->getPositionY() < -60) {
            enemy.node->removeFromParent();
            // An enemy that got away gives no score and no blast. It is already off the layer, so
            // this frame's sweep drops it.
            enemy.life = -1;
        }
    }
    // Shots that left the screen or hit something are null until the one sweep below.
    collide();
    removeDead<RefPtr<Sprite>>(_shots, [](const RefPtr<Sprite>& s) { return !s; });
    removeDead<RefPtr<Sprite>>(_enemyShots, [](const RefPtr<Sprite>& s) { return !s; });
    // An exploding enemy has no life but still has a parent, so it stays listed until RemoveSelf
    // detaches its node.
    removeDead<Enemy>(_enemies, [](const Enemy& e) { return e.life <= 0 && !e.node->getParent(); });
}
