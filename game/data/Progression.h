#pragma once

#include "game/data/AWardItem.h"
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
    TooFewDiamonds,
    TooFewHeld,       // gems or medals for the next step of their track
    TooFewPieces,
    TooFewStamina,
    AtTop,            // nothing left to raise
    Locked,           // the fighter is not unlocked
    AlreadyClaimed,   // today's sign-in or card claim was made; the chest is open
    NotEarned,        // the chest is not earned, the card not granted yet
    UsedUp,           // today's free hunts or today's limited good, or the card's days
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

// Credits one reward to the store; stamina stops at the cap. Kinds outside the table are ignored.
void credit(GameConfigData& data, const AWardItem& item);

// Opens stage chest `index` when it is earned (getGKBaoXiang): its coins, stamina (not past the
// cap), gems, medals and pieces credited, and the chest marked opened.
Outcome openStageChest(GameConfigData& data, int index);
// What the chest holds, in the order it is credited and shown (coins, stamina, gems, medals,
// pieces); empty amounts left out.
std::vector<AWardItem> stageChestContents(const GKBaoXiang& chest);

// The diamond shop: six goods, the first five once a shop day, the sixth without limit.
struct DiamondPurchaseItem {
    enum Kind { Stone = 0, Medal = 1, PS = 2, Coin = 3, EXP = 4 };
    int kind = Stone;
    int amount = 0;
    int price = 0;      // diamonds per purchase
    int limited = 0;    // 1: only `limit` purchases a day
    int count = 0;      // purchases made today
    int limit = 0;
    bool soldOut() const { return limited && count >= limit; }
};
constexpr int kShopGoodsCount = 6;
constexpr int kShopLimitedCount = 5;
// The good of a slot (0-5) with today's count from the store.
DiamondPurchaseItem shopGood(GameConfigData& data, int slot);
// The first look on a new calendar day clears the limited goods' counts: true when it did (the
// caller saves).
bool renewShopDay(GameConfigData& data);
// What a purchase of the good credits (bought stamina may pass the cap).
AWardItem shopGoodReward(const DiamondPurchaseItem& good);
// Buys one of the slot's good for its price (the shop day renewed first) and credits it.
Outcome buyShopGood(GameConfigData& data, int slot);

// The bronze card: granted by the novice sign-in's second day, then one claim a day for its days.
constexpr int kBronzeCardCoins = 1888;
constexpr int kBronzeCardMedals = 30;
constexpr int kBronzeCardGems = 3;
constexpr int kBronzeCardGrantedAtNoviceCount = 2;   // novice claims made when the card is there
enum class CardStatus { NotGranted, Claimable, ClaimedToday, Finished };
CardStatus bronzeCardStatus(GameConfigData& data);
// Today's claim: a day of the card used, its coins, medals and gems credited.
Outcome claimBronzeCard(GameConfigData& data);
std::vector<AWardItem> bronzeCardReward();

// The treasure hunt: three free hunts a calendar day, and premium hunts for diamonds; the tenth
// premium hunt unlocks the fourth fighter.
constexpr int kPremiumHuntPrice = 150;
// Free hunts left today (the allowance refilled on a new day's first look).
int freeHuntsLeft(GameConfigData& data);
// One draw of each hunt: the six rewards are built (random amounts drawn in slot order), then one
// is picked, every one equally likely. The game's random numbers are reseeded from the clock first.
AWardItem drawFreeHunt();
AWardItem drawPremiumHunt();
// A hunt made: its price paid, its reward drawn and credited into `reward`. A premium hunt's
// `unlocked` gets the fighter it unlocked.
Outcome huntFree(GameConfigData& data, AWardItem* reward);
Outcome huntPremium(GameConfigData& data, AWardItem* reward, std::vector<EFighter_Type>* unlocked = nullptr);

// The task screen: each achievement chain's current step, claimed once its progress reaches its
// target, for its points and diamonds. `diamonds` gets what the claim paid.
Outcome claimAchievement(GameConfigData& data, int type, int* diamonds = nullptr);

// The nebula rewards: one chest a chapter, claimable once the chapter is cleared, once until the
// weekly renewal (GameConfigData::ReNewNebulaAward, which the nebula screen runs when it opens).
enum class NebulaState { Locked = 0, Claimable = 1, Claimed = 2 };
NebulaState nebulaAwardState(GameConfigData& data, int index);
// Its diamonds, gems and medals credited, the chest marked taken.
Outcome claimNebulaAward(GameConfigData& data, int index);

// The diamond wishing, in its two steps around the screen's animation: the current grade's price
// paid, then its reward drawn from the grade's range (the game's random numbers as they stand),
// the grade raised and the diamonds credited. grantWish answers the diamonds (0: no grade left).
Outcome payWish(GameConfigData& data);
int grantWish(GameConfigData& data);
// Both steps at once (no grade left: UsedUp).
Outcome wishDiamonds(GameConfigData& data, int* diamonds = nullptr);

} // namespace progression
