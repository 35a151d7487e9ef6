#pragma once

// Texts of the stage map, the stage preparation and the endless and training screens, in Chinese as
// GB2312 bytes (the source is UTF-8, EntryTexts.cpp.in; the build converts it); their English is in
// assets/text/en.txt under the same names. Labels and tips get them through NG_TEXT
// (game/support/Texts.h).

// Stage map tutorial: choose the first stage (step 0), go back to the main menu (step 1).
extern const char* const kStageMapTip;
extern const char* const kStageMapBackTip;
// Preparation screen tutorial, two pages.
extern const char* const kPreparationTip;
extern const char* const kPreparationGoTip;
// "Stage-%d", filled with the stage's position in its chapter.
extern const char* const kStageLabelFormat;
// A stage without an extra drop.
extern const char* const kNoExtraDrop;
// A boost bought on the endless screen.
extern const char* const kBoostEquipped;
