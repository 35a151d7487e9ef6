// The operations between battles on a data store of its own: what each costs, what each refuses.
#include "tests/game/data/DataFixture.h"

#include "game/data/Progression.h"

using namespace progression;

namespace {

using Progression = DataFixture;

TEST_F(Progression, UpgradesCostTheirLevelTimesTheTypesPriceAndStopAtTheTop)
{
    FighterData* fighter = data->getCurFighter();
    struct Case {
        UpgradeGroup group;
        const int* table;
    } cases[] = {{UpgradeGroup::Main, EMain_Cion},
                 {UpgradeGroup::Secondary, EASS_Cion},
                 {UpgradeGroup::Wingmen, EASS_Cion},
                 {UpgradeGroup::Armour, EASS_Cion}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.group));
        upgradeLevel(*fighter, c.group) = 3;
        const int price = c.table[fighter->type] * 3;
        EXPECT_EQ(upgradePrice(*fighter, c.group), price);
        data->addCoin(price - 1 - data->getCurCoin());
        EXPECT_EQ(buyUpgrade(*data, fighter->type, c.group), Outcome::TooFewCoins);
        EXPECT_EQ(upgradeLevel(*fighter, c.group), 3) << "a refusal changes nothing";
        data->addCoin(1);
        EXPECT_EQ(buyUpgrade(*data, fighter->type, c.group), Outcome::Done);
        EXPECT_EQ(upgradeLevel(*fighter, c.group), 4);
        EXPECT_EQ(data->getCurCoin(), 0);
        upgradeLevel(*fighter, c.group) = kWeaponLevelMax;
        data->addCoin(1000000);
        EXPECT_EQ(buyUpgrade(*data, fighter->type, c.group), Outcome::AtTop);
    }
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
    data->setMedalLevel(kStoneLevelMax);
    EXPECT_EQ(bonusTrackPrice(*data, BonusTrack::Medal), 0);
    EXPECT_EQ(raiseBonusTrack(*data, BonusTrack::Medal), Outcome::AtTop);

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
    data->addCurPS(kBattleStaminaCost + 1 - data->getCurPS(), false);
    EXPECT_EQ(spendBattleStamina(*data), Outcome::Done);
    EXPECT_EQ(data->getCurPS(), 1);
    EXPECT_EQ(spendBattleStamina(*data), Outcome::TooFewStamina);
    EXPECT_EQ(data->getCurPS(), 1);
    EXPECT_FALSE(regainStaminaPoint(*data)) << "no interval has passed";
    engine::WallClock::setFixed(kNow + GameConfigData::kPSInterval);
    EXPECT_TRUE(regainStaminaPoint(*data));
    EXPECT_EQ(data->getCurPS(), 2);
    EXPECT_FALSE(regainStaminaPoint(*data)) << "the gain stamped the clock";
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
    for (int day = 1; day < kNoviceSignInDays; ++day) {
        engine::WallClock::setFixed(kNow + 86400L * day);
        ASSERT_EQ(signInNovice(*data, &unlocked), Outcome::Done) << "day " << day;
    }
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0], EFighter_Second);
    EXPECT_TRUE(noviceSignInDone(*data->getNovDaily()));
    engine::WallClock::setFixed(kNow + 86400L * kNoviceSignInDays);
    EXPECT_EQ(signInNovice(*data), Outcome::AlreadyClaimed);

    const int coins = data->getCurCoin();
    EXPECT_EQ(signInCycle(*data), Outcome::Done);
    EXPECT_EQ(data->getCurCoin(), coins + 1888) << "the cycle's first day";
    EXPECT_EQ(signInCycle(*data), Outcome::AlreadyClaimed);
}

} // namespace
