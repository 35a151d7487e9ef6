#include "game/data/Progression.h"

#include "game/data/GameConfigData.h"

namespace progression {

namespace {

const int* priceTableOf(UpgradeGroup group) { return group == UpgradeGroup::Main ? EMain_Cion : EASS_Cion; }

// The claimed record: today's date and the next day of the track.
Daily claimedNow(const Daily& record)
{
    Daily next = record;
    next.month = GameConfigData::getSystemMonth();
    next.day = GameConfigData::getSystemDay();
    next.index = record.index + 1;
    return next;
}

} // namespace

void giveNoviceDay(GameConfigData& data, int day)
{
    switch (day) {
    case 0: data.addCurStone(5); break;
    case 1: {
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
    if (level >= kWeaponLevelMax || !isFighterType(fighter.type)) return 0;
    // A group at level L costs L times the table's price to raise to L + 1.
    return priceTableOf(group)[fighter.type] * level;
}

Outcome buyUpgrade(GameConfigData& data, int fighterType, UpgradeGroup group)
{
    FighterData* fighter = data.getFighter(fighterType);
    if (!fighter || fighter->mCurLevel <= 0) return Outcome::Locked;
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
    if (level >= kStoneLevelMax) return 0;
    const StoneData* next = track == BonusTrack::Gem ? data.getStoneData(level + 1) : data.getMedalData(level + 1);
    return next ? next->cost : 0;
}

Outcome raiseBonusTrack(GameConfigData& data, BonusTrack track)
{
    const bool gem = track == BonusTrack::Gem;
    const int level = gem ? data.getStoneLevel() : data.getMedalLevel();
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

bool regainStaminaPoint(GameConfigData& data)
{
    if (data.getCurPS() >= GameConfigData::kPSCap) return false;
    if (GameConfigData::getCurrentTime() - data.getPSTime() < GameConfigData::kPSInterval) return false;
    data.addCurPS(1, false);
    return true;
}

bool claimedToday(const Daily& record)
{
    return record.month == GameConfigData::getSystemMonth() && record.day == GameConfigData::getSystemDay();
}

bool noviceSignInDone(const Daily& novice) { return novice.index > kNoviceSignInDays - 1; }

Outcome signInNovice(GameConfigData& data, std::vector<EFighter_Type>* unlocked)
{
    const Daily novice = *data.getNovDaily();
    if (claimedToday(novice) || noviceSignInDone(novice)) return Outcome::AlreadyClaimed;
    const bool secondFighterLocked = data.getFighter(EFighter_Second)->mCurLevel <= 0;
    giveNoviceDay(data, novice.index);
    Daily claimed = claimedNow(novice);
    data.setNovDaily(&claimed);
    std::vector<EFighter_Type> opened = data.checkFighterUnlocks();
    if (secondFighterLocked && data.getFighter(EFighter_Second)->mCurLevel > 0)
        opened.insert(opened.begin(), EFighter_Second);
    if (unlocked) *unlocked = std::move(opened);
    return Outcome::Done;
}

Outcome signInCycle(GameConfigData& data, std::vector<EFighter_Type>* unlocked)
{
    const Daily cycle = *data.getCycDaily();
    if (claimedToday(cycle)) return Outcome::AlreadyClaimed;
    giveCycleDay(data, cycle.index);
    Daily claimed = claimedNow(cycle);
    data.setCycDaily(&claimed);
    std::vector<EFighter_Type> opened = data.checkFighterUnlocks();   // the 30th claim's fighter
    if (unlocked) *unlocked = std::move(opened);
    return Outcome::Done;
}

} // namespace progression
