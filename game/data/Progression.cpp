/*
 * Applies the game's buying, claiming and reward rules to a GameConfigData profile. Actions check
 * their conditions first and return an Outcome naming the refusal; only then do they take the
 * price, record the claim and add the reward. Rewards described as AWardItem values pass through
 * credit(), which picks the matching counter. Daily records hold the date of the last claim and an
 * index whose meaning depends on the record: sign-ins count up, while the bronze card and the free
 * hunts count down. Actions that can unlock a fighter compare its state before and after, so the
 * caller can announce it.
 */
#include "game/data/Progression.h"

#include "game/data/GameConfigData.h"
#include "game/support/Random.h"

namespace progression {

namespace {

// Secondary, Wingmen and Armour share one table; both tables are indexed by fighter type.
const int* priceTableOf(UpgradeGroup group) { return group == UpgradeGroup::Main ? EMain_Cion : EASS_Cion; }

// The claimed record: today's date and the next day of the track.
Daily claimedNow(const Daily& record)
{
    // Works on a copy: the profile changes only when the caller hands the result to the matching
    // setter.
    Daily next = record;
    next.month = GameConfigData::getSystemMonth();
    next.day = GameConfigData::getSystemDay();
    next.index = record.index + 1;
    return next;
}

// The shop's goods by slot: kind, amount, price, limited, count, limit.
constexpr DiamondPurchaseItem kShopGoods[kShopGoodsCount] = {
    {DiamondPurchaseItem::Stone, 5, 30, 1, 0, 1},   {DiamondPurchaseItem::Medal, 50, 30, 1, 0, 1},
    {DiamondPurchaseItem::PS, 60, 30, 1, 0, 1},     {DiamondPurchaseItem::Coin, 8888, 30, 1, 0, 1},
    {DiamondPurchaseItem::EXP, 800, 30, 1, 0, 1},   {DiamondPurchaseItem::Coin, 5000, 50, 0, 0, 0},
};

// Picks one of a hunt's six rewards; their amounts were drawn in slot order before the pick.
AWardItem pick(const AWardItem (&slots)[6]) { return slots[getRand(0, 5)]; }

// The pointer is used untested, so the type must be one that getFighter() knows.
bool locked(GameConfigData& data, EFighter_Type type) { return data.getFighter(type)->mCurLevel <= 0; }

} // namespace

// The day is the number of claims made before this one: 0 is the first reward, 6 the second
// fighter. Other values give nothing.
void giveNoviceDay(GameConfigData& data, int day)
{
    switch (day) {
    case 0: data.addCurStone(5); break;
    case 1: {
        // Only the count of claims is refilled. The date stays, so receiving the card does not
        // itself use up today's claim.
        Daily card = *data.getBronzeCardDaily();
        card.index = kBronzeCardDays;
        data.setBronzeCardDaily(&card);
        break;
    }
    case 2: data.addCurfighterPieces(1); break;
    case 3: data.addCurStone(15); break;
    case 4: data.addCurfighterPieces(2); break;
    case 5: data.addCurStone(20); break;
    case 6: data.setFighterUnlock(EFighter_Second); break;
    default: break;
    }
}

void giveCycleDay(GameConfigData& data, int count)
{
    // The remainder makes the rewards repeat without end: a count of 0 gives 1888 coins, and so
    // does a count of kNoviceSignInDays.
    switch (count % kNoviceSignInDays) {
    case 0: data.addCoin(1888); break;
    case 1: data.addCurPS(50, false); break;
    case 2: data.addCurStone(10); break;
    case 3: data.addCurMedal(100); break;
    case 4: data.addInvincibility(3); break;
    case 5: data.addSecKill(3); break;
    default: data.addCurfighterPieces(1); break;
    }
}

// Returns a reference into the fighter, so the same lookup serves to read a level and to raise it.
int& upgradeLevel(FighterData& fighter, UpgradeGroup group)
{
    switch (group) {
    case UpgradeGroup::Main: return fighter.mCurEMain;
    case UpgradeGroup::Secondary: return fighter.mCurESec;
    case UpgradeGroup::Wingmen: return fighter.mCurEWM;
    case UpgradeGroup::Armour: break;
    }
    return fighter.mCurEBB;
}

int upgradePrice(const FighterData& fighter, UpgradeGroup group)
{
    const int level = upgradeLevel(const_cast<FighterData&>(fighter), group);
    // The type is checked before it indexes the price table. A price of 0 here means that there is
    // nothing to buy, but level 0 also multiplies to 0, so callers cannot take 0 alone as a sign
    // of the top.
    if (level >= kWeaponLevelMax || !isFighterType(fighter.type)) return 0;
    // A group at level L costs L times the table's price to raise to L + 1.
    return priceTableOf(group)[fighter.type] * level;
}

Outcome buyUpgrade(GameConfigData& data, int fighterType, UpgradeGroup group)
{
    FighterData* fighter = data.getFighter(fighterType);
    if (!fighter || fighter->mCurLevel <= 0) return Outcome::Locked;
    // Tested before the price: at the top the price is 0, which would pass the coin test and raise
    // the level past its maximum.
    if (upgradeLevel(*fighter, group) >= kWeaponLevelMax) return Outcome::AtTop;
    const int price = upgradePrice(*fighter, group);
    if (data.getCurCoin() < price) return Outcome::TooFewCoins;
    data.addCoin(-price);
    upgradeLevel(*fighter, group) += 1;
    data.setFighter(fighter);
    return Outcome::Done;
}

int bonusTrackPrice(GameConfigData& data, BonusTrack track)
{
    const int level = track == BonusTrack::Gem ? data.getStoneLevel() : data.getMedalLevel();
    // A loaded profile can hold level -1, a track not yet begun; level + 1 is then 0, the first
    // record. The top level and a missing record both give 0.
    if (level >= kStoneLevelMax) return 0;
    const StoneData* next = track == BonusTrack::Gem ? data.getStoneData(level + 1) : data.getMedalData(level + 1);
    return next ? next->cost : 0;
}

Outcome raiseBonusTrack(GameConfigData& data, BonusTrack track)
{
    const bool gem = track == BonusTrack::Gem;
    const int level = gem ? data.getStoneLevel() : data.getMedalLevel();
    // The cost belongs to the level being bought: going from 4 to 5 pays the cost in record 5. No
    // record means no further step, hence AtTop. Gems pay for the Gem track, medals for the other.
    const StoneData* next = level < kStoneLevelMax ? (gem ? data.getStoneData(level + 1) : data.getMedalData(level + 1)) : nullptr;
    if (!next) return Outcome::AtTop;
    if ((gem ? data.getCurStone() : data.getCurMedal()) < next->cost) return Outcome::TooFewHeld;
    if (gem) {
        data.addCurStone(-next->cost);
        data.setStoneLevel(level + 1);
    } else {
        data.addCurMedal(-next->cost);
        data.setMedalLevel(level + 1);
    }
    return Outcome::Done;
}

Outcome starUp(GameConfigData& data)
{
    const int star = data.getFighterStar();
    // At the top grade the pieces would be spent for nothing.
    if (star >= kFighterStarMax) return Outcome::AtTop;
    // Looked up by the present grade, unlike the bonus tracks, whose cost sits in the next level's
    // record.
    const int need = data.getPiecesSX(star);
    if (data.GetCurfighterPieces() < need) return Outcome::TooFewPieces;
    data.addCurfighterPieces(-need);
    data.setFighterStarUp();
    return Outcome::Done;
}

Outcome spendBattleStamina(GameConfigData& data)
{
    if (data.getCurPS() < kBattleStaminaCost) return Outcome::TooFewStamina;
    data.addCurPS(-kBattleStaminaCost, false);
    return Outcome::Done;
}

// Adds at most one point per call, however long the wait has been, and returns whether it did.
// Stamina at or above the cap, bought stamina included, gains nothing.
bool regainStaminaPoint(GameConfigData& data)
{
    if (data.getCurPS() >= GameConfigData::kPSCap) return false;
    if (GameConfigData::getCurrentTime() - data.getPSTime() < GameConfigData::kPSInterval) return false;
    data.addCurPS(1, false);
    return true;
}

bool claimedToday(const Daily& record)
{
    // Compares calendar dates, not elapsed hours: a claim just before midnight allows another just
    // after it.
    return record.month == GameConfigData::getSystemMonth() && record.day == GameConfigData::getSystemDay();
}

bool noviceSignInDone(const Daily& novice) { return novice.index > kNoviceSignInDays - 1; }

Outcome signInNovice(GameConfigData& data, std::vector<EFighter_Type>* unlocked)
{
    // A copy, so the reward and the new record both start from the count before this claim.
    const Daily novice = *data.getNovDaily();
    if (claimedToday(novice) || noviceSignInDone(novice)) return Outcome::AlreadyClaimed;
    // Noted before the reward because day 6 unlocks this fighter directly. The comparison further
    // down then puts it at the front of the list.
    const bool secondFighterLocked = data.getFighter(EFighter_Second)->mCurLevel <= 0;
    giveNoviceDay(data, novice.index);
    Daily claimed = claimedNow(novice);
    data.setNovDaily(&claimed);
    std::vector<EFighter_Type> opened = data.checkFighterUnlocks();
    if (secondFighterLocked && data.getFighter(EFighter_Second)->mCurLevel > 0)
        opened.insert(opened.begin(), EFighter_Second);
    // Replaces what the caller's list held. A refused claim returns earlier and leaves that list
    // untouched.
    if (unlocked) *unlocked = std::move(opened);
    return Outcome::Done;
}

Outcome signInCycle(GameConfigData& data, std::vector<EFighter_Type>* unlocked)
{
    const Daily cycle = *data.getCycDaily();
    if (claimedToday(cycle)) return Outcome::AlreadyClaimed;
    giveCycleDay(data, cycle.index);
    Daily claimed = claimedNow(cycle);
    // Stored before checkFighterUnlocks() runs, so the check sees a count that includes this
    // claim.
    data.setCycDaily(&claimed);
    std::vector<EFighter_Type> opened = data.checkFighterUnlocks();   // the 30th claim's fighter
    if (unlocked) *unlocked = std::move(opened);
    return Outcome::Done;
}

void credit(GameConfigData& data, const AWardItem& item)
{
    switch (item.kind) {
    case EAWard_Coin: data.addCoin(item.amount); break;
    case EAWard_Diamond: data.addDiamond(item.amount); break;
    case EAWard_Stone: data.addCurStone(item.amount); break;
    case EAWard_Medal: data.addCurMedal(item.amount); break;
    // Reward stamina passes false; buyShopGood() handles bought stamina itself in order to pass
    // true.
    case EAWard_PS: data.addCurPS(item.amount, false); break;
    case EAWard_EXP: data.addCurFighterEXP(item.amount); break;
    case EAWard_Pieces: data.addCurfighterPieces(item.amount); break;
    case EAWard_SecKill: data.addSecKill(item.amount); break;
    case EAWard_Invincibility: data.addInvincibility(item.amount); break;
    default: break;
    }
}

// Lists only amounts above 0. openStageChest() credits from this same list, so a chest shown
// through it pays exactly what it shows.
std::vector<AWardItem> stageChestContents(const GKBaoXiang& chest)
{
    std::vector<AWardItem> contents;
    const AWardItem all[] = {{EAWard_Coin, chest.coin},
                             {EAWard_PS, chest.ps},
                             {EAWard_Stone, chest.stone},
                             {EAWard_Medal, chest.medal},
                             {EAWard_Pieces, chest.pieces}};
    for (const AWardItem& item : all)
        if (item.amount > 0) contents.push_back(item);
    return contents;
}

Outcome openStageChest(GameConfigData& data, int index)
{
    GKBaoXiang* chest = data.getGKBaoXiang(index);
    if (!chest || chest->state == GKBaoXiang::NotEarned) return Outcome::NotEarned;
    if (chest->state == GKBaoXiang::Opened) return Outcome::AlreadyClaimed;
    for (const AWardItem& item : stageChestContents(*chest)) credit(data, item);
    // The save keeps only the position after the highest opened chest: one opened at position 3 is
    // written as 4, and loading then marks positions 0 to 3 as opened.
    chest->state = GKBaoXiang::Opened;
    return Outcome::Done;
}

bool renewShopDay(GameConfigData& data)
{
    const int month = GameConfigData::getSystemMonth(), day = GameConfigData::getSystemDay();
    // Any different date renews the shop, an earlier one included. The new date is stored with the
    // cleared counts, so a second call on the same day does nothing.
    if (month == data.getMonth() && day == data.getDay()) return false;
    data.setLimitPurchase(0, 0, 0, 0, 0);
    data.setMonth(month);
    data.setDay(day);
    return true;
}

DiamondPurchaseItem shopGood(GameConfigData& data, int slot)
{
    if (slot < 0 || slot >= kShopGoodsCount) return {};
    DiamondPurchaseItem good = kShopGoods[slot];
    // The goods table is constant and its counts are 0; the real count comes from the profile and
    // goes into the copy.
    if (slot < kShopLimitedCount) good.count = data.getLimitPurchase(slot);
    return good;
}

AWardItem shopGoodReward(const DiamondPurchaseItem& good)
{
    switch (good.kind) {
    case DiamondPurchaseItem::Stone: return {EAWard_Stone, good.amount};
    case DiamondPurchaseItem::Medal: return {EAWard_Medal, good.amount};
    case DiamondPurchaseItem::PS: return {EAWard_PS, good.amount};
    case DiamondPurchaseItem::Coin: return {EAWard_Coin, good.amount};
    default: return {EAWard_EXP, good.amount};
    }
}

// A refusal takes no diamonds, but the day's renewal may already have cleared the purchase counts.
// That renewal has to precede shopGood(), or yesterday's count could still report the item as sold
// out.
Outcome buyShopGood(GameConfigData& data, int slot)
{
    if (slot < 0 || slot >= kShopGoodsCount) return Outcome::UsedUp;
    renewShopDay(data);   // a purchase after midnight counts for the new day
    DiamondPurchaseItem good = shopGood(data, slot);
    if (good.soldOut()) return Outcome::UsedUp;
    if (data.getDiamond() < good.price) return Outcome::TooFewDiamonds;
    data.addDiamond(-good.price);
    if (slot < kShopLimitedCount) data.setLimitPurchase(slot, good.count + 1);
    const AWardItem reward = shopGoodReward(good);
    if (reward.kind == EAWard_PS) data.addCurPS(reward.amount, true);   // bought stamina may pass the cap
    else credit(data, reward);
    return Outcome::Done;
}

CardStatus bronzeCardStatus(GameConfigData& data)
{
    // Comes first because a card not yet granted may also have no claims left, and would otherwise
    // read as finished.
    if (data.getNovDaily()->index < kBronzeCardGrantedAtNoviceCount) return CardStatus::NotGranted;
    const Daily& card = *data.getBronzeCardDaily();
    // The last of the card's claims leaves it finished at once, not due tomorrow.
    if (card.index <= 0) return CardStatus::Finished;
    if (claimedToday(card)) return CardStatus::ClaimedToday;
    return CardStatus::Claimable;
}

std::vector<AWardItem> bronzeCardReward()
{
    return {{EAWard_Coin, kBronzeCardCoins}, {EAWard_Medal, kBronzeCardMedals}, {EAWard_Stone, kBronzeCardGems}};
}

Outcome claimBronzeCard(GameConfigData& data)
{
    switch (bronzeCardStatus(data)) {
    case CardStatus::NotGranted: return Outcome::NotEarned;
    case CardStatus::Finished: return Outcome::UsedUp;
    case CardStatus::ClaimedToday: return Outcome::AlreadyClaimed;
    case CardStatus::Claimable: break;
    }
    // Steps the record by hand instead of using claimedNow(), because the card's index counts the
    // claims left and goes down.
    Daily card = *data.getBronzeCardDaily();
    card.month = GameConfigData::getSystemMonth();
    card.day = GameConfigData::getSystemDay();
    card.index = card.index > 0 ? card.index - 1 : 0;
    data.setBronzeCardDaily(&card);
    for (const AWardItem& item : bronzeCardReward()) credit(data, item);
    return Outcome::Done;
}

// For this record the index is the number of hunts remaining, not of those made.
int freeHuntsLeft(GameConfigData& data) { return data.getCurLottery()->index; }

AWardItem drawFreeHunt()
{
    setsrand();
    AWardItem slots[6];
    slots[0] = {EAWard_Stone, getRand(2, 5)};
    slots[1] = {EAWard_Medal, getRand(10, 50)};
    slots[2] = {EAWard_Pieces, 1};
    slots[3] = {EAWard_SecKill, 1};
    slots[4] = {EAWard_Invincibility, 1};
    slots[5] = {EAWard_Coin, 888};
    return pick(slots);
}

AWardItem drawPremiumHunt()
{
    setsrand();
    AWardItem slots[6];
    slots[0] = {EAWard_Stone, getRand(30, 50)};
    slots[1] = {EAWard_Medal, getRand(300, 600)};
    slots[2] = {EAWard_Pieces, getRand(3, 5)};
    slots[3] = {EAWard_SecKill, getRand(3, 8)};
    slots[4] = {EAWard_Invincibility, getRand(3, 8)};
    slots[5] = {EAWard_Coin, 38888};
    // All five random amounts are drawn although one slot wins: if the pick is 5, the reward is
    // 38888 coins whatever the others drew.
    return pick(slots);
}

Outcome huntFree(GameConfigData& data, AWardItem* reward)
{
    Daily hunts = *data.getCurLottery();
    if (hunts.index <= 0) return Outcome::UsedUp;
    // The hunt is used up before the draw. The reward pointer may be null; the profile is credited
    // either way.
    --hunts.index;
    data.setCurLottery(&hunts);
    const AWardItem drawn = drawFreeHunt();
    credit(data, drawn);
    if (reward) *reward = drawn;
    return Outcome::Done;
}

Outcome huntPremium(GameConfigData& data, AWardItem* reward, std::vector<EFighter_Type>* unlocked)
{
    if (data.getDiamond() < kPremiumHuntPrice) return Outcome::TooFewDiamonds;
    // Must be read before addHTreasure(), which can unlock the fighter. The list names it only for
    // the hunt that opened it: the tenth reports it, the eleventh finds it open and returns an
    // empty list.
    const bool fourthLocked = locked(data, EFighter_Forth);
    data.addDiamond(-kPremiumHuntPrice);
    data.addHTreasure(1);   // the tenth premium hunt unlocks the fourth fighter
    const AWardItem drawn = drawPremiumHunt();
    credit(data, drawn);
    if (reward) *reward = drawn;
    if (unlocked) {
        unlocked->clear();
        if (fourthLocked && !locked(data, EFighter_Forth)) unlocked->push_back(EFighter_Forth);
    }
    return Outcome::Done;
}

Outcome claimAchievement(GameConfigData& data, int type, int* diamonds)
{
    if (type < 0 || type >= kAchievementTypeCount) return Outcome::NotEarned;
    const std::vector<AchievementStruct*> steps = data.getCurAchievements();
    if (type >= static_cast<int>(steps.size()) || !steps[type]) return Outcome::NotEarned;
    AchievementStruct* step = steps[type];
    // Tested before the progress, since a claimed step still meets its target and would be paid
    // again.
    if (step->awarded) return Outcome::AlreadyClaimed;   // the chain's last step, claimed
    if (step->progress < step->target) return Outcome::NotEarned;
    // Copied before awardAchievement() receives the step, so the payment does not depend on what
    // that call changes.
    const int paid = step->diamonds;
    data.awardAchievement(step);
    data.addDiamond(paid);
    if (diamonds) *diamonds = paid;
    return Outcome::Done;
}

NebulaState nebulaAwardState(GameConfigData& data, int index)
{
    const NebulaAward* award = data.getNebulaAward(index);
    if (!award) return NebulaState::Locked;
    if (award->taken) return NebulaState::Claimed;
    // Whole division, one award for each nine levels: a maximum of 17 gives 1, so only index 0 is
    // claimable; 18 gives 2 and adds index 1.
    return index < data.getMaxUnLockLevel() / 9 ? NebulaState::Claimable : NebulaState::Locked;
}

Outcome claimNebulaAward(GameConfigData& data, int index)
{
    switch (nebulaAwardState(data, index)) {
    case NebulaState::Locked: return Outcome::NotEarned;
    case NebulaState::Claimed: return Outcome::AlreadyClaimed;
    case NebulaState::Claimable: break;
    }
    // The award is marked on a copy and counts as taken only once setNebulaAward() stores it.
    NebulaAward award = *data.getNebulaAward(index);
    data.addDiamond(award.diamonds);
    data.addCurStone(award.stones);
    data.addCurMedal(award.medals);
    award.taken = true;
    data.setNebulaAward(&award);
    return Outcome::Done;
}

// Takes only the price. The grade stays as it is, so a grantWish() that follows rewards the same
// grade that was paid for.
Outcome payWish(GameConfigData& data)
{
    const DiamondLottery* grade = data.getCurDiamondLotterys();
    if (!grade) return Outcome::UsedUp;
    if (data.getDiamond() < grade->cost) return Outcome::TooFewDiamonds;
    data.addDiamond(-grade->cost);
    return Outcome::Done;
}

// Does not check for payment: call it only after payWish() returned Done. A return of 0 means that
// no grade was on offer.
int grantWish(GameConfigData& data)
{
    const DiamondLottery* grade = data.getCurDiamondLotterys();
    if (!grade) return 0;
    const int amount = getRand(grade->rewardMin, grade->rewardMax);
    // Each wish moves on one grade. After grade 4 the profile holds 5, which offers no wish, so
    // the next payWish() answers UsedUp.
    data.setCurDiamondGradeLevell(grade->grade + 1);
    data.addDiamond(amount);
    return amount;
}

Outcome wishDiamonds(GameConfigData& data, int* diamonds)
{
    const Outcome paid = payWish(data);
    if (paid != Outcome::Done) return paid;
    const int amount = grantWish(data);
    if (diamonds) *diamonds = amount;
    return Outcome::Done;
}

} // namespace progression
