#pragma once

// The main menu's tutorial tips, in Chinese as GB2312 bytes (the source is UTF-8,
// MainSceneTexts.cpp.in; the build converts it); their English is in assets/text/en.txt under the
// same names. Show them through NewHandTip with NG_TEXT (game/support/Texts.h).

// The first visit after the comic: points at the stage button.
extern const char* const kMainSceneStageTip;
// The first visit after the tutorial battle: points at the upgrade button.
extern const char* const kMainSceneUpgradeTip;
