/*
 * Runs the star-up popup over the screen that opened it. init loads the layout, creates the
 * container, blocks touches to what lies beneath and binds the labels; updateData then fills the
 * labels and rebuilds the container's rows from the shared star grade. The star-up button leads to
 * SXCallback, which spends pieces, saves, calls updateData again and shows the change in power.
 */
#include "game/ui/JJSXLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/data/FighterData.h"
#include "game/data/GameConfigData.h"
#include "game/data/Progression.h"
#include "game/ui/MainScene.h"
#include "game/ui/UpgradeTexts.h"
#include "game/ui/ZLTSLayer.h"
#include "game/widgets/Notice.h"
#include "game/widgets/NoticeTexts.h"
#include "game/support/Texts.h"

#include <algorithm>
#include <cstdio>
#include <string>

using engine::ui::bindWidget;

namespace {

constexpr float kFrameX = 340;
constexpr float kButtonX = 293;
constexpr float kButtonLift = 2;
constexpr float kCaptionScale = 0.6f;

GameConfigData* store() { return GameConfigData::sharedGameConfigData(); }

std::string indexed(const char* format, int i)
{
    char name[32];
    std::snprintf(name, sizeof name, format, i);
    return name;
}

// A format with a single placeholder ignores b, as printf allows surplus arguments. A null label
// is skipped.
void setText(engine::ui::TextBMFont* label, const char* format, int a, int b = 0)
{
    if (!label) return;
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    label->setString(text);
}

} // namespace

// --- factory and set-up ---------------------------------------------------------------------------

JJSXLayer* JJSXLayer::create() { return engine::createAutoreleased<JJSXLayer>(); }

bool JJSXLayer::init()
{
    if (!Layer::init()) return false;
    setTouchEnabled(true);
    _root = engine::LayoutReader::createNode(kLayout);
    _root->setPosition(0, 0);
    addChild(_root, 98);
    // Holds only what updateData builds, so a refresh can empty it without touching the layout's
    // own widgets. It has to exist before the first updateData.
    _container = engine::Layer::create();
    _root->addChild(_container, 1, kContainerTag);
    engine::ui::bindButton(_root, "close_all", [this](engine::Ref* s) { CloseCallback(s); });

    auto* swallow = engine::EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    // Returning true claims the touch, and swallowing keeps it from listeners further down. Scene
    // graph priority lets nodes drawn above this layer, such as its buttons, have the touch first.
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, this);

    bindWidgets();
    updateData();
    return true;
}

void JJSXLayer::bindWidgets()
{
    _starPower = bindWidget<engine::ui::TextBMFont>(_root, "zt_zongZDL");
    for (int i = 0; i < kRows; ++i) {
        _rowPower[i] = bindWidget<engine::ui::TextBMFont>(_root, indexed("zt_zongZDL_%d", i));
        _rowScore[i] = bindWidget<engine::ui::TextBMFont>(_root, indexed("zt_jiaC_%d", i));
        _rowPieces[i] = bindWidget<engine::ui::TextBMFont>(_root, indexed("zt_suiP_%d", i));
        _rowStars[i] = bindWidget<engine::Node>(_root, indexed("kj_jinX_%d", i));
    }
}

int JJSXLayer::basePower()
{
    // Null records and unknown types are skipped, the latter because the type indexes the tables;
    // with no usable fighter the result is 0.
    int best = 0;
    for (const FighterData* f : store()->getAllFighter()) {
        if (!f || !isFighterType(f->type)) continue;
        const int t = f->type;
        // Attack counts 15, life 1 and armour 1.5. With 10 attack per level and group levels 2, 1
        // and 1, 50 life at level 3, and 5 armour at pet level 3, this is 600 + 150 + 22.5, cut to
        // 772.
        const double raw = Fighter_AD[t] * (f->mCurEMain + f->mCurESec + f->mCurEWM) * 15 +
                           Fighter_MP[t] * f->mCurLevel + Fighter_ARM[t] * f->mCurEBB * 1.5;
        best = std::max(best, static_cast<int>(raw));
    }
    return best;
}

// --- refresh from the data store ------------------------------------------------------------------

void JJSXLayer::updateData()
{
    // During init there is no parent yet, so the cast gives null and only later refreshes reach
    // the main menu.
    if (auto* menu = dynamic_cast<MainScene*>(getParent())) menu->updateData();
    GameConfigData* data = store();
    const float base = static_cast<float>(basePower());
    const int star = std::clamp(data->getFighterStar(), 0, kFighterStarMax);
    setText(_starPower, "%d", static_cast<int>(base * (Fighter_Attr_Prom[star] - 1.0f)));
    for (int i = 0; i < kRows; ++i) {
        // Row i shows what grade i + 1 adds to the base, not the total: a base of 1000 and a
        // multiplier of 1.5 show 500.
        setText(_rowPower[i], "%d", static_cast<int>(base * (Fighter_Attr_Prom[i + 1] - 1.0f)));
        // Turns the score multiplier into a percentage gain: 1.25 shows as 25%.
        const float bonus = Fighter_Score[i + 1] * 100.0f - 100.0f;
        setText(_rowScore[i], "%d%%", static_cast<int>(bonus));
        setText(_rowPieces[i], "%d/%d", data->GetCurfighterPieces(), data->getPiecesSX(i));
        if (_rowStars[i]) _rowStars[i]->setVisible(i < star);
    }

    // The rows split into three runs around the star grade. At grade 2, rows 0 and 1 get the lit
    // frame, row 2 the button and rows 3 and 4 the dark frame; at grade 5 all are lit and there is
    // no button.
    _container->removeAllChildrenWithCleanup(true);
    for (int i = 0; i < star; ++i) {
        engine::Sprite* reached = engine::Sprite::create(kReachedFrame);
        reached->setPosition(kFrameX, rowHeight(i));
        _container->addChild(reached);
    }
    if (star < kFighterStarMax) {
        const engine::Vec2 at{kButtonX, rowHeight(star) + kButtonLift};
        engine::ui::Button* button = engine::ui::Button::create(kButtonPicture, kButtonPicture, kButtonPicture);
        button->setPressedActionEnabled(true);
        button->setPosition(at);
        button->setName("jjsx_sx");
        button->addClickEventListener([this](engine::Ref* s) { SXCallback(s); });
        _container->addChild(button);
        engine::ui::TextBMFont* caption =
            engine::ui::TextBMFont::create(NG_TEXT(kStarUpCaption), kButtonFont);
        caption->setPosition(at);
        caption->setScale(kCaptionScale);
        // A sibling of the button, not its child, so it needs the higher z-order to stay readable
        // on top.
        _container->addChild(caption, 3);
    }
    for (int i = star + 1; i < kRows; ++i) {
        engine::Sprite* unreached = engine::Sprite::create(kUnreachedFrame);
        unreached->setPosition(kFrameX, rowHeight(i));
        _container->addChild(unreached);
    }
}

// --- button handlers ------------------------------------------------------------------------------

void JJSXLayer::SXCallback(engine::Ref*)
{
    GameConfigData* data = store();
    const int star = data->getFighterStar();
    // At the top grade the pieces would be spent for nothing.
    if (star >= kFighterStarMax) return;
    // Read before starUp changes the grade, so the popup can show old against new.
    const int oldPower = data->getCurMAXPower();
    if (progression::starUp(*data) != progression::Outcome::Done) {
        notice::show(this, NG_TEXT(kNoticeTooFewPieces));
        return;
    }
    // Saved before the refresh, so closing the popup has nothing left to write.
    data->writeData();
    const int newPower = data->getCurMAXPower();
    updateData();
    addChild(ZLTSLayer::create(oldPower, newPower), 99);
}

void JJSXLayer::CloseCallback(engine::Ref*) { removeFromParent(); }
