#pragma once

#include "engine/core/Ref.h"

#include <cstddef>

namespace engine {

class ActionTarget;

// Base of every action. An action runs on one target at a time, driven by the ActionManager
// (Node::runAction). Timing rules: docs/timers.md.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Called when the action starts on `target` (also when a Repeat restarts it).
    virtual void startWithTarget(ActionTarget* target);
    // Called when the action ends or is stopped; the target is forgotten.
    virtual void stop();
    // Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // A fresh, unstarted copy (same parameters, same tag).
    virtual Action* clone() const = 0;

    ActionTarget* getTarget() const { return _target; }
    // The target the action was started on (kept after stop(), for bookkeeping).
    ActionTarget* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    friend class ActionManager;
    std::size_t _managerSlot = 0; // index in the manager's slots while running
    bool _finiteTime = false;     // a FiniteTimeAction, stepped inline by the manager
    // Copies the tag into a clone made by its class's create().
    template <typename T> static T* finishClone(T* copy, const Action& original)
    {
        if (copy) copy->setTag(original.getTag());
        return copy;
    }

    ActionTarget* _target = nullptr;
    ActionTarget* _originalTarget = nullptr;
    int _tag = kInvalidTag;
};

// An action with a known duration in seconds (0 for instant actions). It is driven either by
// step() or, inside compositions and easing, by updateToTime()/update().
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }

    void startWithTarget(ActionTarget* target) override;
    // Final: the ActionManager runs this path inline for speed; customise updateToTime/update.
    void step(float dt) final
    {
        _elapsed += dt;
        updateToTime(_elapsed);
    }
    bool isDone() const final { return _elapsed >= _duration; }

    // Applies the state at local time `seconds` (clamped to the duration). Compositions
    // override this so their children's boundaries are compared in seconds, exactly.
    virtual void updateToTime(float seconds);
    // Applies the state at progress `t` in [0, 1]; 1 is the exact end state.
    virtual void update(float t) = 0;

    float getElapsed() const { return _elapsed; }

    // The set-up step of every action that takes time: a negative duration counts as 0.
    bool init(float duration)
    {
        _duration = duration < 0.0f ? 0.0f : duration;
        return true;
    }

protected:
    FiniteTimeAction() { _finiteTime = true; }
    float _duration = 0.0f;
    float _elapsed = 0.0f;
};

// Actions that take time (moves, fades, delays, compositions).
class ActionInterval : public FiniteTimeAction {};

// Actions that happen at once (call-backs, show, hide, remove-self); they act exactly once per
// start, at the first step or when a sequence reaches them.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(ActionTarget* target) override;
    void update(float t) override;
    // An instant action has no duration to set.
    bool init() { return true; }

protected:
    virtual void execute() = 0;

private:
    bool _done = false;
};

} // namespace engine
