/*
 * Pins down on which step scheduled call-backs run, and what happens when they cancel, restart or
 * add timers while the scheduler is in the middle of a step. The fixture advances a scheduler by
 * fixed steps of 1/60 s and numbers them, so most expectations are plain lists of step numbers.
 * Timers belong to a target and a key, updates to a target and a priority, and within a step the
 * updates run first. The later tests change the schedule from inside a call-back, where an error
 * would show as a lost, doubled or early call.
 */
#include "engine/schedule/Scheduler.h"

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Scheduler;

constexpr float kStep = 1.0f / 60.0f;

// Has no behaviour of its own: the tests need a reference-counted object to hang timers on and to
// tell one owner from another.
class Target : public engine::Ref {
public:
    Target() = default;
};

// A scheduler stepped at 1/60 s, recording on which step each call-back ran.
class SchedulerTest : public ::testing::Test {
protected:
    // The number goes up before the update, so a call-back sees the step it runs in and the first
    // step is 1. It carries on across calls: run(29) then run(1) ends on step 30.
    void run(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            ++stepNumber;
            scheduler.update(kStep);
        }
    }
    // The call-back keeps a reference to the vector and the fixture's this pointer, so the vector
    // must still exist whenever a later step may run the timer.
    engine::SchedulerCallback recorder(std::vector<int>& calls)
    {
        return [this, &calls](float) { calls.push_back(stepNumber); };
    }

    Scheduler scheduler;
    engine::RefPtr<Target> target{adopt(new Target())};
    engine::RefPtr<Target> other{adopt(new Target())};
    int stepNumber = 0;

private:
    // Hands the reference that comes from new over to autorelease, so the RefPtr member is left
    // holding the lasting one.
    static Target* adopt(Target* t)
    {
        t->autorelease();
        return t;
    }
    engine::AutoreleasePool pool;
};

// The expected list also checks that nothing else happens: an extra call before step 200 makes the
// vectors differ just as a missing one does.
struct FirstCallCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    std::vector<int> expected; // steps of the calls within the first 200 steps
};

// Failure messages and ctest name the case instead of dumping its bytes.
void PrintTo(const FirstCallCase& c, std::ostream* out) { *out << c.name; }

class SchedulerFirstCalls : public SchedulerTest, public ::testing::WithParamInterface<FirstCallCase> {};

// Steps follow float accumulation of the 1/60 step: the elapsed time passes 0.5 on step 30 but
// 1.0 only on step 61, and the remainder carries into the next period.
TEST_P(SchedulerFirstCalls, CallsLandOnTheAccumulatedSteps)
{
    const FirstCallCase& c = GetParam();
    std::vector<int> calls;
    scheduler.schedule(recorder(calls), target.get(), c.interval, c.repeat, c.delay, false, "t");
    // 200 steps are about 3.3 s, enough for the finite cases to use up their repeats and for the
    // endless one to show three periods.
    run(200);
    EXPECT_EQ(calls, c.expected);
}

// In the delay case, 0.1 s puts the first call on step 6 and the interval of 0.5 s puts the second
// on step 36. An interval below 1/60 s gives one call a step and does not catch up on missed ones.
// In the 0.8 s case float rounding pushes the first call to step 49, but the others follow 48
// steps apart, because the excess is carried over instead of being dropped.
INSTANTIATE_TEST_SUITE_P(
    Timing, SchedulerFirstCalls,
    ::testing::Values(
        // repeat = further calls after the first
        FirstCallCase{"HalfSecondRepeatedTwice", 0.5f, 2, 0.0f, {30, 60, 90}},
        FirstCallCase{"EverySecondForever", 1.0f, Scheduler::kRepeatForever, 0.0f, {61, 121, 181}},
        FirstCallCase{"OneShot", 1.5f, 0, 0.0f, {91}},
        FirstCallCase{"DelayReplacesTheFirstInterval", 0.5f, 1, 0.1f, {6, 36}},
        FirstCallCase{"IntervalZeroIsEveryStep", 0.0f, 3, 0.0f, {1, 2, 3, 4}},
        FirstCallCase{"ShorterThanAStepIsOncePerStep", 0.01f, 2, 0.0f, {1, 2, 3}},
        FirstCallCase{"RemainderCarriesIntoTheNextPeriod", 0.8f, 2, 0.0f, {49, 97, 145}}),
    [](const ::testing::TestParamInfo<FirstCallCase>& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, KeyedOneShotReportsRunningUntilItFiresThenIsGone)
{
    std::vector<int> calls;
    scheduler.scheduleOnce(recorder(calls), target.get(), 0.5f, false, "shengli");
    EXPECT_TRUE(scheduler.isScheduled("shengli", target.get()));
    // The same key under another target is a different timer, so asking for it there must give
    // false.
    EXPECT_FALSE(scheduler.isScheduled("shengli", other.get()));
    // Stops one step short of the half second, to show that the timer is still reported right up
    // to the step it fires in.
    run(29);
    EXPECT_TRUE(scheduler.isScheduled("shengli", target.get()));
    run(1);
    EXPECT_EQ(calls, std::vector<int>{30});
    EXPECT_FALSE(scheduler.isScheduled("shengli", target.get()));
    run(60);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SchedulerTest, ReschedulingAKeyRestartsItInsteadOfAddingASecond)
{
    std::vector<int> calls;
    scheduler.schedule(recorder(calls), target.get(), 0.5f, false, "fire");
    run(20);
    // The first schedule alone would fire on step 30. Restarted after step 20, the timer needs 30
    // new steps and fires on step 50; its next call would be on step 80, beyond the 60 steps run
    // here.
    scheduler.schedule(recorder(calls), target.get(), 0.5f, false, "fire");
    run(40);
    EXPECT_EQ(calls, std::vector<int>{50});
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST_F(SchedulerTest, CancelByKeyAndAllForTargetLeaveOtherTargetsAlone)
{
    std::vector<int> a, b, c;
    scheduler.schedule(recorder(a), target.get(), 0.0f, false, "a");
    scheduler.schedule(recorder(b), target.get(), 0.0f, false, "b");
    // Uses key "a" again for the other target on purpose, so cancelling "a" for the first target
    // must leave this one running. One step runs between the cancels, which gives a one call, b
    // two and c three.
    scheduler.schedule(recorder(c), other.get(), 0.0f, false, "a");
    run(1);
    scheduler.unschedule("a", target.get());
    run(1);
    scheduler.unscheduleAllForTarget(target.get());
    run(1);
    EXPECT_EQ(a, std::vector<int>{1});
    EXPECT_EQ(b, (std::vector<int>{1, 2}));
    EXPECT_EQ(c, (std::vector<int>{1, 2, 3}));
}

TEST_F(SchedulerTest, PausedTargetNeitherRunsNorAccumulates)
{
    std::vector<int> calls, update;
    scheduler.schedule(recorder(calls), target.get(), 0.5f, false, "t");
    scheduler.scheduleUpdate(target.get(), 0, false, recorder(update));
    // 20 steps count, the next 100 pass while paused, and 10 more complete the half second. Had
    // the paused time been added up, the timer would have fired as soon as it was resumed, on step
    // 121. The update runs on the same 30 unpaused steps.
    run(20);
    scheduler.pauseTarget(target.get());
    EXPECT_TRUE(scheduler.isTargetPaused(target.get()));
    run(100);
    scheduler.resumeTarget(target.get());
    run(10); // 20 + 10 counted steps: the half second is reached on step 130
    EXPECT_EQ(calls, std::vector<int>{130});
    EXPECT_EQ(update.size(), 30u);
}

TEST_F(SchedulerTest, PausedFlagAppliesOnlyToATargetWithoutState)
{
    std::vector<int> calls;
    // The target is new to the scheduler, so the paused flag takes effect and three steps pass
    // without a call. After the resume, the same flag on a second timer changes nothing, and both
    // run on step 4.
    scheduler.schedule(recorder(calls), target.get(), 0.0f, true, "first");
    run(3);
    EXPECT_TRUE(calls.empty());
    scheduler.resumeTarget(target.get());
    scheduler.schedule(recorder(calls), target.get(), 0.0f, true, "second"); // target known: runs
    run(1);
    EXPECT_EQ(calls, (std::vector<int>{4, 4}));
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimersInTheSameStep)
{
    std::vector<std::string> order;
    // The timer is scheduled first and still runs last, and the priority 5 update is registered
    // before the -1 one. The expected order therefore can't come from the order of the calls here.
    scheduler.schedule([&](float) { order.push_back("timer"); }, target.get(), 0.0f, false, "t");
    scheduler.scheduleUpdate(other.get(), 5, false, [&](float) { order.push_back("late"); });
    scheduler.scheduleUpdate(target.get(), -1, false, [&](float) { order.push_back("early"); });
    run(1);
    EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "timer"}));
}

TEST_F(SchedulerTest, TimerCancellingItselfInsideItsCallbackStops)
{
    std::vector<int> calls;
    scheduler.schedule(
        [&](float) {
            calls.push_back(stepNumber);
            // The timer is cancelled while its own call-back is running, so the scheduler must
            // cope with losing the entry it is working on. Five steps run, but calls stop after
            // the second.
            if (calls.size() == 2) scheduler.unschedule("self", target.get());
        },
        target.get(), 0.0f, false, "self");
    run(5);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(scheduler.isScheduled("self", target.get()));
}

// The "Refresh" pattern: a timer stops itself and schedules a one-shot that restarts it.
TEST_F(SchedulerTest, TimerReaddedFromInsideItsOwnCallbackStartsAfresh)
{
    std::vector<int> refresh;
    // Declared first and assigned afterwards because the lambda schedules body again by name. body
    // and refresh are captured by reference and must outlive the steps that run them.
    std::function<void(float)> body;
    body = [&](float) {
        refresh.push_back(stepNumber);
        // Taking the running timer out and adding the same key again must count as a new timer,
        // not as the old one carrying on or a cancelled one staying dead. The count of 1 at the
        // end shows that the old entries don't pile up.
        scheduler.unschedule("refresh", target.get());
        scheduler.schedule(body, target.get(), 0.5f, false, "refresh");
    };
    scheduler.schedule(body, target.get(), 0.5f, false, "refresh");
    run(100);
    // Re-added during step 30, it counts from step 31: 30 more steps each time.
    EXPECT_EQ(refresh, (std::vector<int>{30, 60, 90}));
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

// The "end of the maximum" pattern: a one-shot cancels every timer of its target, itself
// included, and starts a new one.
TEST_F(SchedulerTest, CancellingAllFromInsideAndStartingAnotherWorks)
{
    std::vector<int> fast, degrade, slow;
    scheduler.schedule(recorder(fast), target.get(), 0.05f, false, "fast");
    scheduler.scheduleOnce(
        [&](float) {
            degrade.push_back(stepNumber);
            // Removes both fast and the one-shot that is running now, so the target has no timers
            // left when slow is added on the next line. Added in step 6 with an interval of 0.1 s,
            // slow runs on steps 12 and 18, which shows that clean-up after the cancel leaves it
            // in place.
            scheduler.unscheduleAllForTarget(target.get());
            scheduler.schedule(recorder(slow), target.get(), 0.1f, false, "slow");
        },
        target.get(), 0.1f, false, "degrade");
    run(20);
    EXPECT_EQ(fast, (std::vector<int>{3, 6})); // scheduled first, it ran before the cancel in step 6
    EXPECT_EQ(degrade, std::vector<int>{6});
    EXPECT_EQ(slow, (std::vector<int>{12, 18}));
    EXPECT_FALSE(scheduler.isScheduled("degrade", target.get()));
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST_F(SchedulerTest, OneShotThatReschedulesItselfIsNotLost)
{
    std::vector<int> calls;
    std::function<void(float)> body;
    body = [&](float) {
        calls.push_back(stepNumber);
        // A one-shot is removed after it fires, and here a new one with the same key is added
        // before that call returns. The removal must not take the new one with it. The third call
        // adds nothing, which ends the chain at step 18.
        if (calls.size() < 3) scheduler.scheduleOnce(body, target.get(), 0.1f, false, "again");
    };
    scheduler.scheduleOnce(body, target.get(), 0.1f, false, "again");
    run(30);
    EXPECT_EQ(calls, (std::vector<int>{6, 12, 18}));
}

// Restarting a key from inside its own call-back must not destroy the running call-back's
// captures (the sanitizer build sees a use after free if it does).
TEST_F(SchedulerTest, RestartingTheRunningKeyKeepsTheRunningCallbackAlive)
{
    std::vector<std::string> seen;
    // Builds a call-back that owns its label by value. That copy lives inside the call-back
    // itself, so it would be lost if restarting the key destroyed the running function.
    auto restartable = [&](std::string label) {
        return [&, label](float) {
            scheduler.schedule([&, label](float) { seen.push_back(label + " again"); }, target.get(), 0.0f,
                               false, "k");
            seen.push_back(label); // uses the capture after the restart
        };
    };
    // 64 characters exceed the small-string buffer of the common standard libraries, so the label
    // sits on the heap, where the sanitizer can notice a freed block being read.
    scheduler.schedule(restartable(std::string(64, 'x')), target.get(), 0.0f, false, "k");
    // The same check for an update, which replaces itself for its own target and then goes on.
    // Both replacements wait for the second step, so the first shows "update" and the label and
    // the second shows the "again" forms.
    scheduler.scheduleUpdate(target.get(), 0, false, [&](float) {
        scheduler.scheduleUpdate(target.get(), 0, false, [&](float) { seen.push_back("update again"); });
        seen.push_back("update");
    });
    run(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"update", std::string(64, 'x'), "update again",
                                              std::string(64, 'x') + " again"}));
    // The target has an update and a timer at this point, so the count covers timers and leaves
    // updates out.
    EXPECT_EQ(scheduler.timerCount(), 1u);
}

TEST_F(SchedulerTest, TimerAddedInsideACallbackFirstCountsInTheNextStep)
{
    std::vector<int> inner;
    // outer fires on step 3. With interval 0, inner is due at once but must wait for step 4, and
    // its repeat of 1 allows one more call on step 5.
    scheduler.scheduleOnce(
        [&](float) { scheduler.schedule(recorder(inner), other.get(), 0.0f, 1, 0.0f, false, "inner"); },
        target.get(), 0.05f, false, "outer");
    run(10);
    EXPECT_EQ(inner, (std::vector<int>{4, 5}));
}

// The timers of a step are counted after its updates ran: one an update adds waits for the next.
TEST_F(SchedulerTest, TimerAddedFromAnUpdateFirstCountsInTheNextStep)
{
    std::vector<int> calls;
    bool added = false;
    scheduler.scheduleUpdate(target.get(), 0, false, [&](float) {
        // The update runs on each step, so without this flag it would schedule "late" again and
        // again. Added during step 1 with interval 0, the one-shot first runs on step 2.
        if (added) return;
        added = true;
        scheduler.scheduleOnce(recorder(calls), other.get(), 0.0f, false, "late");
    });
    run(3);
    EXPECT_EQ(calls, std::vector<int>{2});
}

TEST_F(SchedulerTest, CallbackMayCancelAnotherTargetsTimerDueInTheSameStep)
{
    std::vector<int> victim;
    // The killer is scheduled first and so runs first, cancelling a timer that is due later in the
    // same step. On steps 2 and 3 it finds nothing left to cancel, which must do no harm.
    scheduler.schedule([&](float) { scheduler.unscheduleAllForTarget(other.get()); }, target.get(), 0.0f,
                       false, "killer");
    scheduler.schedule(recorder(victim), other.get(), 0.0f, false, "victim");
    run(3);
    EXPECT_TRUE(victim.empty());
}

TEST_F(SchedulerTest, CallbackMayDropTheLastReferenceToItsOwnTarget)
{
    auto* doomed = new Target(); // owned by this test until the call-back releases it
    // Counted with doomed already alive, so its destruction shows as one less than this number.
    std::size_t before = engine::Ref::liveCount();
    bool ran = false;
    scheduler.schedule(
        [&](float) {
            ran = true;
            // The timers go first, while the pointer is still good; the release then drops the
            // test's reference. The second step runs with the target gone.
            scheduler.unscheduleAllForTarget(doomed);
            doomed->release();
        },
        doomed, 0.0f, false, "t");
    run(2);
    EXPECT_TRUE(ran);
    EXPECT_EQ(engine::Ref::liveCount(), before - 1);
}

TEST_F(SchedulerTest, UnscheduleAllInsideACallbackStopsEverythingAfterIt)
{
    std::vector<int> a, b;
    scheduler.schedule(
        [&](float) {
            a.push_back(stepNumber);
            // Must stop b in the same step although it was due, and also the timer that is making
            // the call, which would otherwise run again on step 2.
            scheduler.unscheduleAll();
        },
        target.get(), 0.0f, false, "a");
    scheduler.schedule(recorder(b), other.get(), 0.0f, false, "b");
    run(3);
    EXPECT_EQ(a, std::vector<int>{1});
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(scheduler.timerCount(), 0u);
}

} // namespace
