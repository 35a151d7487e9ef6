/*
 * Keeps one plate per screen and reuses it: show looks the plate up by its tag, builds it only
 * when absent, sets the text, fits and places the plate, then leaves the timed hiding to flash.
 * After its time the plate stays on the screen as a hidden child, so shownText goes by visibility
 * and not by whether the plate exists.
 */
#include "game/widgets/Notice.h"

#include "engine/action/Actions.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/LabelBMFont.h"

#include <algorithm>
#include <string>

namespace notice {

namespace {
constexpr const char* kPlate = "UI/notice_plate.png";
constexpr const char* kFont = "font/shuzitongyong.fnt";
constexpr const char* kLabelName = "notice_text";
constexpr float kBottomY = 200.0f;      // design points, over the lower screen where no popup's title is
constexpr float kSidePadding = 40.0f;   // text to the plate's ends
constexpr int kZOrder = 1000;           // over everything of the screen
} // namespace

void flash(engine::Node* node)
{
    if (!node) return;
    // Drops the Hide still pending from an earlier call, which would cut the restarted notice
    // short. Any other action running on the node ends too.
    node->stopAllActions();
    node->setVisible(true);
    node->runAction(engine::Sequence::create({engine::DelayTime::create(kSeconds), engine::Hide::create()}));
}

engine::Node* show(engine::Node* screen, const std::string& text)
{
    if (!screen) return nullptr;
    engine::Node* plate = screen->getChildByTag(kTag);
    engine::LabelBMFont* label = nullptr;
    if (plate) {
        label = dynamic_cast<engine::LabelBMFont*>(plate->getChildByName(kLabelName));
    } else {
        engine::Sprite* picture = engine::Sprite::create(kPlate);
        plate = picture ? static_cast<engine::Node*>(picture) : engine::Node::create();
        label = engine::LabelBMFont::create("", kFont);
        label->setName(kLabelName);
        plate->addChild(label);
        screen->addChild(plate, kZOrder, kTag);
    }
    if (!label) return plate;
    label->setString(text);

    // The plate stretches for a longer text; the text sits at its centre.
    const engine::Size size = plate->getContentSize();
    const float textWidth = label->getContentSize().width;
    // A plate 300 wide with a text 400 wide stretches by (400 + 80) / 300 = 1.6, and the label
    // takes 1 / 1.6 so its letters keep their shape. Short texts never shrink the plate, and a
    // plate of zero width keeps scale 1 instead of dividing by zero.
    const float stretch = size.width > 0 ? std::max(1.0f, (textWidth + 2 * kSidePadding) / size.width) : 1.0f;
    plate->setScaleX(stretch);
    label->setScaleX(1.0f / stretch);
    label->setPosition(size.width / 2, size.height / 2);

    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* parent = plate->getParent();
    plate->setPosition(parent->convertToNodeSpace(engine::Vec2(win.width / 2, kBottomY)));
    flash(plate);
    return plate;
}

std::string shownText(engine::Node* screen)
{
    engine::Node* plate = screen ? screen->getChildByTag(kTag) : nullptr;
    if (!plate || !plate->isVisible()) return "";
    auto* label = dynamic_cast<engine::LabelBMFont*>(plate->getChildByName(kLabelName));
    return label ? label->getString().c_str() : "";
}

} // namespace notice
