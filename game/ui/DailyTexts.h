#pragma once

// The texts of the daily and reward screens, in Chinese as GB2312 bytes like every text of the game
// (the source is UTF-8, DailyTexts.cpp.in; the build converts it); their English is in
// assets/text/en.txt under the same names. Labels get them through NG_TEXT (game/support/Texts.h).

extern const char* const kDailyClaim;          // "claim"
extern const char* const kDailyClaimed;        // "claimed" (today)
extern const char* const kCardUnlocksTomorrow; // bronze card not granted yet
extern const char* const kCardClaimTomorrow;   // bronze card claimed today
extern const char* const kCardFinished;        // bronze card's thirty days used up
extern const char* const kNewFighterTitle;     // caption of the fighter-unlock notice
// The fighters' names, by type.
extern const char* const kFighterNames[5];
