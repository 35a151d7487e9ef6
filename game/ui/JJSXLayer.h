#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class TextBMFont;
}
} // namespace engine

// The star-up popup: fighter pieces raise the star grade shared by all five fighters, 0 to 5,
// which multiplies every fighter's base combat power and the score. Row i stands for reaching
// grade i + 1: reached rows show the lit frame, the next one the star-up button, later ones the
// dark frame.
class JJSXLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "jjsx.csb";
    static constexpr const char* kReachedFrame = "fontPNG/jjsx_kj_1.png";
    static constexpr const char* kUnreachedFrame = "fontPNG/jjsx_kj_0.png";
    static constexpr const char* kButtonPicture = "UI/anh2_all.png";
    static constexpr const char* kButtonFont = "font/shuzi_4.fnt";
    static constexpr int kRows = 5;
    static constexpr int kContainerTag = 1;

    // --- factory and set-up ---------------------------------------------------------------------
    static JJSXLayer* create();
    bool init() override;

    // The highest base power over all fighters, before the star grade's multiplier.
    static int basePower();
    static float rowHeight(int row) { return 520.0f - 105.0f * float(row); }

    // --- refresh from the data store ------------------------------------------------------------
    void updateData();

    // --- button handlers ------------------------------------------------------------------------
    void SXCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    engine::Node* getContainer() const { return _container; }

    JJSXLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();

    engine::Node* _root = nullptr;        // "jjsx.csb", a child
    engine::Layer* _container = nullptr;  // what the refresh builds, a child of the root
    engine::ui::TextBMFont* _starPower = nullptr;            // "zt_zongZDL"
    engine::ui::TextBMFont* _rowPower[kRows] = {};           // "zt_zongZDL_%d"
    engine::ui::TextBMFont* _rowScore[kRows] = {};           // "zt_jiaC_%d"
    engine::ui::TextBMFont* _rowPieces[kRows] = {};          // "zt_suiP_%d"
    engine::Node* _rowStars[kRows] = {};                     // "kj_jinX_%d"
};
