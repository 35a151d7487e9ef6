#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
class TextBMFont;
} // namespace ui
} // namespace engine

// One nebula chest's contents, opened from the nebula rewards popup: diamonds, gems and medals,
// and the claim while the chest is claimable.
class XYJTCLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "xyjl_tc.csb";
    static constexpr const char* kHeaderLayout = "gongXHD.csb";
    static constexpr const char* kClaimedMark = "UI/xyjl_xyjl.png";
    static constexpr int kClaimedMarkTag = 101;

    // --- factory and set-up ---------------------------------------------------------------------
    static XYJTCLayer* create(int index);
    bool init(int index);
    using Layer::init;

    // --- refresh from the data store --------------------------------------------------------------
    void updateData();

    // --- button handlers ----------------------------------------------------------------------------
    void LingQuCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    int getState() const { return state; }

    XYJTCLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();

    // The chest's record, as last read.
    int index = 0;
    int state = 0;
    int diamonds = 0;
    int stones = 0;
    int medals = 0;
    int picture = 0;
    engine::Node* _root = nullptr;                 // "xyjl_tc.csb", a child
    engine::ui::TextBMFont* _diamonds = nullptr;   // "zt_zuanS"
    engine::ui::TextBMFont* _stones = nullptr;     // "zt_baoS"
    engine::ui::TextBMFont* _medals = nullptr;     // "zt_xunZ"
    engine::ui::Button* _claim = nullptr;          // "an_lingQ"
    engine::Node* _lockedHint = nullptr;           // "kj_xingYJL"
    engine::Node* _clearHint = nullptr;            // "kj_tongGHLQ"
    engine::Node* _renewHint = nullptr;            // "kj_meiZSX"
    engine::Node* _pictureSprite = nullptr;        // "fontPNG/xyjl_%dY.png", a child of the root
};
