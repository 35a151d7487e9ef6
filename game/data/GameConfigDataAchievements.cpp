// Achievement chains: building, progress, claims.
#include "game/data/GameConfigData.h"

#include "game/data/GameTexts.h"

#include <algorithm>
#include <cstdio>

// Turns each achievement type into an ordered chain of steps and tracks which of them the player
// has reached and claimed. buildAchievements must run first, since the other methods walk the
// chains it fills. A call to UpdataAchievements measures the player's current numbers and can mark
// the first unclaimed step of a chain as reached; awardAchievement then claims it, which moves the
// front of the chain on. Claims therefore form an unbroken run from the first step. These strings
// are also the keys under which claims are saved, so their order must match the type numbers.
const char* const AchievementTypeStr[kAchievementTypeCount] = {
    "EA_FighterLevel", "EA_FighterNum", "EA_AccCoin", "EA_GKLevel",  "EA_EndlessNum", "EA_EndlessScore",
    "EA_Power",        "EA_Stone",      "EA_Medal",   "EA_Treasure", "EA_Training",
};

namespace {

std::vector<int> achievementTargets(int type)
{
    switch (type) {
    case EA_FighterLevel:
        return {3, 5, 8, 10, 15, 18, 20, 25, 30, 33, 35, 40, 43, 45, 50, 55, 60, 65, 70, 80};
    case EA_FighterNum: return {1, 2, 3, 4, 5};
    case EA_AccCoin:
        return {500,   1000,  5000,  15000,  20000,  30000,  40000,  55000,
                70000, 85000, 100000, 120000, 140000, 160000, 180000, 200000};
    case EA_GKLevel: {
        std::vector<int> targets = {1};
        for (int target = 3; target <= 54; target += 3) targets.push_back(target);
        return targets;
    }
    case EA_EndlessNum:
    case EA_Training: return {1, 3, 5, 10, 20, 30, 40, 50, 60, 70};
    case EA_EndlessScore: {
        std::vector<int> targets = {10000, 30000, 50000, 80000, 130000, 150000};
        for (int target = 200000; target <= 800000; target += 50000) targets.push_back(target);
        targets.push_back(1000000);
        return targets;
    }
    case EA_Power:
        return {3000,  5000,  7000,  9000,  11000, 13000, 15000, 18000, 20000, 23000,
                26000, 30000, 33000, 36000, 39000, 41000, 43000, 45000, 48000, 50000};
    case EA_Stone:
    case EA_Medal: return {1, 3, 6, 9, 12, 15, 18, 21, 24, 27};
    case EA_Treasure: return {1, 3, 10, 15, 20, 30, 50, 70, 90, 100};
    default: return {};
    }
}

} // namespace

void GameConfigData::buildAchievements()
{
    for (int type = 0; type < kAchievementTypeCount; ++type) {
        std::vector<int> targets = achievementTargets(type);
        std::vector<AchievementStruct>& group = achievements[type];
        // Rebuilding drops the old steps with their claims, and pointers handed out by
        // getCurAchievements stop being valid.
        group.clear();
        for (std::size_t i = 0; i < targets.size(); ++i) {
            AchievementStruct step;
            step.type = type;
            step.title = kAchievementTitles[type];
            step.index = static_cast<int>(i);
            step.target = targets[i];
            step.points = 100;
            step.diamonds = 10;
            if (type == EA_GKLevel) {
                // Nine stages make a chapter, both counted from 1: target 12 gives 11 / 9 + 1 = 2
                // and 11 % 9 + 1 = 3, target 54 gives 6 and 9.
                std::snprintf(step.description, sizeof step.description, kAchievementStageFormat,
                              (step.target - 1) / 9 + 1, (step.target - 1) % 9 + 1);
            } else if (type == EA_Stone || type == EA_Medal) {
                // These texts are picked by step, so both text tables need an entry for each
                // target in the chain.
                const char* text = type == EA_Stone ? kAchievementStoneTexts[i] : kAchievementMedalTexts[i];
                std::snprintf(step.description, sizeof step.description, "%s", text);
            } else {
                std::snprintf(step.description, sizeof step.description, kAchievementFormats[type], step.target);
            }
            group.push_back(step);
        }
    }
}

int GameConfigData::achievementMeasure(int type)
{
    switch (type) {
    case EA_FighterLevel: {
        int best = 0;
        for (const FighterData& fighter : fighters) best = std::max(best, fighter.mCurLevel);
        // Levels are stored one below the number that targets use, so a best level of 2 meets
        // target 3. Stages, stones and medals are shifted the same way; a stone level of -1
        // measures 0 and meets no target.
        return saturatingAdd(best, 1);
    }
    case EA_FighterNum:
        return static_cast<int>(std::count_if(std::begin(fighters), std::end(fighters),
                                              [](const FighterData& f) { return f.mCurLevel > 0; }));
    case EA_AccCoin: return getAccCoin();
    case EA_GKLevel: return saturatingAdd(unLockMaxLevel, 1);
    case EA_EndlessNum: return accEndlessNum;
    case EA_EndlessScore: return accEndlessScore;
    case EA_Power: return getCurMAXPower();
    case EA_Stone: return saturatingAdd(curStoneLevel, 1);
    case EA_Medal: return saturatingAdd(curMedalLevel, 1);
    case EA_Treasure: return accTreasure;
    case EA_Training: return accTrainingNum;
    default: return 0;
    }
}

void GameConfigData::UpdataAchievements()
{
    for (int type = 0; type < kAchievementTypeCount; ++type) {
        for (AchievementStruct& step : achievements[type]) {
            // Only the first unclaimed step is measured. With a measure of 9 and targets 3, 5 and
            // 8, the step for 5 is not reached until 3 is claimed and this runs again.
            if (step.awarded) continue;
            step.progress = achievementMeasure(type);
            if (step.progress >= step.target) step.reached = true;
            break;
        }
    }
}

std::vector<AchievementStruct*> GameConfigData::getCurAchievements()
{
    UpdataAchievements();
    std::vector<AchievementStruct*> front;
    for (auto& group : achievements) {
        auto step = std::find_if(group.begin(), group.end(), [](const AchievementStruct& s) { return !s.awarded; });
        // A fully claimed chain shows its last step, so the result holds one entry per type, in
        // type order. The pointers lead into the stored chains, not to copies.
        front.push_back(step != group.end() ? &*step : &group.back());
    }
    return front;
}

void GameConfigData::awardAchievement(AchievementStruct* step)
{
    if (!step || step->type < 0 || step->type >= kAchievementTypeCount) return;
    // The step is looked up again by type and index, so a caller may pass a copy; only the stored
    // step is marked.
    std::vector<AchievementStruct>& group = achievements[step->type];
    if (step->index < 0 || step->index >= static_cast<int>(group.size())) return;
    AchievementStruct& stored = group[step->index];
    // Claimed once; points never come twice for the same step.
    if (!stored.reached || stored.awarded) return;
    curAchievement = saturatingAdd(curAchievement, stored.points);
    stored.awarded = true;
}

int GameConfigData::getAccAwardDiamond() const
{
    int total = 0;
    for (const auto& group : achievements) {
        for (const AchievementStruct& step : group) {
            // Claims have no gaps, so the first unclaimed step ends the sum. Three claimed steps
            // give 30.
            if (!step.awarded) break;
            total += step.diamonds;
        }
    }
    return total;
}

const std::vector<AchievementStruct>& GameConfigData::getAchievementGroup(int type) const
{
    // Static, because the method returns a reference that must outlive the call.
    static const std::vector<AchievementStruct> none;
    return type >= 0 && type < kAchievementTypeCount ? achievements[type] : none;
}
