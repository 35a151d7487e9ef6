/*
 * Turns music and sound effects on and off through the shared config store, which holds both
 * flags; the layer itself keeps only pointers to its buttons. A tap goes through its callback to
 * setMusic or setEffects, which changes the flag, writes the data and calls UpdataData, so the
 * buttons are redrawn from the store and not from the tap. init binds the buttons before the first
 * redraw, because UpdataData works on the bound pointers.
 */
#include "game/ui/SettingLayer.h"

#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/GameConfigData.h"

using engine::ui::bindButton;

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
    _musicOn = bindButton(_root, "szjm_dkyy", [this](engine::Ref* s) { DKYYCallback(s); });
    _musicOff = bindButton(_root, "szjm_gbyy", [this](engine::Ref* s) { GBYYCallback(s); });
    _effectsOn = bindButton(_root, "szjm_dkyx", [this](engine::Ref* s) { DKYXCallback(s); });
    _effectsOff = bindButton(_root, "szjm_gbyx", [this](engine::Ref* s) { GBYXCallback(s); });
}

void SettingLayer::UpdataData()
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    const bool music = data->getMusicEnable();
    const bool effects = data->getEffectEnable();
    // With music on, _musicOn is hidden and _musicOff shows, so one button of the pair can be
    // tapped at a time. A button that was not bound is skipped.
    if (_musicOn) _musicOn->setVisible(!music);
    if (_musicOff) _musicOff->setVisible(music);
    if (_effectsOn) _effectsOn->setVisible(!effects);
    if (_effectsOff) _effectsOff->setVisible(effects);
}

void SettingLayer::DKYYCallback(engine::Ref*) { setMusic(true); }

void SettingLayer::GBYYCallback(engine::Ref*) { setMusic(false); }

void SettingLayer::DKYXCallback(engine::Ref*) { setEffects(true); }

void SettingLayer::GBYXCallback(engine::Ref*) { setEffects(false); }

void SettingLayer::CloseCallback(engine::Ref*) { removeFromParent(); }

bool SettingLayer::onTouchBegan(engine::Touch*, engine::Event*) { return true; }

void SettingLayer::setMusic(bool on)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    data->setMusicEnable(on);
    // Written after the flag is set, so that the saved data holds the new value.
    data->writeData();
    UpdataData();
}

void SettingLayer::setEffects(bool on)
{
    GameConfigData* data = GameConfigData::sharedGameConfigData();
    data->setEffectEnable(on);
    data->writeData();
    UpdataData();
}
