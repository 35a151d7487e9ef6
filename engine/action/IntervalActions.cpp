/*
 * Changes a target's position, scale, rotation, opacity or colour over a duration, or lets time
 * pass. init() stores the goal, startWithTarget() reads the target's current value as the start,
 * and update(t) works out the value for progress t, with 1 as the end. So startWithTarget() has to
 * run before update(), and an action started again sets out from wherever the target is by then.
 * Clones are built from the goal and duration, not from the captured start.
 */
#include "engine/action/IntervalActions.h"

#include "engine/action/ActionTarget.h"

#include <cmath>

namespace engine {

namespace {

// From t = 1 on this returns b itself, because a + (b - a) can miss b by a rounding error. It also
// cuts off overshoot at the end: from 2 to 4, t = 0.25 gives 2.5 and t = 1.2 gives 4. A negative t
// is not clamped and goes past a.
float lerp(float a, float b, float t)
{
    return t >= 1.0f ? b : a + (b - a) * t;
}
Vec2 lerp(const Vec2& a, const Vec2& b, float t)
{
    return t >= 1.0f ? b : a + (b - a) * t;
}

// Rounds to the nearest step instead of cutting off the fraction: 0 to 255 at t = 0.5 is 127.5 and
// becomes 128. The clamp matters for a negative t, since converting a float outside 0 to 255 to a
// byte is undefined behaviour.
std::uint8_t lerpByte(std::uint8_t a, std::uint8_t b, float t)
{
    if (t >= 1.0f) return b;
    float v = static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t;
    v = std::round(v);
    return static_cast<std::uint8_t>(v < 0.0f ? 0.0f : (v > 255.0f ? 255.0f : v));
}

// The shortest signed turn from `from` to `to`, in degrees.
float shortestTurn(float from, float to)
{
    // fmod keeps the sign of its first operand, so delta lies between -360 and 360 and one
    // correction is enough. From 350 to 10 the difference is -340, which becomes 20; from 10 to
    // 350 it is 340, which becomes -20. A difference of exactly 180 either way is left alone, so a
    // half turn keeps the sign of to - from.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return delta;
}

} // namespace

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position)
{
    _end = position;
    return ActionInterval::init(duration);
}

void MoveTo::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveTo::update(float t)
{
    if (_target) _target->setPosition(lerp(_start, _end, t));
}

MoveTo* MoveTo::clone() const
{
    return finishClone(create(_duration, _end), *this);
}

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta)
{
    _delta = delta;
    return ActionInterval::init(duration);
}

void MoveBy::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
    // Starting both equal means the first update() sees a shift only if something else has moved
    // the target since the start.
    _previous = _start;
}

void MoveBy::update(float t)
{
    if (!_target) return;
    // Motion from elsewhere since the last update shifts the path instead of being undone.
    Vec2 current = _target->getPosition();
    // With start 0 and delta 100, t = 0.5 puts the target at 50. If other code then drags it to
    // 60, the next update adds 10 to the start, and t = 0.6 gives 10 + 60 = 70.
    _start += current - _previous;
    Vec2 next = t >= 1.0f ? _start + _delta : _start + _delta * t;
    _target->setPosition(next);
    // Must hold exactly what was written to the target; otherwise the action's own step would
    // count as outside motion in the next update and be added twice.
    _previous = next;
}

MoveBy* MoveBy::clone() const
{
    return finishClone(create(_duration, _delta), *this);
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float sx, float sy)
{
    return createAutoreleased<ScaleTo>(duration, sx, sy);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY)
{
    _endX = scaleX;
    _endY = scaleY;
    return ActionInterval::init(duration);
}

void ScaleTo::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (!_target) return;
    _target->setScaleX(lerp(_startX, _endX, t));
    _target->setScaleY(lerp(_startY, _endY, t));
}

ScaleTo* ScaleTo::clone() const
{
    return finishClone(create(_duration, _endX, _endY), *this);
}

ScaleBy* ScaleBy::create(float duration, float f)
{
    return createAutoreleased<ScaleBy>(duration, f, f);
}
ScaleBy* ScaleBy::create(float duration, float fx, float fy)
{
    return createAutoreleased<ScaleBy>(duration, fx, fy);
}

bool ScaleBy::init(float duration, float factorX, float factorY)
{
    _factorX = factorX;
    _factorY = factorY;
    // The factors fill the end scale only until startWithTarget() replaces them with real end
    // values.
    return ScaleTo::init(duration, factorX, factorY);
}

void ScaleBy::startWithTarget(ActionTarget* target)
{
    ScaleTo::startWithTarget(target);
    // Needs the start scale that ScaleTo::startWithTarget() has just read. A target at scale 2
    // with factor 1.5 gets the end scale 3, and the inherited update() then works as for any
    // ScaleTo.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

ScaleBy* ScaleBy::clone() const
{
    // Copies the factors, not _endX and _endY, which after a start hold absolute scales that
    // belong to one target.
    return finishClone(create(_duration, _factorX, _factorY), *this);
}

RotateTo* RotateTo::create(float duration, float degrees)
{
    return createAutoreleased<RotateTo>(duration, degrees, degrees);
}
RotateTo* RotateTo::create(float duration, float x, float y)
{
    return createAutoreleased<RotateTo>(duration, x, y);
}

bool RotateTo::init(float duration, float degreesX, float degreesY)
{
    _endX = degreesX;
    _endY = degreesY;
    return ActionInterval::init(duration);
}

void RotateTo::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getRotationSkewX();
    _startY = target->getRotationSkewY();
    // Each axis takes its own short way, so the two can turn in opposite directions. From 350 to
    // 10 the delta is 20: halfway the target is at 360, and the last update writes 10, the same
    // direction as 370.
    _deltaX = shortestTurn(_startX, _endX);
    _deltaY = shortestTurn(_startY, _endY);
}

void RotateTo::update(float t)
{
    if (!_target) return;
    // The end angle is the one asked for, not start + delta, so it is exact.
    _target->setRotationSkewX(t >= 1.0f ? _endX : _startX + _deltaX * t);
    _target->setRotationSkewY(t >= 1.0f ? _endY : _startY + _deltaY * t);
}

RotateTo* RotateTo::clone() const
{
    return finishClone(create(_duration, _endX, _endY), *this);
}

RotateBy* RotateBy::create(float duration, float degrees)
{
    return createAutoreleased<RotateBy>(duration, degrees, degrees);
}
RotateBy* RotateBy::create(float duration, float x, float y)
{
    return createAutoreleased<RotateBy>(duration, x, y);
}

bool RotateBy::init(float duration, float degreesX, float degreesY)
{
    // Kept as given, without reduction to the short way: 720 makes two full turns and leaves the
    // angle 720 above its start.
    _deltaX = degreesX;
    _deltaY = degreesY;
    return ActionInterval::init(duration);
}

void RotateBy::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _startX = target->getRotationSkewX();
    _startY = target->getRotationSkewY();
}

void RotateBy::update(float t)
{
    if (!_target) return;
    // Holding t at 1 stops the turn at start + delta even if progress overshoots.
    _target->setRotationSkewX(t >= 1.0f ? _startX + _deltaX : _startX + _deltaX * t);
    _target->setRotationSkewY(t >= 1.0f ? _startY + _deltaY : _startY + _deltaY * t);
}

RotateBy* RotateBy::clone() const
{
    return finishClone(create(_duration, _deltaX, _deltaY), *this);
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity)
{
    return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity)
{
    _end = opacity;
    return ActionInterval::init(duration);
}

void FadeTo::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (_target) _target->setOpacity(lerpByte(_start, _end, t));
}

FadeTo* FadeTo::clone() const
{
    return finishClone(create(_duration, _end), *this);
}

FadeIn* FadeIn::create(float duration)
{
    return createAutoreleased<FadeIn>(duration);
}
bool FadeIn::init(float duration)
{
    // Fixes only the end. The start is the opacity the target has when the action starts, so a
    // target already at 255 shows no change.
    return FadeTo::init(duration, 255);
}
FadeIn* FadeIn::clone() const
{
    // Without this override a copy made through the base would be a plain FadeTo.
    return finishClone(create(_duration), *this);
}
FadeOut* FadeOut::create(float duration)
{
    return createAutoreleased<FadeOut>(duration);
}
bool FadeOut::init(float duration)
{
    return FadeTo::init(duration, 0);
}
FadeOut* FadeOut::clone() const
{
    return finishClone(create(_duration), *this);
}

TintTo* TintTo::create(float duration, const Color3B& color)
{
    return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color)
{
    _end = color;
    return ActionInterval::init(duration);
}

void TintTo::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t)
{
    if (!_target) return;
    // The channels are blended and rounded separately, and all three reach their end values
    // together at t = 1.
    _target->setColor(
        {lerpByte(_start.r, _end.r, t), lerpByte(_start.g, _end.g, t), lerpByte(_start.b, _end.b, t)});
}

TintTo* TintTo::clone() const
{
    return finishClone(create(_duration, _end), *this);
}

DelayTime* DelayTime::create(float duration)
{
    // The duration is all that counts here, as update() is empty and leaves the target as it is.
    return createAutoreleased<DelayTime>(duration);
}
DelayTime* DelayTime::clone() const
{
    return finishClone(create(_duration), *this);
}

} // namespace engine
