#pragma once

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an inner action with its progress reshaped by an easing curve; start and end are exact.
class ActionEase : public ActionInterval {
public:
    void startWithTarget(ActionTarget* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    explicit ActionEase(FiniteTimeAction* inner);
    virtual float ease(float t) const = 0;
    RefPtr<FiniteTimeAction> _inner;
};

// t^rate: slow start.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(FiniteTimeAction* action, float rate);
    EaseIn* clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseIn(FiniteTimeAction* action, float rate) : ActionEase(action), _rate(rate) {}
    float _rate;
};

// 1 - (1 - t)^rate mirrored: slow end.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(FiniteTimeAction* action, float rate);
    EaseOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseOut(FiniteTimeAction* action, float rate) : ActionEase(action), _rate(rate) {}
    float _rate;
};

// Slow start and slow end.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(FiniteTimeAction* action, float rate);
    EaseInOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    EaseInOut(FiniteTimeAction* action, float rate) : ActionEase(action), _rate(rate) {}
    float _rate;
};

// Sine-shaped slow start, slow end, or both.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(FiniteTimeAction* action);
    EaseSineIn* clone() const override;

protected:
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(FiniteTimeAction* action);
    EaseSineOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(FiniteTimeAction* action);
    EaseSineInOut* clone() const override;

protected:
    float ease(float t) const override;

private:
    using ActionEase::ActionEase;
};

} // namespace engine
