/*
 * Drives the tip in a headless scene and checks its typing, its pages, its hand and the touches it
 * lets through. Some tests call printString themselves, so one call is one tick; others call
 * startPrint and let the engine step simulated time. What the tip shows is read back from its
 * child named "content", and taps are sent at world positions as a player's would be. The callback
 * given to addHand raises handTaps, so a test can tell a tap that acted from one that was merely
 * swallowed.
 */
#include "game/widgets/NewHandTip.h"

#include "engine/text/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Text.h"
#include "tests/game/widgets/ScreenTestFixture.h"

#include <string>
#include <vector>

namespace {

// The cast gives null both for a missing child and for one of another type; the marker then fails
// the comparison with a readable message instead of a crash.
std::string shown(NewHandTip* tip)
{
    auto* label = dynamic_cast<engine::LabelBMFont*>(tip->getChildByName("content"));
    return label ? label->getString() : "<no label>";
}

// Decodes and encodes again: bytes that end in the middle of a character are not expected to come
// back the same.
bool wholeCharacters(const std::string& text)
{
    std::string again;
    for (char32_t c : engine::decodeUtf8(text)) engine::appendUtf8(c, again);
    return again == text;
}

class NewHandTipTest : public ScreenTestFixture {
protected:
    // Adds the tip without starting its timer, so each test chooses between ticking by hand and
    // startPrint.
    NewHandTip* show(const std::string& utf8)
    {
        NewHandTip* tip = NewHandTip::create(utf8, 300, 320);
        tip->addHand({240, 200}, [this](engine::Ref*) { ++handTaps; });
        scene->addChild(tip, 99);
        return tip;
    }
    int handTaps = 0;
};

TEST_F(NewHandTipTest, TypesOneByteATickAndShowsTheHandOnTheTickAfterTheLast)
{
    const std::string text = "Drag the craft to move it, pilot!";   // 33 bytes
    ASSERT_EQ(text.size(), 33u);
    NewHandTip* tip = show(text);
    // Tick 33 already shows the whole text, yet the hand is still hidden; it takes call 34 to
    // bring it up.
    for (int tick = 1; tick <= 33; ++tick) {
        tip->printString(0);
        ASSERT_EQ(shown(tip), text.substr(0, tick)) << "tick " << tick;
        ASSERT_FALSE(tip->getHand()->isVisible()) << "tick " << tick;
    }
    tip->printString(0);
    EXPECT_TRUE(tip->getHand()->isVisible());
    EXPECT_EQ(warnings(), 0u) << logText();
}

TEST_F(NewHandTipTest, ShowsOnlyWholeCharactersWhileTypingChinese)
{
    const std::string text = "拖拽飞机就可以移动哦！";
    NewHandTip* tip = show(text);
    ASSERT_EQ(tip->getText(), text);
    std::string last;
    // The loop counts bytes, not characters: 11 characters of three bytes make 33 ticks.
    for (std::size_t tick = 1; tick <= text.size(); ++tick) {
        tip->printString(0);
        const std::string now = shown(tip);
        ASSERT_TRUE(wholeCharacters(now)) << "tick " << tick;
        // What is shown must be a prefix of the text; an empty label passes, as it must before the
        // first character is complete.
        ASSERT_EQ(text.compare(0, now.size(), now), 0) << "tick " << tick;
        ASSERT_GE(now.size(), last.size());
        last = now;
    }
    EXPECT_EQ(last, text);
    // Three bytes a character: the text grows by a whole character every third tick.
    EXPECT_FALSE(tip->getHand()->isVisible());
    tip->printString(0);
    EXPECT_TRUE(tip->getHand()->isVisible());
}

TEST_F(NewHandTipTest, TypingRunsOnItsTimerAndTheHandActsWhenTapped)
{
    NewHandTip* tip = show("OK");
    tip->startPrint();
    EXPECT_FALSE(tip->getHand()->isVisible());
    // Half a second has to cover three ticks: two letters and the one that shows the hand.
    engine.stepSeconds(0.5f);
    EXPECT_EQ(shown(tip), "OK");
    ASSERT_TRUE(tip->getHand()->isVisible());
    engine.tap(tip->getHand()->convertToWorldSpaceAR({0, 0}));
    EXPECT_EQ(handTaps, 1);
}

// Wherever the tap on the box falls, the page is whole within two frames and the hand follows,
// including a tap in the very last ticks of the typing.
TEST_F(NewHandTipTest, TapOnTheBoxShowsThePageAtOnceWhereverTypingStands)
{
    const std::string text = "使用技能护盾 shield";
    // The text has 25 bytes, so the cases are 0, 5, 24, 25 and 26 ticks: not begun, inside the
    // second character, one byte short, complete, and with the hand already up.
    for (std::size_t typed : {std::size_t(0), std::size_t(5), text.size() - 1, text.size(), text.size() + 1}) {
        SCOPED_TRACE("typed " + std::to_string(typed));
        NewHandTip* tip = show(text);
        for (std::size_t i = 0; i < typed; ++i) tip->printString(0);
        if (typed > 0) tip->startPrint();   // typing in progress
        engine.tap({240, 300});              // the box
        engine.step(2);
        EXPECT_EQ(shown(tip), text);
        engine.step(1);
        EXPECT_TRUE(tip->getHand()->isVisible());
        // The old tip would otherwise stay in the scene at the same height and could take the next
        // case's tap.
        tip->removeFromParent();
    }
}

TEST_F(NewHandTipTest, PagesLeadOnThroughNextAndOnlyTheLastShowsTheHand)
{
    const std::vector<std::string> pages = {"敌人子弹打中机甲中心点\r\n机甲才会受到伤害!", "使用技能护盾\r\n可用免受一切伤害！"};
    NewHandTip* tip = NewHandTip::create(pages, 220, 250);
    tip->addHand({240, 200}, [this](engine::Ref*) { ++handTaps; });
    scene->addChild(tip, 99);
    tip->startPrint();
    engine.stepSeconds(2.0f);
    EXPECT_EQ(tip->getPage(), 0u);
    EXPECT_FALSE(tip->getHand()->isVisible());
    engine::Node* next = tip->getChildByName("NEXT");
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(next->getChildrenCount(), 1u);
    // The tap goes to the single child of NEXT, at its anchor point.
    engine.tap(next->getChildren()[0]->convertToWorldSpaceAR({0, 0}));
    engine.stepSeconds(2.0f);
    EXPECT_EQ(tip->getPage(), 1u);
    EXPECT_EQ(shown(tip), pages[1]);
    EXPECT_EQ(tip->getChildByName("NEXT"), nullptr);
    EXPECT_TRUE(tip->getHand()->isVisible());
    EXPECT_EQ(handTaps, 0);
}

TEST_F(NewHandTipTest, NothingUnderTheTipCanBeTouched)
{
    auto* under = engine::ui::Button::create("UI/kit/button_blue.png");
    under->setPosition(240, 600);
    int presses = 0;
    under->addClickEventListener([&](engine::Ref*) { ++presses; });
    scene->addChild(under);
    NewHandTip* tip = show("Hold on");
    tip->startPrint();
    engine.tap({240, 600});   // outside the box and the hand
    engine.touchDown({240, 600});
    engine.touchMove({300, 650});
    engine.touchUp({300, 650});
    EXPECT_EQ(presses, 0);
    tip->removeFromParent();
    // The same tap now works, which proves that the zero above came from the tip and not from a
    // badly aimed touch.
    engine.tap({240, 600});
    EXPECT_EQ(presses, 1);
}

} // namespace

TEST_F(NewHandTipTest, ATapOnWhatTheHandPointsAtActsAsTheHandOnceItIsUp)
{
    auto* target = engine::ui::Button::create("UI/kit/button_blue.png");
    target->setPosition(240, 600);
    int presses = 0;
    target->addClickEventListener([&](engine::Ref*) { ++presses; });
    scene->addChild(target);
    const engine::Vec2 centre = target->convertToWorldSpaceAR({0, 0});
    // A full width from the centre lies half a width beyond the button's edge.
    const engine::Vec2 beside = centre + engine::Vec2(target->getContentSize().width, 0);

    NewHandTip* tip = NewHandTip::create("Tap the button", 300, 320);
    tip->addHand(centre - engine::Vec2(0, 40), [this](engine::Ref*) { ++handTaps; }, target);
    scene->addChild(tip, 99);
    tip->startPrint();
    engine.tap(centre);   // the hand is not up yet
    EXPECT_EQ(handTaps, 0);

    // The limit makes a hand that never appears fail the test instead of looping forever.
    ASSERT_TRUE(engine.stepUntil([&] { return tip->getHand()->isVisible(); }, 600));
    engine.tap(beside);
    engine.touchDown(centre);   // a press that slides off the target is no tap on it
    engine.touchMove(beside);
    engine.touchUp(beside);
    EXPECT_EQ(handTaps, 0);
    engine.tap(centre);
    EXPECT_EQ(handTaps, 1);
    EXPECT_EQ(presses, 0);   // the tip still keeps the button itself from the touch
}
