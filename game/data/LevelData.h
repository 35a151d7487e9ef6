#pragma once

#include <string>
#include <vector>

// Parsed stage records. Every record is built once at start and owned by the data store.

// One fire pattern of an enemy: pattern number, bullets per volley, volleys per burst.
struct SBallistic {
    int index = 0;
    int num = 0;
    int waveNum = 0;
};

struct Soldier {
    int nLife = 0;
    int attackPower = 0;
    int score = 0;
    float movingSpeed = 0.0f;
    float launchSpeed = 0.0f;
    int leaveTime = 0;
    int propChance = 0;
    std::vector<SBallistic> ballistic;
    int index = 0;
    int num = 0;
};

struct SoldierData {
    Soldier soldier;
    int soldier_type = 0;
};

struct Boss {
    int nLife = 0;
    int attackPower = 0;
    int score = 0;
    float movingSpeed = 0.0f;
    float launchSpeed = 0.0f;
    int index = 0;
    std::vector<SBallistic> ballistic;
};

// Extra rewards for clearing a stage; a key missing from the text reads as 0.
struct LevelExtra {
    int coin = 0;
    int exp = 0;
    int stone = 0;
    int medal = 0;
};

struct LevelData {
    int level = 0;   // stage number 0-89, the position in the list
    int coin = 0;
    int exp = 0;
    std::string showfile;
    std::string showname;   // GB2312 bytes
    LevelExtra* extra = nullptr;   // absent when the text has no "extra"
    int propTime = 0;
    std::vector<SoldierData*> groups;
    Boss* boss = nullptr;   // absent when the text has no "boss"

    LevelData() = default;
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;
    ~LevelData();
};

// The thresholds a stage victory is rated against.
struct StarScore {
    int level = 0;
    float lifeRatio = 0.6f;
    int score = 1000;

    // 1 star below the life fraction, else 3 stars at or above the score, else 2.
    int rate(float remainingLifeRatio, int battleScore) const;
};

// A start and an end frame of a layout timeline.
struct FrameRange {
    int start = 0;
    int end = 0;
};

// The layout file and the four timeline ranges of one enemy or boss animation.
struct BossFileAndAni {
    int index = 0;
    std::string file;
    FrameRange entrance;
    FrameRange idle;
    FrameRange attack;
    FrameRange death;
};
