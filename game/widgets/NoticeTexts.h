#pragma once

// The texts of the short notices that say why a button did nothing, in Chinese as GB2312 bytes (the
// source is UTF-8, NoticeTexts.cpp.in; the build converts it); their English is in
// assets/text/en.txt under the same names. Show them through notice::show with NG_TEXT.

extern const char* const kNoticeTooFewDiamonds;   // a purchase or wish the diamonds do not cover
extern const char* const kNoticeTooFewCoins;      // an upgrade the coins do not cover
extern const char* const kNoticeTooFewPieces;     // a star-up the fighter pieces do not cover
// How a locked fighter is unlocked, for those the main menu has no hint picture of.
extern const char* const kNoticeUnlockByNoviceSignIn;   // the seventh novice sign-in day
extern const char* const kNoticeUnlockByAllStages;      // every stage cleared
