#pragma once

// The five fighter types; fighter 0 is the one every player starts with.
enum EFighter_Type {
    EFighter_First = 0,
    EFighter_Second = 1,
    EFighter_Third = 2,
    EFighter_Forth = 3,
    EFighter_Fifth = 4,
};

constexpr int kFighterTypeCount = 5;
constexpr int kFighterStarMax = 5;
constexpr int kWeaponLevelMax = 16;

inline bool isFighterType(int type) { return type >= 0 && type < kFighterTypeCount; }

// One fighter's progress. A level of 0 means the fighter is still locked.
struct FighterData {
    EFighter_Type type = EFighter_First;
    int mCurLevel = 0;
    int mCurEXP = 0;
    int mCurEMain = 0;   // main weapon
    int mCurESec = 0;    // secondary weapon
    int mCurEWM = 0;     // wingmen
    int mCurEBB = 0;     // armour
};

// Catalogue tables, indexed by fighter type.
extern const int Fighter_LEVEL_MAX[kFighterTypeCount];
extern const int Fighter_AD[kFighterTypeCount];
extern const int Fighter_MP[kFighterTypeCount];
extern const int Fighter_ARM[kFighterTypeCount];
extern const int EMain_Cion[kFighterTypeCount];
extern const int EASS_Cion[kFighterTypeCount];

// Star tables, indexed by the star grade 0-5.
extern const float Fighter_Attr_Prom[kFighterStarMax + 1];
extern const float Fighter_Score[kFighterStarMax + 1];

// Experience needed to go from `level` to `level` + 1.
int getUpgradeEXPByLevel(int level);
