/*
 * Drives one ui::Button with simulated touches in a headless scene and checks its highlight, zoom,
 * events and clicks. The fixture puts a 100 × 40 button at (240, 400) whose two listeners write
 * into events and clicks, so a test sends touches through engine and then reads those records. The
 * zoom changes over frames, hence the engine.step calls around its checks. A derived fixture
 * covers the touch target minimum, a setting held by Widget itself and not by one button.
 */
#include "engine/testing/HeadlessSceneTest.h"
#include "engine/testing/RecordingRenderer.h"

#include "engine/core/RefPtr.h"
#include "engine/ui/Button.h"

using namespace engine;
using ui::Widget;

namespace {

class ButtonTest : public HeadlessSceneTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(assets.writePicture("box100x40.png", 100, 40));
        button = ui::Button::create("box100x40.png");
        ASSERT_NE(button, nullptr);
        button->setPosition(240, 400);   // covers x 190…290, y 380…420
        button->setPressedActionEnabled(true);
        button->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) {
            EXPECT_EQ(sender, button);
            events.push_back(type);
        });
        button->addClickEventListener([this](Ref*) { ++clicks; });
        scene->addChild(button);
    }
    ui::Button* button = nullptr;
    std::vector<Widget::TouchEventType> events;
    int clicks = 0;
};

TEST_F(ButtonTest, PressedZoomGrowsThePictureWhileHeldAndLeavesTheNodeScaleAlone)
{
    EXPECT_EQ(button->getContentSize(), Size(100, 40));
    engine.touchDown({240, 400});
    EXPECT_TRUE(button->isHighlighted());
    // The zoom is gradual: after one frame it lies strictly between 1 and 1.1, and five more
    // frames bring it to its full value.
    engine.step(1);
    EXPECT_GT(button->getCurrentZoom(), 1.0f);
    EXPECT_LT(button->getCurrentZoom(), 1.1f);
    engine.step(5);
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.1f);
    EXPECT_EQ(button->getScale(), 1.0f);

    // Drawn 10 % larger about its centre.
    RecordingRenderer recorder;
    // With an identity parent transform the recorded bounds are in scene units: 100 × 1.1 = 110
    // wide, x 185…295, so the middle stays at 240.
    button->visit(recorder, AffineTransform::identity());
    Rect drawn = recorder.bounds();
    EXPECT_NEAR(drawn.size.width, 110, 0.01);
    EXPECT_NEAR(drawn.getMidX(), 240, 0.01);

    engine.touchUp({240, 400});
    engine.step(6);
    EXPECT_FLOAT_EQ(button->getCurrentZoom(), 1.0f);

    // Without the pressed zoom nothing grows.
    button->setPressedActionEnabled(false);
    engine.touchDown({240, 400});
    engine.step(6);
    EXPECT_EQ(button->getCurrentZoom(), 1.0f);
    engine.touchUp({240, 400});
}

TEST_F(ButtonTest, ActsOnlyWhenTheTouchEndsOnIt)
{
    using T = Widget::TouchEventType;
    struct Case {
        const char* name;
        std::vector<std::pair<char, Vec2>> touches;   // d = down, m = move, u = up, c = cancel
        std::vector<T> expected;
        int clicks;
    };
    // edge is the button's top right corner (240 + 50, 400 + 20); off lies 80 above its top edge.
    const Vec2 on{240, 400}, off{240, 500}, edge{290, 420};
    const Case cases[] = {
        {"tap", {{'d', on}, {'u', on}}, {T::BEGAN, T::ENDED}, 1},
        {"edge counts as inside", {{'d', edge}, {'u', edge}}, {T::BEGAN, T::ENDED}, 1},
        {"slide off and lift", {{'d', on}, {'m', off}, {'u', off}}, {T::BEGAN, T::MOVED, T::CANCELED}, 0},
        {"slide off and back", {{'d', on}, {'m', off}, {'m', on}, {'u', on}},
         {T::BEGAN, T::MOVED, T::MOVED, T::ENDED}, 1},
        {"cancelled by the system", {{'d', on}, {'c', on}}, {T::BEGAN, T::CANCELED}, 0},
        {"starts outside", {{'d', off}, {'m', on}, {'u', on}}, {}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one button and one set of records, so both are emptied before each
        // sequence.
        events.clear();
        clicks = 0;
        for (const auto& [kind, point] : c.touches) {
            if (kind == 'd') engine.touchDown(point);
            if (kind == 'm') engine.touchMove(point);
            if (kind == 'u') engine.touchUp(point);
            if (kind == 'c') engine.touchCancel(point);
        }
        EXPECT_EQ(events, c.expected) << c.name;
        EXPECT_EQ(clicks, c.clicks) << c.name;
        EXPECT_FALSE(button->isHighlighted()) << c.name;
    }
}

TEST_F(ButtonTest, DisabledHiddenOrTouchOffButtonsTakeNoTouches)
{
    struct Case {
        const char* name;
        std::function<void()> set, reset;
    };
    const Case cases[] = {
        {"disabled", [&] { button->setEnabled(false); }, [&] { button->setEnabled(true); }},
        {"hidden", [&] { button->setVisible(false); }, [&] { button->setVisible(true); }},
        {"touch off", [&] { button->setTouchEnabled(false); }, [&] { button->setTouchEnabled(true); }},
    };
    for (const Case& c : cases) {
        events.clear();
        c.set();
        engine.tap({240, 400});
        EXPECT_TRUE(events.empty()) << c.name;
        c.reset();
        engine.tap({240, 400});
        // clicks is not reset between the two taps, so 1 shows both that the first tap gave no
        // click and that the button works again after reset.
        EXPECT_EQ(clicks, 1) << c.name;
        clicks = 0;
    }
}

TEST_F(ButtonTest, AButtonTakenOutWithCleanUpWorksWhenAddedAgain)
{
    // Removal drops the parent's reference; this one keeps the button alive so that it can be
    // added again.
    RefPtr<ui::Button> keep(button);
    button->removeFromParentAndCleanup(true);
    engine.tap({240, 400});
    EXPECT_EQ(clicks, 0);
    scene->addChild(button);
    engine.tap({240, 400});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AHandlerMayRemoveItsOwnButton)
{
    // The handler takes the button out in the middle of the ENDED call; this reference keeps the
    // object there for the getParent check after the tap.
    RefPtr<ui::Button> keep(button);
    button->addTouchEventListener([this](Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) button->removeFromParent();
    });
    engine.tap({240, 400});
    EXPECT_EQ(button->getParent(), nullptr);
    engine.step(2);
}

} // namespace

// On a touch screen a small button takes touches around it up to the minimum size, but never
// where another control is or where the game says no; off by default.
class ButtonTouchTargetTest : public ButtonTest {
protected:
    // The minimum is static, so without this a value of 60 would carry over into later tests of
    // the same run.
    void TearDown() override { Widget::setTouchTargetMinimum(0); }
};

TEST_F(ButtonTouchTargetTest, ASmallButtonTakesTouchesAroundItWhereNothingElseIs)
{
    // The button is 40 high (y 380…420): grown to 60, it takes y 370…430.
    ui::Button* neighbour = ui::Button::create("box100x40.png");
    int neighbourClicks = 0;
    neighbour->addClickEventListener([&](Ref*) { ++neighbourClicks; });
    neighbour->setPosition(240, 447);   // y 427…467, drawn below the button (added first)
    // Adding the button again after the neighbour puts it on top, so at y 428 the neighbour gets
    // the touch although the button's grown area, up to 430, lies over it.
    scene->removeChild(button);
    scene->addChild(neighbour);
    scene->addChild(button);

    struct Case {
        const char* what;
        float minimum;
        bool blocked;
        Vec2 at;
        int clicks, neighbourClicks;
    };
    // Growth is per axis: the height of 40 gains 10 on each side, so y 375 is taken and 365 is
    // not, while the width of 100 already exceeds 60 and x 185 stays outside the left edge at 190.
    // A blocked point loses the added margin but not the button itself.
    const Case cases[] = {
        {"off by default", 0, false, {240, 375}, 0, 0},
        {"just below, grown", 60, false, {240, 375}, 1, 0},
        {"past the grown area", 60, false, {240, 365}, 0, 0},
        {"wide enough already", 60, false, {185, 400}, 0, 0},
        {"on the neighbour", 60, false, {240, 428}, 0, 1},
        {"where the game says no", 60, true, {240, 375}, 0, 0},
        {"on the button itself, blocked or not", 60, true, {240, 400}, 1, 0},
    };
    for (const Case& c : cases) {
        // The predicate refers to an element of cases, so it may be called only while that array
        // exists.
        Widget::setTouchTargetMinimum(c.minimum, [&c](const Vec2&) { return c.blocked; });
        clicks = neighbourClicks = 0;
        engine.touchDown(c.at);
        engine.touchUp(c.at);
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(neighbourClicks, c.neighbourClicks) << c.what;
    }

    // A touch that began in the grown area and leaves it is no click.
    Widget::setTouchTargetMinimum(60);
    clicks = 0;
    engine.touchDown({240, 375});
    engine.touchMove({240, 340});
    engine.touchUp({240, 340});
    EXPECT_EQ(clicks, 0);
}
