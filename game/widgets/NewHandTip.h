#pragma once

#include "engine/core/Math.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Ref;
namespace ui {
class MenuItemImage;
}
} // namespace engine

// The modal tutorial tip: a box with the pilot's portrait, a text that types itself out, and a
// pulsing hand the player taps to go on. It swallows every touch while it is shown; a tap on the
// box shows the rest of the page at once. Whoever shows it calls addHand and startPrint and adds
// it with z-order 99; the hand's action usually removes it. A hand that points at a node (a
// button of the screen below) also acts when that node is tapped once the hand is up: a new player
// taps what the hand shows, not the hand.
class NewHandTip : public engine::Layer {
public:
    using HandCallback = std::function<void(engine::Ref* sender)>;

    // Texts are UTF-8, as the player reads them (Texts::get); `boxHeight` is the box's y,
    // `textHeight` the y of the text's top line.
    static NewHandTip* create(const std::string& text, float boxHeight, float textHeight);
    // A tip of several pages; a "NEXT" hand leads from one page to the next.
    static NewHandTip* create(const std::vector<std::string>& pages, float boxHeight, float textHeight);
    using engine::Layer::init;
    bool init(const std::string& text, float boxHeight, float textHeight);
    bool init(const std::vector<std::string>& pages, float boxHeight, float textHeight);

    void startPrint();
    void addHand(const engine::Vec2& point, HandCallback action, engine::Node* target = nullptr);
    engine::ui::MenuItemImage* getHand() const { return hand; }
    // The typing timer: shows one more byte of the page.
    void printString(float dt);

    // The page being typed, in UTF-8, and where typing stands (for tests and tools).
    const std::string& getText() const { return text; }
    unsigned getPage() const { return page; }
    // Whether the page is fully shown (the hand or "NEXT" is up).
    bool isPageTyped() const { return text.size() < printed; }

    static constexpr float kTypingInterval = 0.01f;

    NewHandTip() = default; // for createAutoreleased<T>(); use create()

private:
    bool build(float boxHeight, float textHeight);
    void nextPage(engine::Ref* sender);
    void skip();
    void scheduleTyping(float interval);
    // Whether a tap that began and ended at these design points fell on the hand's target.
    bool tappedTarget(const engine::Vec2& start, const engine::Vec2& end) const;

    std::string text;
    unsigned printed = 1;
    engine::ui::MenuItemImage* hand = nullptr;   // a child of the tip
    engine::RefPtr<engine::Node> handTarget;      // what the hand points at, if anything
    unsigned page = 0;
    std::vector<std::string> pages;
    float boxHeight = 0;
};
