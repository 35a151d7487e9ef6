#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class ScrollView;
class TextBMFont;
} // namespace ui
} // namespace engine

// The task popup: one row per achievement type with its current step, its progress against the
// target and what it pays; a reached step has a claim button, which adds the points and shows the
// diamonds in the reward popup. The header shows the points, the diamonds earned from tasks and
// a rank made of the points and the time played.
class RWJMLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "rwjm1.csb";
    static constexpr const char* kRowLayout = "rwjm2.csb";
    static constexpr float kInnerHeight = 990;
    static constexpr float kListHeight = 525;
    static constexpr float kListY = 325;
    static constexpr float kRowStep = 90;
    static constexpr float kFirstRowGap = 47;   // half a row and a margin

    // --- factory and set-up ---------------------------------------------------------------------
    static RWJMLayer* create();
    bool init() override;

    // --- refresh from the data store --------------------------------------------------------------
    void updateData();
    static int createVRanking();
    // The y of row i in the list's inner area.
    static float rowY(int row);

    // --- button handlers ----------------------------------------------------------------------------
    void LQCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    engine::ui::ScrollView* getList() const { return _list; }

    RWJMLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();
    void buildList();

    engine::Node* _root = nullptr;                  // "rwjm1.csb", a child
    engine::ui::ScrollView* _list = nullptr;        // a child of the root
    engine::ui::TextBMFont* _taskDiamonds = nullptr; // "zt_leiJHD"
    engine::ui::TextBMFont* _points = nullptr;      // "zt_chengJD"
    engine::ui::TextBMFont* _rank = nullptr;        // "zt_paiM"
};
