#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Ref;
class Scene;
} // namespace engine
class TopLayer;

// The stage-clear screen: the stars won, the score, and the stage's rewards scaled by the stars,
// paid into the data store and saved once, when initGKData fills it. Back leads to the stage map,
// next to the next stage's preparation.
class CGCGLayer : public engine::Layer {
public:
    static CGCGLayer* create();
    bool init() override;
    // A fresh scene holding a filled screen (the battle's victory hands over with it).
    static engine::Scene* createScene(int stage, int stars, int score);

    void initGKData(int stage, int stars, int score);
    void GoBackCallback(engine::Ref* sender);
    void NextGKCallBaack(engine::Ref* sender);

    int getEXP() const { return exp; }
    int getCoin() const { return coin; }
    int getExtraEXP() const { return extraExp; }
    int getExtraCoin() const { return extraCoin; }
    int getExtraStone() const { return extraStone; }
    int getExtraMedal() const { return extraMedal; }

    // The last frame of the stars animation for `stars` (10, 25, 40), or -1 for no play.
    static int starsEndFrame(int stars);

    CGCGLayer() = default; // for createAutoreleased<T>(); use create()

private:
    engine::Node* _root = nullptr;   // "cgcg.csb", a child
    TopLayer* _topBar = nullptr;    // a child
    int exp = 0;
    int coin = 0;
    int extraExp = 0;
    int extraCoin = 0;
    int extraStone = 0;
    int extraMedal = 0;
    bool _filled = false;
};
