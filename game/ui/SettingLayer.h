#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Ref;
namespace ui {
class Button;
}
} // namespace engine

// The settings popup: background music and sound effects on and off, each saved at once. Each
// setting has two buttons at one place, of which the one that switches it the other way shows.
class SettingLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "szjm.csb";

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
    void setMusic(bool on);
    void setEffects(bool on);

    engine::Node* _root = nullptr;              // "szjm.csb", a child
    engine::ui::Button* _musicOn = nullptr;     // "szjm_dkyy"
    engine::ui::Button* _musicOff = nullptr;    // "szjm_gbyy"
    engine::ui::Button* _effectsOn = nullptr;   // "szjm_dkyx"
    engine::ui::Button* _effectsOff = nullptr;  // "szjm_gbyx"
};
