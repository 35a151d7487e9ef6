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

// The bronze card popup. The card is granted by the second novice sign-in reward for thirty days
// and pays 1888 coins, 30 medals and 3 gems once a calendar day; once its thirty claims are used
// it shows as finished and pays nothing more.
class YKJMLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "ykjm.csb";
    static constexpr const char* kHintLayout = "kj_tiS_0.csb";
    static constexpr const char* kHintName = "kj_tiS_bc";
    static constexpr int kCoins = 1888;
    static constexpr int kMedals = 30;
    static constexpr int kStones = 3;
    // The novice sign-in count from which the card is granted.
    static constexpr int kGrantedAtNoviceCount = 2;

    enum CardStatus { NotGranted = 0, Claimable = 1, ClaimedToday = 2, Finished = 3 };

    // --- factory and set-up ---------------------------------------------------------------------
    static YKJMLayer* create();
    bool init() override;

    // --- refresh from the data store --------------------------------------------------------------
    static CardStatus getbronzeCardStatus();
    void updateData();

    // --- button handlers ----------------------------------------------------------------------------
    void bronzeCardLQ(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    YKJMLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();

    engine::Node* _root = nullptr;              // "ykjm.csb", a child
    engine::ui::Button* _claim = nullptr;       // "an_yueK_0"
    engine::ui::TextBMFont* _state = nullptr;   // "zt_yueK_0", inside the claim button
};
