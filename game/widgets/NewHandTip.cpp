/*
 * Types a tip into a box piece by piece and then shows a pulsing hand. The init() overloads only
 * build the nodes; startPrint() schedules printString(), which shows one more byte of `text` per
 * tick. Past the end it stops itself and puts up either a "NEXT" hand, if pages remain, or the
 * main hand. nextPage() and skip() change `printed` and schedule the same job again, so the hands
 * come up by that one path.
 */
#include "game/widgets/NewHandTip.h"

#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/media/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/text/LabelBMFont.h"
#include "engine/ui/Menu.h"

namespace {

constexpr const char* kBoxPicture = "newhand/newHandK.png";
constexpr const char* kPortraitPicture = "UI/zjm_jj5.png";
constexpr const char* kHandPicture = "newhand/hand_1.png";
constexpr const char* kFont = "font/feiji-xinshou.fnt";
constexpr const char* kTypingKey = "NewHandTip::printString";
constexpr float kPortraitScale = 0.2f;
constexpr float kTextX = 100;
constexpr float kHandX = 440;
constexpr float kHandDrop = 20;
constexpr float kHandScale = 0.8f;

// The first `bytes` bytes of `text`, cut back to the last whole UTF-8 character, so typing never
// hands the label half a character.
std::string wholeCharacters(const std::string& text, std::size_t bytes)
{
    // This also keeps the index into `text` below within range.
    if (bytes >= text.size()) return text;
    std::size_t end = bytes;
    // Step back over continuation bytes to the lead byte of the character the cut falls in.
    std::size_t lead = end;
    while (lead > 0 && (static_cast<unsigned char>(text[lead]) & 0xC0) == 0x80) --lead;
    // Take "a" followed by a three-byte character. A cut at 2 falls on a continuation byte, `lead`
    // goes back to 1, and only "a" is returned. A cut at 1 is already on a lead byte and stays.
    if (lead < end || (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) end = lead;
    return text.substr(0, end);
}

engine::Action* pulse()
{
    return engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(0.5f, kHandScale), engine::ScaleTo::create(0.5f, 1.0f)}));
}

} // namespace

NewHandTip* NewHandTip::create(const std::string& text, float boxHeight, float textHeight)
{
    return engine::createAutoreleased<NewHandTip>(text, boxHeight, textHeight);
}

NewHandTip* NewHandTip::create(const std::vector<std::string>& pages, float boxHeight, float textHeight)
{
    return engine::createAutoreleased<NewHandTip>(pages, boxHeight, textHeight);
}

bool NewHandTip::init(const std::string& shownText, float boxHeight, float textHeight)
{
    if (!Layer::init()) return false;
    // Starting at 1 lets the first tick show something. An empty text is already shorter than
    // that, so its first tick goes straight to the hand.
    printed = 1;
    text = shownText;
    return build(boxHeight, textHeight);
}

bool NewHandTip::init(const std::vector<std::string>& shownPages, float boxHeight, float textHeight)
{
    if (!Layer::init()) return false;
    printed = 1;
    pages = shownPages;
    page = 0;
    // An empty list of pages is allowed and acts like an empty text.
    text = pages.empty() ? std::string() : pages[0];
    return build(boxHeight, textHeight);
}

bool NewHandTip::build(float a, float b)
{
    // Despite the name this is a y coordinate, that of the box. It is kept because printString()
    // places the "NEXT" hand by it later.
    boxHeight = a;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::Sprite* box = engine::Sprite::create(kBoxPicture);
    box->setPosition(win.width / 2, a);
    addChild(box);

    engine::Sprite* portrait = engine::Sprite::create(kPortraitPicture);
    portrait->setScale(kPortraitScale);
    // Half the scaled width plus 10 leaves a margin of 10 on the left: a picture 300 wide is drawn
    // 60 wide and centred at x 40.
    portrait->setPosition(portrait->getContentSize().width * kPortraitScale / 2 + 10, a);
    addChild(portrait, 1);

    engine::LabelBMFont* content = engine::LabelBMFont::create("", kFont);
    // Anchored at its top left corner, the text grows downwards from `b` as lines are added.
    // printString() finds the label by the name "content".
    content->setAnchorPoint({0, 1});
    content->setPosition(kTextX, b);
    addChild(content, 1, "content");

    // A tap on the box shows the rest of the page at once.
    auto* boxListener = engine::EventListenerTouchOneByOne::create();
    boxListener->setSwallowTouches(true);
    boxListener->onTouchBegan = [this, box](engine::Touch* touch, engine::Event*) {
        return box->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
    };
    boxListener->onTouchEnded = [this](engine::Touch*, engine::Event*) { skip(); };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(boxListener, box);

    // Nothing under the tip can be touched while it is shown.
    auto* modal = engine::EventListenerTouchOneByOne::create();
    modal->setSwallowTouches(true);
    modal->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    modal->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // A tap on the target counts as a tap on the hand, wherever the hand is drawn, but only
        // once typing has finished and made the hand visible.
        if (hand && hand->isVisible() && tappedTarget(touch->getStartLocation(), touch->getLocation()))
            hand->activate();
    };
    getEventDispatcher().addEventListenerWithSceneGraphPriority(modal, this);

    // Created without an action, which addHand() supplies, and hidden until the last page has been
    // typed.
    hand = engine::ui::MenuItemImage::create(kHandPicture, kHandPicture, nullptr);
    if (hand) {
        hand->setPosition(kHandX, a - kHandDrop);
        hand->setScale(kHandScale);
        hand->setVisible(false);
        engine::ui::Menu* menu = engine::ui::Menu::createWithItem(hand);
        menu->setPosition(0, 0);
        addChild(menu, 99);
    }
    return true;
}

void NewHandTip::startPrint() { scheduleTyping(kTypingInterval); }

void NewHandTip::scheduleTyping(float interval)
{
    // The fixed key lets printString() and skip() cancel the job and lets skip() ask whether it is
    // running.
    schedule([this](float dt) { printString(dt); }, interval, kTypingKey);
}

void NewHandTip::addHand(const engine::Vec2& point, HandCallback action, engine::Node* target)
{
    if (!hand) return;
    hand->setPosition(point);
    hand->setCallback(std::move(action));
    handTarget = target;
}

bool NewHandTip::tappedTarget(const engine::Vec2& start, const engine::Vec2& end) const
{
    if (!handTarget || !handTarget->isVisible()) return false;
    const engine::Size& size = handTarget->getContentSize();
    const engine::Rect box{{0, 0}, size};
    // Both ends are converted into the target's own space, so its position and scale are accounted
    // for. A touch that starts on the target and slides off it does not count.
    return box.containsPoint(handTarget->convertToNodeSpace(start)) &&
           box.containsPoint(handTarget->convertToNodeSpace(end));
}

void NewHandTip::printString(float)
{
    // On the first tick of a new page this removes the hand that led to it.
    removeChildByName("NEXT");
    // The comparison is strict so that the last byte gets its tick: with 3 bytes, the ticks at 1,
    // 2 and 3 show text and the one at 4 ends the page.
    if (text.size() < printed) {
        unschedule(kTypingKey);
        if (!pages.empty() && page + 1 < pages.size()) {
            auto* next = engine::ui::MenuItemImage::create(kHandPicture, kHandPicture,
                                                           [this](engine::Ref* sender) { nextPage(sender); });
            if (!next) return;
            next->setPosition(kHandX, boxHeight - kHandDrop);
            next->setScale(kHandScale);
            next->runAction(pulse());
            engine::ui::Menu* menu = engine::ui::Menu::createWithItem(next);
            menu->setPosition(0, 0);
            addChild(menu, 99, "NEXT");
        } else if (hand && !hand->isVisible()) {
            // The visibility test above lets the pulse start only once, even if typing is run
            // again.
            hand->setVisible(true);
            hand->runAction(pulse());
        }
        return;
    }
    if (auto* content = dynamic_cast<engine::LabelBMFont*>(getChildByName("content")))
        content->setString(wholeCharacters(text, printed));
    printed += 1;
}

void NewHandTip::nextPage(engine::Ref*)
{
    if (page + 1 >= pages.size()) return;
    page += 1;
    // Zero rather than 1, so that the first tick clears the previous page's text. With interval 0
    // later pages are typed at one byte per frame.
    printed = 0;
    text = pages[page];
    scheduleTyping(0);
}

void NewHandTip::skip()
{
    // Has to be asked before unscheduling, which would make the answer false.
    const bool typing = isScheduled(kTypingKey);
    unschedule(kTypingKey);
    if (!typing && isPageTyped()) return;   // the hand (or "NEXT") is already up
    // Typing goes on every frame until the hand is up, even when the tap comes in the last ticks:
    // stopping there would leave a tip that swallows every touch and has no hand.
    if (printed < text.size()) printed = static_cast<unsigned>(text.size()) - 1;
    // With 20 bytes and 5 shown, `printed` becomes 19: two ticks bring out the rest and a third
    // puts up the hand. An empty text never reaches the subtraction, which would wrap around.
    scheduleTyping(0);
}
