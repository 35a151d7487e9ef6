#pragma once

// The battle modes.
enum GAMETPYE {
    GAMETPYE_CG = 0,  // stage mode
    GAMETPYE_WJ = 1,  // endless mode
    GAMETPYE_LBC = 2, // training ground
};

// Everything a battle is started with, built by whoever starts one and held by the battle, the
// wave director and the prop spawner for the battle's whole life. `stage` is the stage the battle
// reads in every mode: the stage mode plays it, the endless and training modes size their small
// enemies by it and the prop spawner takes its power-up interval from it. The factors matter in
// endless mode only, the hits in training mode only.
struct BattleSetup {
    GAMETPYE mode = GAMETPYE_CG;
    int stage = 0;
    float attackFactor = 1.0f;
    float scoreFactor = 1.0f;
    int hits = 0;

    static BattleSetup forStage(int stage) { return {GAMETPYE_CG, stage, 1.0f, 1.0f, 0}; }
    static BattleSetup endless(int stage, float attackFactor, float scoreFactor)
    {
        return {GAMETPYE_WJ, stage, attackFactor, scoreFactor, 0};
    }
    static BattleSetup training(int stage, int hits) { return {GAMETPYE_LBC, stage, 1.0f, 1.0f, hits}; }
};
