#include "engine/schedule/Scheduler.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

struct Scheduler::TargetRecord {
    Ref* target = nullptr;
    bool paused = false;
    std::vector<Timer*> timers; // live and cancelled-but-not-yet-compacted
    UpdateEntry* update = nullptr;
    bool dirty = false; // listed in _dirtyRecords
};

// The part of a timer only its calls and the keyed operations need; stable on the heap, so a
// running call-back stays valid whatever the loop does.
struct Scheduler::Timer {
    SchedulerCallback callback;
    TargetRecord* record = nullptr;
    std::string key;
    std::size_t state = 0; // index in _states
    unsigned repeat = 0;   // further calls after the first
    unsigned calls = 0;
    std::uint64_t generation = 0; // bumped when rescheduled, so a running call-back can tell
    bool cancelled = false;
    bool running = false; // its call-back is on the stack
};

struct Scheduler::UpdateEntry {
    SchedulerCallback callback;
    TargetRecord* record = nullptr;
    int priority = 0;
    std::uint64_t sequence = 0;
    std::uint64_t addedStep = 0;
    bool cancelled = false;
    bool paused = false;
    bool running = false;
};

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::TargetRecord* Scheduler::findRecord(const Ref* target) const
{
    auto it = _records.find(target);
    return it == _records.end() ? nullptr : it->second.get();
}

Scheduler::TargetRecord& Scheduler::recordFor(Ref* target, bool paused)
{
    auto& slot = _records[target];
    if (!slot) {
        slot = std::make_unique<TargetRecord>();
        slot->target = target;
        slot->paused = paused;
    }
    return *slot;
}

Scheduler::Timer* Scheduler::findTimer(const TargetRecord& record, const std::string& key) const
{
    for (Timer* timer : record.timers)
        if (!timer->cancelled && timer->key == key) return timer;
    return nullptr;
}

void Scheduler::schedule(SchedulerCallback callback, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key)
{
    if (!target || !callback) {
        NG_LOG_WARN("Scheduler: timer '%s' needs a target and a call-back", key.c_str());
        return;
    }
    TargetRecord& record = recordFor(target, paused);
    Timer* timer = findTimer(record, key);
    if (timer && timer->running) {
        // Never replace a call-back while it runs (its captures would die under it): the running
        // timer ends and a fresh one takes the key.
        cancelTimer(*timer);
        timer = nullptr;
    }
    if (!timer) {
        TimerState state;
        state.timer = std::make_unique<Timer>();
        timer = state.timer.get();
        timer->key = key;
        timer->record = &record;
        timer->state = _states.size();
        state.paused = record.paused;
        _states.push_back(std::move(state));
        record.timers.push_back(timer);
    }
    timer->callback = std::move(callback);
    timer->repeat = repeat;
    timer->calls = 0;
    ++timer->generation;
    TimerState& state = _states[timer->state];
    state.interval = interval > 0.0f ? interval : 0.0f;
    state.delay = delay > 0.0f ? delay : 0.0f;
    state.useDelay = delay > 0.0f;
    state.elapsed = 0.0f;
    state.addedStep = _step;
}

void Scheduler::schedule(SchedulerCallback callback, Ref* target, float interval, bool paused,
                         const std::string& key)
{
    schedule(std::move(callback), target, interval, kRepeatForever, 0.0f, paused, key);
}

void Scheduler::scheduleOnce(SchedulerCallback callback, Ref* target, float delay, bool paused,
                             const std::string& key)
{
    schedule(std::move(callback), target, delay, 0, 0.0f, paused, key);
}

void Scheduler::markDirty(TargetRecord& record)
{
    _needsCompaction = true;
    if (record.dirty) return;
    record.dirty = true;
    _dirtyRecords.push_back(&record);
}

void Scheduler::cancelTimer(Timer& timer)
{
    if (timer.cancelled) return;
    timer.cancelled = true;
    _states[timer.state].cancelled = true;
    ++timer.generation;
    markDirty(*timer.record);
    // The call-back may be running right now; it is destroyed at compaction, not here.
}

void Scheduler::unschedule(const std::string& key, const Ref* target)
{
    TargetRecord* record = findRecord(target);
    if (!record) return;
    if (Timer* timer = findTimer(*record, key)) cancelTimer(*timer);
}

bool Scheduler::isScheduled(const std::string& key, const Ref* target) const
{
    TargetRecord* record = findRecord(target);
    return record && findTimer(*record, key) != nullptr;
}

void Scheduler::scheduleUpdate(Ref* target, int priority, bool paused, SchedulerCallback callback)
{
    if (!target || !callback) return;
    TargetRecord& record = recordFor(target, paused);
    if (record.update && !record.update->cancelled && record.update->running) {
        record.update->cancelled = true; // as for timers: a running call-back is not replaced
        markDirty(record);
    }
    if (record.update && !record.update->cancelled) {
        record.update->callback = std::move(callback);
        if (record.update->priority != priority) {
            record.update->priority = priority;
            _updatesUnsorted = true;
        }
        return;
    }
    if (record.update) record.update->record = nullptr; // cancelled entry awaiting compaction
    // Updates run by priority, then in order of scheduling: one that comes last in that order (every
    // new bullet's) leaves the list sorted.
    const bool staysSorted = _updates.empty() || _updates.back()->priority <= priority;
    _updates.push_back(std::make_unique<UpdateEntry>());
    UpdateEntry* entry = _updates.back().get();
    entry->callback = std::move(callback);
    entry->record = &record;
    entry->priority = priority;
    entry->sequence = _nextSequence++;
    entry->addedStep = _step;
    entry->paused = record.paused;
    record.update = entry;
    if (!staysSorted) _updatesUnsorted = true;
}

void Scheduler::unscheduleUpdate(const Ref* target)
{
    TargetRecord* record = findRecord(target);
    if (!record || !record->update) return;
    record->update->cancelled = true;
    markDirty(*record);
}

bool Scheduler::isUpdateScheduled(const Ref* target) const
{
    TargetRecord* record = findRecord(target);
    return record && record->update && !record->update->cancelled;
}

void Scheduler::unscheduleAllForTarget(const Ref* target)
{
    TargetRecord* record = findRecord(target);
    if (!record) return;
    for (Timer* timer : record->timers)
        cancelTimer(*timer);
    if (record->update) record->update->cancelled = true;
    // The record leaves the index now: a new object at the same address must start afresh.
    // Running loops may still point at it, so it is freed at compaction.
    auto it = _records.find(target);
    _retiredRecords.push_back(std::move(it->second));
    _records.erase(it);
    _needsCompaction = true;
}

void Scheduler::unscheduleAll()
{
    for (auto& state : _states)
        cancelTimer(*state.timer);
    for (auto& entry : _updates)
        entry->cancelled = true;
    for (auto& [target, record] : _records) {
        (void)target;
        _retiredRecords.push_back(std::move(record));
    }
    _records.clear();
    _needsCompaction = true;
    if (!_updating) compact();
}

void Scheduler::pauseTarget(Ref* target)
{
    if (!target) return;
    setPaused(recordFor(target, true), true);
}

void Scheduler::setPaused(TargetRecord& record, bool paused)
{
    record.paused = paused;
    for (Timer* timer : record.timers)
        _states[timer->state].paused = paused;
    if (record.update) record.update->paused = paused;
}

void Scheduler::resumeTarget(Ref* target)
{
    if (TargetRecord* record = findRecord(target)) {
        setPaused(*record, false);
        markDirty(*record); // an empty, unpaused record can go
    }
}

bool Scheduler::isTargetPaused(const Ref* target) const
{
    TargetRecord* record = findRecord(target);
    return record && record->paused;
}

std::size_t Scheduler::timerCount() const
{
    return static_cast<std::size_t>(
        std::count_if(_states.begin(), _states.end(), [](const TimerState& t) { return !t.cancelled; }));
}

void Scheduler::beginStep()
{
    ++_step;
    _stepOpen = true;
}

void Scheduler::sortUpdates()
{
    std::stable_sort(_updates.begin(), _updates.end(),
                     [](const std::unique_ptr<UpdateEntry>& a, const std::unique_ptr<UpdateEntry>& b) {
                         if (a->priority != b->priority) return a->priority < b->priority;
                         return a->sequence < b->sequence;
                     });
    _updatesUnsorted = false;
}

void Scheduler::fire(std::size_t index)
{
    TimerState& state = _states[index];
    float due = state.useDelay ? state.delay : state.interval;
    float passed = state.elapsed;
    state.elapsed -= due;
    // An interval shorter than a step fires once per step; its backlog is not kept.
    if (state.elapsed >= state.interval) state.elapsed = 0.0f;
    state.useDelay = false;
    Timer& timer = *state.timer; // `state` may move during the call-back; `timer` does not
    ++timer.calls;
    bool last = timer.repeat != kRepeatForever && timer.calls > timer.repeat;

    std::uint64_t generation = timer.generation;
    timer.running = true;
    timer.callback(passed);
    timer.running = false;
    // A call-back that rescheduled or cancelled its own timer has had its way.
    if (last && timer.generation == generation) cancelTimer(timer);
}

void Scheduler::update(float dt)
{
    if (!_stepOpen) beginStep();
    _stepOpen = false;
    _updating = true;
    if (_updatesUnsorted) sortUpdates();

    // Entries added during the loop are appended and skipped by their step stamp.
    std::size_t updateCount = _updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        UpdateEntry* entry = _updates[i].get();
        if (entry->cancelled || entry->paused || entry->addedStep >= _step) continue;
        entry->running = true;
        entry->callback(dt);
        entry->running = false;
    }

    // The hot state is contiguous; most steps only add time. Timers added meanwhile are
    // appended and skipped by their step stamp.
    const std::size_t timerCount = _states.size();
    for (std::size_t i = 0; i < timerCount; ++i) {
        TimerState& state = _states[i];
        if (state.cancelled || state.paused || state.addedStep >= _step) continue;
        state.elapsed += dt;
        if (state.elapsed >= (state.useDelay ? state.delay : state.interval)) fire(i);
    }

    _updating = false;
    compact();
}

void Scheduler::compact()
{
    if (!_needsCompaction) return;
    _needsCompaction = false;

    // Records first: they point into the entries freed below.
    std::vector<TargetRecord*> dirty;
    dirty.swap(_dirtyRecords);
    for (TargetRecord* record : dirty) {
        auto it = _records.find(record->target);
        if (it == _records.end() || it->second.get() != record) continue; // retired
        record->dirty = false;
        auto& timers = record->timers;
        timers.erase(std::remove_if(timers.begin(), timers.end(), [](Timer* t) { return t->cancelled; }),
                     timers.end());
        if (record->update && record->update->cancelled) record->update = nullptr;
        if (timers.empty() && !record->update && !record->paused) _records.erase(it);
    }
    dirty.clear();
    if (_dirtyRecords.empty()) _dirtyRecords.swap(dirty); // keep the capacity

    _states.erase(
        std::remove_if(_states.begin(), _states.end(), [](const TimerState& t) { return t.cancelled; }),
        _states.end());
    for (std::size_t i = 0; i < _states.size(); ++i)
        _states[i].timer->state = i;
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(),
                                  [](const std::unique_ptr<UpdateEntry>& e) { return e->cancelled; }),
                   _updates.end());
    _retiredRecords.clear();
}

} // namespace engine
