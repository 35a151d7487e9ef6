// The replay file: what is written reads back the same, and a file of another version, a cut-off
// or damaged file, or one with values out of range is refused with a message saying why.
#include "game/sim/Replay.h"
#include "game/sim/BattleView.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

// Three frames cover the kinds of record: one with a state check, one with touches and a clock
// change, and one with a clock change alone. The refusal tests search the written text for these
// values, so changing one here means changing the text they look for.
Replay sample()
{
    Replay r;
    r.plan.mode = GAMETPYE_WJ;
    r.plan.stage = 12;
    r.plan.hits = 0;
    r.plan.attackFactor = 1.5f;
    r.plan.scoreFactor = 0.25f;
    r.plan.pilot = PilotKind::Invincible;
    r.plan.maxMinutes = 2.5;
    r.plan.now = 1798761600;
    r.plan.craft = {3, 40, 16, 0, -1, 7, 5};
    // A save document is bytes: lines, a word "end", and no newline at its end.
    static const char kBytes[] = "<save>\nend 1 2 3\n\0\xff";
    // The length is given because the text contains a zero byte, where a plain conversion would
    // stop. Leaving out the literal's own final zero gives 19 bytes, and "check" makes 24, the
    // length the file states. The profile thus ends in a word that also begins the checksum line.
    r.profile = std::string(kBytes, sizeof kBytes - 1) + "check";
    ReplayFrame first;
    first.frame = 0;
    first.checked = true;
    // The leading zero would be lost without padding, and endHash below has its top bit set, which
    // a signed reading would spoil.
    first.stateHash = 0x0123456789abcdefULL;
    ReplayFrame touches;
    touches.frame = 7;
    // Values such as one third have no short decimal form, so they show whether a point survives
    // being written as text.
    touches.touches = {{engine::TouchPhase::Began, 7, {240.125f, 100.0f}},
                       {engine::TouchPhase::Moved, 7, {-3.0e-5f, 799.99994f}},
                       {engine::TouchPhase::Ended, 7, {1.0f / 3.0f, 2.0f}},
                       {engine::TouchPhase::Cancelled, 0, {0.0f, 0.0f}}};
    touches.clockChanged = true;
    touches.clockOffset = -1234567;
    ReplayFrame late;
    late.frame = 6000;
    late.clockChanged = true;
    // An offset of 0 marked as a change is a real record: it ends the earlier offset, whereas an
    // unmarked frame would let it go on.
    late.clockOffset = 0;
    r.frames = {first, touches, late};
    r.result = "timeout";
    r.endFrame = 9000;
    r.score = 424242;
    r.framesAsked = 9001;
    r.endHash = 0xfedcba9876543210ULL;
    return r;
}

// FNV-1a 64 as its authors publish it, written from the published definition.
std::uint64_t fnv1a64(const std::string& bytes)
{
    std::uint64_t sum = 14695981039346656037ULL;   // the offset basis
    for (unsigned char c : bytes) sum = (sum ^ c) * 1099511628211ULL;
    return sum;
}

// The file with its checksum line made to fit what comes before it, so a test can change a value
// and see the value refused (rather than the checksum).
std::string resigned(const std::string& text)
{
    const std::size_t at = text.rfind("check ");
    std::string body = text.substr(0, at);
    const std::uint64_t sum = fnv1a64(body);
    char line[40];
    std::snprintf(line, sizeof line, "check %016" PRIx64 "\n", sum);
    return body + line;
}

std::string crlf(const std::string& text)
{
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // An ASSERT would need a function that returns nothing, so a missing text is reported as a
    // failure and the input comes back unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace

TEST(ReplayFormat, WhatIsWrittenReadsBackTheSame)
{
    const Replay r = sample();
    const std::string text = writeReplay(r);
    Replay back;
    std::string error;
    ASSERT_TRUE(readReplay(text, back, error)) << error;
    EXPECT_EQ(back.plan.mode, r.plan.mode);
    EXPECT_EQ(back.plan.stage, r.plan.stage);
    EXPECT_EQ(back.plan.attackFactor, r.plan.attackFactor);
    EXPECT_EQ(back.plan.scoreFactor, r.plan.scoreFactor);
    EXPECT_EQ(back.plan.pilot, r.plan.pilot);
    EXPECT_EQ(back.plan.maxMinutes, r.plan.maxMinutes);
    EXPECT_EQ(back.plan.now, r.plan.now);
    EXPECT_EQ(back.plan.craft.fighter, 3);
    EXPECT_EQ(back.plan.craft.wingmen, -1);
    EXPECT_EQ(back.plan.craft.star, 5);
    EXPECT_EQ(back.profile, r.profile);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(back.frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        const ReplayFrame &a = r.frames[i], &b = back.frames[i];
        EXPECT_EQ(b.frame, a.frame);
        EXPECT_EQ(b.clockChanged, a.clockChanged);
        EXPECT_EQ(b.clockOffset, a.clockOffset);
        EXPECT_EQ(b.checked, a.checked);
        EXPECT_EQ(b.stateHash, a.stateHash);
        ASSERT_EQ(b.touches.size(), a.touches.size());
        for (std::size_t t = 0; t < a.touches.size(); ++t) {
            EXPECT_EQ(b.touches[t].phase, a.touches[t].phase);
            EXPECT_EQ(b.touches[t].id, a.touches[t].id);
            // Exactly: a point one bit off would steer the craft elsewhere.
            EXPECT_EQ(b.touches[t].point.x, a.touches[t].point.x);
            EXPECT_EQ(b.touches[t].point.y, a.touches[t].point.y);
        }
    }
    EXPECT_EQ(back.result, r.result);
    EXPECT_EQ(back.endFrame, r.endFrame);
    EXPECT_EQ(back.score, r.score);
    EXPECT_EQ(back.framesAsked, r.framesAsked);
    EXPECT_EQ(back.endHash, r.endHash);
    // Writing again must give the same bytes, which also covers written fields not compared above,
    // such as the number of hits.
    EXPECT_EQ(writeReplay(back), text);
}

// The checksum line is FNV-1a 64 of every byte before it, so a checksum computed from the format's
// description matches.
TEST(ReplayFormat, TheChecksumIsTheStandardFnv1a64)
{
    // Published test vectors of FNV-1a 64.
    EXPECT_EQ(fnv1a64(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1a64("a"), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(fnv1a64("foobar"), 0x85944171f73967e8ULL);

    const std::string text = writeReplay(sample());
    const std::size_t at = text.rfind("check ");
    char line[40];
    std::snprintf(line, sizeof line, "check %016" PRIx64 "\n", fnv1a64(text.substr(0, at)));
    EXPECT_EQ(text.substr(at), line);
}

TEST(ReplayFormat, RefusesOtherVersionsAndDamagedFilesWithAReason)
{
    const std::string good = writeReplay(sample());
    std::string flipped = good;
    flipped[good.find("240.125")] = '3';   // one digit of a touch
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"empty", "", "not a replay file"},
        {"another kind of file", "<save version=\"1\">\n", "not a replay file"},
        {"a later version", replaced(good, "replay 1\n", "replay 2\n"), "version 2 is not supported"},
        {"cut off in the frames", good.substr(0, good.find("\n5993 ") + 1), "cut off"},
        {"cut off in its last line", good.substr(0, good.size() - 3), "cut off"},
        {"one digit changed", flipped, "checksum does not match"},
        {"a line added after the end", good + "1 b 0 0 0\n", "cut off or damaged"},
        {"no such mode", resigned(replaced(good, "mode endless", "mode arcade")), "no battle mode"},
        {"no such stage", resigned(replaced(good, "stage 12", "stage 90")), "no stage 90"},
        {"a number spelt twice", resigned(replaced(good, "stage 12", "stage 012")), "no stage"},
        {"a field missing", resigned(replaced(good, "hits 0\n", "")), "expected \"hits\""},
        {"a profile longer than the file", resigned(replaced(good, "profile 24", "profile 9999")), "cut off"},
        {"a frame step of zero", resigned(replaced(good, "\n7 b", "\n0 b")), "frame step"},
        {"a touch without its point", resigned(replaced(good, " c 0 0 0", " c 0 0")), "touch"},
        {"a point that is not a number", resigned(replaced(good, "240.125", "nan")), "touch point"},
        {"an unknown record", resigned(replaced(good, " t -1234567", " q -1234567")), "unreadable frame record"},
        {"more frames promised than given", resigned(replaced(good, "frames 3", "frames 4")), "frame step"},
        {"input after the last frame", resigned(replaced(good, " 9000 424242 9001 ", " 5000 424242 5001 ")),
         "past the battle's last frame"},
        {"input on the last frame's end", resigned(replaced(good, " 9000 424242 9001 ", " 6000 424242 6000 ")),
         "past the battle's last frame"},
        {"Windows line ends", crlf(good), "line 1: the file has Windows line ends (CR LF)"},
        // Shown escaped: a NUL would cut the message short where it is printed.
        {"a NUL byte in a record", resigned(replaced(good, " t -1234567", std::string(" q\0x -1234567", 14))),
         "unreadable frame record \"q\\0x\""},
        {"larger than any replay", good + std::string(Replay::kFileSizeLimit, '\n'),
         "larger than a replay can be (16 MiB)"},
        {"no such result", resigned(replaced(good, "end timeout", "end draw")), "no battle result"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replay read = sample();
        read.score = -1;
        std::string error;
        EXPECT_FALSE(readReplay(c.text, read, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_EQ(error.find('\0'), std::string::npos) << error;
        EXPECT_EQ(read.score, -1) << "a refused file changes nothing";
    }
    // The last input line may fall on the battle's last frame asked for.
    Replay read;
    std::string error;
    EXPECT_TRUE(readReplay(resigned(replaced(good, " 9000 424242 9001 ", " 6000 424242 6001 ")), read, error)) << error;
}

TEST(ReplayFormat, PlayerAnswersEachFramesTouchesAndTheRecordedClock)
{
    Replay r = sample();
    ReplayPlayer player(r);
    // An empty view is enough, since the answers come from the recording.
    const BattleView view;
    // Before any offset: the regular clock of the battle's start.
    FrameInput f0 = player.nextFrame(0, view);
    EXPECT_TRUE(f0.touches.empty());
    EXPECT_EQ(f0.clockSeconds, r.plan.now);
    EXPECT_EQ(f0.clockMicroseconds, 0);
    // Frame 7 brings four touches and moves the clock back 1.234567 s, which stays until frame 6000.
    FrameInput f7 = player.nextFrame(7, view);
    EXPECT_EQ(f7.touches.size(), 4u);
    FrameInput regular;
    clockForFrame(r.plan.now, 7, regular);
    const long long want = regular.clockSeconds * 1000000LL + regular.clockMicroseconds - 1234567;
    EXPECT_EQ(f7.clockSeconds * 1000000LL + f7.clockMicroseconds, want);
    // Frame 7 is 116666 microseconds, and taking off 1234567 leaves -1117901. The player must
    // borrow whole seconds, giving 2 s before the start plus 882099 microseconds, because a
    // negative fraction is not a valid clock.
    EXPECT_GE(f7.clockMicroseconds, 0);
    EXPECT_LT(f7.clockMicroseconds, 1000000);
    // Frame 100 has no record and the frames since 7 were not asked for; the touches must not
    // repeat, but the offset still applies.
    FrameInput f100 = player.nextFrame(100, view);
    EXPECT_TRUE(f100.touches.empty());
    clockForFrame(r.plan.now, 100, regular);
    EXPECT_EQ(f100.clockSeconds * 1000000LL + f100.clockMicroseconds,
              regular.clockSeconds * 1000000LL + regular.clockMicroseconds - 1234567);
    FrameInput f6000 = player.nextFrame(6000, view);
    // The offset of 0 recorded here brings the regular clock back, 100 s after the start.
    clockForFrame(r.plan.now, 6000, regular);
    EXPECT_EQ(f6000.clockSeconds, regular.clockSeconds);
    EXPECT_EQ(f6000.clockMicroseconds, regular.clockMicroseconds);
}
