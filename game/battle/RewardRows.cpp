/*
 * Lays out one reward as three separate nodes, an icon, a cross and a number, added straight to
 * the caller's root. slot() turns the row number into an offset, and add() puts the fixed x
 * positions of the three parts on top of it.
 */
#include "game/battle/RewardRows.h"

#include "engine/media/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/text/LabelBMFont.h"

#include <string>

namespace {

constexpr const char* kFont = "font/shuzi_3.fnt";
constexpr float kColumnWidth = 165;
constexpr float kTopRowY = 377;
constexpr float kRowSpacing = 70;
constexpr float kIconX = 119.5f;
constexpr float kCrossX = 150;
constexpr float kAmountX = 189.5f;
constexpr float kIconWidth = 39;
constexpr float kIconHeight = 36;
constexpr float kCrossSkew = 10;

} // namespace

namespace RewardRows {

engine::Vec2 slot(int k)
{
    return {static_cast<float>(k % 2) * kColumnWidth, kTopRowY - static_cast<float>(k / 2) * kRowSpacing};
}

void add(engine::Node* root, int k, const std::string& icon, int amount)
{
    if (!root) return;
    const engine::Vec2 at = slot(k);
    const std::string name = "row" + std::to_string(k);

    engine::Sprite* picture = engine::Sprite::create(icon);
    const engine::Size size = picture->getContentSize();
    // Width and height scale separately, so a 78 × 36 picture gets 0.5 and 1. An empty picture
    // keeps its scale, which avoids dividing by zero.
    if (size.width > 0 && size.height > 0) picture->setScale(kIconWidth / size.width, kIconHeight / size.height);
    picture->setPosition(at.x + kIconX, at.y);
    root->addChild(picture, 0, name + "_icon");

    engine::LabelBMFont* cross = engine::LabelBMFont::create("x", kFont);
    cross->setPosition(at.x + kCrossX, at.y);
    cross->setSkewX(kCrossSkew);
    root->addChild(cross, 0, name + "_x");

    engine::LabelBMFont* value = engine::LabelBMFont::create(std::to_string(amount), kFont);
    value->setPosition(at.x + kAmountX, at.y);
    root->addChild(value, 0, name + "_amount");
}

} // namespace RewardRows
