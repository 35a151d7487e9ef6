#pragma once

// One step of an achievement chain.
struct AchievementStruct {
    int type = 0;
    const char* title = nullptr;   // GB2312 bytes, the same for every step of a type (shown: ShownTexts.h)
    int index = 0;                 // position in the chain
    char description[64] = {};     // GB2312 bytes
    int target = 0;
    int progress = 0;
    int points = 0;
    int diamonds = 0;
    bool awarded = false;
    bool reached = false;
};

enum EAchievement_Type {
    EA_FighterLevel = 0,
    EA_FighterNum,
    EA_AccCoin,
    EA_GKLevel,
    EA_EndlessNum,
    EA_EndlessScore,
    EA_Power,
    EA_Stone,
    EA_Medal,
    EA_Treasure,
    EA_Training,
};

constexpr int kAchievementTypeCount = 11;

// The type names, which are also the save-file element names.
extern const char* const AchievementTypeStr[kAchievementTypeCount];
