#pragma once

#include "engine/core/Ref.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// A timer or update call-back. The argument is the time since its previous call (the frame
// step for per-frame updates, the accumulated time for interval timers).
using SchedulerCallback = std::function<void(float)>;

// Per-frame updates and interval timers, owned by the Director and stepped once per frame.
//
// Targets are identified by pointer and are not retained; a target must unschedule itself
// before it dies (Node does so in cleanup() and in its destructor). Nothing is retained while a
// call-back runs either (that would cost every timer a visit to its target): a call-back that
// removes its own node does so as its last act.
//
// The timing rules (accumulation, first call, repeat, what happens inside call-backs) are in
// docs/timers.md.
class Scheduler {
public:
    static constexpr unsigned kRepeatForever = UINT_MAX - 1;
    // Per-frame updates run in ascending priority, before every interval timer of the same step.
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Interval timer under `key` (unique per target). `interval` 0 = every step; `repeat` =
    // further calls after the first (kRepeatForever for no end); `delay` > 0 = time to the first
    // call instead of one interval. Scheduling an existing key restarts it with the new values.
    // `paused` is used only when the target has no scheduler state yet.
    void schedule(SchedulerCallback callback, Ref* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    // Repeating for ever, first call one interval after now.
    void schedule(SchedulerCallback callback, Ref* target, float interval, bool paused,
                  const std::string& key);
    // One call `delay` seconds from now.
    void scheduleOnce(SchedulerCallback callback, Ref* target, float delay, bool paused,
                      const std::string& key);
    void unschedule(const std::string& key, const Ref* target);
    bool isScheduled(const std::string& key, const Ref* target) const;

    // The target's per-frame update; one per target (scheduling again changes the priority and
    // call-back). Lower priorities run first; equal priorities run in the order scheduled.
    void scheduleUpdate(Ref* target, int priority, bool paused, SchedulerCallback callback);
    void unscheduleUpdate(const Ref* target);
    bool isUpdateScheduled(const Ref* target) const;

    // Timers and the per-frame update of one target.
    void unscheduleAllForTarget(const Ref* target);
    void unscheduleAll();

    // A paused target's timers neither run nor accumulate time; resuming continues them.
    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(const Ref* target) const;

    // Marks the start of a frame step: anything scheduled from now on first counts in the next
    // step. update() begins a step itself when no step was begun.
    void beginStep();
    // Runs the per-frame updates, then the timers, for one step of `dt` seconds.
    void update(float dt);

    std::size_t timerCount() const; // live (not cancelled) timers, for tests and tools

private:
    struct TargetRecord;
    struct Timer;
    struct UpdateEntry;
    // What a step reads of a timer, kept contiguous so the common step (add time, compare)
    // walks memory in order.
    struct TimerState {
        float elapsed = 0.0f;
        float interval = 0.0f;
        float delay = 0.0f;
        bool useDelay = false;
        bool cancelled = false;
        bool paused = false; // mirrors the target's record
        std::uint64_t addedStep = 0;
        std::unique_ptr<Timer> timer;
    };

    TargetRecord& recordFor(Ref* target, bool paused);
    TargetRecord* findRecord(const Ref* target) const;
    Timer* findTimer(const TargetRecord& record, const std::string& key) const;
    void cancelTimer(Timer& timer);
    void markDirty(TargetRecord& record);
    void setPaused(TargetRecord& record, bool paused);
    // Calls a timer whose time has come and books the call.
    void fire(std::size_t index);
    void compact();
    void sortUpdates();

    std::unordered_map<const Ref*, std::unique_ptr<TargetRecord>> _records;
    std::vector<TimerState> _states;                            // in scheduling order
    std::vector<std::unique_ptr<UpdateEntry>> _updates;         // ascending priority, stable
    std::vector<std::unique_ptr<TargetRecord>> _retiredRecords; // freed at compaction
    std::vector<TargetRecord*> _dirtyRecords;
    std::uint64_t _step = 0;
    bool _stepOpen = false;
    bool _updating = false;
    bool _needsCompaction = false;
    bool _updatesUnsorted = false;
    std::uint64_t _nextSequence = 0;
};

} // namespace engine
