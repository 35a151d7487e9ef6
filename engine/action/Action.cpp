#include "engine/action/Action.h"

#include "engine/action/ActionTarget.h"

namespace engine {

void Action::startWithTarget(ActionTarget* target)
{
    _target = target;
    _originalTarget = target;
}

void Action::stop()
{
    _target = nullptr;
}

void FiniteTimeAction::startWithTarget(ActionTarget* target)
{
    Action::startWithTarget(target);
    _elapsed = 0.0f;
}

void FiniteTimeAction::updateToTime(float seconds)
{
    // The end is compared in seconds, so it lands exactly when the elapsed time reaches it.
    update(seconds >= _duration ? 1.0f : seconds / _duration);
}

void ActionInstant::startWithTarget(ActionTarget* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::update(float)
{
    if (_done || !_target) return;
    _done = true;
    execute();
}

} // namespace engine
