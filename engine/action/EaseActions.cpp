/*
 * Plays an inner action over its own duration with the progress bent by a curve. ActionEase starts
 * and stops the inner action along with itself and drives it through update() alone, so the inner
 * action's elapsed time plays no part. The subclasses supply the curve in ease(), which is called
 * only for progress strictly between 0 and 1.
 */
#include "engine/action/EaseActions.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine {

namespace {

// The copy gets its own inner action, since one inner action cannot hold the state of two runs.
FiniteTimeAction* innerCopy(const FiniteTimeAction* inner)
{
    return static_cast<FiniteTimeAction*>(inner->clone());
}

} // namespace

bool ActionEase::init(FiniteTimeAction* inner)
{
    if (!inner) return false;
    _inner = inner;
    return ActionInterval::init(inner->getDuration());
}

void ActionEase::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    // The inner action may have been stopped already, so its target is tested first.
    if (_inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t)
{
    // Ends are pinned so the inner action lands exactly on its target.
    float eased = t >= 1.0f ? 1.0f : (t <= 0.0f ? 0.0f : ease(t));
    _inner->update(eased);
}

EaseIn* EaseIn::create(FiniteTimeAction* a, float rate)
{
    return createAutoreleased<EaseIn>(a, rate);
}
bool EaseIn::init(FiniteTimeAction* action, float rate)
{
    // Used as given: 1 leaves the progress linear, and a rate between 0 and 1 turns the slow start
    // into a fast one.
    _rate = rate;
    return ActionEase::init(action);
}
float EaseIn::ease(float t) const
{
    return std::pow(t, _rate);
}
EaseIn* EaseIn::clone() const
{
    return finishClone(create(innerCopy(_inner.get()), _rate), *this);
}

EaseOut* EaseOut::create(FiniteTimeAction* a, float rate)
{
    return createAutoreleased<EaseOut>(a, rate);
}
bool EaseOut::init(FiniteTimeAction* action, float rate)
{
    _rate = rate;
    return ActionEase::init(action);
}
float EaseOut::ease(float t) const
{
    // With rate 2, halfway through time gives 1 - 0.25 = 0.75 of the progress.
    return 1.0f - std::pow(1.0f - t, _rate);
}
EaseOut* EaseOut::clone() const
{
    return finishClone(create(innerCopy(_inner.get()), _rate), *this);
}

EaseInOut* EaseInOut::create(FiniteTimeAction* a, float rate)
{
    return createAutoreleased<EaseInOut>(a, rate);
}
bool EaseInOut::init(FiniteTimeAction* action, float rate)
{
    _rate = rate;
    return ActionEase::init(action);
}

float EaseInOut::ease(float t) const
{
    // Each half is a scaled power curve, and both give 0.5 at the middle, so there is no jump.
    // With rate 2, 0.25 becomes 0.125 and 0.75 becomes 0.875.
    if (t < 0.5f) return 0.5f * std::pow(2.0f * t, _rate);
    return 1.0f - 0.5f * std::pow(2.0f * (1.0f - t), _rate);
}

EaseInOut* EaseInOut::clone() const
{
    return finishClone(create(innerCopy(_inner.get()), _rate), *this);
}

EaseSineIn* EaseSineIn::create(FiniteTimeAction* a)
{
    return createAutoreleased<EaseSineIn>(a);
}
float EaseSineIn::ease(float t) const
{
    // A quarter of a cosine wave: 0.5 becomes about 0.29.
    return 1.0f - std::cos(t * kPi * 0.5f);
}
EaseSineIn* EaseSineIn::clone() const
{
    return finishClone(create(innerCopy(_inner.get())), *this);
}

EaseSineOut* EaseSineOut::create(FiniteTimeAction* a)
{
    return createAutoreleased<EaseSineOut>(a);
}
float EaseSineOut::ease(float t) const
{
    // A quarter of a sine wave: 0.5 becomes about 0.71.
    return std::sin(t * kPi * 0.5f);
}
EaseSineOut* EaseSineOut::clone() const
{
    return finishClone(create(innerCopy(_inner.get())), *this);
}

EaseSineInOut* EaseSineInOut::create(FiniteTimeAction* a)
{
    return createAutoreleased<EaseSineInOut>(a);
}
float EaseSineInOut::ease(float t) const
{
    // Half a cosine wave, symmetric about the middle: 0.25 becomes about 0.15 and 0.5 stays 0.5.
    return 0.5f * (1.0f - std::cos(t * kPi));
}
EaseSineInOut* EaseSineInOut::clone() const
{
    return finishClone(create(innerCopy(_inner.get())), *this);
}

} // namespace engine
