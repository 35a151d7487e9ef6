// The table the autopilot follows things in, by their addresses, frame after frame.
#include "game/sim/AddressTable.h"

#include <gtest/gtest.h>

#include <vector>

TEST(AddressTable, FindsEveryAddressSetThroughGrowthAndReplacesOnlyItsOwn)
{
    // Addresses a few bytes apart, as the nodes of one allocation pool lie, collide in the low bits.
    std::vector<char> pool(4000);
    AddressTable<int> table;
    EXPECT_EQ(table.find(&pool[0]), nullptr) << "an empty table finds nothing";
    for (int i = 0; i < 1000; ++i) table.set(&pool[i * 4], i);
    table.set(&pool[40], -10);   // again: replaced, not added
    EXPECT_EQ(table.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        const int* found = table.find(&pool[i * 4]);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i == 10 ? -10 : i);
        EXPECT_EQ(table.find(&pool[i * 4 + 1]), nullptr) << "never set";
    }
}

TEST(AddressTable, ClearingForgetsEverythingAndAFreshFrameStartsEmpty)
{
    std::vector<char> pool(300);
    AddressTable<int> now, next;
    for (int frame = 0; frame < 3; ++frame) {
        // As the pilot does: the next frame's table is filled from scratch, then the two swap.
        next.clear();
        for (int i = frame; i < 100 + frame; ++i) next.set(&pool[i], i * 10 + frame);
        now.swap(next);
        EXPECT_EQ(now.size(), 100u);
        if (frame > 0) {
            EXPECT_EQ(now.find(&pool[frame - 1]), nullptr) << "the one that left is gone";
        }
        for (int i = frame; i < 100 + frame; ++i) {
            const int* found = now.find(&pool[i]);
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, i * 10 + frame) << "this frame's value, not an earlier one's";
        }
    }
    now.clear();
    EXPECT_EQ(now.size(), 0u);
    EXPECT_EQ(now.find(&pool[50]), nullptr);
}
