#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "game/data/Progression.h"

#include <vector>

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
}
} // namespace engine

// One good of the diamond shop: progression::DiamondPurchaseItem.
using progression::DiamondPurchaseItem;

// The diamond shop popup: six goods for diamonds, five of them once a calendar day (their counts
// start again at the first look of a new day), the sixth without limit, bought through
// progression::buyShopGood; the reward popup shows what was bought. The top bar's plus buttons
// open it too.
class YHBJLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "yhbj.csb";
    static constexpr const char* kSoldOutMark = "fontPNG/kj_mingRSX.png";
    static constexpr int kGoodsCount = progression::kShopGoodsCount;
    static constexpr int kLimitedCount = progression::kShopLimitedCount;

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
    // Shows what the slot's purchase credited.
    void DiamondPurchaseSuccess(const DiamondPurchaseItem& good, int slot);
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
