#pragma once

// Tutorial tip texts the result screens show, as GB2312 bytes (the source is UTF-8,
// TipTexts.cpp.in; the build converts it). Show them through NewHandTip, which converts back.

// On the stage-clear screen after the tutorial battle.
extern const char* const kStageClearTip;
