/*
 * Builds a small scene of nodes that log their names, draws one frame, sends one touch, and checks
 * that the touch asks the nodes in exactly the reverse of the draw order. add() gives each node a
 * touch listener that logs the same name, so the two lists can be compared directly. The test then
 * changes z orders and visibility and repeats the round on the same tree.
 */
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace engine;

// Drops the triangles, since the test looks at the order of the draw calls and not at pixels.
struct NoPixels : Renderer {
    void drawTriangles(const Texture*, const Vertex*, std::size_t, BlendMode) override {}
};

// Notes its name when drawn and when a touch asks it (it never claims, so every node is asked).
class Marked : public Node {
public:
    using Node::init;
    bool init(std::string name, std::vector<std::string>* drawn)
    {
        _name = std::move(name);
        _drawn = drawn;
        return Node::init();
    }
    void draw(Renderer&, const AffineTransform&) override { _drawn->push_back(_name); }
    const std::string& name() const { return _name; }

private:
    std::string _name;
    std::vector<std::string>* _drawn = nullptr;
};

class DrawOrderTest : public ::testing::Test {
protected:
    void SetUp() override { engine.runScene(Scene::create()); }

    Marked* add(const std::string& name, int z, Node* parent = nullptr)
    {
        auto* node = createAutoreleased<Marked>(name, &drawn);
        (parent ? parent : engine.runningScene())->addChild(node, z);
        auto* listener = EventListenerTouchOneByOne::create();
        // The name is captured by copy because the reference parameter may be gone when the touch
        // arrives.
        listener->onTouchBegan = [this, name](Touch*, Event*) {
            asked.push_back(name);
            return false;
        };
        engine.director().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
        return node;
    }

    // What one frame draws, bottom first, and the order one touch asks in, topmost first.
    void drawAndTouch()
    {
        drawn.clear();
        asked.clear();
        NoPixels renderer;
        engine.director().drawScene(renderer);
        engine.touchDown({0, 0});
        engine.touchUp({0, 0});
    }

    // Nodes and listeners write into these lists through pointers. They are declared before the
    // engine so that they are destroyed after it.
    std::vector<std::string> drawn;
    std::vector<std::string> asked;
    HeadlessEngine engine;
};

TEST_F(DrawOrderTest, TouchesAskNodesInReverseDrawOrderAfterEveryChange)
{
    Marked* a = add("a", 0);
    add("a-under-1", -2, a);
    add("a-under-2", -2, a);   // equal z: by arrival
    add("a-over", 1, a);
    Marked* b = add("b", -1);
    add("b-child", 0, b);
    Marked* hidden = add("hidden", 3);
    add("hidden-child", 0, hidden);
    hidden->setVisible(false);
    add("d", 3);

    drawAndTouch();
    // b (z -1) comes before a (z 0). Children of a with negative z are drawn before a itself, the
    // one at 1 after it. A hidden node takes its whole subtree out of both lists.
    const std::vector<std::string> first{"b", "b-child", "a-under-1", "a-under-2", "a", "a-over", "d"};
    EXPECT_EQ(drawn, first);
    EXPECT_EQ(asked, std::vector<std::string>(first.rbegin(), first.rend()));

    // Reordered and shown between two frames: the next touch already follows the new order.
    a->setLocalZOrder(5);
    b->setLocalZOrder(4);
    hidden->setVisible(true);
    drawAndTouch();
    // The top level now sorts as hidden 3, d 3, b 4, a 5, and each subtree moves along with its
    // root.
    const std::vector<std::string> second{"hidden", "hidden-child", "d", "b", "b-child",
                                          "a-under-1", "a-under-2", "a", "a-over"};
    EXPECT_EQ(drawn, second);
    EXPECT_EQ(asked, std::vector<std::string>(second.rbegin(), second.rend()));
}

} // namespace
