#pragma once

#include "engine/core/RefPtr.h"
#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/scene/Node.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/CalendarRecords.h"
#include "game/widgets/AWardItem.h"
#include "game/widgets/JLTCLayer.h"
#include "game/widgets/TopLayer.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include <ctime>
#include <map>
#include <string>
#include <vector>

// The daily and reward popups on the game's art: a fresh profile, the wall clock fixed at noon of
// a chosen local day, a top bar beside the popup as the menu has it, and readers for what the
// player sees (labels, the reward popup's items).
class DailyFixture : public ScreenTestFixture {
protected:
    void SetUp() override
    {
        ScreenTestFixture::SetUp();
        setDay(2026, 3, 5);
        top = TopLayer::create();
        scene->addChild(top, 10, TopLayer::kTag);
    }

    // Noon, local time, of the given day (mktime normalises a day past the month's end).
    static long localNoon(int year, int month, int day)
    {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = 12;
        date.tm_isdst = -1;
        return static_cast<long>(std::mktime(&date));
    }
    void setDay(int year, int month, int day) { engine.setWallClock(localNoon(year, month, day)); }
    void nextDay() { engine.advanceWallClock(24 * 3600.0); }

    // Adds a popup as its opener would; the test keeps it alive, so it can still be asked
    // whether it has left the scene.
    template <typename T>
    T* open(T* popup)
    {
        scene->addChild(popup, 99);
        kept.emplace_back(popup);
        return popup;
    }

    std::string text(const std::string& path) const
    {
        engine::Node* node = engine.findNode(path);
        if (auto* label = dynamic_cast<engine::ui::TextBMFont*>(node)) return label->getString();
        if (auto* label = dynamic_cast<engine::LabelBMFont*>(node)) return label->getString();
        return "<no label " + path + ">";
    }
    bool visible(const std::string& path) const
    {
        engine::Node* node = engine.findNode(path);
        return node && node->isVisible();
    }

    // The reward popup on show (the topmost), or null.
    JLTCLayer* rewardPopup() const { return findReward(scene); }

    // What a reward popup shows: the kind of each icon and its amount, in the order shown.
    static std::vector<AWardItem> shownItems(JLTCLayer* popup)
    {
        std::vector<AWardItem> items;
        engine::Node* root = popup ? popup->getChildByName("ROOT") : nullptr;
        if (!root) return items;
        std::vector<int> amounts;
        for (engine::Node* child : root->getChildren()) {
            if (child->getName() == "award_icon") items.push_back({kindOf(static_cast<engine::Sprite*>(child)), 0});
            if (child->getName() == "award_amount")
                amounts.push_back(std::stoi(static_cast<engine::LabelBMFont*>(child)->getString().substr(1)));
        }
        for (std::size_t i = 0; i < items.size() && i < amounts.size(); ++i) items[i].amount = amounts[i];
        return items;
    }

    // Taps the reward popup's OK button once its scale-in has settled.
    void dismissReward()
    {
        engine.step(15);
        ASSERT_NE(rewardPopup(), nullptr);
        ASSERT_TRUE(engine.tapNode("an_queR"));
        engine.step();
    }

    // Everything the player can hold, to compare before and after.
    struct Holdings {
        int coins, diamonds, stones, medals, stamina, pieces, kills, shields;
    };
    Holdings holdings() const
    {
        return {data->getCurCoin(),  data->getDiamond(),          data->getCurStone(), data->getCurMedal(),
                data->getCurPS(),    data->GetCurfighterPieces(), data->getSecKill(),  data->getInvincibility()};
    }

    TopLayer* top = nullptr;
    std::vector<engine::RefPtr<engine::Node>> kept;

private:
    static std::uint32_t kindOf(engine::Sprite* icon)
    {
        const std::string path = icon && icon->getTexture() ? icon->getTexture()->getPath() : "";
        for (std::uint32_t kind = 0; kind < kAWardKindCount; ++kind) {
            const std::string file = EAWard_Item_File_str[kind];
            if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0)
                return kind;
        }
        return kAWardKindCount;
    }
    static JLTCLayer* findReward(engine::Node* node)
    {
        JLTCLayer* found = nullptr;
        for (engine::Node* child : node->getChildren()) {
            if (auto* reward = dynamic_cast<JLTCLayer*>(child)) found = reward;
            else if (JLTCLayer* inner = findReward(child)) found = inner;
        }
        return found;
    }
};
