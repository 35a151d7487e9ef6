#pragma once

// Tutorial tip texts the result screens show, in Chinese as GB2312 bytes (the source is UTF-8,
// TipTexts.cpp.in; the build converts it); their English is in assets/text/en.txt under the same
// names. Show them through NewHandTip with NG_TEXT (game/support/Texts.h).

// On the stage-clear screen after the tutorial battle.
extern const char* const kStageClearTip;
