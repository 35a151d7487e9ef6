/*
 * Free functions that popups call with themselves as the argument, to mount a layout, scale in,
 * claim touches, fill labels and show the unlock notice. They keep no state between calls: they
 * work on the node or label passed in, and an earlier notice is found again by its name on the
 * popup. The refresh functions search from the given node for the top bar or the main menu and
 * have it update itself, doing nothing when there is none.
 */
#include "game/ui/DailyPopup.h"

#include "engine/action/Actions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/layout/LayoutReader.h"
#include "engine/media/Sprite.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Text.h"
#include "game/data/CalendarRecords.h"
#include "game/data/GameConfigData.h"
#include "game/ui/DailyTexts.h"
#include "game/ui/MainScene.h"
#include "game/widgets/TopLayer.h"
#include "game/support/Texts.h"

#include <cstdio>

namespace dailypopup {

namespace {
constexpr int kLayoutZ = 98;
constexpr int kNoticeZ = 120;
constexpr float kNoticeSeconds = 2.5f;
constexpr const char* kNoticeFont = "font/shuzi_4.fnt";
constexpr const char* kNoticeName = "fighter_unlock";
} // namespace

engine::Node* mountLayout(engine::Node* popup, const std::string& file)
{
    engine::Node* root = engine::LayoutReader::createNode(file);
    root->setPosition(0, 0);
    popup->addChild(root, kLayoutZ);
    return root;
}

void popIn(engine::Node* popup)
{
    if (!popup) return;
    popup->runAction(
        engine::Sequence::create({engine::ScaleTo::create(0.1f, 1.25f), engine::ScaleTo::create(0.1f, 1.0f)}));
}

void swallowTouches(engine::Node* popup)
{
    auto* swallow = engine::EventListenerTouchOneByOne::create();
    // Both settings are needed: returning true from onTouchBegan claims the touch, and swallowing
    // keeps a claimed touch from going on to other listeners.
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    popup->getEventDispatcher().addEventListenerWithSceneGraphPriority(swallow, popup);
}

bool isToday(const Daily& record)
{
    return record.month == GameConfigData::getSystemMonth() && record.day == GameConfigData::getSystemDay();
}

void setText(engine::ui::TextBMFont* label, const std::string& text)
{
    if (label) label->setString(text);
}

void setNumber(engine::ui::TextBMFont* label, int value, const char* format)
{
    if (!label) return;
    // The result is cut to 31 characters plus the terminator, and the format must take exactly one
    // int.
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}

void refreshTopBar(engine::Node* popup)
{
    engine::Node* parent = popup ? popup->getParent() : nullptr;
    if (!parent) return;
    auto* top = dynamic_cast<TopLayer*>(parent);   // the top bar's own shop
    // A parent without such a child gives null here, the cast keeps it null, and the update is
    // skipped.
    if (!top) top = dynamic_cast<TopLayer*>(parent->getChildByTag(TopLayer::kTag));
    if (top) top->updateData();
}

void refreshMenu(engine::Node* node)
{
    if (MainScene* menu = MainScene::inSceneOf(node)) menu->updateData();
}

void refreshMenuTopBar(engine::Node* node)
{
    MainScene* menu = MainScene::inSceneOf(node);
    if (!menu) return;
    if (auto* top = dynamic_cast<TopLayer*>(menu->getChildByTag(TopLayer::kTag))) top->updateData();
}

void showFighterUnlocks(engine::Node* popup, const std::vector<EFighter_Type>& fighters)
{
    // The empty check also guards size() - 1 below, which is unsigned and would wrap round to a
    // huge number.
    if (!popup || fighters.empty()) return;
    // A notice still on show is replaced, so two never overlap on one popup.
    if (engine::Node* old = popup->getChildByName(kNoticeName)) old->removeFromParentAndCleanup(true);
    engine::Node* notice = engine::Node::create();
    // The pictures and labels are children, so without this the closing fade would not reach them.
    notice->setCascadeOpacityEnabled(true);
    notice->setPosition(240, 400);
    // Centres the row on the notice: one fighter stands at x 0, two at -75 and 75, three at -150,
    // 0 and 150.
    const float step = 150.0f, first = -step * float(fighters.size() - 1) / 2;
    for (std::size_t i = 0; i < fighters.size(); ++i) {
        const int type = int(fighters[i]);
        const float x = first + step * float(i);
        engine::Sprite* glow = engine::Sprite::create("UI/daily/unlock_glow.png");
        glow->setPosition(x, 10);
        notice->addChild(glow, 0);
        // Picture numbers start at 1 and types at 0, so type 0 loads UI/zjm_jj1.png.
        engine::Sprite* portrait = engine::Sprite::create("UI/zjm_jj" + std::to_string(type + 1) + ".png");
        portrait->setPosition(x, 10);
        portrait->setScale(0.55f);
        notice->addChild(portrait, 1);
        engine::LabelBMFont* name =
            engine::LabelBMFont::create(NG_TEXT_AT(kFighterNames, type), kNoticeFont);
        name->setPosition(x, -90);
        name->setScale(0.8f);
        notice->addChild(name, 2);
    }
    engine::LabelBMFont* title = engine::LabelBMFont::create(NG_TEXT(kNewFighterTitle), kNoticeFont);
    title->setPosition(0, 130);
    notice->addChild(title, 2);
    popup->addChild(notice, kNoticeZ, kNoticeName);
    notice->setScale(0.3f);
    // The notice lives 3.0 s: 0.2 growing, 2.5 standing, 0.3 fading. RemoveSelf has to come last,
    // since it ends the node running the sequence.
    notice->runAction(engine::Sequence::create({engine::ScaleTo::create(0.2f, 1.0f), engine::DelayTime::create(kNoticeSeconds),
                                                engine::FadeOut::create(0.3f), engine::RemoveSelf::create()}));
}

} // namespace dailypopup
