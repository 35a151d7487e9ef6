/*
 * Builds composite actions that run child actions in a row, side by side or in rounds, and drives
 * the children in seconds rather than fractions. In Sequence, Spawn and Repeat, update turns a
 * fraction into seconds for updateToTime, which gives each child its own local time, so nested
 * composites receive seconds as well. RepeatForever has no total length and keeps its own clock in
 * step. A child can stop the composite that is running it, so the loops test _target again after
 * each child call.
 */
#include "engine/action/CompositeActions.h"

#include "engine/action/ActionTarget.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Keeps the order of the remaining entries. The init methods dereference every entry, so nulls
// have to be gone before they run.
std::vector<FiniteTimeAction*> withoutNulls(const std::vector<FiniteTimeAction*>& actions)
{
    std::vector<FiniteTimeAction*> kept;
    for (FiniteTimeAction* a : actions)
        if (a) kept.push_back(a);
    if (kept.size() != actions.size()) NG_LOG_WARN("action list with an empty entry; it is skipped");
    return kept;
}

float totalDuration(const std::vector<FiniteTimeAction*>& actions)
{
    float total = 0.0f;
    for (FiniteTimeAction* a : actions)
        total += a->getDuration();
    return total;
}

float longestDuration(const std::vector<FiniteTimeAction*>& actions)
{
    float longest = 0.0f;
    for (FiniteTimeAction* a : actions)
        longest = std::max(longest, a->getDuration());
    return longest;
}

// Clones each child, so the copied composite does not share running children with the original.
template <typename T> std::vector<FiniteTimeAction*> clonesOf(const std::vector<RefPtr<T>>& actions)
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions)
        copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
    return copies;
}

} // namespace

// --- Sequence -------------------------------------------------------------------------------

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions)
{
    ActionInterval::init(totalDuration(actions));
    _actions.reserve(actions.size());
    _ends.reserve(actions.size());
    float end = 0.0f;
    for (FiniteTimeAction* a : actions) {
        _actions.emplace_back(a);
        // Durations 1, 0 and 2 give ends 1, 1 and 3. A child starts at the end before its own, so
        // an instant child starts and ends at the same time.
        end += a->getDuration();
        _ends.push_back(end);
    }
    // The last boundary is the sequence's own duration, compared the same way.
    if (!_ends.empty()) _ends.back() = _duration;
    return true;
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    // Every bullet's flight is a sequence: the list is copied only when it has an empty entry.
    if (std::find(actions.begin(), actions.end(), nullptr) == actions.end()) return createAutoreleased<Sequence>(actions);
    return createAutoreleased<Sequence>(withoutNulls(actions));
}

void Sequence::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    // No child starts here. Each one starts in updateToTime once its predecessor has finished, so
    // it sees the target as that one left it.
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop()
{
    // Only the current child can be running: earlier ones were stopped as they were passed, and
    // later ones have not started.
    if (_current < _actions.size() && _currentStarted && _actions[_current]->getTarget())
        _actions[_current]->stop();
    ActionInterval::stop();
}

// One call can pass several children. With ends 1, 1 and 3, a first call at 1.5 finishes the first
// child, starts and finishes the instant one, then starts the third and gives it 0.5.
void Sequence::updateToTime(float seconds)
{
    ActionTarget* target = _target;
    while (_target && _current < _actions.size()) {
        FiniteTimeAction* child = _actions[_current].get();
        if (!_currentStarted) {
            child->startWithTarget(target);
            _currentStarted = true;
        }
        float start = _current == 0 ? 0.0f : _ends[_current - 1];
        if (seconds < _ends[_current]) {
            child->updateToTime(seconds - start);
            return;
        }
        // Uses the child's own duration, not seconds minus start, so a long step cannot overshoot
        // its final state.
        child->updateToTime(child->getDuration());
        // The child (a call-back) may have stopped this sequence.
        if (child->getTarget()) child->stop();
        ++_current;
        _currentStarted = false;
    }
}

void Sequence::update(float t)
{
    updateToTime(t >= 1.0f ? _duration : t * _duration);
}

Sequence* Sequence::clone() const
{
    return finishClone(create(clonesOf(_actions)), *this);
}

// --- Spawn ----------------------------------------------------------------------------------

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions)
{
    ActionInterval::init(longestDuration(actions));
    for (FiniteTimeAction* a : actions)
        _actions.emplace_back(a);
    _finished.assign(_actions.size(), false);
    return true;
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions)
{
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    return createAutoreleased<Spawn>(withoutNulls(actions));
}

void Spawn::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    // All children start before any of them advances.
    for (auto& a : _actions)
        a->startWithTarget(target);
}

void Spawn::stop()
{
    for (std::size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i] && _actions[i]->getTarget()) _actions[i]->stop();
    ActionInterval::stop();
}

void Spawn::updateToTime(float seconds)
{
    // Children advance in list order. With durations 1 and 3, a call at 2 finishes the first at 1
    // and gives the second 2.
    for (std::size_t i = 0; i < _actions.size() && _target; ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* child = _actions[i].get();
        if (seconds >= child->getDuration()) {
            // Set before the child runs: if the child stops this Spawn, stop() skips it, and the
            // check below stops it if it still has a target.
            _finished[i] = true;
            child->updateToTime(child->getDuration());
            if (child->getTarget()) child->stop();
        } else {
            child->updateToTime(seconds);
        }
    }
}

void Spawn::update(float t)
{
    updateToTime(t >= 1.0f ? _duration : t * _duration);
}

Spawn* Spawn::clone() const
{
    return finishClone(create(clonesOf(_actions)), *this);
}

// --- Repeat ---------------------------------------------------------------------------------

bool Repeat::init(FiniteTimeAction* action, unsigned times)
{
    if (!action) return false;
    _inner = action;
    _times = times;
    return ActionInterval::init(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    return createAutoreleased<Repeat>(action, times);
}

void Repeat::startWithTarget(ActionTarget* target)
{
    ActionInterval::startWithTarget(target);
    _completed = 0;
    // With zero times the inner action is never started, and the matching test in stop() leaves it
    // alone.
    if (_times > 0) _inner->startWithTarget(target);
}

void Repeat::stop()
{
    if (_completed < _times && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

// With an inner duration of 2 and three times, a first call at 5 completes two rounds and gives
// the third 1. If the inner duration is 0, all rounds run in a single call, bounded by _times.
void Repeat::updateToTime(float seconds)
{
    float d = _inner->getDuration();
    while (_target && _completed < _times) {
        // Round k ends at (k + 1) × d, except the last, which ends at the total duration.
        float end = _completed + 1 == _times ? _duration : d * static_cast<float>(_completed + 1);
        if (seconds < end) {
            _inner->updateToTime(seconds - d * static_cast<float>(_completed));
            return;
        }
        _inner->updateToTime(d);
        if (_inner->getTarget()) _inner->stop();
        ++_completed;
        // Starting again resets the inner action for the next round. It is skipped after the last
        // round, or when the inner action has stopped this Repeat.
        if (_completed < _times && _target) _inner->startWithTarget(_target);
    }
}

void Repeat::update(float t)
{
    updateToTime(t >= 1.0f ? _duration : t * _duration);
}

Repeat* Repeat::clone() const
{
    return finishClone(create(static_cast<FiniteTimeAction*>(_inner->clone()), _times), *this);
}

// --- RepeatForever --------------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action)
{
    if (!action) return false;
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(ActionTarget* target)
{
    Action::startWithTarget(target);
    _elapsed = 0.0f;
    _inner->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (_inner->getTarget()) _inner->stop();
    Action::stop();
}

// With an inner duration of 1, 0.8 elapsed and a dt of 0.5, the round is finished at 1, the next
// one starts, and it is advanced to the remaining 0.3. Rounds follow each other by startWithTarget
// alone, with no stop between them.
void RepeatForever::step(float dt)
{
    float d = _inner->getDuration();
    _elapsed += dt;
    if (d <= 0.0f) {
        // An instant round runs once per step rather than endlessly within one.
        _inner->updateToTime(0.0f);
        if (_target) _inner->startWithTarget(_target);
        // Dropping the time keeps it from piling up, as an instant round uses none.
        _elapsed = 0.0f;
        return;
    }
    while (_target && _elapsed >= d) {
        _inner->updateToTime(d);
        _elapsed -= d;
        if (_target) _inner->startWithTarget(_target);
    }
    if (_target) _inner->updateToTime(_elapsed);
}

RepeatForever* RepeatForever::clone() const
{
    return finishClone(create(static_cast<FiniteTimeAction*>(_inner->clone())), *this);
}

} // namespace engine
