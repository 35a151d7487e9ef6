// The operations between battles on a data store of its own: what each costs, what each refuses.
#include "tests/game/data/DataFixture.h"

#include "game/data/Progression.h"

#include <array>

using namespace progression;

namespace {

using Progression = DataFixture;

// What the rules below pay and take, read off the store, by reward kind.
using Held = std::array<int, kAWardKindCount>;
// Takes a snapshot of the whole purse, so that one comparison shows both that a reward arrived and
// that nothing else moved. EXP and pieces are those of the current fighter, so two snapshots
// compare only while that fighter stays selected.
Held held(GameConfigData& data)
{
    // The braces set each entry to 0, so a kind not filled in below compares equal between
    // snapshots.
    Held h{};
    h[EAWard_Coin] = data.getCurCoin();
    h[EAWard_Diamond] = data.getDiamond();
    h[EAWard_Stone] = data.getCurStone();
    h[EAWard_Medal] = data.getCurMedal();
    h[EAWard_PS] = data.getCurPS();
    h[EAWard_EXP] = data.getCurFighter()->mCurEXP;
    h[EAWard_Pieces] = data.GetCurfighterPieces();
    h[EAWard_SecKill] = data.getSecKill();
    h[EAWard_Invincibility] = data.getInvincibility();
    return h;
}
// `before` with one reward added.
Held plus(Held before, const AWardItem& item)
{
    // `before` is a copy, so the caller's snapshot stays usable. The kind is used directly as the
    // index and must be a valid reward kind.
    before[item.kind] += item.amount;
    return before;
}

TEST_F(Progression, UpgradesCostTheirLevelTimesTheTypesPriceAndStopAtTheTop)
{
    FighterData* fighter = data->getCurFighter();
    // Main weapons have a price table of their own, while the other three groups share one. Both
    // are indexed by the fighter's type.
    struct Case {
        UpgradeGroup group;
        const int* table;
    } cases[] = {{UpgradeGroup::Main, EMain_Cion},
                 {UpgradeGroup::Secondary, EASS_Cion},
                 {UpgradeGroup::Wingmen, EASS_Cion},
                 {UpgradeGroup::Armour, EASS_Cion}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.group));
        // upgradeLevel returns a reference, so the test can set the level. At level 3 the price is
        // three times the table's entry.
        upgradeLevel(*fighter, c.group) = 3;
        const int price = c.table[fighter->type] * 3;
        EXPECT_EQ(upgradePrice(*fighter, c.group), price);
        // Adding the target minus the present amount gives exactly one coin too few, whatever the
        // previous round left over. The same pattern is used below for diamonds and stamina.
        data->addCoin(price - 1 - data->getCurCoin());
        EXPECT_EQ(buyUpgrade(*data, fighter->type, c.group), Outcome::TooFewCoins);
        EXPECT_EQ(upgradeLevel(*fighter, c.group), 3) << "a refusal changes nothing";
        data->addCoin(1);
        EXPECT_EQ(buyUpgrade(*data, fighter->type, c.group), Outcome::Done);
        EXPECT_EQ(upgradeLevel(*fighter, c.group), 4);
        EXPECT_EQ(data->getCurCoin(), 0);
        // At the top level the refusal must name the level, so the store is given plenty of coins.
        upgradeLevel(*fighter, c.group) = kWeaponLevelMax;
        data->addCoin(1000000);
        EXPECT_EQ(buyUpgrade(*data, fighter->type, c.group), Outcome::AtTop);
    }
    // The last round left a million coins, so this refusal comes from the fighter being locked and
    // not from the price.
    EXPECT_EQ(buyUpgrade(*data, EFighter_Second, UpgradeGroup::Main), Outcome::Locked);
}

TEST_F(Progression, BonusTracksAndStarGradesSpendWhatTheyNeed)
{
    const int gemPrice = bonusTrackPrice(*data, BonusTrack::Gem);
    ASSERT_GT(gemPrice, 0);
    EXPECT_EQ(raiseBonusTrack(*data, BonusTrack::Gem), Outcome::TooFewHeld);
    data->addCurStone(gemPrice);
    const int level = data->getStoneLevel();
    EXPECT_EQ(raiseBonusTrack(*data, BonusTrack::Gem), Outcome::Done);
    EXPECT_EQ(data->getStoneLevel(), level + 1);
    EXPECT_EQ(data->getCurStone(), 0);
    // A price of 0 here means there is nothing left to buy. The raise must answer AtTop and not
    // treat the step as free.
    data->setMedalLevel(kStoneLevelMax);
    EXPECT_EQ(bonusTrackPrice(*data, BonusTrack::Medal), 0);
    EXPECT_EQ(raiseBonusTrack(*data, BonusTrack::Medal), Outcome::AtTop);

    // These are the pieces for the first star. One piece fewer is refused, and the exact number is
    // used up completely.
    const int need = data->getPiecesSX(0);
    data->addCurfighterPieces(need - 1);
    EXPECT_EQ(starUp(*data), Outcome::TooFewPieces);
    data->addCurfighterPieces(1);
    EXPECT_EQ(starUp(*data), Outcome::Done);
    EXPECT_EQ(data->getFighterStar(), 1);
    EXPECT_EQ(data->GetCurfighterPieces(), 0);
}

TEST_F(Progression, StaminaIsSpentPerBattleAndComesBackAPointAnInterval)
{
    // One point more than a battle costs: the first battle leaves 1, and the second is refused
    // without taking it.
    data->addCurPS(kBattleStaminaCost + 1 - data->getCurPS(), false);
    EXPECT_EQ(spendBattleStamina(*data), Outcome::Done);
    EXPECT_EQ(data->getCurPS(), 1);
    EXPECT_EQ(spendBattleStamina(*data), Outcome::TooFewStamina);
    EXPECT_EQ(data->getCurPS(), 1);
    EXPECT_FALSE(regainStaminaPoint(*data)) << "no interval has passed";
    // Exactly one interval is enough. The gain moves the stamp, so a second call in the same
    // second gives nothing.
    engine::WallClock::setFixed(kNow + GameConfigData::kPSInterval);
    EXPECT_TRUE(regainStaminaPoint(*data));
    EXPECT_EQ(data->getCurPS(), 2);
    EXPECT_FALSE(regainStaminaPoint(*data)) << "the gain stamped the clock";
    // With stamina full, even nine more intervals add nothing.
    data->addCurPS(GameConfigData::kPSCap - data->getCurPS(), false);
    engine::WallClock::setFixed(kNow + 10 * GameConfigData::kPSInterval);
    EXPECT_FALSE(regainStaminaPoint(*data)) << "none past the cap";
}

TEST_F(Progression, SignInsGiveTheirDayOncePerDate)
{
    const int stones = data->getCurStone();
    EXPECT_EQ(signInNovice(*data), Outcome::Done);
    EXPECT_EQ(data->getCurStone(), stones + 5);
    EXPECT_EQ(signInNovice(*data), Outcome::AlreadyClaimed);
    EXPECT_EQ(data->getCurStone(), stones + 5);
    EXPECT_TRUE(claimedToday(*data->getNovDaily()));
    // Six more days: the seventh unlocks the second fighter, and the track is used up.
    std::vector<EFighter_Type> unlocked;
    // The first sign-in is already done, so days 1 to 6 complete the seven. The same list is
    // passed each day, and its size of 1 afterwards shows that just one of these days unlocked a
    // fighter.
    for (int day = 1; day < kNoviceSignInDays; ++day) {
        engine::WallClock::setFixed(kNow + 86400L * day);
        ASSERT_EQ(signInNovice(*data, &unlocked), Outcome::Done) << "day " << day;
    }
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0], EFighter_Second);
    EXPECT_TRUE(noviceSignInDone(*data->getNovDaily()));
    // A new date does not reopen a finished novice track; the answer is still AlreadyClaimed.
    engine::WallClock::setFixed(kNow + 86400L * kNoviceSignInDays);
    EXPECT_EQ(signInNovice(*data), Outcome::AlreadyClaimed);

    const int coins = data->getCurCoin();
    // The cycle keeps its own record, so it pays on the same date on which the novice track
    // refused.
    EXPECT_EQ(signInCycle(*data), Outcome::Done);
    EXPECT_EQ(data->getCurCoin(), coins + 1888) << "the cycle's first day";
    EXPECT_EQ(signInCycle(*data), Outcome::AlreadyClaimed);
}

TEST_F(Progression, AStageChestOpensOnceWhenEarnedAndItsStaminaStopsAtTheCap)
{
    // Stamina starts 4 below the cap, so the chest's 10 points have to be cut short.
    data->addCurPS(GameConfigData::kPSCap - 4 - data->getCurPS(), false);
    for (int i = 0; i < 2; ++i) data->setMaxUnLockLevel();
    Held before = held(*data);
    EXPECT_EQ(openStageChest(*data, 0), Outcome::NotEarned) << "two stages cleared";
    EXPECT_EQ(held(*data), before);

    data->setMaxUnLockLevel();
    EXPECT_EQ(openStageChest(*data, 0), Outcome::Done);
    Held expected = before;
    expected[EAWard_Coin] += 1888;
    expected[EAWard_Stone] += 5;
    expected[EAWard_PS] = GameConfigData::kPSCap;   // 10 in the chest, 4 below the cap
    EXPECT_EQ(held(*data), expected);
    EXPECT_EQ(data->getGKBaoXiang(0)->state, GKBaoXiang::Opened);
    EXPECT_EQ(openStageChest(*data, 0), Outcome::AlreadyClaimed);
    EXPECT_EQ(held(*data), expected) << "an open chest pays nothing more";

    // Six stages are cleared now, which is enough for chest 1 but not for chest 2.
    for (int i = 0; i < 3; ++i) data->setMaxUnLockLevel();
    before = held(*data);
    EXPECT_EQ(openStageChest(*data, 2), Outcome::NotEarned) << "chests open in order";
    EXPECT_EQ(openStageChest(*data, 1), Outcome::Done);
    EXPECT_EQ(held(*data)[EAWard_Medal], before[EAWard_Medal] + 50);
    // An index outside the table, below or above, is answered like a chest not earned.
    EXPECT_EQ(openStageChest(*data, -1), Outcome::NotEarned);
    EXPECT_EQ(openStageChest(*data, kGKBaoXiangCount), Outcome::NotEarned);
    // The opening lives in memory until writeData is called, so a caller that wants to keep it
    // must save.
    EXPECT_EQ(reload()->getGKBaoXiang(0)->state, GKBaoXiang::NotEarned) << "the rule saves nothing itself";
}

TEST_F(Progression, TheShopSellsEachGoodForItsPriceAndTheLimitedOnesOnceAShopDay)
{
    // Slots 0 to 4 sell once per shop day, and slot 5 sells without a limit.
    struct Case {
        int slot;
        AWardItem reward;
        int price;
        bool limited;
    } cases[] = {{0, {EAWard_Stone, 5}, 30, true},    {1, {EAWard_Medal, 50}, 30, true},
                 {2, {EAWard_PS, 60}, 30, true},      {3, {EAWard_Coin, 8888}, 30, true},
                 {4, {EAWard_EXP, 800}, 30, true},    {5, {EAWard_Coin, 5000}, 50, false}};
    data->getCurFighter()->mCurEXP = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        data->addDiamond(c.price - 1 - data->getDiamond());
        const Held before = held(*data);
        EXPECT_EQ(buyShopGood(*data, c.slot), Outcome::TooFewDiamonds);
        EXPECT_EQ(held(*data), before);
        // With price - 1 in hand, this makes twice the price, enough for two purchases. The second
        // refusal of a limited good can then only come from its limit.
        data->addDiamond(1 + c.price);
        Held expected = plus(held(*data), c.reward);
        expected[EAWard_Diamond] -= c.price;
        EXPECT_EQ(buyShopGood(*data, c.slot), Outcome::Done);
        EXPECT_EQ(held(*data), expected) << "bought stamina passes the cap";
        expected = held(*data);
        EXPECT_EQ(buyShopGood(*data, c.slot), c.limited ? Outcome::UsedUp : Outcome::Done);
        // The unlimited good is really bought a second time, so its holdings do change and are not
        // compared.
        if (c.limited) {
            EXPECT_EQ(held(*data), expected) << "sold out for today";
        }
        EXPECT_EQ(shopGood(*data, c.slot).soldOut(), c.limited);
    }
    EXPECT_EQ(buyShopGood(*data, kShopGoodsCount), Outcome::UsedUp);

    engine::WallClock::setFixed(kNow + 14 * 3600);   // past midnight
    data->addDiamond(30);
    // No renewal is called first, so the shop notices the new day by itself. It clears the other
    // limited slots along with this one, and renewShopDay then has nothing left to do.
    EXPECT_EQ(buyShopGood(*data, 0), Outcome::Done) << "a new shop day";
    for (int slot = 1; slot < kShopLimitedCount; ++slot) EXPECT_FALSE(shopGood(*data, slot).soldOut()) << slot;
    EXPECT_FALSE(renewShopDay(*data)) << "renewed once a day";
}

TEST_F(Progression, TheBronzeCardPaysOnceADayForItsDaysFromItsGrant)
{
    Held before = held(*data);
    EXPECT_EQ(claimBronzeCard(*data), Outcome::NotEarned);
    EXPECT_EQ(held(*data), before);
    // The card is granted by the novice sign-in that reaches this count, so the sign-ins are made
    // on consecutive days. The clock stays on the last of them, and the first claim below falls on
    // the day of the grant.
    for (int day = 0; day < kBronzeCardGrantedAtNoviceCount; ++day) {
        engine::WallClock::setFixed(kNow + 86400L * day);
        ASSERT_EQ(signInNovice(*data), Outcome::Done);
    }
    // This is a copy: the change takes effect only when it is handed back through the setter. The
    // index counts the days left, and setting it to 2 reaches the end with two claims.
    Daily card = *data->getBronzeCardDaily();
    ASSERT_EQ(card.index, kBronzeCardDays);
    card.index = 2;   // two days left
    data->setBronzeCardDaily(&card);
    before = held(*data);
    EXPECT_EQ(claimBronzeCard(*data), Outcome::Done);
    Held expected = before;
    expected[EAWard_Coin] += kBronzeCardCoins;
    expected[EAWard_Medal] += kBronzeCardMedals;
    expected[EAWard_Stone] += kBronzeCardGems;
    EXPECT_EQ(held(*data), expected);
    EXPECT_EQ(claimBronzeCard(*data), Outcome::AlreadyClaimed);
    EXPECT_EQ(bronzeCardStatus(*data), CardStatus::ClaimedToday);
    // The sign-in loop ended on day count - 1, so this is the following day. The claim uses the
    // last day, and the card then counts as finished.
    engine::WallClock::setFixed(kNow + 86400L * kBronzeCardGrantedAtNoviceCount);
    EXPECT_EQ(claimBronzeCard(*data), Outcome::Done) << "the last day";
    EXPECT_EQ(bronzeCardStatus(*data), CardStatus::Finished);
    engine::WallClock::setFixed(kNow + 86400L * (kBronzeCardGrantedAtNoviceCount + 1));
    expected = held(*data);
    // On a later date an empty card answers UsedUp, not AlreadyClaimed.
    EXPECT_EQ(claimBronzeCard(*data), Outcome::UsedUp);
    EXPECT_EQ(held(*data), expected);
}

TEST_F(Progression, HuntsCreditWhatTheyDrawWithThreeFreeADayAndTheTenthPremiumUnlocksAFighter)
{
    for (int hunt = 0; hunt < kFreeTreasureHunts; ++hunt) {
        // Draws are seeded from the clock, so moving it a second per hunt lets the hunts draw
        // differently.
        engine::WallClock::setFixed(kNow + hunt);
        const Held before = held(*data);
        AWardItem drawn;
        ASSERT_EQ(huntFree(*data, &drawn), Outcome::Done) << hunt;
        EXPECT_EQ(held(*data), plus(before, drawn));
        // With three free hunts, the loop sees 2, 1 and 0 left.
        EXPECT_EQ(freeHuntsLeft(*data), kFreeTreasureHunts - 1 - hunt);
    }
    Held before = held(*data);
    EXPECT_EQ(huntFree(*data, nullptr), Outcome::UsedUp);
    EXPECT_EQ(held(*data), before);
    engine::WallClock::setFixed(kNow + 86400L);
    EXPECT_EQ(freeHuntsLeft(*data), kFreeTreasureHunts) << "a new day's allowance";

    // One diamond short of ten hunts. Nine can be paid, and the tenth finds the price minus 1,
    // provided that the nine draws bring no diamonds.
    data->addDiamond(kPremiumHuntPrice * 10 - 1 - data->getDiamond());
    std::vector<EFighter_Type> unlocked;
    for (int hunt = 1; hunt <= 10; ++hunt) {
        SCOPED_TRACE(hunt);
        engine::WallClock::setFixed(kNow + 86400L + hunt);
        before = held(*data);
        AWardItem drawn;
        if (hunt == 10) {
            // A refused hunt takes nothing and does not count towards the ten, so the unlock still
            // waits for the paid hunt below.
            EXPECT_EQ(huntPremium(*data, &drawn, &unlocked), Outcome::TooFewDiamonds);
            EXPECT_EQ(held(*data), before);
            data->addDiamond(1);
            // The snapshot is corrected by the diamond just added, so it again shows the state
            // right before the hunt.
            before[EAWard_Diamond] += 1;
        }
        ASSERT_EQ(huntPremium(*data, &drawn, &unlocked), Outcome::Done);
        Held expected = plus(before, drawn);
        expected[EAWard_Diamond] -= kPremiumHuntPrice;
        EXPECT_EQ(held(*data), expected);
        EXPECT_EQ(unlocked.size(), hunt == 10 ? 1u : 0u);
    }
    EXPECT_EQ(unlocked, std::vector<EFighter_Type>{EFighter_Forth});
    EXPECT_GT(data->getFighter(EFighter_Forth)->mCurLevel, 0);
}

TEST_F(Progression, AHuntsDrawFollowsTheClockItIsMadeAt)
{
    // The draw reseeds from the clock: a simulated career that sets the clock draws the same again.
    for (auto draw : {drawFreeHunt, drawPremiumHunt}) {
        engine::WallClock::setFixed(kNow + 5);
        const AWardItem first = draw();
        std::vector<std::pair<std::uint32_t, int>> later;
        // The forty draws also disturb the generator between the two draws at kNow + 5, so equal
        // results there come from the reseeding and not from an untouched sequence.
        for (int s = 0; s < 40; ++s) {
            engine::WallClock::setFixed(kNow + 6 + s);
            const AWardItem other = draw();
            later.emplace_back(other.kind, other.amount);
        }
        engine::WallClock::setFixed(kNow + 5);
        const AWardItem again = draw();
        EXPECT_EQ(again.kind, first.kind);
        EXPECT_EQ(again.amount, first.amount);
        std::sort(later.begin(), later.end());
        // std::unique only drops neighbours that are equal, which is why the list is sorted first.
        // More than three different rewards must remain.
        EXPECT_GT(std::unique(later.begin(), later.end()) - later.begin(), 3) << "other seconds draw otherwise";
    }
}

TEST_F(Progression, ATaskStepPaysItsDiamondsOnceItsTargetIsReachedAndTheChainMovesOn)
{
    const int coinChain = 2;   // coins ever earned: 500, 1000, 5000, ...
    data->addCoin(499);
    Held before = held(*data);
    // Starting at -1 shows that the 10 checked below was written by the successful claim.
    int diamonds = -1;
    EXPECT_EQ(claimAchievement(*data, coinChain, &diamonds), Outcome::NotEarned);
    EXPECT_EQ(held(*data), before);
    data->addCoin(1);
    EXPECT_EQ(claimAchievement(*data, coinChain, &diamonds), Outcome::Done);
    EXPECT_EQ(diamonds, 10);
    EXPECT_EQ(data->getDiamond(), before[EAWard_Diamond] + 10);
    EXPECT_EQ(data->getAchievement(), 100);
    EXPECT_EQ(claimAchievement(*data, coinChain), Outcome::NotEarned) << "the next step wants 1,000";
    // 200500 coins ever earned cover the rest of the chain, so the loop stops only when no step is
    // left.
    data->addCoin(200000);
    // Starts at 1 for the step claimed above; the loop adds 15 more.
    int claims = 1;
    while (claimAchievement(*data, coinChain) == Outcome::Done) ++claims;
    EXPECT_EQ(claims, 16);
    EXPECT_EQ(claimAchievement(*data, coinChain), Outcome::AlreadyClaimed) << "every step claimed";
    for (int type : {-1, kAchievementTypeCount}) EXPECT_EQ(claimAchievement(*data, type), Outcome::NotEarned);
}

TEST_F(Progression, ANebulaChestPaysOnceAWeekAfterItsChapterIsCleared)
{
    // Renewing first ties the awards to the week of kNow, so the renewal seven days later is a
    // real change of week.
    data->ReNewNebulaAward();
    for (int i = 0; i < 8; ++i) data->setMaxUnLockLevel();
    Held before = held(*data);
    EXPECT_EQ(claimNebulaAward(*data, 0), Outcome::NotEarned) << "eight stages of the chapter cleared";
    EXPECT_EQ(held(*data), before);
    // The ninth stage completes the chapter and makes chest 0 claimable. Chest 1 stays closed, and
    // an index past the table is answered the same way.
    data->setMaxUnLockLevel();
    EXPECT_EQ(nebulaAwardState(*data, 0), NebulaState::Claimable);
    EXPECT_EQ(claimNebulaAward(*data, 0), Outcome::Done);
    Held expected = before;
    expected[EAWard_Diamond] += 30;
    expected[EAWard_Stone] += 10;
    expected[EAWard_Medal] += 100;
    EXPECT_EQ(held(*data), expected);
    EXPECT_EQ(claimNebulaAward(*data, 0), Outcome::AlreadyClaimed);
    EXPECT_EQ(claimNebulaAward(*data, 1), Outcome::NotEarned);
    EXPECT_EQ(claimNebulaAward(*data, kNebulaAwardCount), Outcome::NotEarned);
    engine::WallClock::setFixed(kNow + 7 * 86400L);
    data->ReNewNebulaAward();
    EXPECT_EQ(claimNebulaAward(*data, 0), Outcome::Done) << "the next week";
}

TEST_F(Progression, AWishPaysItsGradesPriceAndBringsBackMoreUntilTheGradesAreUsed)
{
    // Each grade can be wished once and in this order, so the loop must follow the table. What
    // comes back is above the cost but varies: 88 diamonds bring 106 to 160.
    struct Grade {
        int cost, low, high;
    } grades[] = {{88, 106, 160}, {388, 428, 500}, {888, 978, 1155}, {1888, 2070, 2450}, {3888, 4278, 5000}};
    for (const Grade& g : grades) {
        SCOPED_TRACE(g.cost);
        data->addDiamond(g.cost - 1 - data->getDiamond());
        EXPECT_EQ(wishDiamonds(*data), Outcome::TooFewDiamonds);
        EXPECT_EQ(data->getDiamond(), g.cost - 1);
        data->addDiamond(1);
        int diamonds = 0;
        EXPECT_EQ(wishDiamonds(*data, &diamonds), Outcome::Done);
        EXPECT_GE(diamonds, g.low);
        EXPECT_LE(diamonds, g.high);
        // The price took the whole balance, so what is held now is exactly what the wish brought
        // back.
        EXPECT_EQ(data->getDiamond(), diamonds);
    }
    // More than the dearest grade costs, so the refusals below mean that the five grades are used.
    // Paying and granting called on their own refuse as well, the latter with 0 diamonds.
    data->addDiamond(10000);
    EXPECT_EQ(wishDiamonds(*data), Outcome::UsedUp);
    EXPECT_EQ(payWish(*data), Outcome::UsedUp);
    EXPECT_EQ(grantWish(*data), 0);
}

} // namespace
