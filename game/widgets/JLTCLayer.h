#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Layer.h"
#include "game/widgets/AWardItem.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Ref;
}
struct GKBaoXiang;

// The reward popup. The opener builds it, calls exactly one fill, and adds it with z-order 99
// (usually after a scale to 1.25 and back). Everything shown is credited and saved while the popup
// is filled, but for showAWardItems, whose items a rule has credited; the OK button ("an_queR")
// only refreshes the opener's screen and closes.
class JLTCLayer : public engine::Layer {
public:
    // Runs when a touch ends on the OK button, with the button as the sender.
    using OKAction = std::function<void(engine::Ref* sender)>;
    // The opener's screen refresh (the main menu's, the stage map's chests, the wishing screen's),
    // called by the OK actions; game_widgets cannot see those screens.
    using Refresh = std::function<void()>;

    static JLTCLayer* create();
    bool init() override;

    // One to four items, shown in the slots for that count and credited in argument order. An
    // empty OK action means the default one (ComomCallback); a given action replaces it, closing
    // included (it may call close()).
    void addAWardItem(const AWardItem& a, OKAction ok = nullptr);
    void addAWardItem(const AWardItem& a, const AWardItem& b, OKAction ok = nullptr);
    void addAWardItem(const AWardItem& a, const AWardItem& b, const AWardItem& c, OKAction ok = nullptr);
    void addAWardItem(const AWardItem& a, const AWardItem& b, const AWardItem& c, const AWardItem& d,
                      OKAction ok = nullptr);
    // Credits one item to the data store; kinds outside 0-8 are ignored. Does not save.
    static void addAWardToConfig(const AWardItem& item);
    // One to four items a rule has credited already: shown as the fills show them, credited and
    // saved by nobody here.
    void showAWardItems(const std::vector<AWardItem>& items, OKAction ok = nullptr);

    // A stage chest: shown always, opened (credited, marked opened and saved) only when earned
    // and unopened.
    void addGKBaoXiang(GKBaoXiang* chest);
    // A wish's diamonds, credited by the wish (progression::grantWish).
    void showZSXYDia(int amount);
    // The bronze card's day, credited by its claim (progression::claimBronzeCard).
    void showCardAward();
    void addCoin(int amount);
    void addStone(int amount);
    void addMedal(int amount);
    void addEXP(int amount);
    void addPS(int amount, bool allowOverCap);

    void addGXHD(bool claimable);
    void addItem(const std::string& icon, const engine::Vec2& position, int amount);
    void setOKClick(OKAction action);
    void setRefresh(Refresh refresh) { _refresh = std::move(refresh); }

    void ComomCallback(engine::Ref* sender);
    void GKBXCallback(engine::Ref* sender);
    void ZSXYCallback(engine::Ref* sender);
    void YKCallback(engine::Ref* sender);
    // Removes the popup from its parent with clean-up.
    void close();

    // The x of each item slot for a popup of `count` items (1-4); all stand at kItemY.
    static std::vector<float> slotPositions(int count);
    static constexpr float kItemY = 440;

    JLTCLayer() = default; // for createAutoreleased<T>(); use create()

private:
    void addAWardItems(const std::vector<AWardItem>& items, OKAction ok);
    void fill(const std::vector<AWardItem>& items, bool creditThem, OKAction ok);
    void refreshOpener();

    engine::Node* _root = nullptr;   // "jltc.csb", a child named "ROOT"
    GKBaoXiang* chest = nullptr;     // only for chest popups (a record of the data store)
    Refresh _refresh;
};
