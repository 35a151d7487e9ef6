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

// The stage preparation screen for the data store's current stage: its boss (or show piece) moving
// in its idle loop, its names, the stars won and what it takes to win them, its coin and experience
// rewards and its extra drop. Start spends 6 stamina and goes through the loading scene to the
// battle; back goes through the loading scene to the stage map.
class GKZBLayer : public engine::Layer {
public:
    static constexpr int kStartCost = progression::kBattleStaminaCost;
    static constexpr int kStarImages = 6;
    static constexpr const char* kLayout = "cgz_2.csb";

    static GKZBLayer* create();
    static engine::Scene* createScene();
    bool init() override;

    void initData();

    void StartGame(engine::Ref* sender);
    void GoBackCallback(engine::Ref* sender);

    // Whether star image `image` (0-5) shows for a stage of `stars` stars (0-3).
    static bool isStarImageShown(int stars, int image);

    GKZBLayer() = default; // for createAutoreleased<T>(); use create()

private:
    void bindWidgets();
    void addShowPiece(int stage);
    void showExtraDrop(int stage);
    void addTutorialTip();

    engine::Node* _root = nullptr;   // "cgz_2.csb", a child
    engine::ui::TextBMFont* _showName = nullptr;     // "zt_bossM"
    engine::ui::TextBMFont* _chapterName = nullptr;  // "zt_zhangJM"
    engine::ui::TextBMFont* _stageLabel = nullptr;   // "zt_guanQS"
    engine::ui::ImageView* _stars[kStarImages] = {}; // "kj_jinX_0" ... "kj_jinX_5"
    engine::ui::TextBMFont* _lifeCondition = nullptr;  // "zt_xueLTJ"
    engine::ui::TextBMFont* _scoreCondition = nullptr; // "zt_fenSTJ"
    engine::ui::TextBMFont* _coins = nullptr;          // "zt_jinB"
    engine::ui::TextBMFont* _exp = nullptr;            // "zt_jingY"
    engine::ui::ImageView* _extraIcon[2] = {};         // "kj_eWDL_0", "kj_eWDL_1"
    engine::ui::TextBMFont* _extraSign[2] = {};        // "x_2", "x_3"
    engine::ui::TextBMFont* _extraAmount[2] = {};      // "zt_eWDL_0", "zt_eWDL_1"
    engine::ui::ImageView* _staminaLow = nullptr;      // "kj_tiLBZ"
};
