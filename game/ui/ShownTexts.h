#pragma once

// The player's texts of the data store's records, in the player's language (Texts): the data
// store keeps its Chinese as GB2312 bytes, and these find each record's key in the tables.
#include <string>

struct AchievementStruct;
struct LevelData;
struct StoneData;

namespace shown {

// The task's chain title and the step's own text ("Clear stage 2-3").
std::string achievementTitle(const AchievementStruct& step);
std::string achievementDescription(const AchievementStruct& step);
// The name of a step of the gem or medal track, or the locked track's.
std::string trackStepName(const StoneData& step);
// The boss of a stage, whose English is keyed by its layout: `boss.smallboos_12`.
std::string bossNameKey(const LevelData& level);
std::string bossName(const LevelData& level);

} // namespace shown
