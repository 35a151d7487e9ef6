// The table the autopilot follows things in, by their ids, frame after frame.
#include "game/sim/IdTable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Even ids in a run, every fourth a multiple of 2^16 apart from its neighbours' low bits.
std::uint32_t idOf(int i) { return static_cast<std::uint32_t>(i % 4 == 3 ? (i + 1) << 16 : 2 * i + 2); }

} // namespace

TEST(IdTable, FindsEveryIdSetThroughGrowthAndReplacesOnlyItsOwn)
{
    // Ids in a run, as the nodes of one wave are numbered, and far apart ones whose low bits agree.
    IdTable<int> table;
    EXPECT_EQ(table.find(1), nullptr) << "an empty table finds nothing";
    for (int i = 0; i < 1000; ++i) table.set(idOf(i), i);
    table.set(idOf(10), -10);   // again: replaced, not added
    EXPECT_EQ(table.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        const int* found = table.find(idOf(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i == 10 ? -10 : i);
        EXPECT_EQ(table.find(idOf(i) + 1), nullptr) << "never set";
    }
}

TEST(IdTable, ClearingForgetsEverythingAndAFreshFrameStartsEmpty)
{
    IdTable<int> now, next;
    for (int frame = 0; frame < 3; ++frame) {
        // As the pilot does: the next frame's table is filled from scratch, then the two swap.
        next.clear();
        for (int i = frame; i < 100 + frame; ++i) next.set(static_cast<std::uint32_t>(i + 1), i * 10 + frame);
        now.swap(next);
        EXPECT_EQ(now.size(), 100u);
        if (frame > 0) {
            EXPECT_EQ(now.find(static_cast<std::uint32_t>(frame)), nullptr) << "the one that left is gone";
        }
        for (int i = frame; i < 100 + frame; ++i) {
            const int* found = now.find(static_cast<std::uint32_t>(i + 1));
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, i * 10 + frame) << "this frame's value, not an earlier one's";
        }
    }
    now.clear();
    EXPECT_EQ(now.size(), 0u);
    EXPECT_EQ(now.find(51), nullptr);
}
