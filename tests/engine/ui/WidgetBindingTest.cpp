/*
 * Checks that widgets are bound by their name in a layout tree, and that an item's number can be
 * read from its name. The fixture builds the tree once per test and hangs it in the running scene,
 * so simulated touches travel the normal route to the button. Failed bindings are judged by two
 * things together: the null they return and the engine's log.
 */
#include "engine/ui/WidgetBinding.h"

#include "engine/testing/HeadlessSceneTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// A screen's layout in miniature: a button and a picture inside a wrapper, and a plain node
// that shares a widget's name further down.
class WidgetBindingTest : public HeadlessSceneTest {
protected:
    // The wrapper makes both widgets grandchildren of the root, so a search of the root's direct
    // children alone would not find them.
    WidgetBindingTest()
    {
        assets.writePicture("box100x40.png", 100, 40);
        root = Node::create();
        root->setName("screen.csb");
        Node* wrapper = Node::create();
        root->addChild(wrapper);
        ok = ui::Button::create("box100x40.png");
        ok->setName("ok");
        ok->setPosition(240, 400);   // covers x 190…290, y 380…420
        wrapper->addChild(ok);
        picture = ui::ImageView::create("box100x40.png");
        picture->setName("picture");
        wrapper->addChild(picture);
        scene->addChild(root);
    }

    Node* root = nullptr;
    ui::Button* ok = nullptr;
    ui::ImageView* picture = nullptr;
};

TEST_F(WidgetBindingTest, BoundButtonZoomsAndActsOnlyWhenTheTouchEndsOnIt)
{
    std::vector<Ref*> clicks;
    EXPECT_EQ(ui::bindButton(root, "ok", [&](Ref* sender) { clicks.push_back(sender); }), ok);
    EXPECT_TRUE(ok->isPressedActionEnabled());

    engine.touchDown({240, 400});
    EXPECT_TRUE(clicks.empty());   // not on touch began
    engine.touchUp({240, 400});
    // The sender handed to the callback is the bound button itself, and one tap gives one call.
    EXPECT_EQ(clicks, std::vector<Ref*>{ok});

    engine.touchDown({240, 400});
    engine.touchMove({240, 600});
    engine.touchUp({240, 600});    // slid off: nothing
    EXPECT_EQ(clicks.size(), 1u);
    // A binding that succeeds logs no warning.
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 0u);
}

TEST_F(WidgetBindingTest, MissingOrWrongKindAnswersNullWithOneWarningNamingIt)
{
    struct Case {
        const char* what;
        // Held as a function so that the binding runs inside the loop, after the log is cleared,
        // and not while the table is being built.
        std::function<Node*()> bind;
        const char* warning;
    };
    const Case cases[] = {
        {"missing button", [&] { return ui::bindButton(root, "back_all", [](Ref*) {}); }, "\"back_all\""},
        {"picture bound as a button", [&] { return ui::bindButton(root, "picture", [](Ref*) {}); },
         "not of the kind"},
        {"button bound as a picture", [&] { return ui::bindWidget<ui::ImageView>(root, "ok"); }, "not of the kind"},
        {"no layout at all", [&] { return ui::bindWidget<ui::ImageView>(nullptr, "picture"); }, "missing layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the warnings of earlier cases would add up and the count of one would fail
        // from the second case on.
        engine.clearLog();
        EXPECT_EQ(c.bind(), nullptr);
        EXPECT_EQ(engine.countLog(LogLevel::Warning), 1u);
        EXPECT_TRUE(engine.logContains(c.warning));
    }
    EXPECT_EQ(ui::bindWidget<ui::ImageView>(root, "picture"), picture);
    EXPECT_EQ(ui::bindWidget<Node>(root, "ok"), ok);   // any node kind will do for Node
}

TEST_F(WidgetBindingTest, NameIndexReadsTheItemNumberAtTheEndOfTheName)
{
    struct Case {
        const char* name;
        int index;
    };
    // Only digits that end the name count: "an_role_4" gives 4, while "close_all" and the empty
    // name give -1. Nine digits still fit an int.
    const Case cases[] = {
        {"cgz_gq0", 0}, {"cgz_gq12", 12}, {"an_role_4", 4}, {"close_all", -1}, {"", -1},
        {"n999999999", 999999999}, {"n12345678901", -1},   // beyond any item number: not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* item = Node::create();
        item->setName(c.name);
        EXPECT_EQ(ui::nameIndex(item), c.index);
    }
    // A null node gets the same answer as a name without a number.
    EXPECT_EQ(ui::nameIndex(nullptr), -1);
}

} // namespace
