#pragma once

#include "game/data/CalendarRecords.h"
#include "game/data/FighterData.h"

#include <vector>

class GameConfigData;

// The player's operations between battles, as rules on the data store: what a screen's button does
// to the profile, without the screen. The screens call these and show what they answer; tools
// that play a whole career call the same ones. Each changes memory only; whoever calls it saves
// (writeData) when it answers Done, as the screens do.
namespace progression {

enum class Outcome {
    Done,
    TooFewCoins,
    TooFewHeld,       // gems or medals for the next step of their track
    TooFewPieces,
    TooFewStamina,
    AtTop,            // nothing left to raise
    Locked,           // the fighter is not unlocked
    AlreadyClaimed,   // today's sign-in was claimed
};

// Every battle, whatever its mode, costs this much stamina to start (the tutorial's first is free).
constexpr int kBattleStaminaCost = 6;
// The bronze card the novice sign-in's second day gives lasts this many days.
constexpr int kBronzeCardDays = 30;

// The four upgrade groups of the mech upgrade screen, in its order.
enum class UpgradeGroup { Main = 0, Secondary = 1, Wingmen = 2, Armour = 3 };
constexpr int kUpgradeGroupCount = 4;
int& upgradeLevel(FighterData& fighter, UpgradeGroup group);
// The coins the group's next level costs: its level times the fighter type's price (0 at the top).
int upgradePrice(const FighterData& fighter, UpgradeGroup group);
Outcome buyUpgrade(GameConfigData& data, int fighterType, UpgradeGroup group);

// The two bonus tracks the current fighter raises with what it holds.
enum class BonusTrack { Gem, Medal };
// What the track's next step costs in gems or medals (0 at the top).
int bonusTrackPrice(GameConfigData& data, BonusTrack track);
Outcome raiseBonusTrack(GameConfigData& data, BonusTrack track);

// The next star grade for the pieces it needs.
Outcome starUp(GameConfigData& data);

// Spends a battle's stamina.
Outcome spendBattleStamina(GameConfigData& data);
// While the game runs: one point back once an interval has passed since the last gain, up to the
// cap. Answers true when a point came back.
bool regainStaminaPoint(GameConfigData& data);

// Today's sign-in (the novice track for its seven days, then the cyclic one), its reward given.
// `unlocked` gets the fighters the claim unlocked, the novice track's fighter first.
Outcome signInNovice(GameConfigData& data, std::vector<EFighter_Type>* unlocked = nullptr);
Outcome signInCycle(GameConfigData& data, std::vector<EFighter_Type>* unlocked = nullptr);
// A sign-in day's reward alone: the novice track's day 0-6, the cyclic track's claim count.
void giveNoviceDay(GameConfigData& data, int day);
void giveCycleDay(GameConfigData& data, int count);
// True when the record was claimed on today's date.
bool claimedToday(const Daily& record);
// The novice track is used up (all its days claimed).
bool noviceSignInDone(const Daily& novice);

} // namespace progression
