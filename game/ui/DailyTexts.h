#pragma once

// The texts of the daily and reward screens, as GB2312 bytes like every text of the game (the
// source is UTF-8, DailyTexts.cpp.in; the build converts it). Labels get them through
// ToolFun::GBKToUTF8String.

extern const char* const kDailyClaim;          // "claim"
extern const char* const kDailyClaimed;        // "claimed" (today)
extern const char* const kCardUnlocksTomorrow; // bronze card not granted yet
extern const char* const kCardClaimTomorrow;   // bronze card claimed today
extern const char* const kCardFinished;        // bronze card's thirty days used up
extern const char* const kNewFighterTitle;     // caption of the fighter-unlock notice
// The fighters' names, by type.
extern const char* const kFighterNames[5];
