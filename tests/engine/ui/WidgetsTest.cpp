/*
 * Exercises the loading bar, the name search, the menu item and the button against small pictures
 * written before each test. Drawing is checked by visiting a widget with a recording renderer and
 * reading back vertices and textures, so no screen is needed. Input is checked by sending touches
 * through the headless engine to widgets placed in the running scene. Positions are chosen so that
 * expected edges can be worked out by hand.
 */
#include "engine/media/TextureCache.h"
#include "engine/testing/HeadlessSceneTest.h"
#include "engine/testing/RecordingRenderer.h"

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Menu.h"

#include <cmath>

using namespace engine;

namespace {

class WidgetsTest : public HeadlessSceneTest {
protected:
    // Runs before the test body because widgets load their pictures when they are created.
    void SetUp() override
    {
        ASSERT_TRUE(assets.writePicture("box100x40.png", 100, 40));
        ASSERT_TRUE(assets.writePicture("bar200x20.png", 200, 20));
    }
    void writePicture(const std::string& name, int w, int h) { ASSERT_TRUE(assets.writePicture(name, w, h)); }
};

TEST_F(WidgetsTest, LoadingBarShowsItsPercentCutFromTheGrowingSide)
{
    auto* bar = ui::LoadingBar::create("bar200x20.png");
    ASSERT_NE(bar, nullptr);
    // Puts the bar's lower left corner at the origin, so drawn x values can be compared directly
    // with 0 and 120.
    bar->setAnchorPoint({0, 0});
    struct Case {
        float set, kept;
    };
    // Values outside 0 to 100 are held at the nearer end. NaN needs its own row: every ordered
    // comparison with it is false, so a range check can let it through. It must count as 0.
    const Case cases[] = {{40, 40}, {100, 100}, {0, 0}, {-5, 0}, {150, 100}, {std::nanf(""), 0}, {16.6f, 16.6f}};
    for (const Case& c : cases) {
        bar->setPercent(c.set);
        EXPECT_FLOAT_EQ(bar->getPercent(), c.kept) << c.set;
    }
    EXPECT_EQ(bar->getContentSize(), Size(200, 20));   // the box does not shrink with the bar

    for (auto direction : {ui::LoadingBar::Direction::LEFT, ui::LoadingBar::Direction::RIGHT}) {
        bar->setDirection(direction);
        bar->setPercent(40);
        RecordingRenderer recorder;
        bar->visit(recorder, AffineTransform::identity());
        Rect drawn = recorder.bounds();
        EXPECT_FLOAT_EQ(drawn.size.width, 80);
        // 40 % of 200 is 80 wide. LEFT keeps x 0 to 80, RIGHT keeps x 120 to 200, so the fixed
        // edge is the side the direction names.
        EXPECT_FLOAT_EQ(drawn.getMinX(), direction == ui::LoadingBar::Direction::LEFT ? 0 : 120);
        // The picture is cut, not squeezed: texture u spans 40 % too.
        float u0 = 1, u1 = 0;
        for (const Vertex& v : recorder.vertices) {
            u0 = std::min(u0, v.texCoord.x);
            u1 = std::max(u1, v.texCoord.x);
        }
        EXPECT_NEAR(u1 - u0, 0.4f, 1e-5);
    }
    RecordingRenderer empty;
    // An empty bar must send no vertices at all, not a quad of zero width.
    bar->setPercent(0);
    bar->visit(empty, AffineTransform::identity());
    EXPECT_TRUE(empty.vertices.empty());
}

TEST_F(WidgetsTest, WidgetsAreFoundByNameAtAnyDepthAndAMissingNameIsAWarning)
{
    Node* root = Node::create();
    root->setName("root");
    auto* panel = ui::Layout::create();
    panel->setName("panel");
    auto* image = ui::ImageView::create("box100x40.png");
    image->setName("kj_tiLBZ");
    auto* plainNode = Node::create();
    plainNode->setName("kj_tiLBZ_plain");
    root->addChild(panel);
    panel->addChild(plainNode);
    // The image hangs below a node that is no widget, so the widget search has to pass through
    // plain nodes as well.
    plainNode->addChild(image);
    EXPECT_EQ(ui::seekWidgetByName(root, "kj_tiLBZ"), image);
    EXPECT_EQ(ui::seekWidgetByName(root, "panel"), panel);
    EXPECT_EQ(ui::seekNodeByName(root, "kj_tiLBZ_plain"), plainNode);
    EXPECT_EQ(image->getContentSize(), Size(100, 40));

    engine.clearLog();
    EXPECT_EQ(ui::seekWidgetByName(root, "kj_tiLBZ_plain"), nullptr);   // a plain node is no widget
    EXPECT_EQ(ui::seekWidgetByName(root, "missing"), nullptr);
    EXPECT_EQ(ui::seekWidgetByName(nullptr, "missing"), nullptr);
    // One warning for each of the three failed searches: wrong kind, unknown name, null root.
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 3u);
    EXPECT_TRUE(engine.logContains("missing"));
}

TEST_F(WidgetsTest, MenuItemCallsBackWithItselfWhenTappedAndNotWhenHidden)
{
    std::vector<Ref*> senders;
    auto* hand = ui::MenuItemImage::create("box100x40.png", "box100x40.png",
                                           [&](Ref* sender) { senders.push_back(sender); });
    ASSERT_NE(hand, nullptr);
    hand->setPosition(440, 100);
    hand->setScale(0.8f);   // 80 × 32 around (440, 100)
    ui::Menu* menu = ui::Menu::create({hand});
    // With the menu at the origin, the item's own position is also its position in the scene.
    menu->setPosition(0, 0);
    scene->addChild(menu, 99);

    engine.tap({440, 100});
    // The scaled item spans x 400 to 480. At full size it would span 390 to 490 and this tap would
    // hit, so the miss shows that the scale counts in the hit test.
    engine.tap({395, 100});   // just outside the scaled item
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], hand);

    // Selection follows the finger: sliding off clears it, and the release out there adds no call.
    engine.touchDown({440, 100});
    EXPECT_TRUE(hand->isSelected());
    engine.touchMove({440, 300});
    EXPECT_FALSE(hand->isSelected());
    engine.touchUp({440, 300});
    EXPECT_EQ(senders.size(), 1u);

    hand->setVisible(false);
    engine.tap({440, 100});
    // Shown again before being disabled, so that the second tap is refused for that reason alone.
    hand->setVisible(true);
    hand->setEnabled(false);
    engine.tap({440, 100});
    EXPECT_EQ(senders.size(), 1u);
    // A missing normal picture yields null instead of an item with nothing to show.
    EXPECT_EQ(ui::MenuItemImage::create("nothing.png", "", nullptr), nullptr);
}

TEST_F(WidgetsTest, ButtonStatesPickTheirPicturesAndDimming)
{
    // All three pictures have the same size, so the texture is what tells the states apart.
    writePicture("pressed.png", 100, 40);
    writePicture("disabled.png", 100, 40);
    auto* button = ui::Button::create("box100x40.png", "pressed.png", "disabled.png");
    button->setPosition(240, 400);
    scene->addChild(button);
    Texture* normal = TextureCache::getInstance().getTextureForKey(assets.pathOf("box100x40.png"));
    Texture* pressed = TextureCache::getInstance().getTextureForKey(assets.pathOf("pressed.png"));
    Texture* disabled = TextureCache::getInstance().getTextureForKey(assets.pathOf("disabled.png"));
    // Each call visits with a fresh recorder, so entry 0 is the first texture of the current state
    // and not of an earlier one.
    auto drawn = [&] {
        RecordingRenderer r;
        button->visit(r, AffineTransform::identity());
        return r;
    };
    EXPECT_EQ(drawn().textures().at(0), normal);
    engine.touchDown({240, 400});
    EXPECT_EQ(drawn().textures().at(0), pressed);
    engine.touchUp({240, 400});
    button->setEnabled(false);
    EXPECT_EQ(drawn().textures().at(0), disabled);
    // Enabled again first, so the dimming is seen apart from the disabled state. Not bright halves
    // the colour: 255 becomes 127.
    button->setEnabled(true);
    button->setBright(false);
    EXPECT_EQ(drawn().vertices.at(0).color.r, 127);
}

} // namespace
