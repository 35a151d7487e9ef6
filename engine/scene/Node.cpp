/*
 * Keeps a tree of retained nodes and passes position, opacity, colour, stage state and drawing
 * down it. Setters mark only cached transforms dirty, and the getters rebuild them on demand;
 * opacity and colour are instead pushed through the subtree at once. Adding or removing a child
 * adjusts the node counts and revisions up to the root, while sorting waits until the order is
 * asked for. A child gets its enter calls after it is linked and its exit calls before it is
 * unlinked, so handlers can still reach the parent. Timers and actions live in the Director's
 * services, keyed by node, and start paused off stage.
 */
#include "engine/scene/Node.h"

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Shared by all nodes, so two siblings cannot hold the same arrival number and sorting by it never
// ties. 0 is left for nodes that were never inserted or re-ordered.
std::uint64_t g_nextArrival = 1;
std::uint64_t g_nextRevision = 1;

std::uint8_t multiplyOpacity(std::uint8_t a, std::uint8_t b)
{
    // Adding 127 before the division rounds to the nearest value: 128 and 127 give 16383 / 255 =
    // 64, where plain truncation would give 63. 255 is neutral, so an opaque factor leaves the
    // other unchanged.
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

Color3B multiplyColor(const Color3B& a, const Color3B& b)
{
    return {multiplyOpacity(a.r, b.r), multiplyOpacity(a.g, b.g), multiplyOpacity(a.b, b.b)};
}

} // namespace

Node::Node() : _subtreeRevision(g_nextRevision++)
{
    // The services are looked up once and kept as plain pointers, which the destructor still uses;
    // they must therefore outlive every node.
    Director* director = Director::getInstance();
    _scheduler = &director->getScheduler();
    _actionManager = &director->getActionManager();
    _eventDispatcher = &director->getEventDispatcher();
}

Node::~Node()
{
    // A child someone else retains survives this node, so its parent pointer is cleared before the
    // release. No exit handler or cleanup() runs for the children here.
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    // The scheduler, the action manager and the dispatcher know this node by its address, and the
    // update timer's callback captures it; the entries have to go before the memory does.
    _scheduler->unscheduleAllForTarget(this);
    _actionManager->removeAllActionsFromTarget(this);
    _eventDispatcher->removeEventListenersForTarget(this);
}

Node* Node::create()
{
    return createAutoreleased<Node>();
}

bool Node::init()
{
    return true;
}

// --- geometry -----------------------------------------------------------------------------

void Node::setPosition(const Vec2& position)
{
    // The scale, rotation and skew part does not depend on the position, so only the translation
    // is rebuilt. Children need no mark, since their transforms are relative to this node and
    // world transforms are not cached.
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setContentSize(const Size& size)
{
    // The size changes neither scale nor rotation, but the box edges are worked out in the linear
    // step, so the wider mark is needed for them.
    _contentSize = size;
    markLinearDirty();
}

void Node::setScale(float scale)
{
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
    markLinearDirty();
}

void Node::setScaleX(float scaleX)
{
    _scaleX = scaleX;
    markLinearDirty();
}

void Node::setScaleY(float scaleY)
{
    _scaleY = scaleY;
    markLinearDirty();
}

void Node::setRotation(float degrees)
{
    _rotationX = _rotationY = degrees;
    markLinearDirty();
}

void Node::setRotationSkewX(float degrees)
{
    _rotationX = degrees;
    markLinearDirty();
}

void Node::setRotationSkewY(float degrees)
{
    _rotationY = degrees;
    markLinearDirty();
}

void Node::setSkewX(float degrees)
{
    _skewX = degrees;
    markLinearDirty();
}

void Node::setSkewY(float degrees)
{
    _skewY = degrees;
    markLinearDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const
{
    // Every setter that sets _linearDirty sets _transformDirty too, so this early return cannot
    // hide a pending linear change.
    if (!_transformDirty) return _transform;
    // Axis images: the x axis turned clockwise by the Y rotation skew, the y axis by the X one.
    if (_rotationX != _axesRotationX || _rotationY != _axesRotationY) {
        if (_rotationX == 0.0f && _rotationY == 0.0f) {
            _xAxisX = 1.0f, _xAxisY = 0.0f, _yAxisX = 0.0f, _yAxisY = 1.0f; // exact for the common case
        } else {
            // With y up, clockwise means a negative sine: a Y rotation skew of 90 turns the x axis
            // to (0, -1), and an X rotation skew of 90 turns the y axis to (1, 0). 180 on Y alone
            // gives x axis (-1, 0), a mirror image.
            const float ry = degreesToRadians(_rotationY), rx = degreesToRadians(_rotationX);
            _xAxisX = std::cos(ry), _xAxisY = -std::sin(ry);
            _yAxisX = std::sin(rx), _yAxisY = std::cos(rx);
        }
        // Remembering the angles lets a change of scale, skew or size rebuild the matrix without
        // new sines and cosines.
        _axesRotationX = _rotationX;
        _axesRotationY = _rotationY;
    }
    if (_linearDirty) {
        const float xAxisX = _xAxisX, xAxisY = _xAxisY, yAxisX = _yAxisX, yAxisY = _yAxisY;
        // Skew: x' = x + tan(skewX)·y, y' = tan(skewY)·x + y, applied before the rotation.
        float kx = _skewX != 0.0f ? std::tan(degreesToRadians(_skewX)) : 0.0f;
        float ky = _skewY != 0.0f ? std::tan(degreesToRadians(_skewY)) : 0.0f;
        // Columns of R·K·S.
        _transform.a = (xAxisX + yAxisX * ky) * _scaleX;
        _transform.b = (xAxisY + yAxisY * ky) * _scaleX;
        _transform.c = (xAxisX * kx + yAxisX) * _scaleY;
        _transform.d = (xAxisY * kx + yAxisY) * _scaleY;
        // The content box's edges before the translation, summed as AffineTransform::apply(Rect)
        // sums them, so adding the translation gives its very floats.
        const float a = _transform.a, b = _transform.b, c = _transform.c, d = _transform.d;
        const float w = _contentSize.width, h = _contentSize.height;
        // The products with 0.0f look idle but repeat the sums of the Rect version term by term;
        // dropping them could change the resulting floats.
        const float ax0 = a * 0.0f, ax1 = a * w, cy0 = c * 0.0f, cy1 = c * h;
        const float bx0 = b * 0.0f, bx1 = b * w, dy0 = d * 0.0f, dy1 = d * h;
        // Minimum and maximum are needed because a factor can be negative: scale x -1 with width
        // 100 gives edges 0 and -100, so the box runs from -100 to 0.
        _boxMinX = std::min(ax0, ax1) + std::min(cy0, cy1);
        _boxMaxX = std::max(ax0, ax1) + std::max(cy0, cy1);
        _boxMinY = std::min(bx0, bx1) + std::min(dy0, dy1);
        _boxMaxY = std::max(bx0, bx1) + std::max(dy0, dy1);
        _linearDirty = false;
    }
    // A move alone comes here: only the translation is worked out again.
    const float a = _transform.a, b = _transform.b, c = _transform.c, d = _transform.d;
    // Chosen so that the anchor lands on the position. Size 40 by 20, anchor (0.5, 0.5), scale 2
    // and position (100, 50): the anchor is (20, 10) in points, so tx = 100 - 40 = 60 and ty = 50
    // - 20 = 30.
    Vec2 anchor = getAnchorPointInPoints();
    _transform.tx = _position.x - (a * anchor.x + c * anchor.y);
    _transform.ty = _position.y - (b * anchor.x + d * anchor.y);
    _transformDirty = false;
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    // Starts with the node's own transform and appends each ancestor's, nearest first; the order
    // matters because the products do not commute. The root's transform is included. Nothing is
    // cached, so the cost grows with depth on each call.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent)
        t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // The anchor offset is in node space, so it is subtracted after the conversion here and added
    // before it in convertToWorldSpaceAR; the two undo each other.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2{};
}

Rect Node::getBoundingBox() const
{
    // Has its own flag because the transform may have been refreshed by another caller since the
    // box was last built.
    if (_boundingBoxDirty) {
        // getNodeToParentTransform().apply(the content box), from the edges kept with the transform.
        const AffineTransform& t = getNodeToParentTransform();
        // The edges are valid only once getNodeToParentTransform() has run, so it must be called
        // before they are read. Edges 0 to 80 and 0 to 40 with a translation of (60, 30) give the
        // box (60, 30, 80, 40).
        const float minX = _boxMinX + t.tx, maxX = _boxMaxX + t.tx, minY = _boxMinY + t.ty, maxY = _boxMaxY + t.ty;
        _boundingBox = {minX, minY, maxX - minX, maxY - minY};
        _boundingBoxDirty = false;
    }
    return _boundingBox;
}

// --- appearance ---------------------------------------------------------------------------

void Node::setVisible(bool visible)
{
    // Nothing is passed to the children: visit() stops at a hidden node, which hides its subtree
    // while each child keeps its own flag.
    _visible = visible;
}

std::uint8_t Node::parentDisplayedOpacity() const
{
    // Without a parent, or with one that does not cascade, the answer is 255, the neutral factor.
    return _parent && _parent->_cascadeOpacity ? _parent->_displayedOpacity : 255;
}

Color3B Node::parentDisplayedColor() const
{
    return _parent && _parent->_cascadeColor ? _parent->_displayedColor : Color3B::white();
}

void Node::setOpacity(std::uint8_t opacity)
{
    // The displayed value is derived afresh from the real one, so repeated fades do not pile up
    // rounding errors.
    _realOpacity = opacity;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // A real opacity of 128 under a passed 128 shows as 64; a child of 255 then also shows 64 if
    // this node cascades, and 255 if not.
    _displayedOpacity = multiplyOpacity(_realOpacity, parentOpacity);
    // Children follow only when this node cascades; otherwise they see 255 from us.
    std::uint8_t passed = _cascadeOpacity ? _displayedOpacity : 255;
    for (Node* child : _children)
        child->updateDisplayedOpacity(passed);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    // The switch leaves this node's own displayed opacity as it was; the update is run for the
    // children, whose factor changes.
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    updateDisplayedOpacity(parentDisplayedOpacity());
}

void Node::setColor(const Color3B& color)
{
    _realColor = color;
    updateDisplayedColor(parentDisplayedColor());
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Works like the opacity, channel by channel, with white as the neutral factor.
    _displayedColor = multiplyColor(_realColor, parentColor);
    Color3B passed = _cascadeColor ? _displayedColor : Color3B::white();
    for (Node* child : _children)
        child->updateDisplayedColor(passed);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    updateDisplayedColor(parentDisplayedColor());
}

// --- children -----------------------------------------------------------------------------

void Node::setName(const std::string& name)
{
    _name = name;
    // A rename can change the result of a lookup by name, so the ancestors get new revisions
    // although the count stays the same.
    if (_parent) _parent->subtreeChanged(0);
}

void Node::subtreeChanged(std::ptrdiff_t nodes)
{
    // Each node on the way up takes its own fresh number, which keeps revisions unique across
    // nodes. The sum is done in a signed type because removal passes a negative count: 8 nodes and
    // -3 leave 5.
    for (Node* n = this; n; n = n->_parent) {
        n->_subtreeNodes = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(n->_subtreeNodes) + nodes);
        n->_subtreeRevision = g_nextRevision++;
    }
}

void Node::setLocalZOrder(int z)
{
    // Setting the same z again keeps the node's place. A real change takes a new arrival number,
    // which puts the node after siblings that already have that z.
    if (_localZOrder == z) return;
    _localZOrder = z;
    _orderOfArrival = g_nextArrival++;
    if (_parent) {
        _parent->_childrenUnsorted = true;
        _parent->subtreeChanged(0);
    }
}

void Node::addChild(Node* child)
{
    // Null is passed on to the virtual overload, so a container's override has to cope with it
    // too.
    addChild(child, child ? child->_localZOrder : 0);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) return;
    child->_tag = tag;
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder)
{
    if (!child) return;
    if (child->_parent) {
        NG_LOG_WARN("Node: child '%s' already has a parent; not added", child->_name.c_str());
        return;
    }
    // Starts at this node, so adding a node to itself is refused as well. A cycle would make the
    // walks along _parent, such as the one in subtreeChanged(), run forever.
    for (const Node* p = this; p; p = p->_parent) {
        if (p == child) {
            NG_LOG_WARN("Node: a node cannot be added below itself");
            return;
        }
    }
    insertChild(child, localZOrder);
    // The child's displayed values still stem from its time without this parent; they are
    // refreshed before onEnter so that its handlers see the right ones.
    child->updateDisplayedOpacity(_cascadeOpacity ? _displayedOpacity : 255);
    child->updateDisplayedColor(_cascadeColor ? _displayedColor : Color3B::white());
    // On stage the child gets both enter calls at once. Off stage it waits for this node's own
    // onEnter, which reaches it through the child list.
    if (_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder)
{
    // This reference is the parent's ownership; detachChild, removeAllChildrenWithCleanup or the
    // destructor gives it back.
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = g_nextArrival++;
    if (!_children.empty()) {
        // Comparing with the last child is enough while the list is sorted: after z 0, 0, 5
        // another 5 stays in order thanks to its later arrival, while a 3 calls for a sort. A flag
        // already set must stay set.
        const Node* last = _children.back();
        if (_childrenUnsorted || last->_localZOrder > localZOrder) _childrenUnsorted = true;
    }
    _children.push_back(child);
    // The child may bring a whole subtree, so its full count is added, not 1.
    subtreeChanged(static_cast<std::ptrdiff_t>(child->_subtreeNodes));
}

void Node::sortChildren() const
{
    if (!_childrenUnsorted) return;
    // Arrival numbers differ between siblings, so the order is total and the unstable std::sort
    // gives the same result each time.
    std::sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenUnsorted = false;
}

const std::vector<Node*>& Node::getChildren() const
{
    // The reference is to the live list, so a caller that runs handlers while looping should take
    // a copy, as onEnter does.
    sortChildren();
    return _children;
}

Node* Node::getChildByTag(int tag) const
{
    // kInvalidTag is the default tag, so searching for it would match the first untagged child.
    if (tag == kInvalidTag) return nullptr;
    sortChildren();
    for (Node* child : _children)
        if (child->_tag == tag) return child;
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    if (name.empty()) return nullptr;
    sortChildren();
    for (Node* child : _children)
        if (child->_name == name) return child;
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const
{
    if (name.empty()) return nullptr;
    sortChildren();
    for (Node* child : _children) {
        // The child itself is tested before its descendants, and those before the next sibling; a
        // deep match under an earlier child therefore wins over a later direct child.
        if (child->_name == name) return child;
        if (Node* found = child->findDescendantByName(name)) return found;
    }
    return nullptr;
}

Scene* Node::getScene() const
{
    const Node* root = this;
    while (root->_parent)
        root = root->_parent;
    // A root that is not a Scene, as in a detached subtree, gives nullptr; a Scene asked about
    // itself answers itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent's reference is dropped here, so this node may be gone when the call returns,
    // unless the caller holds one of its own.
    if (_parent) _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    detachChild(child, static_cast<std::size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::detachChild(Node* child, std::size_t index, bool cleanup)
{
    // Keeps the child alive through its exit handlers, which may drop other references.
    RefPtr<Node> keep(child);
    // The child is still linked during these calls, so its handlers can use getParent() and
    // getScene().
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without clean-up the timers and actions stay registered, paused by onExit, and run on when
    // the child enters a stage again.
    if (cleanup) child->cleanup();
    // The exit handlers may have changed the list; find the child again.
    if (index >= _children.size() || _children[index] != child) {
        // If a handler already removed the child, that inner call did the erasing, counting and
        // releasing; going on would release it twice.
        auto it = std::find(_children.begin(), _children.end(), child);
        if (it == _children.end()) return;
        index = static_cast<std::size_t>(it - _children.begin());
    }
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    // The count is read only now, after the handlers, which may have changed the child's own
    // subtree; ancestors were told of those changes while it was linked.
    subtreeChanged(-static_cast<std::ptrdiff_t>(child->_subtreeNodes));
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    std::vector<Node*> children;
    // With the list emptied first, a handler that removes one of these children finds nothing to
    // detach, so each is released just once, below.
    children.swap(_children);
    for (Node* child : children) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
        subtreeChanged(-static_cast<std::ptrdiff_t>(child->_subtreeNodes));
        child->release();
    }
    // Exit handlers that added children meanwhile keep them.
    _childrenUnsorted = true;
}

// --- life on stage ------------------------------------------------------------------------

void Node::onEnter()
{
    // Set before the children enter: a child that a handler adds to this node then enters through
    // addChild, and being absent from the copy below it does not enter a second time. An override
    // must call this version, or the subtree stays off stage.
    _running = true;
    resume();
    // A copy: an onEnter may add or remove children.
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish()
{
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    // The node pauses and leaves the stage before its children, so a child added to it by one of
    // their exit handlers is not entered.
    pause();
    _running = false;
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        if (child->_parent == this) child->onExit();
    }
}

void Node::cleanup()
{
    // Neither unlinks the children nor changes _running; it only drops what is registered for each
    // node, top down.
    stopAllActions();
    unscheduleAllCallbacks();
    _eventDispatcher->removeEventListenersForTarget(this);
    std::vector<Node*> children = getChildren();
    for (Node* child : children) {
        RefPtr<Node> keep(child);
        child->cleanup();
    }
}

void Node::pause()
{
    // _running is left alone, so a paused node is still on stage; timers and actions added
    // meanwhile start paused.
    _paused = true;
    _scheduler->pauseTarget(this);
    _actionManager->pauseTarget(this);
    // Listeners need no call: the dispatcher asks isPaused() through the Director.
}

void Node::resume()
{
    // onEnter calls this too, so an earlier pause() does not outlast entering the stage again.
    _paused = false;
    _scheduler->resumeTarget(this);
    _actionManager->resumeTarget(this);
}

// --- timers -------------------------------------------------------------------------------

void Node::scheduleUpdateWithPriority(int priority)
{
    // _paused is false on a fresh node, so _running is tested as well; otherwise the timer would
    // run before the node is on stage. The resume() in onEnter then starts it.
    _scheduler->scheduleUpdate(this, priority, !_running || _paused, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    _scheduler->unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(SchedulerCallback callback, const std::string& key)
{
    schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, const std::string& key)
{
    schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                    const std::string& key)
{
    _scheduler->schedule(std::move(callback), this, interval, repeat, delay, !_running || _paused, key);
}

void Node::scheduleOnce(SchedulerCallback callback, float delay, const std::string& key)
{
    _scheduler->scheduleOnce(std::move(callback), this, delay, !_running || _paused, key);
}

void Node::unschedule(const std::string& key)
{
    _scheduler->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return _scheduler->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    _scheduler->unscheduleAllForTarget(this);
}

std::string Node::memberKey(const char* bytes, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string key = "member:";
    for (std::size_t i = 0; i < size; ++i) {
        // The cast keeps bytes above 127 from becoming negative indices where char is signed. Byte
        // 0xA3 adds "a" for 0xA3 >> 4 = 10 and "3" for 0xA3 & 15. The key mirrors the raw bytes of
        // a member pointer, so it is meaningful only within the running program.
        auto byte = static_cast<unsigned char>(bytes[i]);
        key += digits[byte >> 4];
        key += digits[byte & 15];
    }
    return key;
}

// --- actions ------------------------------------------------------------------------------

Action* Node::runAction(Action* action)
{
    if (!action) return nullptr;
    // As with timers, an action given to a node off stage waits for onEnter. The same pointer is
    // returned so that the call can be chained.
    _actionManager->addAction(action, this, !_running || _paused);
    return action;
}

void Node::stopAllActions()
{
    _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // Only the action is passed on, not this node, unlike the calls by tag.
    _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    _actionManager->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    _actionManager->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return _actionManager->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return _actionManager->getNumberOfRunningActionsInTarget(this);
}

std::size_t Node::getNumberOfRunningActionsByTag(int tag) const
{
    return _actionManager->getNumberOfRunningActionsByTag(tag, this);
}

// --- drawing ------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld)
{
    if (!_visible) return;
    // The world transform is handed down, so drawing needs one product per node instead of a walk
    // to the root for each.
    const AffineTransform toWorld = getNodeToParentTransform().concat(parentToWorld);
    inDrawOrder([&](Node& child) { child.visit(renderer, toWorld); }, [&] { draw(renderer, toWorld); });
}

void Node::draw(Renderer&, const AffineTransform&) {}

void Node::walkInDrawOrder(const std::function<void(Node&)>& visitor)
{
    // Each child walks its own subtree at its place in the order: with children at z -1, 0 and 1
    // the visitor gets the subtree of -1, this node, then those of 0 and 1.
    inDrawOrder([&](Node& child) { child.walkInDrawOrder(visitor); }, [&] { visitor(*this); });
}

} // namespace engine
