#pragma once

// The tutorial battle's tips, in Chinese as GB2312 bytes (the source is UTF-8, BattleTexts.cpp.in;
// the build converts it); their English is in assets/text/en.txt under the same names. Show them
// through NewHandTip with NG_TEXT (game/support/Texts.h), which gives the player's language.

// The first tip: how to move.
extern const char* const kTipDrag;
// The second tip, two pages: where the craft is hurt, and the shield.
extern const char* const kTipCore;
extern const char* const kTipShield;
// The third tip, when the boss is below half its life: the instant kill.
extern const char* const kTipSecKill;
