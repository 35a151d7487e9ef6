#pragma once

// Texts of the upgrade screens, as GB2312 bytes (the source is UTF-8, UpgradeTexts.cpp.in; the
// build converts it). Convert them with ToolFun before they reach a label; NewHandTip converts its own.

// The mech upgrade screen's tutorial tip: points at the main weapon's upgrade.
extern const char* const kUpgradeTutorialTip;
// Over the reward that ends the tutorial.
extern const char* const kTutorialDoneText;
// The star-up button's caption.
extern const char* const kStarUpCaption;
