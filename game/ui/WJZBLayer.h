#pragma once

#include "engine/scene/Layer.h"
#include "game/data/Progression.h"

namespace engine {
class Node;
class Ref;
class Scene;
namespace ui {
class Button;
class ImageView;
class TextBMFont;
} // namespace ui
} // namespace engine

// The endless mode's entry screen: two boosts for one battle (attack ×1.5 for 10 diamonds, score
// ×2 for 30), the leaderboard, the rewards of every endless battle so far, and the start for 6
// stamina. The boosts live only in this screen: leaving without starting forfeits them.
class WJZBLayer : public engine::Layer {
public:
    static constexpr int kStartCost = progression::kBattleStaminaCost;
    static constexpr int kAttackBoostCost = 10;
    static constexpr int kScoreBoostCost = 30;
    static constexpr float kAttackBoost = 1.5f;
    static constexpr float kScoreBoost = 2.0f;
    static constexpr int kRankingDivisor = 2;
    static constexpr const char* kLayout = "wjzb.csb";

    static WJZBLayer* create();
    static engine::Scene* createScene();
    bool init() override;

    void createVRanking();
    void updateData();

    void GoBackCallback(engine::Ref* sender);
    void startGameCallback(engine::Ref* sender);
    void ADBuffCallback(engine::Ref* sender);
    void scoreBuffCallback(engine::Ref* sender);

    float getAttackFactor() const { return attackFactor; }
    float getScoreFactor() const { return scoreFactor; }
    int getRank() const { return rank; }

    WJZBLayer() = default; // for createAutoreleased<T>(); use create()

private:
    void bindWidgets();
    void refreshTopBar();

    engine::Node* _root = nullptr;                  // "wjzb.csb", a child
    engine::ui::TextBMFont* _attackLabel = nullptr; // "gongJTS" inside "an_gongJTS"
    engine::ui::TextBMFont* _scoreLabel = nullptr;  // "fenSTS" inside "an_fenSTS"
    engine::ui::TextBMFont* _accumulated[4] = {};   // "zt_leiJHD_0" ... "zt_leiJHD_3"
    engine::ui::ImageView* _staminaLow = nullptr;   // "kj_tiLBZ"
    int first = 0;
    int second = 0;
    int third = 0;
    int rank = 0;
    int score = 0;
    float attackFactor = 1.0f;
    float scoreFactor = 1.0f;
};
