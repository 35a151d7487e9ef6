#pragma once

// The main menu's tutorial tips, as GB2312 bytes (the source is UTF-8, MainSceneTexts.cpp.in; the
// build converts it). Show them through NewHandTip, which converts back.

// The first visit after the comic: points at the stage button.
extern const char* const kMainSceneStageTip;
// The first visit after the tutorial battle: points at the upgrade button.
extern const char* const kMainSceneUpgradeTip;
