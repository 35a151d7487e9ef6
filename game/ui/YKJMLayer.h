#pragma once

#include "engine/scene/Layer.h"
#include "game/data/Progression.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
class TextBMFont;
} // namespace ui
} // namespace engine

// The bronze card popup. The card is granted by the second novice sign-in reward for thirty days
// and pays 1888 coins, 30 medals and 3 gems once a calendar day (progression::claimBronzeCard);
// once its thirty claims are used it shows as finished and pays nothing more.
class YKJMLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "ykjm.csb";
    static constexpr const char* kHintLayout = "kj_tiS_0.csb";
    static constexpr const char* kHintName = "kj_tiS_bc";
    static constexpr int kCoins = progression::kBronzeCardCoins;
    static constexpr int kMedals = progression::kBronzeCardMedals;
    static constexpr int kStones = progression::kBronzeCardGems;
    // The novice sign-in count from which the card is granted.
    static constexpr int kGrantedAtNoviceCount = progression::kBronzeCardGrantedAtNoviceCount;

    // progression::CardStatus, by the same names.
    enum CardStatus {
        NotGranted = static_cast<int>(progression::CardStatus::NotGranted),
        Claimable = static_cast<int>(progression::CardStatus::Claimable),
        ClaimedToday = static_cast<int>(progression::CardStatus::ClaimedToday),
        Finished = static_cast<int>(progression::CardStatus::Finished),
    };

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
