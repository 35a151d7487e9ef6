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
    // False without an inner action; the duration is the inner action's.
    bool init(FiniteTimeAction* inner);

protected:
    virtual float ease(float t) const = 0;
    RefPtr<FiniteTimeAction> _inner;
};

// t^rate: slow start.
class EaseIn : public ActionEase {
public:
    static EaseIn* create(FiniteTimeAction* action, float rate);
    EaseIn* clone() const override;
    bool init(FiniteTimeAction* action, float rate);

protected:
    float ease(float t) const override;

private:
    float _rate = 1.0f;
};

// 1 - (1 - t)^rate mirrored: slow end.
class EaseOut : public ActionEase {
public:
    static EaseOut* create(FiniteTimeAction* action, float rate);
    EaseOut* clone() const override;
    bool init(FiniteTimeAction* action, float rate);

protected:
    float ease(float t) const override;

private:
    float _rate = 1.0f;
};

// Slow start and slow end.
class EaseInOut : public ActionEase {
public:
    static EaseInOut* create(FiniteTimeAction* action, float rate);
    EaseInOut* clone() const override;
    bool init(FiniteTimeAction* action, float rate);

protected:
    float ease(float t) const override;

private:
    float _rate = 1.0f;
};

// Sine-shaped slow start, slow end, or both.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(FiniteTimeAction* action);
    EaseSineIn* clone() const override;

protected:
    float ease(float t) const override;

};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(FiniteTimeAction* action);
    EaseSineOut* clone() const override;

protected:
    float ease(float t) const override;

};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(FiniteTimeAction* action);
    EaseSineInOut* clone() const override;

protected:
    float ease(float t) const override;

};

} // namespace engine
