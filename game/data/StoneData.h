#pragma once

// One step of the attack-gem track or of the medal track (both have the same shape).
struct StoneData {
    int level = -1;             // 0-26, or -1 for the locked-track record
    const char* name = nullptr; // GB2312 bytes
    int value = 0;              // bonus of this step: attack (gem) or life (medal)
    int cost = 0;               // currency needed to reach this step from the previous one
};

using MedalData = StoneData;

constexpr int kStoneLevelCount = 27;
constexpr int kStoneLevelMax = kStoneLevelCount - 1;
