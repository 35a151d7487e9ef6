#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

#include <vector>

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
}
} // namespace engine

// One good of the diamond shop.
struct DiamondPurchaseItem {
    enum Kind { Stone = 0, Medal = 1, PS = 2, Coin = 3, EXP = 4 };
    int kind = Stone;
    int amount = 0;
    int price = 0;      // diamonds per purchase
    int limited = 0;    // 1: only `limit` purchases a day
    int count = 0;      // purchases made today
    int limit = 0;
};

// The diamond shop popup: six goods for diamonds, five of them once a calendar day (their counts
// start again at the first look of a new day), the sixth without limit. What is bought is shown
// and credited in the reward popup. The top bar's plus buttons open it too.
class YHBJLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "yhbj.csb";
    static constexpr const char* kSoldOutMark = "fontPNG/kj_mingRSX.png";
    static constexpr int kGoodsCount = 6;
    static constexpr int kLimitedCount = 5;

    // --- factory and set-up ---------------------------------------------------------------------
    static YHBJLayer* create();
    bool init() override;

    // --- refresh from the data store --------------------------------------------------------------
    // The six goods with today's counts; a new day first clears the stored counts.
    void initData();
    void updateData();
    void emptyVmarks();
    static engine::Vec2 soldOutPosition(int slot);

    // --- button handlers ----------------------------------------------------------------------------
    void DiamondPurchaseCallback(engine::Ref* sender);
    void DiamondPurchaseSuccess(DiamondPurchaseItem& good, int slot);
    // The bronze card's popup, opened over the shop.
    void YKCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    const DiamondPurchaseItem& getGood(int slot) const { return _goods[slot]; }
    const std::vector<engine::RefPtr<engine::Node>>& getSoldOutMarks() const { return _soldOut; }

    YHBJLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();
    void onPopupClosed();

    engine::Node* _root = nullptr;                          // "yhbj.csb", a child
    DiamondPurchaseItem _goods[kGoodsCount];
    std::vector<engine::RefPtr<engine::Node>> _soldOut;     // the marks on show
    engine::ui::Button* _buy[kGoodsCount] = {};             // "yhbj_an_%d"
    engine::ui::Button* _tile[kGoodsCount] = {};            // "yhbj_dk_%d"
};
