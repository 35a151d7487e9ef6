#pragma once

#include "engine/scene/Layer.h"
#include "game/data/Progression.h"
#include "game/widgets/AWardItem.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
class TextBMFont;
} // namespace ui
} // namespace engine

// The treasure hunt popup: a free hunt from the daily allowance of three, and a premium hunt for
// 150 diamonds (progression::huntFree, huntPremium). Each draw picks one of six rewards, every one
// equally likely, and the reward popup shows it.
class XBJMLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "xb.csb";
    static constexpr int kPremiumPrice = progression::kPremiumHuntPrice;

    // --- factory and set-up ---------------------------------------------------------------------
    static XBJMLayer* create();
    bool init() override;

    // --- refresh from the data store --------------------------------------------------------------
    void updateData();
    // One draw of each hunt (progression::drawFreeHunt, drawPremiumHunt).
    static AWardItem getXunBaoAward();
    static AWardItem getGaoJXBAward();

    // --- button handlers ----------------------------------------------------------------------------
    void xunBaoCallback(engine::Ref* sender);
    void gaoJXBCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    XBJMLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();
    void showDraw(const AWardItem& item);

    engine::Node* _root = nullptr;                // "xb.csb", a child
    engine::ui::Button* _free = nullptr;          // "an_xunB"
    engine::ui::TextBMFont* _freeLeft = nullptr;  // "zt_jiangQSL"
    engine::ui::TextBMFont* _premiumMade = nullptr; // "zt_"
    engine::Node* _prizeMark = nullptr;           // "kj_jiangQBZ"
};
