/*
 * Turns records of the data store into UTF-8 text in the player's language. Achievement texts are
 * picked from tables by type or index and, where needed, formatted with the step's target. Track
 * names are matched back to their table entry to find the translation, and boss names are looked
 * up by a key made from the layout file's name. The functions keep no state of their own.
 */
#include "game/ui/ShownTexts.h"

#include "game/data/AchievementStruct.h"
#include "game/data/GameTexts.h"
#include "game/data/LevelData.h"
#include "game/data/StoneData.h"
#include "game/support/Texts.h"
#include "game/support/ToolFun.h"

#include <cstdio>

namespace shown {

std::string achievementTitle(const AchievementStruct& step)
{
    // The type indexes the title table directly, so anything outside it gives an empty title.
    if (step.type < 0 || step.type >= kAchievementTypeCount) return "";
    return NG_TEXT_AT(kAchievementTitles, step.type);
}

std::string achievementDescription(const AchievementStruct& step)
{
    // The same wording the data store built its Chinese description from, in the player's
    // language; the English formats have the Chinese ones' conversions (Texts checks it).
    char text[128] = {};
    if (step.type == EA_GKLevel) {
        // Stages are counted from 1, nine to a chapter: target 12 gives 11 / 9 + 1 = 2 and 11 % 9
        // + 1 = 3, so "2-3"; target 9 gives "1-9".
        std::snprintf(text, sizeof text, NG_TEXT(kAchievementStageFormat).c_str(), (step.target - 1) / 9 + 1,
                      (step.target - 1) % 9 + 1);
    } else if (step.type == EA_Stone || step.type == EA_Medal) {
        // Stone and medal steps have a fixed text per index, without a number to format.
        if (step.index < 0 || step.index >= 10) return "";
        return step.type == EA_Stone ? NG_TEXT_AT(kAchievementStoneTexts, step.index)
                                     : NG_TEXT_AT(kAchievementMedalTexts, step.index);
    } else if (step.type >= 0 && step.type < kAchievementTypeCount) {
        std::snprintf(text, sizeof text, NG_TEXT_AT(kAchievementFormats, step.type).c_str(), step.target);
    }
    return text;
}

std::string trackStepName(const StoneData& step)
{
    if (!step.name) return "";
    if (step.level >= 0 && step.level < 27) {
        // The level selects the entry, and the comparison tells which of the two tracks the step
        // belongs to.
        if (step.name == kStoneNames[step.level]) return NG_TEXT_AT(kStoneNames, step.level);
        if (step.name == kMedalNames[step.level]) return NG_TEXT_AT(kMedalNames, step.level);
    }
    if (step.name == kLockedTrackName) return NG_TEXT(kLockedTrackName);
    // A name found in no table is shown as stored, converted to UTF-8.
    return ToolFun::GBKToUTF8String(step.name);
}

std::string bossNameKey(const LevelData& level)
{
    const std::string& file = level.showfile;
    // Only the last extension is cut: "smallboos_12.csb" gives "boss.smallboos_12". A name without
    // a dot is used whole.
    const std::size_t dot = file.rfind('.');
    return "boss." + (dot == std::string::npos ? file : file.substr(0, dot));
}

std::string bossName(const LevelData& level)
{
    return Texts::getUtf8(bossNameKey(level), ToolFun::GBKToUTF8String(level.showname.c_str()));
}

} // namespace shown
