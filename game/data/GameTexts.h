#pragma once

// The game's own Chinese texts as GB2312 bytes. The sources are kept in UTF-8
// (GameTexts.cpp.in); the build converts them. Their English is in assets/text/en.txt under the
// same names; show them through NG_TEXT_AT (game/support/Texts.h) or game/ui/ShownTexts.h.

extern const char* const BigCheckPoint_Name[10];

extern const char* const kStoneNames[27];
extern const char* const kMedalNames[27];
extern const char* const kLockedTrackName;

extern const char* const kAchievementTitles[11];
// printf formats taking the step's target, for the chains whose wording names the target.
extern const char* const kAchievementFormats[11];
// Type 3: "clear chapter-stage", formatted with the chapter and the stage number.
extern const char* const kAchievementStageFormat;
extern const char* const kAchievementStoneTexts[10];
extern const char* const kAchievementMedalTexts[10];
