/*
 * Builds a falling power-up as a node with an animated picture as its child, and applies the
 * level-up effect. Initialisation goes through one shared routine that takes the first picture,
 * asks the virtual propAni() for the loop and picks the starting place, so another kind supplies
 * its own pictures and useProp(). The fall itself is started by PropFactory.
 */
#include "game/props/PropBase.h"

#include "game/combat/PlayerCraft.h"

#include "engine/action/Actions.h"
#include "engine/media/Animate.h"
#include "engine/media/Animation.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"

#include <cstdio>
#include <cstdlib>

using namespace engine;

namespace {
constexpr int kFrameCount = 8;
constexpr float kFrameSeconds = 0.05f;
} // namespace

PropBase* PropBase::create()
{
    return createAutoreleased<PropBase>();
}

bool PropBase::init()
{
    return initWithPicture("prop/lv_up_action/0.png");
}

bool PropBase::initWithPicture(const char* firstPicture)
{
    if (!Node::init()) return false;
    _sprite = Sprite::create(firstPicture);
    if (!_sprite) return false;
    addChild(_sprite);
    // init() runs after construction, so this virtual call reaches the override of a derived kind.
    // With no animation the first picture simply stays.
    if (Action* animation = propAni()) _sprite->runAction(animation);

    // A random whole-number x that keeps the picture inside the screen, just above the top edge.
    const Size win = Director::getInstance()->getWinSize();
    const float halfWidth = _sprite->getContentSize().width / 2;
    const int low = static_cast<int>(halfWidth);
    // In a window 480 wide, a picture 60 wide gives low 30 and span 420, so x runs from 30 to 449.
    const int span = static_cast<int>(win.width - halfWidth) - low;
    // A picture at least as wide as the screen has no such x; it comes down the middle.
    const float x = span > 0 ? static_cast<float>(lrand48() % span + low) : win.width / 2;
    // The position is the picture's centre: half a height above the edge leaves it just out of
    // sight.
    setPosition(x, win.height + _sprite->getContentSize().height / 2);
    return true;
}

Action* PropBase::animationOf(const char* framePattern)
{
    Animation* animation = Animation::create(kFrameSeconds);
    for (int frame = 0; frame < kFrameCount; ++frame) {
        char file[64];
        // The pattern needs exactly one %d, which takes the frame numbers 0 to 7.
        std::snprintf(file, sizeof file, framePattern, frame);
        animation->addSpriteFrameWithFile(file);
    }
    if (animation->getFrames().empty()) return nullptr;
    return RepeatForever::create(Animate::create(animation));
}

Action* PropBase::propAni()
{
    return animationOf("prop/lv_up_action/%d.png");
}

void PropBase::useProp()
{
    if (PlayerCraft* craft = PlayerCraft::current()) craft->FighterLVUp(1);
}

Rect PropBase::getBoundingBox() const
{
    const Rect box = _sprite->getBoundingBox();
    // The sprite's box is relative to the prop, so its origin is converted; the size is carried
    // over unchanged.
    return Rect(convertToWorldSpace(box.origin), box.size);
}
