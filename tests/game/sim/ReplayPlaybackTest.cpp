// Replays through the battle runner: a recorded battle plays back the same, and a replay whose
// input or ending was changed is caught, with the first difference named.
#include "game/sim/Replay.h"

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The battle is recorded once for the whole suite and shared through static pointers. Tests treat
// the recording as read-only: one that needs a different replay changes its own copy, so the tests
// can run in whatever order.
class ReplayPlayback : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const char* root = std::getenv("NG_ASSET_ROOT");
        // An unset variable and an empty one both fall back to the compiled-in root.
        if (!root || !*root) root = NG_ASSET_ROOT_DEFAULT;
        engine::FileUtils::getInstance().addSearchPath(root);
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        runner = new BattleRunner;
        BattlePlan plan;   // stage 0, a new player's craft, the autopilot
        recorded = new Replay;
        // recordBattle fills the replay passed to it and returns the battle's result, so the
        // Replay object has to exist first. Nothing is asserted here; each test starts by checking
        // that the battle started.
        recordedResult = new BattleResult(recordBattle(*runner, plan, "", *recorded));
    }
    static void TearDownTestSuite()
    {
        delete recordedResult;
        delete recorded;
        delete runner;
    }

    static BattleRunner* runner;
    static Replay* recorded;
    static BattleResult* recordedResult;
};

BattleRunner* ReplayPlayback::runner = nullptr;
Replay* ReplayPlayback::recorded = nullptr;
BattleResult* ReplayPlayback::recordedResult = nullptr;

} // namespace

TEST_F(ReplayPlayback, ARecordedBattlePlaysBackTheSameFromItsFile)
{
    ASSERT_TRUE(recordedResult->started()) << recordedResult->error;
    ASSERT_EQ(recordedResult->result, "victory");
    EXPECT_FALSE(recorded->frames.empty());
    EXPECT_NE(recorded->endHash, 0u);

    Replay read;
    std::string error;
    // The replay goes through its written form and back before it is played, so anything the
    // format dropped that matters to the battle would show up as a difference below.
    ASSERT_TRUE(readReplay(writeReplay(*recorded), read, error)) << error;
    BattleResult played;
    // verifyReplay answers with an empty string when the playback matches, and otherwise with a
    // description of the difference.
    EXPECT_EQ(verifyReplay(*runner, read, &played), "");
    EXPECT_EQ(played.score, recordedResult->score);
    EXPECT_EQ(played.frames, recordedResult->frames);
}

TEST_F(ReplayPlayback, ChangedInputOrEndingIsCaughtWithTheFirstDifference)
{
    ASSERT_TRUE(recordedResult->started());
    struct Case {
        const char* what;
        void (*change)(Replay&);
        const char* difference;
    };
    const Case cases[] = {
        {"the finger moved elsewhere from frame 300",
         [](Replay& r) {
             // Mirrors each touch about x = 240, so a finger at 100 moves to 380. Frames before
             // 300 keep their input, and the battle runs as recorded up to there.
             for (ReplayFrame& f : r.frames)
                 if (f.frame >= 300)
                     for (TouchInput& t : f.touches) t.point.x = 480.0f - t.point.x;
         },
         "state at frame"},
        {"no input at all", [](Replay& r) {
             // Only the touches go; the frame entries and the clock changes they carry stay.
             for (ReplayFrame& f : r.frames) f.touches.clear();
         }, "state at frame"},
        {"another score", [](Replay& r) { r.score += 1; }, "score: the replay has"},
        {"another end frame", [](Replay& r) { r.endFrame -= 1; }, "end frame"},
        {"another end state", [](Replay& r) { r.endHash ^= 1; }, "end state"},
        {"another result", [](Replay& r) { r.result = "defeat"; }, "result: the replay has defeat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so the changes do not add up. The last four cases leave the
        // input alone and alter only the recorded ending.
        Replay changed = *recorded;
        c.change(changed);
        const std::string difference = verifyReplay(*runner, changed);
        EXPECT_NE(difference.find(c.difference), std::string::npos) << difference;
    }
}

TEST_F(ReplayPlayback, TheClockTheBattleReadsIsPartOfTheReplay)
{
    ASSERT_TRUE(recordedResult->started());
    // The wave director reseeds the random numbers from the clock as enemies die: a battle played
    // under another clock from its first kill on is another battle.
    Replay changed = *recorded;
    ReplayFrame shift;
    shift.frame = 1;
    shift.clockChanged = true;
    shift.clockOffset = 500000;
    auto at = changed.frames.begin();
    while (at != changed.frames.end() && at->frame < 1) ++at;
    // An entry already recorded for frame 1 keeps its touches and only gets the new clock.
    // Otherwise the new entry goes in before the first later one, which keeps the list in frame
    // order: entries for 0 and 5 become 0, 1, 5.
    if (at != changed.frames.end() && at->frame == 1) {
        at->clockChanged = true;
        at->clockOffset = shift.clockOffset;
    } else {
        changed.frames.insert(at, shift);
    }
    EXPECT_NE(verifyReplay(*runner, changed), "");
}
