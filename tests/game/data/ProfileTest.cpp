// The profile's fields, their defaults and the rules of their operations.
#include "tests/game/data/DataFixture.h"

namespace {

using Profile = DataFixture;

// With no save file present, initData writes one itself. The values are then read through a second
// store, so the checks cover what reached the disk and not what the first store holds in memory.
TEST_F(Profile, FirstLaunchWritesTheDefaults)
{
    ASSERT_FALSE(std::filesystem::exists(savePath()));
    data->initData();
    ASSERT_TRUE(std::filesystem::exists(savePath()));

    auto loaded = reload();
    EXPECT_EQ(loaded->getCurPS(), 80);
    EXPECT_EQ(loaded->getNewHandStep(), -1);
    EXPECT_TRUE(loaded->getMusicEnable());
    EXPECT_TRUE(loaded->getEffectEnable());
    EXPECT_EQ(loaded->getStoneLevel(), -1);
    EXPECT_EQ(loaded->getMedalLevel(), -1);
    EXPECT_EQ(loaded->getRanking(), 1000000);
    EXPECT_EQ(loaded->getFirstOpenTime(), kNow);
    // One sum stands for four counters that start at 0.
    EXPECT_EQ(loaded->getCurCoin() + loaded->getDiamond() + loaded->getMaxUnLockLevel() + loaded->getCurLevel(), 0);
    const FighterData* first = loaded->getCurFighter();
    EXPECT_EQ(first->type, EFighter_First);
    EXPECT_EQ(first->mCurLevel, 1);
    // The four part levels start at 1 each, hence 4. A fighter at level 0, like types 1 to 4
    // below, is not unlocked yet.
    EXPECT_EQ(first->mCurEMain + first->mCurESec + first->mCurEWM + first->mCurEBB, 4);
    EXPECT_EQ(first->mCurEXP, 0);
    for (int type = 1; type < 5; ++type) EXPECT_EQ(loaded->getFighter(type)->mCurLevel, 0);
}

// The tables are built in the start sequence, before the save file writes its marks into them:
// marks only the file holds, nothing left over from before the start.
TEST_F(Profile, StartBuildsTheTablesBeforeLoading)
{
    {
        // This store lives only inside the block, so the file is the one thing it passes on:
        // chests 0 and 1 opened.
        GameConfigData saved;
        saved.setSaveFilePath(savePath());
        for (int i = 0; i < 2; ++i) saved.getGKBaoXiang(i)->state = GKBaoXiang::Opened;
        saved.writeData();
    }
    // These marks exist in memory only, and initData has to wipe them.
    data->getGKBaoXiang(3)->state = GKBaoXiang::Opened;
    data->getNebulaAward(9)->taken = true;
    data->awardAchievement(data->getCurAchievements()[EA_FighterNum]);
    // Shows that the award did register. Without this, the check after initData could pass on a
    // mark that was never set.
    ASSERT_TRUE(data->getAchievementGroup(EA_FighterNum)[0].awarded);

    data->initData();
    EXPECT_EQ(data->getGKBaoXiang(1)->state, GKBaoXiang::Opened);
    EXPECT_EQ(data->getGKBaoXiang(3)->state, GKBaoXiang::NotEarned);
    EXPECT_FALSE(data->getNebulaAward(9)->taken);
    EXPECT_FALSE(data->getAchievementGroup(EA_FighterNum)[0].awarded);
    EXPECT_NE(data->getLevelDataByLevel(89), nullptr);
}

// A store used by one test and reset for the next is the store a first start on a new device
// makes: what the save carries and what it does not (an earned chest, a held-back save, the
// achievements' progress) alike.
TEST_F(Profile, ResetIsAFirstStartOnANewDevice)
{
    // A plain file stands where the save folder would have to be, so the first save cannot succeed
    // and saving is held back. The reset must clear that state too.
    writeFile(folder + "/blocker", "a file where a folder should be");
    data->setSaveFilePath(folder + "/blocker/" + GameConfigData::kSaveFileName);
    data->initData();
    ASSERT_TRUE(data->isSavingHeldBack());
    data->addCoin(5000);
    data->setNewHandStep(2);
    data->setCurLevel(12);
    data->setFighterUnlock(3);
    data->getGKBaoXiang(0)->state = GKBaoXiang::Earned;   // saved only once opened
    data->getNebulaAward(2)->taken = true;
    data->awardAchievement(data->getCurAchievements()[EA_FighterNum]);

    // The clock is moved before the reset and then stays fixed, so the reset store and the fresh
    // store below take the same time stamps and their documents can be compared whole.
    engine::WallClock::setFixed(kNow + 3600);
    data->resetToNewProfile(savePath());
    EXPECT_FALSE(data->isSavingHeldBack());
    EXPECT_EQ(data->getGKBaoXiang(0)->state, GKBaoXiang::NotEarned);
    EXPECT_FALSE(data->getNebulaAward(2)->taken);
    EXPECT_FALSE(data->getAchievementGroup(EA_FighterNum)[0].awarded);
    EXPECT_EQ(data->getFighter(3)->mCurLevel, 0);
    EXPECT_NE(data->getLevelDataByLevel(89), nullptr);
    EXPECT_FALSE(std::filesystem::exists(savePath())) << "the disk waits for the next save";

    GameConfigData firstStart;
    // The fresh store saves to a path of its own, so it neither reads nor writes the file of the
    // store that was reset.
    firstStart.setSaveFilePath(folder + "/new/" + GameConfigData::kSaveFileName);
    firstStart.initData();
    EXPECT_EQ(data->buildSaveDocument(), firstStart.buildSaveDocument());
    // The save document does not carry the achievements' progress, so it is compared separately,
    // as a pair of progress and reached for each current step.
    const auto achievements = [](GameConfigData& store) {
        std::vector<std::pair<int, bool>> progress;
        for (const AchievementStruct* step : store.getCurAchievements())
            progress.emplace_back(step->progress, step->reached);
        return progress;
    };
    EXPECT_EQ(achievements(*data), achievements(firstStart));
    EXPECT_TRUE(data->writeData());
}

TEST_F(Profile, CoinsAndDiamondsAreCappedOnRead)
{
    data->addCoin(500);
    data->addCoin(-300);
    EXPECT_EQ(data->getCurCoin(), 200);
    EXPECT_EQ(data->getAccCoin(), 500);   // spending never lowers the coins ever earned

    // 200 - 205 would be -5, which is read as 0.
    data->addCoin(-205);
    EXPECT_EQ(data->getCurCoin(), 0);
    data->addDiamond(GameConfigData::kCurrencyCap);
    data->addDiamond(5);
    EXPECT_EQ(data->getDiamond(), 9999999);
    // The read above cut the total to the cap and kept it there, so taking 10 leaves 9999989. Had
    // the read only hidden the excess, the result would be 9999999 + 5 - 10 = 9999994.
    data->addDiamond(-10);
    EXPECT_EQ(data->getDiamond(), 9999989);   // the corrected value was stored
}

TEST_F(Profile, StaminaRegainedWhileClosed)
{
    // One point comes back per 360 seconds: 7200 seconds give 20, so 10 becomes 30, and 719
    // seconds give only 1. Regained points stop at 80, a stamina already above that is kept, and a
    // clock that went backwards changes nothing.
    struct Case {
        int stamina;
        long closedFor;
        int expected;
    } cases[] = {
        {10, 7200, 30}, {75, 86400, 80}, {90, 86400, 90}, {79, 359, 79},
        {79, 360, 80},  {10, 719, 11},   {0, 360 * 80 + 5, 80}, {10, -7200, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamina) + " for " + std::to_string(c.closedFor) + " s");
        std::filesystem::remove(savePath());
        engine::WallClock::setFixed(kNow);
        GameConfigData before;
        before.setSaveFilePath(savePath());
        // A new store starts at 80 stamina, so adding the difference sets the wanted value. The
        // true lets the case of 90 go past the cap.
        before.addCurPS(c.stamina - 80, true);
        before.writeData();

        engine::WallClock::setFixed(kNow + c.closedFor);
        auto after = reload();
        EXPECT_EQ(after->getCurPS(), c.expected);
        // The unfinished part of an interval is dropped: the stamp moves to now on a gain.
        EXPECT_EQ(after->getPSTime(), c.expected != c.stamina ? kNow + c.closedFor : kNow);
        // A second load at the same time must not pay the gain again. If the points had been saved
        // without the new stamp, the first case would go from 10 to 30 and then to 50.
        EXPECT_EQ(reload()->getCurPS(), c.expected) << "the gain was saved";
    }
}

TEST_F(Profile, StaminaCapAppliesToGainsOnly)
{
    // Without overCap a gain stops at 80, but it never pulls a higher value down: 90 + 50 stays
    // 90. Spending from above the cap takes just its amount, so 90 - 6 is 84.
    struct Case {
        int start, amount;
        bool overCap;
        int expected;
    } cases[] = {
        {70, 30, true, 100}, {70, 30, false, 80}, {80, -6, false, 74},
        {90, -6, false, 84}, {90, 50, false, 90}, {85, 1, false, 85},
    };
    for (const Case& c : cases) {
        GameConfigData store;
        store.addCurPS(c.start - 80, true);
        engine::WallClock::setFixed(kNow + 1000);
        store.addCurPS(c.amount, c.overCap);
        EXPECT_EQ(store.getCurPS(), c.expected) << c.start << " + " << c.amount;
        // The stamp moves on each call, even when the stamina itself did not change, as with 85 +
        // 1.
        EXPECT_EQ(store.getPSTime(), kNow + 1000);
        engine::WallClock::setFixed(kNow);
    }
}

TEST_F(Profile, StageProgressKeepsTheBest)
{
    // The current level is held between 0 and 90, where 90 means that the last stage, 89, is
    // behind the player.
    data->setCurLevel(95);
    EXPECT_EQ(data->getCurLevel(), 90);
    // Past the last stage stands for the last stage wherever a stage is read.
    EXPECT_EQ(data->getCurStage(), 89);
    data->setCurLevelScore(500);   // past the last stage: kept on stage 89, never outside the table
    EXPECT_EQ(data->getCurLevelScore(), 500);
    EXPECT_EQ(data->getCurLevel(), 89);

    data->setCurLevel(-3);
    EXPECT_EQ(data->getCurLevel(), 0);
    data->setCurLevelScore(1000);
    // A lower score or fewer stars leave the stored best alone.
    data->setCurLevelScore(700);
    EXPECT_EQ(data->getCurLevelScore(), 1000);
    data->setCurLevelStar(2);
    data->setCurLevelStar(1);
    EXPECT_EQ(data->getCurLevelStar(), 2);
    data->setCurLevelStar(2);
    EXPECT_EQ(data->getLevelStar(0), 2);
    // A stage number outside the table answers -1.
    EXPECT_EQ(data->getLevelStar(-1), -1);
    EXPECT_EQ(data->getLevelStar(90), -1);

    // Each call clears one more stage, and the count stops at 90, the number of stages.
    for (int i = 0; i < 95; ++i) data->setMaxUnLockLevel();
    EXPECT_EQ(data->getMaxUnLockLevel(), 90);
}

TEST_F(Profile, TenthPremiumHuntUnlocksFighterFourOnce)
{
    for (int hunt = 1; hunt <= 9; ++hunt) data->addHTreasure(1);
    EXPECT_EQ(data->getFighter(EFighter_Forth)->mCurLevel, 0);
    data->addHTreasure(1);
    EXPECT_EQ(data->getHTreasure(), 10);
    EXPECT_EQ(data->getAccTreasure(), 10);
    const FighterData* fighter = data->getFighter(EFighter_Forth);
    EXPECT_EQ(fighter->mCurLevel, 1);
    EXPECT_EQ(fighter->mCurEMain + fighter->mCurESec + fighter->mCurEWM + fighter->mCurEBB, 4);

    // Level 7 stands for a fighter already built up. The eleventh hunt must not run the unlock
    // again, which would put it back to level 1.
    data->getFighter(EFighter_Forth)->mCurLevel = 7;
    data->addHTreasure(1);
    EXPECT_EQ(data->getFighter(EFighter_Forth)->mCurLevel, 7);
}

TEST_F(Profile, ShopCountsIgnoreUnknownSlots)
{
    // Five values fill slots 0 to 4, while two arguments mean a slot and its count. Slot 2
    // therefore goes from 3 to 9. Slots 5 and -1 are ignored on writing and read as 0.
    data->setLimitPurchase(1, 2, 3, 4, 5);
    data->setLimitPurchase(2, 9);
    data->setLimitPurchase(5, 9);
    data->setLimitPurchase(-1, 9);
    EXPECT_EQ(data->getLimitPurchase(0), 1);
    EXPECT_EQ(data->getLimitPurchase(2), 9);
    EXPECT_EQ(data->getLimitPurchase(4), 5);
    EXPECT_EQ(data->getLimitPurchase(5), 0);
    EXPECT_EQ(data->getLimitPurchase(-1), 0);
}

} // namespace
