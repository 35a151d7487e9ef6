/*
 * Runs the settings popup from one table, kRows, whose entries hold the names of two buttons, a
 * getter and a setter. bindWidgets connects each button to setRow with its row index; setRow
 * changes the setting, saves it, and then either flips the visible buttons through UpdataData or
 * rebuilds the screen. _rows runs parallel to kRows, so one index serves both. The setters act on
 * the shared data store, and the language row also switches Texts.
 */
#include "game/ui/SettingLayer.h"

#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetBinding.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/data/GameConfigData.h"
#include "game/support/Texts.h"
#include "game/ui/MainScene.h"

using engine::ui::bindButton;

namespace {

// These are positions in kRows, so music and effects must stay its first two entries; the named
// callbacks below depend on it.
enum RowIndex : std::size_t { kMusicRow, kEffectsRow };

} // namespace

// The functions are lambdas without captures, because Row stores plain function pointers; they can
// work only on the data passed in and on global state.
const std::vector<SettingLayer::Row> SettingLayer::kRows = {
    {"szjm_dkyy", "szjm_gbyy", [](const GameConfigData& d) { return d.getMusicEnable(); },
     [](GameConfigData& d, bool on) { d.setMusicEnable(on); }},
    {"szjm_dkyx", "szjm_gbyx", [](const GameConfigData& d) { return d.getEffectEnable(); },
     [](GameConfigData& d, bool on) { d.setEffectEnable(on); }},
    // Steering: "on" is the relative drag, "off" the craft that follows the finger that grabbed it.
    {"szjm_xdtd", "szjm_azjs",
     [](const GameConfigData& d) { return d.getControlScheme() == ControlScheme::RelativeDrag; },
     [](GameConfigData& d, bool on) {
         d.setControlScheme(on ? ControlScheme::RelativeDrag : ControlScheme::TouchCraft);
     }},
    // The language: "on" is English. Each button shows the language in force, in its own words.
    {"szjm_zhongw", "szjm_english", [](const GameConfigData&) { return Texts::language() == Language::English; },
     [](GameConfigData& d, bool on) {
         // Both calls are needed: the first records the choice that setRow saves, the second
         // changes the language that isOn reports and that the rebuilt screen uses.
         d.setLanguageChoice(on ? LanguageChoice::English : LanguageChoice::Chinese);
         Texts::setLanguage(on ? Language::English : Language::Chinese);
     },
     true},
};

SettingLayer* SettingLayer::create() { return engine::createAutoreleased<SettingLayer>(); }

bool SettingLayer::init()
{
    if (!Layer::init()) return false;
    _root = engine::LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 98);
    setTouchEnabled(true);
    bindWidgets();
    UpdataData();
    return true;
}

void SettingLayer::bindWidgets()
{
    bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });
    // Sized before the loop, which writes by index. The handlers capture the index and not a
    // pointer into _rows.
    _rows.assign(kRows.size(), {});
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        _rows[i].on = bindButton(_root, kRows[i].onButton, [this, i](engine::Ref*) { setRow(i, true); });
        _rows[i].off = bindButton(_root, kRows[i].offButton, [this, i](engine::Ref*) { setRow(i, false); });
    }
}

void SettingLayer::UpdataData()
{
    const GameConfigData& data = *GameConfigData::sharedGameConfigData();
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        const bool on = kRows[i].isOn(data);
        // The visible button is the one that changes the state: with music on, only the "off"
        // button shows.
        if (_rows[i].on) _rows[i].on->setVisible(!on);
        if (_rows[i].off) _rows[i].off->setVisible(on);
    }
}

void SettingLayer::DKYYCallback(engine::Ref*) { setRow(kMusicRow, true); }

void SettingLayer::GBYYCallback(engine::Ref*) { setRow(kMusicRow, false); }

void SettingLayer::DKYXCallback(engine::Ref*) { setRow(kEffectsRow, true); }

void SettingLayer::GBYXCallback(engine::Ref*) { setRow(kEffectsRow, false); }

void SettingLayer::CloseCallback(engine::Ref*) { removeFromParent(); }

// Returning true claims the touch for this layer.
bool SettingLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void SettingLayer::setRow(std::size_t row, bool on)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    kRows[row].set(*data, on);
    // Saved before any rebuild, since rebuildScreen can remove this popup.
    data->writeData();
    if (kRows[row].rebuildsScreen) rebuildScreen();
    else UpdataData();
}

void SettingLayer::rebuildScreen()
{
    // Fetched first, as a popup without a parent has no screen to rebuild.
    engine::Node* parent = getParent();
    if (!parent) return;
    if (MainScene::inSceneOf(this)) {
        // The menu as a new visit builds it, with the popup open on top.
        engine::Scene* scene = MainScene::createScene();
        // The new scene is not running yet, so its menu is found through its first child. The
        // popup is created anew at the same z-order, in the new language.
        if (MainScene* menu = MainScene::inSceneOf(scene->getChildren().empty() ? nullptr : scene->getChildren()[0]))
            menu->addChild(SettingLayer::create(), getLocalZOrder());
        engine::Director::getInstance()->replaceScene(scene);
        return;
    }
    // Anywhere else the popup is all this screen shows of the setting.
    parent->addChild(SettingLayer::create(), getLocalZOrder());
    // Comes last, after the parent and z-order have been used: removal can destroy this object.
    removeFromParent();
}
