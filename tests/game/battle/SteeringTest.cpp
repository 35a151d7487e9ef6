// Steering with the finger in a whole battle, under both schemes of the settings popup.
#include "BattleFixture.h"

#include "game/battle/GamePause.h"

#include <ostream>

// Found by argument lookup for the global enumeration, so it has to live out here.
static void PrintTo(ControlScheme scheme, std::ostream* os)
{
    *os << (scheme == ControlScheme::RelativeDrag ? "RelativeDrag" : "TouchCraft");
}

namespace {

using engine::Vec2;

class SteeringTest : public BattleFixture, public testing::WithParamInterface<ControlScheme> {
protected:
    // A running stage battle under the scheme, the craft in the middle of the screen.
    NewGame* play()
    {
        data->setControlScheme(GetParam());
        NewGame* game = start();
        makeDurable(game->getFighter());
        engine->step(1);
        craft()->setPosition(kCraftAt);
        return game;
    }
    engine::Node* craft() { return battle()->getFighter()->getCraftLayout(); }
    bool relative() const { return GetParam() == ControlScheme::RelativeDrag; }

    static constexpr Vec2 kCraftAt{240, 400};
    static constexpr Vec2 kAway{100, 200};   // far from the craft and from every button
};

TEST_P(SteeringTest, APressAwayFromTheCraftGrabsOnlyInRelativeDrag)
{
    play();
    engine->touchDown(kAway);
    EXPECT_EQ(battle()->getFighter()->isGrabbed(), relative());
    EXPECT_EQ(craft()->getPosition(), kCraftAt) << "a press alone never moves the craft";
    engine->touchMove(kAway + Vec2(50, 30));
    engine->touchMove(kAway + Vec2(60, 10));
    EXPECT_EQ(craft()->getPosition(), relative() ? kCraftAt + Vec2(60, 10) : kCraftAt);
    engine->touchUp(kAway + Vec2(60, 10));
}

TEST_P(SteeringTest, APressOnTheCraftGrabsUnderBothSchemes)
{
    play();
    const Vec2 onCraft = kCraftAt + Vec2(20, -20);
    engine->touchDown(onCraft);
    EXPECT_TRUE(battle()->getFighter()->isGrabbed());
    engine->touchMove({300, 300});
    // Holding the craft puts its centre under the finger; the relative drag keeps the offset.
    EXPECT_EQ(craft()->getPosition(), relative() ? kCraftAt + (Vec2(300, 300) - onCraft) : Vec2(300, 300));
}

TEST_P(SteeringTest, TheCentreStaysInsideTheScreenAndComesBackWithTheFinger)
{
    play();
    const Vec2 grab = relative() ? kAway : kCraftAt;
    engine->touchDown(grab);
    engine->touchMove(grab + Vec2(-1000, 2000));
    EXPECT_EQ(craft()->getPosition(), Vec2(0, 800));
    engine->touchMove(grab + Vec2(-990, 1990));
    // The relative drag answers the finger's step at once, however far past the edge it went.
    EXPECT_EQ(craft()->getPosition(), relative() ? Vec2(10, 790) : Vec2(0, 800));
    engine->touchMove({530, -5});
    EXPECT_EQ(craft()->getPosition(), Vec2(480, 0));
}

TEST_P(SteeringTest, ASecondFingerNeitherSteersNorLetsTheCraftGo)
{
    play();
    const Vec2 grab = relative() ? kAway : kCraftAt;
    engine->touchDown(grab, 1);
    engine->touchDown(kAway + Vec2(200, 100), 2);   // a thumb beside the craft, on no button
    engine->touchMove(kAway + Vec2(150, 150), 2);
    engine->touchUp(kAway + Vec2(150, 150), 2);
    EXPECT_TRUE(battle()->getFighter()->isGrabbed());
    EXPECT_EQ(craft()->getPosition(), kCraftAt) << "the second finger moved the craft";
    engine->touchMove(grab + Vec2(30, 20), 1);
    EXPECT_EQ(craft()->getPosition(), relative() ? kCraftAt + Vec2(30, 20) : grab + Vec2(30, 20));
    engine->touchUp(grab + Vec2(30, 20), 1);
    EXPECT_FALSE(battle()->getFighter()->isGrabbed());
}

TEST_P(SteeringTest, TheButtonsStillTakeTheirTouches)
{
    NewGame* game = play();
    data->addInvincibility(1);
    ASSERT_TRUE(engine->tapNode("an_jiN_1"));
    EXPECT_GT(game->getFighter()->getInvincibilityFrames(), 0) << "the shield button";
    EXPECT_EQ(craft()->getPosition(), kCraftAt);
    ASSERT_TRUE(engine->tapNode("hxzd_zt"));
    EXPECT_NE(onTop<GamePause>(), nullptr) << "the pause button";
    EXPECT_EQ(craft()->getPosition(), kCraftAt);
}

// A finger put down during the 3-2-1 steers once the battle runs again, as if it had just been
// put down there: under the scheme's own rule.
TEST_P(SteeringTest, AFingerHeldThroughTheCountdownSteersAfterIt)
{
    NewGame* game = play();
    struct Case {
        const char* name;
        Vec2 down;
        bool grabs;
    } cases[] = {
        {"on the craft", kCraftAt + Vec2(10, 10), true},
        {"away from the craft", kAway, relative()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        craft()->setPosition(kCraftAt);
        game->pressPause();
        GamePause* overlay = onTop<GamePause>();
        ASSERT_NE(overlay, nullptr);
        overlay->BackTOGame(nullptr);
        engine->step(60);
        engine->touchDown(c.down);
        engine->touchMove(c.down + Vec2(5, 5));
        ASSERT_TRUE(engine->stepUntil([&] { return game->isBattleRunning(); }, 5 * 60));
        engine->step(2);
        EXPECT_EQ(craft()->getPosition(), kCraftAt) << "nothing moved while the digits ran";
        engine->touchMove(c.down + Vec2(35, -15));
        const Vec2 expected = !c.grabs    ? kCraftAt
                              : relative() ? kCraftAt + Vec2(30, -20)
                                           : c.down + Vec2(35, -15);
        EXPECT_EQ(craft()->getPosition(), expected);
        engine->touchUp(c.down + Vec2(35, -15));
    }
}

INSTANTIATE_TEST_SUITE_P(Schemes, SteeringTest,
                         testing::Values(ControlScheme::TouchCraft, ControlScheme::RelativeDrag),
                         [](const auto& info) {
                             return std::string(info.param == ControlScheme::RelativeDrag ? "RelativeDrag"
                                                                                          : "TouchCraft");
                         });

} // namespace
