#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace engine {
class LabelBMFont;
class Node;
class Scene;
class Sprite;
} // namespace engine

// A short free flight over the first battle background with the game's own art: the first
// fighter follows the finger and fires on its own, small enemies stream down, shoot back and
// explode when hit. It stands in for the battle until the game's screens exist, and exercises
// layouts, timelines, particles, bitmap fonts and sound together.
class FlightDemo : public engine::Layer {
public:
    static FlightDemo* create();
    static engine::Scene* createScene();

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;

    int getScore() const { return _score; }
    int getHits() const { return _hits; }
    std::size_t liveEnemyCount() const { return _enemies.size(); }
    std::size_t liveShotCount() const { return _shots.size(); }
    engine::Node* getFighter() const { return _fighter; }

private:
    struct Enemy {
        engine::RefPtr<engine::Node> node;
        std::string layout;   // its layout file, for the explosion's timeline
        int life = 0;
    };

    void fire(float);
    void spawnEnemy(float);
    void enemiesFire(float);
    void explode(Enemy& enemy);
    void collide();
    void scrollBackground();

    engine::Sprite* _backgrounds[2] = {};
    engine::Node* _fighter = nullptr;
    engine::LabelBMFont* _scoreLabel = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> _shots;
    std::vector<engine::RefPtr<engine::Sprite>> _enemyShots;
    std::vector<Enemy> _enemies;
    int _score = 0;
    int _hits = 0;
    int _shotCount = 0;
};
