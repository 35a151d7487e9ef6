#pragma once

#include "engine/scene/Layer.h"

#include <vector>

class GameConfigData;

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
}
} // namespace engine

// The settings popup: background music, sound effects, the steering scheme and the language, each
// saved at once. Each setting is a row of two buttons at one place, of which the one that switches
// it the other way shows. The rows are one table (SettingLayer::kRows); a new setting is one more
// entry there and one more row in the layout. A new language applies at once: the open screen is
// built again in it, with the popup open on it.
class SettingLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "szjm.csb";

    // A setting with two states, "on" and "off".
    struct Row {
        const char* onButton;    // shown while off; switches on
        const char* offButton;   // shown while on; switches off
        bool (*isOn)(const GameConfigData& data);
        void (*set)(GameConfigData& data, bool on);
        bool rebuildsScreen = false;   // the screen under the popup shows it (the language)
    };
    static const std::vector<Row> kRows;

    static SettingLayer* create();
    bool init() override;

    void UpdataData();

    void DKYYCallback(engine::Ref* sender);
    void GBYYCallback(engine::Ref* sender);
    void DKYXCallback(engine::Ref* sender);
    void GBYXCallback(engine::Ref* sender);
    void CloseCallback(engine::Ref* sender);

    // Every touch stops here: nothing beneath reacts while the popup is open.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    SettingLayer() = default; // for createAutoreleased; use create()

private:
    void bindWidgets();
    // Sets row `row` (an index of kRows), saves at once and refreshes.
    void setRow(std::size_t row, bool on);
    // The screen under the popup and the popup, built again (in a new language).
    void rebuildScreen();

    struct Switches {
        engine::ui::Button* on = nullptr;
        engine::ui::Button* off = nullptr;
    };
    engine::Node* _root = nullptr;   // "szjm.csb", a child
    std::vector<Switches> _rows;     // one per entry of kRows
};
