#include "engine/testing/HeadlessSceneTest.h"
#include "engine/testing/RecordingRenderer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ClippingRenderer.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using ui::ScrollView;
using ui::Widget;

namespace {

class ScrollViewTest : public HeadlessSceneTest {
protected:
    void SetUp() override { ASSERT_TRUE(assets.writePicture("box100x40.png", 100, 40)); }

    // The main menu's carousel: a 480 × 500 window on a 5-page strip, centred at (240, 500).
    ScrollView* carousel()
    {
        ScrollView* view = ScrollView::create();
        view->setContentSize({480, 500});
        view->setInnerContainerSize({5 * 480, 500});
        view->setDirection(ScrollView::Direction::HORIZONTAL);
        view->setAnchorPoint({0.5f, 0.5f});
        view->setPosition(240, 500);
        scene->addChild(view);
        return view;
    }
};

TEST_F(ScrollViewTest, ScrollsToAPercentageOverTimeWithEasing)
{
    ScrollView* view = carousel();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->scrollToPercentHorizontal(50, 1.0f, true);
    EXPECT_TRUE(view->isAutoScrolling());
    engine.step(30);   // half the time: an eased-out scroll is past half the way
    float x = view->getInnerContainerPosition().x;
    EXPECT_LT(x, -960 * 0.5f);
    EXPECT_GT(x, -960.0f);
    engine.step(40);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-960, 0));

    // Linear, and percentages outside 0 … 100 clamp; no time jumps at once.
    view->scrollToPercentHorizontal(100, 1.0f, false);
    engine.step(30);
    EXPECT_NEAR(view->getInnerContainerPosition().x, -960 - 960 * 0.5f, 20);
    view->jumpToPercentHorizontal(250);
    EXPECT_EQ(view->getInnerContainerPosition().x, -1920);
    view->jumpToPercentHorizontal(-10);
    EXPECT_EQ(view->getInnerContainerPosition().x, 0);
}

TEST_F(ScrollViewTest, VerticalListStartsAtTheTopAndHoldsItsRowsInTheInnerContainer)
{
    // The task list: 480 × 525 window on a 990 tall inner area.
    ScrollView* list = ScrollView::create();
    list->setContentSize({480, 525});
    list->setInnerContainerSize({480, 990});
    scene->addChild(list);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 525 - 990));   // top edge shown
    list->jumpToPercentVertical(100);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0));
    list->jumpToPercentVertical(0);

    Node* row = Node::create();
    list->addChild(row, 1, 7);
    EXPECT_EQ(row->getParent(), list->getInnerContainer());
    EXPECT_EQ(list->getChildByTag(7), row);
    EXPECT_EQ(list->getChildrenCount(), 1u);
    // Code that only knows it has a Node (a layout loader, a screen's helper) adds rows the same way.
    Node* asNode = list;
    Node* named = Node::create();
    asNode->addChild(named, 0, "row2");
    EXPECT_EQ(named->getParent(), list->getInnerContainer());
    EXPECT_EQ(list->getChildByName("row2"), named);
    list->removeAllChildren();
    EXPECT_EQ(list->getChildrenCount(), 0u);
    EXPECT_EQ(list->getInnerContainer()->getParent(), list);

    // An inner area smaller than the window grows to it.
    list->setInnerContainerSize({100, 100});
    EXPECT_EQ(list->getInnerContainerSize(), Size(480, 525));
}

TEST_F(ScrollViewTest, DraggingFromAButtonScrollsAndTheButtonLetsGo)
{
    ScrollView* list = ScrollView::create();
    list->setContentSize({480, 400});
    list->setInnerContainerSize({480, 1000});
    scene->addChild(list);   // window y 0 … 400; inner starts at y −600
    auto* button = ui::Button::create("box100x40.png");
    button->setPosition(240, 800);   // inner space; on screen y = 200
    std::vector<Widget::TouchEventType> events;
    button->addTouchEventListener([&](Ref*, Widget::TouchEventType t) { events.push_back(t); });
    list->addChild(button);

    engine.touchDown({240, 200});
    engine.touchMove({240, 205});   // below the drag threshold: still the button's
    EXPECT_TRUE(button->isHighlighted());
    engine.touchMove({240, 260});
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(list->getInnerContainerPosition().y, -600 + 60);
    engine.touchUp({240, 260});
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), Widget::TouchEventType::CANCELED);
    EXPECT_EQ(std::count(events.begin(), events.end(), Widget::TouchEventType::ENDED), 0);

    // Dragging stops at the ends; with touch off nothing moves.
    engine.touchDown({240, 100});
    engine.touchMove({240, 2000});
    engine.touchUp({240, 2000});
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);
    list->setTouchEnabled(false);
    engine.touchDown({240, 100});
    engine.touchMove({240, -900});
    engine.touchUp({240, -900});
    EXPECT_EQ(list->getInnerContainerPosition().y, 0);

    // A button scrolled out of the window cannot be pressed through the clipped area.
    events.clear();
    list->jumpToPercentVertical(100);   // button now at screen y 800: outside the window
    engine.tap({240, 800});
    EXPECT_TRUE(events.empty());
}

TEST_F(ScrollViewTest, AFlickGlidesOnButAFingerThatStoppedDoesNot)
{
    auto makeList = [&] {
        ScrollView* list = ScrollView::create();
        list->setContentSize({480, 400});
        list->setInnerContainerSize({480, 4000});
        scene->addChild(list);
        return list;
    };
    ScrollView* flicked = makeList();   // inner y starts at -3600
    engine.touchDown({240, 100});
    for (int i = 1; i <= 4; ++i) {
        engine.step(1);
        engine.touchMove({240, 100.0f + 20 * i});
    }
    engine.touchUp({240, 180});
    EXPECT_EQ(flicked->getInnerContainerPosition().y, -3600 + 80);
    engine.step(60);
    EXPECT_GT(flicked->getInnerContainerPosition().y, -3600 + 80 + 100);
    EXPECT_LE(flicked->getInnerContainerPosition().y, 0);
    flicked->removeFromParent();

    ScrollView* held = makeList();
    engine.touchDown({240, 100});
    for (int i = 1; i <= 4; ++i) {
        engine.step(1);
        engine.touchMove({240, 100.0f + 20 * i});
    }
    engine.step(10);   // the finger rests before it is lifted
    engine.touchUp({240, 180});
    engine.step(60);
    EXPECT_EQ(held->getInnerContainerPosition().y, -3600 + 80);
}

TEST_F(ScrollViewTest, ScrollBarsAutoHideUnlessToldNotTo)
{
    ScrollView* view = carousel();
    EXPECT_TRUE(view->isScrollBarEnabled());
    engine.step(60);
    EXPECT_FALSE(view->isScrollBarShown());
    view->scrollToPercentHorizontal(25, 0.2f, true);
    engine.step(1);
    EXPECT_TRUE(view->isScrollBarShown());
    view->setScrollBarAutoHideEnabled(false);
    engine.step(120);
    EXPECT_TRUE(view->isScrollBarShown());
    view->setScrollBarEnabled(false);
    EXPECT_FALSE(view->isScrollBarShown());
}

TEST(ClippingRenderer, CutsTrianglesToTheRectangleAndInterpolatesTextureCoordinates)
{
    RecordingRenderer out;
    ui::ClippingRenderer clip(out, Rect(0, 0, 50, 100));
    // A 100 × 100 quad whose right half lies outside.
    const Color4B white{255, 255, 255, 255};
    Vertex quad[6] = {
        {{0, 0}, {0, 1}, white},   {{100, 0}, {1, 1}, white}, {{0, 100}, {0, 0}, white},
        {{0, 100}, {0, 0}, white}, {{100, 0}, {1, 1}, white}, {{100, 100}, {1, 0}, white},
    };
    clip.drawTriangles(nullptr, quad, 6, BlendMode::Alpha);
    ASSERT_FALSE(out.vertices.empty());
    EXPECT_EQ(out.vertices.size() % 3, 0u);
    EXPECT_EQ(out.bounds(), Rect(0, 0, 50, 100));
    for (const Vertex& v : out.vertices) EXPECT_NEAR(v.texCoord.x, v.position.x / 100.0f, 1e-5) << v.position.x;

    // Wholly outside: nothing; nested clips intersect.
    RecordingRenderer none;
    ui::ClippingRenderer outer(none, Rect(200, 200, 10, 10));
    ui::ClippingRenderer inner(outer, Rect(0, 0, 500, 500));
    inner.drawTriangles(nullptr, quad, 6, BlendMode::Alpha);
    EXPECT_TRUE(none.vertices.empty());
}

} // namespace
