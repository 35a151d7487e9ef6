#pragma once

#include "engine/action/ActionTarget.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/schedule/Scheduler.h"

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;

// A node of the scene graph. Coordinates: y up, origin bottom-left. The node-to-parent
// transform is translate(position) · rotate/skew · scale · translate(−anchor × content size);
// rotations are degrees clockwise. A parent owns (retains) its children.
//
// A node's timers, actions and touch listeners run only while it is on stage: onEnter resumes
// them for the whole subtree, onExit pauses them; both may be called directly (that is how a
// battle is paused) and are harmless when repeated.
class Node : public ActionTarget {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init();

    // --- geometry -------------------------------------------------------------------------
    Vec2 getPosition() const override { return _position; }
    void setPosition(const Vec2& position) override;
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2{x, _position.y}); }
    void setPositionY(float y) { setPosition(Vec2{_position.x, y}); }

    // Normalised: (0, 0) bottom-left, (0.5, 0.5) centre of the content.
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setAnchorPoint(const Vec2& anchor);
    Vec2 getAnchorPointInPoints() const;

    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(const Size& size);

    float getScale() const { return _scaleX; } // meaningful when x and y are equal
    void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    float getScaleX() const override { return _scaleX; }
    float getScaleY() const override { return _scaleY; }
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;

    // Degrees clockwise. setRotation sets both rotation skews. The Y rotation skew turns the
    // node's x axis and the X rotation skew its y axis, so a Y rotation skew of 180 alone
    // mirrors the node left to right.
    float getRotation() const { return _rotationX; }
    void setRotation(float degrees);
    float getRotationSkewX() const override { return _rotationX; }
    float getRotationSkewY() const override { return _rotationY; }
    void setRotationSkewX(float degrees) override;
    void setRotationSkewY(float degrees) override;
    // Degrees: skew X leans the y axis along x, skew Y leans the x axis along y.
    float getSkewX() const { return _skewX; }
    float getSkewY() const { return _skewY; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);

    // Transform into the parent's space, into world (scene) space, and back.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the content's bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned box around it).
    Rect getBoundingBox() const;

    // --- appearance -----------------------------------------------------------------------
    bool isVisible() const override { return _visible; }
    void setVisible(bool visible) override;

    std::uint8_t getOpacity() const override { return _realOpacity; }
    void setOpacity(std::uint8_t opacity) override;
    // Opacity as drawn: own opacity times the parent's displayed opacity when the parent
    // cascades opacity.
    std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    void setCascadeOpacityEnabled(bool enabled);

    Color3B getColor() const override { return _realColor; }
    void setColor(const Color3B& color) override;
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    bool isCascadeColorEnabled() const { return _cascadeColor; }
    void setCascadeColorEnabled(bool enabled);

    // --- identity and children ------------------------------------------------------------
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(const std::string& name);

    // Draw order among siblings: lower z first; equal z in the order added (or last re-ordered).
    int getLocalZOrder() const { return _localZOrder; }
    void setLocalZOrder(int z);

    void addChild(Node* child);
    // Every addChild form ends here; containers that keep their children elsewhere (a scroll
    // view's inner container) override it.
    virtual void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getParent() const { return _parent; }
    // Children in draw order.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return _children.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first, children in draw order, the first node (below this one) with `name`.
    Node* findDescendantByName(const std::string& name) const;
    // The nodes of the subtree, this one included; kept as children come and go.
    std::size_t getSubtreeNodeCount() const { return _subtreeNodes; }
    // A new number whenever the subtree's shape changes: a node below this one added, removed,
    // re-ordered among its siblings or renamed. No two nodes of a process share a number, so a
    // lookup below a node can be kept for as long as the node shows the number it had.
    std::uint64_t getSubtreeRevision() const { return _subtreeRevision; }
    // The scene this node is in, or nullptr.
    Scene* getScene() const;

    // Removing with clean-up also stops the removed subtree's timers, actions and listeners.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup) override;
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeAllChildrenWithCleanup(bool cleanup);

    // --- life on stage --------------------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the subtree's timers, actions and listeners for good.
    virtual void cleanup();
    bool isRunning() const { return _running; }
    // Pauses or resumes this node's own timers, actions and listeners (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return _paused; }

    // --- timers ---------------------------------------------------------------------------
    // The per-frame update() call; it runs before the interval timers of the same step.
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    // Keyed timers (key unique per node). interval 0 = every step; repeat = further calls
    // after the first; delay > 0 = time to the first call instead of one interval.
    void schedule(SchedulerCallback callback, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, const std::string& key);
    void schedule(SchedulerCallback callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(SchedulerCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Member-function timers, keyed by the member function itself:
    //   schedule(&NewGame::gameUpdate);  unschedule(&NewGame::gameUpdate);
    template <typename T>
    void schedule(void (T::*method)(float), float interval = 0.0f,
                  unsigned repeat = Scheduler::kRepeatForever, float delay = 0.0f)
    {
        T* self = static_cast<T*>(this);
        schedule([self, method](float dt) { (self->*method)(dt); }, interval, repeat, delay, keyOf(method));
    }
    template <typename T> void scheduleOnce(void (T::*method)(float), float delay)
    {
        T* self = static_cast<T*>(this);
        scheduleOnce([self, method](float dt) { (self->*method)(dt); }, delay, keyOf(method));
    }
    template <typename T> void unschedule(void (T::*method)(float)) { unschedule(keyOf(method)); }
    template <typename T> bool isScheduled(void (T::*method)(float)) const
    {
        return isScheduled(keyOf(method));
    }
    // The scheduler key a member-function timer uses.
    template <typename T> static std::string keyOf(void (T::*method)(float))
    {
        char bytes[sizeof(method)];
        std::memcpy(bytes, &method, sizeof(method));
        return memberKey(bytes, sizeof(method));
    }

    // --- actions --------------------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // Stops every action with `tag`, leaving the others running.
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;
    std::size_t getNumberOfRunningActionsByTag(int tag) const;

    // --- drawing --------------------------------------------------------------------------
    // Draws the subtree: children with negative z first, then this node, then the rest.
    // Invisible nodes and their subtrees are skipped.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws this node alone; nothing for a plain node.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    // Walks the subtree in draw order (invisible subtrees included), calling `visitor` for
    // each node at the place it would be drawn. Used for touch ordering and tools.
    void walkInDrawOrder(const std::function<void(Node&)>& visitor);

    // The one draw order, which drawing, walks and touch order all follow: `child(Node&)` for
    // each child with negative z, then `self()`, then `child` for the rest, equal z in order of
    // arrival.
    template <typename ChildFn, typename SelfFn>
    void inDrawOrder(ChildFn&& child, SelfFn&& self)
    {
        sortChildren();
        // Indexed: a callback that adds or removes children here leaves no dangling iterator.
        std::size_t i = 0;
        for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i)
            child(*_children[i]);
        self();
        for (; i < _children.size(); ++i)
            child(*_children[i]);
    }

    Node* asNode() override { return this; }

    Scheduler& getScheduler() const { return *_scheduler; }
    ActionManager& getActionManager() const { return *_actionManager; }
    EventDispatcher& getEventDispatcher() const { return *_eventDispatcher; }

    // Public for createAutoreleased<T>(); code makes nodes with create() and never deletes them.
    Node();
    ~Node() override;

protected:
    // Refreshes the displayed opacity/colour of this node and its subtree from `parent…`.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

private:
    static std::string memberKey(const char* bytes, std::size_t size);
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, std::size_t index, bool cleanup);
    void sortChildren() const;
    // This node's children changed (`nodes` more or fewer below it): itself and each parent up.
    void subtreeChanged(std::ptrdiff_t nodes);
    void markTransformDirty() { _transformDirty = _boundingBoxDirty = true; }
    // Scale, turn, skew or content size changed: more than the translation is worked out again.
    void markLinearDirty() { _linearDirty = _transformDirty = _boundingBoxDirty = true; }
    std::uint8_t parentDisplayedOpacity() const;
    Color3B parentDisplayedColor() const;

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    float _rotationX = 0.0f, _rotationY = 0.0f;
    float _skewX = 0.0f, _skewY = 0.0f;
    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    mutable bool _linearDirty = true;   // the transform's a, b, c, d and the box edges below
    mutable float _boxMinX = 0.0f, _boxMaxX = 0.0f, _boxMinY = 0.0f, _boxMaxY = 0.0f;
    mutable Rect _boundingBox;   // kept until the transform or the content size change
    mutable bool _boundingBoxDirty = true;
    // The axis images of the rotation last turned into a transform: moving a node leaves its
    // rotation, so sine and cosine are worked out again only when the rotation changed.
    mutable float _axesRotationX = 0.0f, _axesRotationY = 0.0f;
    mutable float _xAxisX = 1.0f, _xAxisY = 0.0f, _yAxisX = 0.0f, _yAxisY = 1.0f;

    bool _visible = true;
    std::uint8_t _realOpacity = 255, _displayedOpacity = 255;
    Color3B _realColor, _displayedColor;
    bool _cascadeOpacity = false, _cascadeColor = false;

    // Laid out so that the subtree bookkeeping fills holes the other fields left and a node kept
    // its size: the simulator's pilots follow what they see by node address, so a simulated battle
    // can turn out otherwise when nodes are allocated differently (docs/battle-sim.md).
    int _tag = kInvalidTag;
    int _localZOrder = 0;
    std::string _name;
    std::uint64_t _orderOfArrival = 0;
    std::uint64_t _subtreeRevision;

    Node* _parent = nullptr;
    mutable std::vector<Node*> _children; // retained
    mutable bool _childrenUnsorted = false;

    bool _running = false;
    bool _paused = false;
    std::uint32_t _subtreeNodes = 1;

    Scheduler* _scheduler;
    ActionManager* _actionManager;
    EventDispatcher* _eventDispatcher;
};

} // namespace engine
