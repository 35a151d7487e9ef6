#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Ref;
class Scene;
namespace ui {
class TextBMFont;
}
} // namespace engine

// The training ground's entry screen: how many hits the fighter may take (5, plus one for a
// current fighter above level 29, one for a highest unlocked stage above 27 and two for owning
// fighter type 2), the leaderboard, the medals won in training so far, and a start that costs
// no stamina.
class LBCLayer : public engine::Layer {
public:
    static constexpr int kBaseHits = 5;
    static constexpr int kRankingDivisor = 5;
    static constexpr const char* kLayout = "lbc.csb";

    static LBCLayer* create();
    static engine::Scene* createScene();
    bool init() override;

    void setAttackedMAX();
    void createVRanking();

    void GoBackCallback(engine::Ref* sender);
    void startCallback(engine::Ref* sender);

    int getAttackedMAX() const { return attackedMax; }
    int getRank() const { return rank; }

    LBCLayer() = default; // for createAutoreleased<T>(); use create()

private:
    void bindWidgets();

    engine::Node* _root = nullptr;               // "lbc.csb", a child
    engine::ui::TextBMFont* _hits = nullptr;     // "zt_jiZSX"
    engine::ui::TextBMFont* _medals = nullptr;   // "zt_leiJHD"
    int attackedMax = kBaseHits;
    int first = 0;
    int second = 0;
    int third = 0;
    int rank = 0;
    int score = 0;
};
