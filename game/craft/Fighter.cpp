/*
 * Builds the player's craft from an animated layout, moves it with the finger, takes hits, counts
 * the score and passes level-ups and buffs on to the mounted weapon groups. The craft moves by its
 * layout, not by the fighter node, so boxes, reach and dragging all work from the layout's
 * position. The numbers have to be stored before the no-argument init, because the layout's file
 * name comes from the type. A level-up goes to the weapons first, and the craft's animation then
 * follows the main gun's stage.
 */
#include "game/craft/Fighter.h"

#include "game/craft/bullet/Bullet.h"
#include "game/craft/secondary/Secondary.h"
#include "game/craft/wingman/WingMan.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

using namespace engine;

namespace {

const char* const kShieldImage = "prop/nengLZ.png";
// Strings, so the check that a kept box is still the named one (every enemy bullet, every frame)
// compares sizes before letters.
const std::string kHitBoxName = "danmu";
const std::string kPickUpBoxName = "huoqu";
// The two orders apply under different parents: this one among the fighter's children, the
// shield's among the layout's own.
constexpr int kCraftZOrder = 98;
constexpr int kShieldZOrder = 99;
constexpr float kShieldBlinkSeconds = 3.0f;
// One fade out and back takes 0.5 + 0.5 = 1 s, so the last 3 s hold three blinks.
constexpr float kBlinkHalfSeconds = 0.5f;

// Types count from 0 and layout files from 1: type 3 reads role_4.csb.
std::string craftLayoutFile(EFighter_Type type)
{
    char file[32];
    std::snprintf(file, sizeof file, "role_%d.csb", static_cast<int>(type) + 1);
    return file;
}

int truncatedProduct(int value, float factor)
{
    // The cast cuts toward zero instead of rounding: 15 at a factor of 1.5 is 22.5 and becomes 22.
    return static_cast<int>(static_cast<float>(value) * factor);
}

} // namespace

// Holds no reference to the fighter, so the destructor has to clear it.
Fighter* Fighter::sharedFighter = nullptr;

Fighter* Fighter::create(EFighter_Type type, int level, int life, int armour, int star, int attack)
{
    return createAutoreleased<Fighter>(type, level, life, armour, star, attack);
}

bool Fighter::init(EFighter_Type type, int level, int life, int armour, int star, int attack)
{
    // Checked before anything is stored, so a bad type never reaches the layout's file name.
    if (!isFighterType(type)) return false;
    _type = type;
    _level = level;
    _life = _maxLife = life;
    _armour = _maxArmour = armour;
    _star = star;
    _attack = attack;
    // Comes last: createSprite, which it calls, reads _type for the layout file.
    return init();
}

bool Fighter::init()
{
    if (!Node::init()) return false;
    createSprite();
    return true;
}

Fighter::~Fighter()
{
    // A battle scene that goes takes its fighter along; nothing may reach it afterwards.
    if (sharedFighter == this) sharedFighter = nullptr;
}

void Fighter::createSprite()
{
    const std::string file = craftLayoutFile(_type);
    Node* layout = LayoutReader::createNode(file);
    Timeline* timeline = LayoutReader::createTimeline(file);
    layout->setScale(kCraftScale);
    layout->setTag(kCraftLayoutTag);
    const Size window = Director::getInstance()->getWinSize();
    layout->setPosition(window.width / 2 - layout->getContentSize().width / 2, window.height / 7);
    // getCraftTimeline finds the running timeline by this tag, so each replacement must carry it
    // too.
    timeline->setTag(kCraftTimelineTag);
    layout->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 10, true);
    addChild(layout, kCraftZOrder);
    for (const std::string* box : {&kHitBoxName, &kPickUpBoxName})
        if (!layout->getChildByName(*box)) NG_LOG_WARN("craft layout %s has no \"%s\" box", file.c_str(), box->c_str());
}

void Fighter::setTouchEvent()
{
    Node* layout = getCraftLayout();
    // A second call does nothing, so the craft has at most one listener.
    if (!layout || _touchListener) return;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event*) { letGo(touch); };
    listener->onTouchCancelled = [this](Touch* touch, Event*) { letGo(touch); };
    // Bound to the layout, the node that is dragged, so the order of touches follows its place in
    // the scene.
    getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, layout);
    _touchListener = listener;
    scheduleUpdate();
}

// Every touch is claimed, so nothing under the craft sees a drag that missed it. While one finger
// holds the craft, a second one (a tap beside a skill button on a phone) leaves the grab alone.
bool Fighter::onTouchBegan(Touch* touch, Event*)
{
    // Claims the second finger without storing its id; a new _grabFinger here would take the craft
    // from the first.
    if (_grabbed) return true;
    const Director* director = Director::getInstance();
    const Rect field(director->getVisibleOrigin(), director->getVisibleSize());
    _grabbed = _controlScheme == ControlScheme::RelativeDrag ? field.containsPoint(touch->getLocation())
                                                             : getHouQuBox().containsPoint(touch->getLocation());
    // Stored even when the touch missed. onTouchMoved and letGo test _grabbed first, so the id
    // counts only during a grab.
    _grabFinger = touch->getId();
    return true;
}

void Fighter::letGo(Touch* touch)
{
    if (_grabbed && touch->getId() == _grabFinger) _grabbed = false;
}

// The craft jumps to the finger (or moves by the finger's step), its centre kept inside the
// visible area.
void Fighter::onTouchMoved(Touch* touch, Event*)
{
    Node* layout = getCraftLayout();
    if (!_grabbed || touch->getId() != _grabFinger || !layout) return;
    const Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    // Relative steps start from the clamped position, not from where the finger is: a finger that
    // runs 50 past the edge and comes back 50 moves the craft 50 inward.
    const Vec2 p = _controlScheme == ControlScheme::RelativeDrag ? layout->getPosition() + touch->getDelta()
                                                                 : touch->getLocation();
    layout->setPosition(std::clamp(p.x, origin.x, origin.x + visible.width),
                        std::clamp(p.y, origin.y, origin.y + visible.height));
}

void Fighter::addBullet(Bullet* gun)
{
    // Null leaves the gun mounted before in place; the other two groups do the same.
    if (!gun) return;
    _bullet = gun;
    addChild(gun);
}

void Fighter::addSecondary(Secondary* secondary)
{
    if (!secondary) return;
    _secondary = secondary;
    addChild(secondary);
}

void Fighter::addWingMan(WingMan* wingMen)
{
    if (!wingMen) return;
    _wingMan = wingMen;
    addChild(wingMen);
}

Node* Fighter::getCraftLayout()
{
    // Asked for by every enemy bullet every frame: the one found is kept while it is still ours.
    if (!_layout || _layout->getParent() != this || _layout->getTag() != kCraftLayoutTag)
        _layout = getChildByTag(kCraftLayoutTag);
    return _layout.get();
}

Timeline* Fighter::getCraftTimeline()
{
    Node* layout = getCraftLayout();
    return layout ? dynamic_cast<Timeline*>(layout->getActionByTag(kCraftTimelineTag)) : nullptr;
}

Node* Fighter::boxNode(Node* layout, const std::string& name, RefPtr<Node>& found)
{
    // The reference keeps a dropped box alive, so its parent and name can still be read here. A
    // box that was moved elsewhere or renamed is looked up again.
    if (!found || found->getParent() != layout || found->getName() != name) found = layout->getChildByName(name);
    return found.get();
}

Rect Fighter::childBox(const std::string& name, RefPtr<Node>& found)
{
    Node* layout = getCraftLayout();
    if (!layout) return {};
    const Vec2 at = layout->getPosition();
    Node* box = boxNode(layout, name, found);
    // Without the box the rectangle has no size but still tells where the craft is.
    if (!box) return {at.x, at.y, 0.0f, 0.0f};
    // With the layout at (300, 150), a box at (-10, 5) sized 20 × 20 gives (290, 155), still 20 ×
    // 20.
    const Rect r = box->getBoundingBox();
    // Moved by the layout's position, but deliberately not scaled with it.
    return {at.x + r.origin.x, at.y + r.origin.y, r.size.width, r.size.height};
}

Rect Fighter::getCollisionBox()
{
    return childBox(kHitBoxName, _hitBox);
}
Rect Fighter::getHouQuBox()
{
    return childBox(kPickUpBoxName, _pickUpBox);
}

Rect Fighter::getReach()
{
    Node* layout = getCraftLayout();
    if (!layout) return {};
    const Vec2 at = layout->getPosition();
    const Rect hit = getCollisionBox();
    const Size size = getFighterSize();
    // The farthest hit-box edge from the craft's centre, or the craft's size if that is larger.
    // Edges at -10 and +30 with a size of 80 × 60 give 80, so a field 640 wide becomes 800 wide.
    const float reach = std::max({std::fabs(hit.getMinX() - at.x), std::fabs(hit.getMaxX() - at.x),
                                  std::fabs(hit.getMinY() - at.y), std::fabs(hit.getMaxY() - at.y), size.width,
                                  size.height});
    const Director* director = Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const Size visible = director->getVisibleSize();
    return {origin.x - reach, origin.y - reach, visible.width + 2 * reach, visible.height + 2 * reach};
}

Size Fighter::getFighterSize()
{
    Node* layout = getCraftLayout();
    Node* box = layout ? boxNode(layout, kPickUpBoxName, _pickUpBox) : nullptr;
    if (!box) return {};
    // Scaled here, unlike the boxes: a box 100 wide counts as 67 at kCraftScale.
    const Size size = box->getContentSize();
    return {size.width * layout->getScaleX(), size.height * layout->getScaleY()};
}

void Fighter::loseLife(int damage)
{
    if (_invincibilityFrames > 0) return;
    if (_attackedTimesMode) {
        _life -= 1;
    } else if (_armour >= damage) {
        _armour -= damage;
    } else {
        // Armour takes what it can and life the rest: 50 damage on 30 armour costs 20 life. Damage
        // equal to the armour empties it and costs no life.
        _life -= damage - _armour;
        _armour = 0;
    }
    // Runs after all three branches, so the last life is kept in attacked-times mode too.
    if (_keepsLastLife && _life < 1) _life = 1;
}

void Fighter::setInvincibilityTime(float seconds)
{
    const int frames = Director::getInstance()->framesForDuration(seconds);
    // Takes the longer time and never adds the two: with 120 frames left, a grant of 180 leaves
    // 180 and a grant of 60 leaves 120.
    if (_invincibilityFrames < frames) _invincibilityFrames = frames;
}

void Fighter::addScore(int points)
{
    // Bounds the table index, whatever star the fighter was created with.
    const int star = std::clamp(_star, 0, kFighterStarMax);
    const double bonus = _level / 100.0 + 1.0;
    // Cut to a whole number before the score factor applies. 100 points at level 20 are 120; a
    // table value of 1.5 would make 180, and a score factor of 1.5 would then add 270.
    const int gain = static_cast<int>(points * bonus * static_cast<double>(Fighter_Score[star]));
    _score = static_cast<int>(static_cast<float>(_score) + static_cast<float>(gain) * _scoreFactor);
}

void Fighter::setBuff(float attackFactor, float scoreFactor)
{
    _attackFactor = attackFactor;
    // Scales the attack as it stands, so calls build on each other: 100 buffed twice by 1.5 is
    // 150, then 225, while _attackFactor holds only the last 1.5. A group mounted later is not
    // scaled by this call.
    _attack = truncatedProduct(_attack, attackFactor);
    if (_bullet) _bullet->setAttack(truncatedProduct(_bullet->getAttack(), attackFactor));
    if (_secondary) _secondary->setAttack(truncatedProduct(_secondary->getAttack(), attackFactor));
    if (_wingMan) _wingMan->setAttack(truncatedProduct(_wingMan->getAttack(), attackFactor));
    // Replaced, not multiplied; points already scored stay as they are.
    _scoreFactor = scoreFactor;
}

void Fighter::toAttackedTimesMode(int hits)
{
    _attackedTimesMode = true;
    _maxLife = _life = hits;
    _maxArmour = _armour = 0;
}

void Fighter::FighterLVUp(int stages)
{
    // The weapons go first: playStageAnimation reads the stage the main gun has just reached.
    if (_bullet) _bullet->BulletLevelUp(stages);
    if (_secondary) _secondary->BulletLevelUp(stages);
    if (_wingMan) _wingMan->BulletLevelUp(stages);
    playStageAnimation();
}

void Fighter::playStageAnimation()
{
    Node* layout = getCraftLayout();
    if (!layout) return;
    const std::string file = craftLayoutFile(_type);
    Timeline* timeline = LayoutReader::createTimeline(file);
    timeline->setTag(kCraftTimelineTag);
    // The old timeline has to stop before the new one runs, or two would drive the same layout
    // under one tag.
    layout->stopAllActions();
    layout->runAction(timeline);
    // Without a main gun the stage counts as 0, and the new timeline runs with no frame range set
    // here.
    switch (_bullet ? _bullet->getFireStage() : 0) {
    case 2:
        // The power-up flourish once, then the powered loop.
        timeline->gotoFrameAndPlay(15, 25, false);
        // The file name is copied into the call because it runs after this function has returned.
        timeline->setLastFrameCallFunc([layout, file] {
            Timeline* powered = LayoutReader::createTimeline(file);
            powered->setTag(kCraftTimelineTag);
            layout->stopAllActions();
            layout->runAction(powered);
            powered->gotoFrameAndPlay(25, 35, true);
        });
        break;
    case 3:
        timeline->gotoFrameAndPlay(25, 35, true);
        break;
    case 4:
        timeline->gotoFrameAndPlay(40, 50, true);
        break;
    default:
        break;
    }
}

void Fighter::update(float)
{
    Node* layout = getCraftLayout();
    if (!layout) return;
    Node* shield = layout->getChildByTag(kShieldTag);
    // The blink below starts at one exact frame count, so it is not started again on every later
    // frame. A grant that begins under 3 s never meets that count and shows a steady shield.
    if (_invincibilityFrames > 0) {
        // The shield hangs on the layout, so it moves and scales with the craft. If its picture
        // cannot be made, the countdown still runs.
        if (!shield) {
            shield = Sprite::create(kShieldImage);
            if (shield) layout->addChild(shield, kShieldZOrder, kShieldTag);
        }
        // Blinks through the last 3 s, so the player sees the shield running out.
        if (shield && _invincibilityFrames == Director::getInstance()->framesForDuration(kShieldBlinkSeconds))
            shield->runAction(RepeatForever::create(Sequence::create(
                {FadeTo::create(kBlinkHalfSeconds, 0), FadeTo::create(kBlinkHalfSeconds, 255)})));
        // With two frames left, this update makes it 1, the next makes it 0, and the third takes
        // the shield off.
        --_invincibilityFrames;
    } else if (shield) {
        layout->removeChild(shield, true);
    }
}
