#pragma once

// Texts of the upgrade screens, in Chinese as GB2312 bytes (the source is UTF-8, UpgradeTexts.cpp.in;
// the build converts it); their English is in assets/text/en.txt under the same names. Labels and
// tips get them through NG_TEXT (game/support/Texts.h).

// The mech upgrade screen's tutorial tip: points at the main weapon's upgrade.
extern const char* const kUpgradeTutorialTip;
// Over the reward that ends the tutorial.
extern const char* const kTutorialDoneText;
// The star-up button's caption.
extern const char* const kStarUpCaption;
