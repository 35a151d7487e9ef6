/*
 * Checks how LayoutReader turns layout documents into node trees, timelines and picture lists, and
 * how it copes with bad ones. The tests read a prepared fixture or write small JSON documents to
 * the fixture's asset folder, load them by name, and look up nodes by name to compare their
 * properties. Warnings are checked through the engine log, which is cleared first wherever an
 * older message could satisfy the check. A final test also calls the document parser directly, to
 * see which values it keeps before any node exists.
 */
#include "engine/layout/LayoutReader.h"
#include "engine/testing/HeadlessSceneTest.h"

#include "engine/layout/LayoutDocument.h"
#include "engine/layout/Timeline.h"
#include "engine/particle/ParticleSystemQuad.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <cmath>

using namespace engine;

namespace {

// The committed layout fixtures, behind a temporary folder for documents a test writes itself.
class LayoutReaderTest : public HeadlessSceneTest {
protected:
    // Adds the fixture folder to the asset search, so a test can load a prepared document and its
    // own written ones in the same way.
    LayoutReaderTest() { assets.alsoSearch(NG_LAYOUT_FIXTURES); }
};

// Gives null both when no node has the name and when the node found is of another type, so one
// null check covers a lookup and its type.
template <typename T>
T* named(Node* root, const char* name)
{
    return dynamic_cast<T*>(ui::seekNodeByName(root, name));
}

TEST_F(LayoutReaderTest, BuildsTheTreeWithNamedWidgetsOfEveryType)
{
    Node* root = LayoutReader::createNode("sample.csb");
    ASSERT_NE(root, nullptr);
    // The tree has to be on stage for the tap further down to reach the button.
    scene->addChild(root);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(480, 800));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0, 0));

    auto* title = named<ui::TextBMFont>(root, "zt_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "NEBULA GUARD");
    EXPECT_EQ(title->getScaleX(), 2.0f);
    EXPECT_EQ(title->getColor(), (Color3B{120, 200, 255}));
    EXPECT_GT(title->getContentSize().width, 0);

    auto* star = named<Sprite>(root, "star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getRotation(), 45);
    EXPECT_EQ(star->getContentSize(), Size(32, 32));
    auto* mirrored = named<Sprite>(root, "star_mirror");
    EXPECT_TRUE(mirrored->isFlippedX());
    EXPECT_EQ(mirrored->getOpacity(), 128);

    auto* bar = named<ui::LoadingBar>(root, "Loading_tt");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getParent()->getName(), "card");
    auto* power = named<ui::TextAtlas>(root, "zt_zhanDL");
    ASSERT_NE(power, nullptr);
    EXPECT_EQ(power->getString(), "4096");
    // Four digits across 48 pixels make each character 12 wide and 16 high.
    EXPECT_EQ(power->getContentSize(), Size(48, 16));

    auto* list = named<ui::ScrollView>(root, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), Size(360, 120));
    // The content is 240 high inside a 120-high view, so half of it lies outside at a time.
    EXPECT_EQ(list->getInnerContainerSize(), Size(360, 240));
    EXPECT_EQ(list->getChildrenCount(), 4u);
    // Rows described as children of the list are placed in its inner container, the part that
    // scrolls, rather than directly under the list.
    EXPECT_EQ(named<Node>(root, "row_2")->getParent(), list->getInnerContainer());

    auto* close = dynamic_cast<ui::Button*>(ui::seekWidgetByName(root, "close_all"));
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(close->isPressedActionEnabled());
    EXPECT_EQ(close->getTag(), 7);
    EXPECT_EQ(close->getLocalZOrder(), 2);
    EXPECT_EQ(named<ui::TextBMFont>(close, "lingQ")->getParent(), close);

    // The nested layout's root takes this document's name and position; its own nodes come along.
    Node* badge = named<Node>(root, "badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), Vec2(400, 120));
    EXPECT_EQ(badge->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto* badgeImage = named<ui::ImageView>(badge, "kj_badge");
    ASSERT_NE(badgeImage, nullptr);
    EXPECT_EQ(badgeImage->getContentSize(), Size(64, 64));   // stretched from 32 × 32

    EXPECT_NE(named<ParticleSystemQuad>(root, "sparkle"), nullptr);

    // Loads the description alone, without building nodes; the named frame ranges are read from
    // there.
    auto document = LayoutReader::loadDocument("sample.csb");
    ASSERT_TRUE(document);
    const LayoutFrameRange* idle = document->findFrameRange("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->start, 30);
    EXPECT_EQ(idle->end, 60);
    EXPECT_EQ(document->findFrameRange("attack"), nullptr);

    // Pressing the loaded button works like any button.
    int ended = 0;
    // Adds one for ENDED and zero for the other phases, so a single tap must leave exactly 1.
    close->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType t) { ended += t == ui::Widget::TouchEventType::ENDED; });
    engine.tap({240, 200});
    EXPECT_EQ(ended, 1);

    // A new tree per call.
    Node* again = LayoutReader::createNode("sample.csb");
    EXPECT_NE(again, root);
    // A different root could still share its children, so a widget deep in the tree is compared as
    // well.
    EXPECT_NE(ui::seekNodeByName(again, "zt_title"), title);

    // Cleared so that the name can only come from the failed lookup that follows.
    engine.clearLog();
    EXPECT_EQ(ui::seekWidgetByName(root, "no_such_widget"), nullptr);
    EXPECT_TRUE(engine.logContains("no_such_widget"));
}

TEST_F(LayoutReaderTest, BrokenDocumentsAreWarnedAboutAndNeverCrash)
{
    // One broken document and what is expected of it. loads is false when the whole document is
    // refused, and true when only the faulty part is dropped and a node is still built; a warning
    // is expected either way.
    struct Case {
        const char* name;
        const char* json;
        bool loads;
        const char* warning;   // part of the expected warning
    };
    const Case cases[] = {
        {"not JSON", "{ \"root\": ", false, "not JSON"},
        {"no root", "{ \"version\": 1 }", false, "root"},
        {"newer version", "{ \"version\": 2, \"root\": {} }", false, "version 2"},
        {"unknown type", "{ \"root\": { \"type\": \"hologram\", \"name\": \"h\" } }", true, "hologram"},
        {"wrong kind", "{ \"root\": { \"name\": \"r\", \"position\": \"left\" } }", true, "position"},
        {"bad child", "{ \"root\": { \"children\": [ 3 ] } }", true, "not an object"},
        {"self include", "{ \"root\": { \"type\": \"layout\", \"file\": \"case.csb\" } }", true, "includes itself"},
        {"missing picture", "{ \"root\": { \"type\": \"sprite\", \"picture\": \"none.png\" } }", true, "none.png"},
        {"bad frame range", "{ \"frameRanges\": { \"x\": [5, 2] }, \"root\": {} }", true, "frame range"},
        {"bad track", "{ \"root\": {}, \"timeline\": { \"tracks\": [ { \"node\": \"x\" } ] } }", true, "track"},
    };
    for (const Case& c : cases) {
        // Every case reuses the name case.csb, so a cached document from the previous round would
        // answer instead of the new text. The name is also fixed by the "self include" case, which
        // refers to case.csb from within itself.
        LayoutReader::purgeCache();
        assets.write("case.csb", c.json);
        engine.clearLog();
        std::string error;
        Node* node = LayoutReader::tryCreateNode("case.csb", &error);
        // The strict entry point gives null for a refused document, and the error text then
        // explains a mismatch in the test output.
        EXPECT_EQ(node != nullptr, c.loads) << c.name << ": " << error;
        EXPECT_TRUE(engine.logContains(c.warning)) << c.name;
        // The forgiving entry point always gives a node and a timeline.
        EXPECT_NE(LayoutReader::createNode("case.csb"), nullptr) << c.name;
        EXPECT_NE(LayoutReader::createTimeline("case.csb"), nullptr) << c.name;
    }

    engine.clearLog();
    Node* missing = LayoutReader::createNode("nowhere.csb");
    LayoutReader::createNode("nowhere.csb");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getChildrenCount(), 0u);
    // Both calls return a usable node, but the missing file is reported by the first one only.
    EXPECT_EQ(engine.countLog(LogLevel::Warning), 1u);   // once per file

    // JSON nested absurdly deep is refused before parsing; a deep but sane tree loses only its
    // deepest nodes (names with brackets do not count as nesting).
    std::string deep = "{ \"root\": ";
    // Each round opens an object and an array, so 5000 rounds nest 10000 levels, plus the
    // outermost and innermost objects.
    for (int i = 0; i < 5000; ++i) deep += "{ \"children\": [ ";
    deep += "{}";
    for (int i = 0; i < 5000; ++i) deep += " ] }";
    deep += " }";
    assets.write("deep.csb", deep);
    EXPECT_EQ(LayoutReader::tryCreateNode("deep.csb"), nullptr);
    EXPECT_TRUE(engine.logContains("deeper"));
    std::string fairlyDeep = "{ \"root\": ";
    // 100 rounds make 200 real levels, plus two. The unclosed brackets in the names would add
    // another 200 to a count that did not skip strings, and could get a sane document refused.
    for (int i = 0; i < 100; ++i) fairlyDeep += "{ \"name\": \"[{\", \"children\": [ ";
    fairlyDeep += "{}";
    for (int i = 0; i < 100; ++i) fairlyDeep += " ] }";
    fairlyDeep += " }";
    assets.write("fairly-deep.csb", fairlyDeep);
    engine.clearLog();
    // Unlike the document before it, this one must load: the limit on tree depth trims children
    // with a warning instead of rejecting the file.
    EXPECT_NE(LayoutReader::tryCreateNode("fairly-deep.csb"), nullptr);
    EXPECT_TRUE(engine.logContains("children dropped"));
}

// Nested layout files build sixteen levels deep; the seventeenth is an empty node, with a warning.
TEST_F(LayoutReaderTest, NestedFilesStopSixteenLevelsDown)
{
    // Writes n0.csb to n16.csb, seventeen files, each but the last including the next one. The
    // root of file n3.csb, for example, is named level3 and holds a nested layout pointing to
    // n4.csb.
    for (int level = 0; level <= 16; ++level) {
        const std::string name = "\"name\": \"level" + std::to_string(level) + "\"";
        const std::string inner = "{ \"type\": \"layout\", \"file\": \"n" + std::to_string(level + 1) + ".csb\" }";
        assets.write("n" + std::to_string(level) + ".csb",
                     "{ \"root\": { " + name + (level < 16 ? ", \"children\": [ " + inner + " ]" : "") + " } }");
    }
    engine.clearLog();
    Node* root = LayoutReader::createNode("n0.csb");
    Node* deepest = named<Node>(root, "level15");
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(named<Node>(root, "level16"), nullptr);
    // The place of n16.csb is still taken by one node, so level15 keeps its child count, but that
    // node has neither the name level16 nor any children.
    ASSERT_EQ(deepest->getChildrenCount(), 1u);
    EXPECT_EQ(deepest->getChildren().front()->getChildrenCount(), 0u);
    EXPECT_TRUE(engine.logContains("nested layout n16.csb includes itself (or nests too deep)"));
}

// What a screen loads before it is built: every picture of the tree, of nested layouts and of the
// timeline's picture keys, once each, first named first; a layout that includes itself ends.
TEST_F(LayoutReaderTest, PictureFilesListsTheTreeTheNestedLayoutsAndTheTimeline)
{
    // The two files include each other, so a walk that did not notice the loop would never finish.
    assets.write("inner.csb", R"({ "root": { "name": "i", "children": [
        { "type": "sprite", "name": "s", "picture": "b.png" }, { "type": "layout", "file": "outer.csb" } ] },
        "timeline": { "duration": 2, "tracks": [ { "node": "s", "property": "picture",
                      "keys": [ { "frame": 0, "value": "c.png" }, { "frame": 2, "value": "a.png" } ] } ] } })");
    assets.write("outer.csb", R"({ "root": { "name": "o", "children": [
        { "type": "sprite", "name": "s", "picture": "a.png" },
        { "type": "button", "name": "go", "normal": "d.png", "pressed": "e.png" },
        { "type": "layout", "file": "inner.csb" } ] } })");
    // The walk gives a.png, then the button's d.png and e.png, then enters inner.csb for b.png.
    // There the way back to outer.csb is cut off, and the timeline adds c.png; its a.png is
    // already listed.
    EXPECT_EQ(LayoutReader::pictureFiles("outer.csb"), (std::vector<std::string>{"a.png", "d.png", "e.png", "b.png", "c.png"}));
    EXPECT_TRUE(LayoutReader::pictureFiles("missing.csb").empty());
}

TEST_F(LayoutReaderTest, SkewIsReadPerAxis)
{
    // The two values differ so that swapped axes, or one value used for both, would show.
    assets.write("skew.csb", "{ \"root\": { \"name\": \"r\", \"skew\": [10, 20] } }");
    Node* root = LayoutReader::createNode("skew.csb");
    EXPECT_EQ(root->getSkewX(), 10.0f);
    EXPECT_EQ(root->getSkewY(), 20.0f);
}

} // namespace

// Numbers JSON can hold but a float cannot (1e300) would become infinite positions and sizes; they
// are refused like any wrong value. Opacity and colour saturate however large the number.
TEST_F(LayoutReaderTest, NumbersBeyondFloatRangeAreRefusedAndBytesSaturate)
{
    LayoutDocument document;
    std::string error;
    // One component out of range spoils the whole value: position is refused although its 5 is
    // fine. 1e39 is just past the largest float, about 3.4e38, while 1e30 fits, so opacity reaches
    // the byte limit as an ordinary large number.
    ASSERT_TRUE(LayoutDocument::parse(R"({ "root": { "name": "r", "position": [1e300, 5], "scale": 1e39,
        "rotation": -1e300, "size": [10, 20], "opacity": 1e30, "color": [1e300, -1e300, 300] },
        "timeline": { "duration": 10, "tracks": [ { "node": "r", "property": "position",
                      "keys": [ { "frame": 0, "value": [0, 0] }, { "frame": 5, "value": [1e300, 0] } ] } ] } })",
                                      "big.csb", document, error))
        << error;
    const LayoutNodeDesc& root = document.root;
    // An empty optional means the document did not set the value, so a refused number is treated
    // like an absent one.
    EXPECT_FALSE(root.position.has_value());
    EXPECT_FALSE(root.scale.has_value());
    EXPECT_FALSE(root.rotation.has_value());
    ASSERT_TRUE(root.size.has_value());
    EXPECT_EQ(*root.size, Size(10, 20));
    ASSERT_TRUE(root.opacity.has_value());
    EXPECT_EQ(*root.opacity, 255);
    ASSERT_TRUE(root.color.has_value());
    // Each channel is clamped to 0 to 255 on its own: 1e300 gives 255, -1e300 gives 0 and 300
    // gives 255.
    EXPECT_EQ(root.color->r, 255);
    EXPECT_EQ(root.color->g, 0);
    EXPECT_EQ(root.color->b, 255);
    // Whether the key holding 1e300 is dropped or altered is left open; what matters is that no
    // infinite x is left in any key that remains.
    for (const TimelineTrack& track : document.timeline.tracks)
        for (const TimelineKey& key : track.keys) EXPECT_TRUE(std::isfinite(key.values[0])) << key.frame;

    // A character map's cell becomes an int pixel count: a cell larger than any picture is refused.
    engine.clearLog();
    // 1e30 is a valid float, so the float range check lets it through, but it is far beyond an
    // int, which ends near 2.1e9. The cell size needs its own limit, and falls back to an empty
    // Size.
    ASSERT_TRUE(LayoutDocument::parse(
        R"({ "root": { "type": "charmap-label", "picture": "font/digits.png", "cellSize": [1e30, 1e30] } })",
        "cells.csb", document, error));
    EXPECT_EQ(document.root.cellSize, Size());
    EXPECT_TRUE(engine.logContains("cellSize"));

    // A timeline's opacity saturates too, even from a key as large as a float gets.
    assets.write("fade.csb", R"({ "root": { "name": "r", "children": [ { "name": "glow" } ] },
        "timeline": { "duration": 10, "tracks": [ { "node": "glow", "property": "opacity",
                      "keys": [ { "frame": 0, "value": -3e38 }, { "frame": 10, "value": 3e38 } ] } ] } })");
    Node* tree = LayoutReader::createNode("fade.csb");
    scene->addChild(tree);
    Timeline* timeline = LayoutReader::createTimeline("fade.csb");
    // The timeline is created from the file alone and learns which tree to act on here, so this
    // must come before any frame is sought.
    tree->runAction(timeline);
    // The keys hold -3e38 and 3e38. Each fits a float, but their difference, 6e38, does not, so
    // blending between them could overflow; at the keys themselves the opacity must be exactly 0
    // and 255.
    timeline->gotoFrameAndPause(0);
    EXPECT_EQ(ui::seekNodeByName(tree, "glow")->getOpacity(), 0);
    timeline->gotoFrameAndPause(10);
    EXPECT_EQ(ui::seekNodeByName(tree, "glow")->getOpacity(), 255);
}
