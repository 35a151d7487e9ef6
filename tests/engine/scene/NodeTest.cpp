/*
 * Checks scene nodes from several sides: how size, anchor, position, scale, rotation and skew
 * combine into a transform and a bounding box, how a parent orders, finds, counts and owns its
 * children, and how opacity, colour and timers behave. Expected values are worked out by hand, or
 * come from a second computation such as a freshly made node or a full walk of the tree. Several
 * tests read a result, change one property and read again, so a result kept from before the change
 * would show up. Nodes come from create() as plain pointers, and a test holds a RefPtr where the
 * node must outlast its parent or the autorelease pool.
 */
#include "engine/scene/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

#include "engine/testing/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Vec2;

// Compares the two components apart, with a tolerance of 0.001, because sines, cosines and
// inverses leave small float errors. A failure is reported at the lines in here, not at the
// caller's, so put a SCOPED_TRACE around the calls if it must be clear which one failed.
void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

class NodeTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test here has its own engine. The
    // exact warning counts further down rely on that.
    engine::HeadlessEngine engine;
};

TEST_F(NodeTest, TransformAppliesAnchorScaleRotationThenPosition)
{
    Node* n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 300);
    expectNear(n->convertToWorldSpace({50, 25}), {200, 300}); // the anchor lands on the position
    n->setScale(2.0f);
    // The corner lies (50, 25) from the anchor, which scale 2 makes (100, 50), and the position
    // (200, 300) is added last. Scaling about the node's origin instead would give another point.
    expectNear(n->convertToWorldSpace({100, 50}), {300, 350});
    // Scale goes back to 1 so that the next two checks measure rotation alone.
    n->setScale(1.0f);
    n->setRotation(90.0f); // clockwise: the node's +x points down
    // This point is (10, 0) from the anchor and a clockwise quarter turn makes it (0, -10). The
    // next one is (0, 10) from the anchor and becomes (10, 0). Together they fix the direction of
    // both axes.
    expectNear(n->convertToWorldSpace({60, 25}), {200, 290});
    expectNear(n->convertToWorldSpace({50, 35}), {210, 300});
}

// A half turn on the Y rotation skew alone negates the node's x axis and leaves its y axis as it
// was. With the anchor at (20, 10), the corner (40, 20) is (20, 10) away, becomes (-20, 10) and
// lands on (80, 110).
TEST_F(NodeTest, YRotationSkewOf180MirrorsLeftToRight)
{
    Node* n = Node::create();
    n->setContentSize({40, 20});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(100, 100);
    n->setRotationSkewY(180.0f);
    expectNear(n->convertToWorldSpace({40, 20}), {80, 110}); // right edge now on the left, top still up
    expectNear(n->convertToWorldSpace({0, 0}), {120, 90});
    // Mirroring swaps the left and right edges, so the box must be rebuilt from the smaller and
    // larger x. It still starts at 80 with a positive width of 40.
    Rect box = n->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 80, 1e-3f);
    EXPECT_NEAR(box.size.width, 40, 1e-3f);
}

// At 45 degrees the tangent is 1, so the skew adds the full 10 of one coordinate to the other.
// Anchor and position keep their defaults, which add no offset here, and the X skew is reset
// before the Y skew is tried.
TEST_F(NodeTest, SkewLeansTheAxes)
{
    Node* n = Node::create();
    n->setSkewX(45.0f);
    expectNear(n->convertToWorldSpace({0, 10}), {10, 10});
    n->setSkewX(0.0f);
    n->setSkewY(45.0f);
    expectNear(n->convertToWorldSpace({10, 0}), {10, 10});
}

// The parent's uneven scale together with a rotation makes the way back a true matrix inverse;
// negating the angle and dividing by one scale would not do. The last check ties the two levels
// together: a world point seen from the parent is the child's own point after the child's
// transform alone.
TEST_F(NodeTest, WorldConversionRoundTripsThroughNestedParents)
{
    Node* parent = Node::create();
    parent->setPosition(50, 60);
    parent->setScale(2.0f, 0.5f);
    parent->setRotation(30.0f);
    Node* child = Node::create();
    child->setPosition(10, 20);
    child->setRotation(-45.0f);
    parent->addChild(child);
    Vec2 world = child->convertToWorldSpace({3, 4});
    expectNear(child->convertToNodeSpace(world), {3, 4});
    expectNear(parent->convertToNodeSpace(world), child->getNodeToParentTransform().apply(Vec2{3, 4}));
}

TEST_F(NodeTest, BoundingBoxIsInParentSpace)
{
    Node* n = Node::create();
    n->setContentSize({100, 40});
    n->setAnchorPoint({0.5f, 0.0f});
    n->setPosition(240, 10);
    n->setScale(0.5f);
    // The anchor is 50 units in, or 25 after scaling, so the left edge is 240 - 25 = 215. The size
    // halves to 50 by 20. These numbers have exact float values, so no tolerance is needed.
    EXPECT_EQ(n->getBoundingBox(), (Rect{215, 10, 50, 20}));
}

// The box is worked out from the products taken apart; it must be the very box of the four
// transformed corners, bit for bit, whatever the node's turn, scale, skew and anchor.
TEST_F(NodeTest, BoundingBoxIsExactlyTheBoxOfTheTransformedCorners)
{
    // The rows mix equal and unequal rotations on the two axes, negative scales, skew, and anchors
    // at corners, edges and centre. Signs therefore change which corner supplies which edge of the
    // box. A new row must follow the field order, since the values are matched by position.
    const struct {
        float rotationX, rotationY, scaleX, scaleY, skewX;
        Vec2 anchor;
    } cases[] = {
        {0, 0, 1, 1, 0, {0, 0}},        {0, 180, 1, 1, 0, {0.5f, 0.5f}},   {33.3f, 33.3f, 0.7f, 1.3f, 0, {0.2f, 0.9f}},
        {-121, 47, -1, 2, 0, {0.5f, 0}}, {270.5f, 270.5f, 0.35f, 0.35f, 12, {1, 1}}, {90, 90, 1, -1, 0, {0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        Node* n = Node::create();
        n->setContentSize({37.5f, 91.25f});
        n->setAnchorPoint(c.anchor);
        n->setPosition(123.456f, -78.9f);
        n->setRotationSkewX(c.rotationX);
        n->setRotationSkewY(c.rotationY);
        n->setScale(c.scaleX, c.scaleY);
        n->setSkewX(c.skewX);
        const AffineTransform& t = n->getNodeToParentTransform();
        const Vec2 corners[] = {t.apply(Vec2{0, 0}), t.apply(Vec2{37.5f, 0}), t.apply(Vec2{0, 91.25f}),
                                t.apply(Vec2{37.5f, 91.25f})};
        // Starting from the first corner rather than from zero matters: a box that lies wholly on
        // one side of the origin would otherwise be stretched to reach it.
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vec2& p : corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Width and height are formed as maximum minus minimum, in float, because another way of
        // computing them could round differently and break the exact comparison.
        EXPECT_EQ(n->getBoundingBox(), (Rect{minX, minY, maxX - minX, maxY - minY})) << "turned " << c.rotationX;
    }
}

// Sine and cosine are kept for the last rotation: a node turned again, moved, or turned back to
// none has the transform a new node with the same values has.
TEST_F(NodeTest, ATurnedAgainNodeHasTheTransformOfANewOne)
{
    // The lambda's deduced return type is a plain value, so the transform is copied out before the
    // RefPtr lets go of the node.
    auto fresh = [](float rotation, const Vec2& at) {
        RefPtr<Node> n(Node::create());
        n->setContentSize({40, 20});
        n->setRotation(rotation);
        n->setPosition(at);
        return n->getNodeToParentTransform();
    };
    Node* n = Node::create();
    n->setContentSize({40, 20});
    // 30 comes twice to cover setting the same angle again, and 0 follows 75 to cover a return to
    // no rotation after sine and cosine have been worked out for another angle.
    for (float rotation : {30.0f, 30.0f, 75.0f, 0.0f, -15.0f}) {
        n->setRotation(rotation);
        // The transform is read between turning and moving, so the move starts from one already
        // worked out for the new angle. Without this read, both changes would be taken up
        // together.
        n->getNodeToParentTransform();
        n->setPosition(10 + rotation, 5);
        EXPECT_EQ(n->getNodeToParentTransform(), fresh(rotation, {10 + rotation, 5})) << rotation;
    }
    // The last pass left the node at (10 - 15, 5), so turning back to 0 must leave a pure
    // translation by (-5, 5), with no trace of the sine of -15 degrees.
    n->setRotation(0.0f);
    EXPECT_EQ(n->getNodeToParentTransform(), AffineTransform::translation(10 - 15, 5));
}

// Moving keeps the rest of the transform and of the box; whatever changed in between, a node's
// transform and box are a new node's with the same values, to the last bit.
TEST_F(NodeTest, AMovedNodeHasTheTransformAndBoxOfANewOne)
{
    // The full set of values the followed node should have by now. It grows along with the steps,
    // so a fresh node can be given the same values in one go.
    struct Look {
        Vec2 at{0, 0}, anchor{0, 0};
        engine::Size size{40, 20};
        float scaleX = 1, scaleY = 1, rotation = 0, skewX = 0;
    };
    auto apply = [](Node& n, const Look& l) {
        n.setContentSize(l.size);
        n.setAnchorPoint(l.anchor);
        n.setScale(l.scaleX, l.scaleY);
        n.setRotation(l.rotation);
        n.setSkewX(l.skewX);
        n.setPosition(l.at);
    };
    Look look;
    // Each step changes one value of the look and sets only that one on the node followed.
    const struct {
        const char* what;
        // The assignments inside the calls store the value in the look and hand that same value to
        // the node, so the two can't drift apart. The steps build on one another: moves come after
        // the turn, the scale, the anchor and the skew, to check that moving keeps what those set.
        std::function<void(Look&, Node&)> change;
    } steps[] = {
        {"move", [](Look& l, Node& n) { n.setPosition(l.at = {13.3f, -7.1f}); }},
        {"turn", [](Look& l, Node& n) { n.setRotation(l.rotation = 33.0f); }},
        {"move after the turn", [](Look& l, Node& n) { n.setPosition(l.at = {101.7f, 250.9f}); }},
        {"scale", [](Look& l, Node& n) { n.setScale(l.scaleX = 0.7f, l.scaleY = -1.3f); }},
        {"move again", [](Look& l, Node& n) { n.setPosition(l.at = {-3.3f, 0.1f}); }},
        {"anchor", [](Look& l, Node& n) { n.setAnchorPoint(l.anchor = {0.5f, 0.25f}); }},
        {"move with the anchor", [](Look& l, Node& n) { n.setPosition(l.at = {7.7f, 9.9f}); }},
        {"resize", [](Look& l, Node& n) { n.setContentSize(l.size = {17.5f, 91.0f}); }},
        {"skew", [](Look& l, Node& n) { n.setSkewX(l.skewX = 12.0f); }},
        {"move last", [](Look& l, Node& n) { n.setPosition(l.at = {480.1f, 799.9f}); }},
    };
    Node* n = Node::create();
    apply(*n, look);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        n->getBoundingBox(); // what was worked out before the change
        step.change(look, *n);
        RefPtr<Node> fresh(Node::create());
        apply(*fresh, look);
        EXPECT_EQ(n->getBoundingBox(), fresh->getBoundingBox());
        EXPECT_EQ(n->getNodeToParentTransform(), fresh->getNodeToParentTransform());
        // Transforming the content rectangle directly is a third route to the box. It would catch
        // an error that the followed node and the fresh one have in common.
        const Rect box = n->getNodeToParentTransform().apply(Rect{0, 0, look.size.width, look.size.height});
        EXPECT_EQ(n->getBoundingBox(), box);
    }
}

TEST_F(NodeTest, ChildrenSortByZStableForEqualZ)
{
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
    // The list reads the same before and after, but for another reason: a now has order 0 and
    // stands behind b, which had 0 already. Raising b to 1 then puts it behind c, which leaves a
    // alone at 0.
    a->setLocalZOrder(0); // re-ordering puts it last among its new equals
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
    b->setLocalZOrder(1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, a, c, b}));
}

TEST_F(NodeTest, LookupByTagNameAndRecursiveName)
{
    Node* root = Node::create();
    Node* panel = Node::create();
    Node* button = Node::create();
    // The third argument of addChild is a name here and a tag on the next line. The button gets
    // its name only after it was added, so lookup has to see names set later.
    root->addChild(panel, 0, "panel");
    panel->addChild(button, 0, 7);
    button->setName("hxzd_zt");
    EXPECT_EQ(root->getChildByName("panel"), panel);
    EXPECT_EQ(root->getChildByName("hxzd_zt"), nullptr); // not a direct child
    EXPECT_EQ(root->findDescendantByName("hxzd_zt"), button);
    EXPECT_EQ(panel->getChildByTag(7), button);
    EXPECT_EQ(root->getChildByTag(7), nullptr);
    EXPECT_EQ(root->findDescendantByName("missing"), nullptr);
}

std::size_t walkCount(const Node* node)
{
    // Starts at 1 for the node itself, so a leaf counts as 1 and a subtree's count includes its
    // root, the same convention as getSubtreeNodeCount.
    std::size_t count = 1;
    for (const Node* child : node->getChildren()) count += walkCount(child);
    return count;
}

// The kept count is what a walk finds, through every way children come and go, and the revision
// moves exactly when a lookup below a node could answer differently.
TEST_F(NodeTest, SubtreeCountAndRevisionFollowEveryChangeBelow)
{
    RefPtr<Node> root = Node::create();
    Node* panel = Node::create();
    Node* branch = Node::create();
    Node* leaf = Node::create();
    branch->addChild(leaf);
    branch->addChild(Node::create());
    EXPECT_EQ(branch->getSubtreeNodeCount(), 3u);
    root->addChild(panel, 0, "panel");
    panel->addChild(branch, 0, "branch"); // a whole subtree comes in at once
    EXPECT_EQ(root->getSubtreeNodeCount(), 5u);
    EXPECT_NE(root->getSubtreeRevision(), RefPtr<Node>(Node::create())->getSubtreeRevision());

    struct Change {
        const char* what;
        std::function<void()> apply;
        bool changesShape;
    };
    Node* spare = Node::create();
    // Keeps the spare node alive in the test's own right, since it is added in one step and taken
    // out of its parent in the next.
    RefPtr<Node> keepSpare = spare;
    // The order matters. The spare must be added before it can be removed, and the refused add
    // needs leaf still below branch. Removing every child comes last, as it cuts off the subtree
    // the other steps work on.
    const Change changes[] = {
        {"move a node", [&] { leaf->setPosition(3, 4); }, false},
        {"hide a node", [&] { leaf->setVisible(false); }, false},
        {"tag a node", [&] { leaf->setTag(9); }, false},
        {"rename a node", [&] { leaf->setName("found"); }, true},
        {"re-order a node", [&] { branch->setLocalZOrder(-2); }, true},
        {"add a node", [&] { leaf->addChild(spare); }, true},
        {"remove a node", [&] { spare->removeFromParent(); }, true},
        {"refuse a node that has a parent", [&] { root->addChild(leaf); }, false},
        {"remove every child", [&] { panel->removeAllChildren(); }, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const std::uint64_t before = root->getSubtreeRevision();
        change.apply();
        // Compares whether the revision moved, not by how much, so one change may bump it more
        // than once. Moving, hiding and tagging must leave it alone.
        EXPECT_EQ(root->getSubtreeRevision() != before, change.changesShape);
        EXPECT_EQ(root->getSubtreeNodeCount(), walkCount(root.get()));
        EXPECT_EQ(panel->getSubtreeNodeCount(), walkCount(panel));
    }
    // Root and panel are left. The single warning expected below comes from the refused add.
    EXPECT_EQ(root->getSubtreeNodeCount(), 2u);
    EXPECT_EQ(branch->getSubtreeNodeCount(), 3u); // the removed subtree keeps its own count
    EXPECT_EQ(engine.countLog(engine::LogLevel::Warning), 1u);
}

TEST_F(NodeTest, ParentRetainsChildrenAndReleasesThemOnRemoval)
{
    // Counted before the nodes exist but after the engine was built, so the engine's own objects
    // are part of the baseline.
    std::size_t before = engine::Ref::liveCount();
    engine::RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    engine.step(); // drains the pool: the parent's reference is now the only one
    EXPECT_EQ(child->getReferenceCount(), 1u);
    EXPECT_EQ(child->getParent(), parent.get());
    // Without this reference, removeChild would drop the last one and the checks on child below
    // would read a destroyed node.
    engine::RefPtr<Node> kept = child;
    parent->removeChild(child);
    EXPECT_EQ(child->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    kept = nullptr;
    EXPECT_EQ(engine::Ref::liveCount(), before + 1);
    parent = nullptr;
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST_F(NodeTest, AddingANodeThatHasAParentOrBelowItselfIsRefused)
{
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    Node* other = Node::create();
    other->addChild(b);
    EXPECT_EQ(b->getParent(), a);
    // a has no parent at this point, so the refusal can only come from a being an ancestor of b.
    // Accepting it would make a loop that a recursive walk would never leave.
    b->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(engine.countLog(engine::LogLevel::Warning), 2u);
}

TEST_F(NodeTest, OpacityCascadesOnlyFromCascadingParents)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    Node* grandchild = Node::create();
    parent->addChild(child);
    child->addChild(grandchild);
    child->setOpacity(128);
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 128); // parent does not cascade
    parent->setCascadeOpacityEnabled(true);
    // Opacities multiply on a scale of 255: 128 × 128 / 255 is about 64.25, kept as 64. The
    // grandchild's own 255 leaves that 64 unchanged once the child cascades too.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 255); // child does not cascade
    child->setCascadeOpacityEnabled(true);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 64);
    parent->setCascadeColorEnabled(true);
    parent->setColor({255, 0, 128});
    // The child's own colour is white, the neutral value, so it shows the parent's colour as it
    // is. getColor still returns the child's own setting, which cascading must not overwrite.
    EXPECT_EQ(child->getDisplayedColor(), (engine::Color3B{255, 0, 128}));
    EXPECT_EQ(child->getColor(), engine::Color3B::white());
}

TEST_F(NodeTest, MemberFunctionTimersAreKeyedByTheMethod)
{
    struct Gun : Node {
        int one = 0, two = 0;
        void shootOne(float) { ++one; }
        void shootTwo(float) { ++two; }
    };
    // Made with new because the inherited create() returns a plain Node. After autorelease, the
    // scene's reference keeps the gun alive.
    auto* gun = new Gun();
    gun->autorelease();
    engine.runScene(engine::Scene::create());
    engine.runningScene()->addChild(gun);
    gun->schedule(&Gun::shootOne);
    gun->schedule(&Gun::shootTwo, 0.1f);
    EXPECT_TRUE(gun->isScheduled(&Gun::shootOne));
    engine.step(6);
    // Only one method is cancelled, halfway through 12 steps. shootOne ran on the first 6, while
    // shootTwo, at 0.1 s, ran on steps 6 and 12, so it kept its timing through the other's
    // removal.
    gun->unschedule(&Gun::shootOne);
    engine.step(6);
    EXPECT_EQ(gun->one, 6);
    EXPECT_EQ(gun->two, 2);
    EXPECT_FALSE(gun->isScheduled(&Gun::shootOne));
    EXPECT_TRUE(gun->isScheduled(&Gun::shootTwo));
}

} // namespace
