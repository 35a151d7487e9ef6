// Dates, the free treasure hunts, nebula renewal, stage chests and diamond wishing.
#include "tests/game/data/DataFixture.h"

#include <ctime>

namespace {

using Calendar = DataFixture;

// Seconds for a UTC calendar time (the fixture runs in UTC).
long at(int year, int month, int day, int hour, int minute = 0)
{
    // Starting from zero leaves the seconds at 0; callers add them to the result. std::tm counts
    // years from 1900 and months from 0, so March 2026 becomes 126 and 2. timegm reads the fields
    // as UTC whatever the local zone is, where mktime would apply the zone.
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    return static_cast<long>(timegm(&tm));
}

TEST_F(Calendar, DateRecordIsLocalTime)
{
    engine::WallClock::setFixed(at(2026, 3, 5, 18, 7) + 9);
    SystemDateTime now = GameConfigData::getSystemDateTime();
    EXPECT_EQ(now.year, 2026);
    EXPECT_EQ(now.month, 3);
    EXPECT_EQ(now.day, 5);
    // Counted from 0: 31 days of January, 28 of February and 4 before the 5th make 63.
    EXPECT_EQ(now.dayOfYear, 63);
    EXPECT_EQ(now.weekday, 4);   // Thursday
    EXPECT_EQ(now.hour, 18);
    EXPECT_EQ(now.minute, 7);
    EXPECT_EQ(now.second, 9);
    EXPECT_EQ(GameConfigData::getSystemMonth(), 3);
    EXPECT_EQ(GameConfigData::getSystemDay(), 5);
    EXPECT_EQ(GameConfigData::getCurrentTime(), at(2026, 3, 5, 18, 7) + 9);
}

TEST_F(Calendar, FreeTreasureHuntsComeBackEachDay)
{
    engine::WallClock::setFixed(at(2026, 3, 5, 9));
    Daily* hunts = data->getCurLottery();
    EXPECT_EQ(hunts->index, 3);
    // Works on a copy, so the stored record changes only through setCurLottery.
    Daily used = *hunts;
    used.index = 1;
    data->setCurLottery(&used);
    EXPECT_EQ(data->getCurLottery()->index, 1);   // same day: no refill

    used.index = 7;
    data->setCurLottery(&used);
    EXPECT_EQ(data->getCurLottery()->index, 3);   // never above 3
    used.index = 0;
    data->setCurLottery(&used);
    // Null is ignored: the 0 set just before is what the reload below finds.
    data->setCurLottery(nullptr);

    // The reloads below start from what is saved here: no hunts left, on 5 March.
    data->writeData();
    engine::WallClock::setFixed(at(2026, 3, 5, 23, 59));
    EXPECT_EQ(reload()->getCurLottery()->index, 0);
    engine::WallClock::setFixed(at(2026, 3, 6, 0, 1));
    EXPECT_EQ(reload()->getCurLottery()->index, 3);
    // Month and day only: the same date a year later counts as the same day.
    engine::WallClock::setFixed(at(2027, 3, 5, 12));
    // The refill seen on 6 March was not saved, so this reload starts again from the 5 March
    // record.
    EXPECT_EQ(reload()->getCurLottery()->index, 0);
}

TEST_F(Calendar, NebulaAwardsRenewOnSaturdayEvening)
{
    data->initData();
    // A new profile renews at the first visit.
    data->getNebulaAward(4)->taken = true;
    data->ReNewNebulaAward();
    EXPECT_FALSE(data->getNebulaAward(4)->taken);

    // Each row gives the moment of the last renewal and the moment of the visit. Renewal is due
    // once a Saturday 18:00 lies between them, also when the visit comes on a later day.
    struct Case {
        long last, now;
        bool renews;
    } cases[] = {
        {at(2026, 12, 23, 10), at(2026, 12, 26, 17, 59), false},   // Wednesday -> Saturday 17:59
        {at(2026, 12, 23, 10), at(2026, 12, 26, 18, 0), true},     // Saturday 18:00
        {at(2026, 12, 23, 10), at(2026, 12, 27, 9), true},         // any later day
        {at(2026, 12, 26, 10), at(2026, 12, 26, 18), true},        // Saturday morning, then 18:00
        {at(2026, 12, 27, 19), at(2027, 1, 2, 18), true},          // the next Saturday, across the year
        {at(2024, 12, 31, 10), at(2025, 1, 4, 18), true},          // Tuesday of a leap year's end
        {at(2024, 12, 31, 10), at(2025, 1, 4, 17), false},
        {at(2026, 12, 23, 10), at(2026, 12, 20, 10), false},       // clock set back
    };
    for (const Case& c : cases) {
        // The clock is set to the earlier moment only to get its year, day of year and weekday for
        // the record; it moves to the visit before the renewal is tried. Across New Year the days
        // must be counted with the old year's length: from day 360 of 2026 to day 1 of 2027 is 365
        // - 360 + 1 = 6 days, while 2024 has 366.
        engine::WallClock::setFixed(c.last);
        SystemDateTime last = GameConfigData::getSystemDateTime();
        *data->getNebulaRenewal() = {last.year, last.dayOfYear, last.weekday};
        // The first and last awards are both marked, to show that a renewal clears the whole set.
        data->getNebulaAward(0)->taken = true;
        data->getNebulaAward(9)->taken = true;
        engine::WallClock::setFixed(c.now);
        data->ReNewNebulaAward();
        EXPECT_EQ(!data->getNebulaAward(9)->taken, c.renews) << c.last << " -> " << c.now;
        EXPECT_EQ(!data->getNebulaAward(0)->taken, c.renews);
        // The record moves to the visit's day only when a renewal took place; otherwise the old
        // day must stay, or the next Saturday would be measured from the wrong start.
        EXPECT_EQ(data->getNebulaRenewal()->day, c.renews ? GameConfigData::getSystemDateTime().dayOfYear
                                                          : last.dayOfYear);
    }
    EXPECT_EQ(data->getNebulaAward(10), nullptr);
    EXPECT_EQ(data->getNebulaAward(-1), nullptr);
}

TEST_F(Calendar, SaturdayEveningRenewalLastsAWeek)
{
    data->initData();
    engine::WallClock::setFixed(at(2026, 12, 26, 19));   // Saturday 19:00
    data->ReNewNebulaAward();
    struct Case {
        long now;
        bool renews;
    } cases[] = {{at(2026, 12, 26, 23), false}, {at(2026, 12, 27, 10), false}, {at(2027, 1, 1, 12), false},
                 {at(2027, 1, 2, 17, 59), false}, {at(2027, 1, 2, 18), true}};
    // The rows run in time order on one record. Sunday renews nothing here, although it did after
    // a Wednesday renewal, because this week's Saturday evening has already been used.
    for (const Case& c : cases) {
        data->getNebulaAward(3)->taken = true;
        engine::WallClock::setFixed(c.now);
        data->ReNewNebulaAward();
        EXPECT_EQ(!data->getNebulaAward(3)->taken, c.renews) << c.now;
    }
    // Nothing in this test calls writeData, so the value can survive the reload only if the
    // renewal saved it itself.
    EXPECT_EQ(reload()->getNebulaRenewal()->index, -1) << "renewed again on Saturday evening, and saved";
}

TEST_F(Calendar, NebulaAwardTable)
{
    struct Case {
        int index, diamonds, stones, medals, picture;
    } cases[] = {{0, 30, 10, 100, 20}, {1, 30, 15, 150, 25}, {2, 30, 20, 200, 30}, {5, 30, 20, 200, 30},
                 {6, 30, 30, 300, 30}, {8, 30, 30, 300, 30}, {9, 50, 50, 500, 80}};
    for (const Case& c : cases) {
        const NebulaAward* award = data->getNebulaAward(c.index);
        EXPECT_EQ(award->index, c.index);
        EXPECT_EQ(award->diamonds, c.diamonds);
        EXPECT_EQ(award->stones, c.stones);
        EXPECT_EQ(award->medals, c.medals);
        EXPECT_EQ(award->picture, c.picture);
    }
}

TEST_F(Calendar, StageChestsAreEarnedInOrder)
{
    EXPECT_EQ(data->getGKBaoXiang(0)->state, GKBaoXiang::NotEarned);
    // Each call clears one more stage, and each chest asks for three more than the one before: 3
    // for chest 0, 6 for chest 1.
    for (int i = 0; i < 3; ++i) data->setMaxUnLockLevel();
    EXPECT_EQ(data->getGKBaoXiang(0)->state, GKBaoXiang::Earned);
    EXPECT_EQ(data->getGKBaoXiang(1)->state, GKBaoXiang::NotEarned);

    for (int i = 0; i < 3; ++i) data->setMaxUnLockLevel();   // 6 stages cleared
    EXPECT_EQ(data->getGKBaoXiang(1)->state, GKBaoXiang::NotEarned) << "chest 0 is not opened yet";
    // The state is changed on a copy and handed back. Opening chest 0 is what turns chest 1 to
    // Earned, with no further stage cleared; chest 2 still lacks both its stages and an opened
    // chest 1.
    GKBaoXiang opened = *data->getGKBaoXiang(0);
    opened.state = GKBaoXiang::Opened;
    data->setGKBaoXiang(&opened);
    EXPECT_EQ(data->getGKBaoXiang(1)->state, GKBaoXiang::Earned);
    EXPECT_EQ(data->getGKBaoXiang(2)->state, GKBaoXiang::NotEarned);
    EXPECT_EQ(data->getGKBaoXiang(30), nullptr);
    EXPECT_EQ(data->getGKBaoXiang(-1), nullptr);

    // Chests 0, 1 and 2 add stones, medals and pieces in turn. Chest 29, the last, matches chest
    // 2, as 29 leaves 2 when divided by 3.
    struct Case {
        int index, coin, stone, medal, pieces;
    } cases[] = {{0, 1888, 5, 0, 0}, {1, 3888, 0, 50, 0}, {2, 5888, 0, 0, 1}, {29, 5888, 0, 0, 1}};
    for (const Case& c : cases) {
        const GKBaoXiang* chest = data->getGKBaoXiang(c.index);
        EXPECT_EQ(chest->ps, 10);
        EXPECT_EQ(chest->coin, c.coin);
        EXPECT_EQ(chest->stone, c.stone);
        EXPECT_EQ(chest->medal, c.medal);
        EXPECT_EQ(chest->pieces, c.pieces);
    }
}

TEST_F(Calendar, DiamondWishingGrades)
{
    DiamondLottery* grade = data->getCurDiamondLotterys();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->cost, 88);
    EXPECT_EQ(grade->shownMax, 176);
    EXPECT_EQ(grade->rewardMin, 106);
    EXPECT_EQ(grade->rewardMax, 160);
    data->setCurDiamondGradeLevell(4);
    EXPECT_EQ(data->getCurDiamondLotterys()->cost, 3888);
    EXPECT_EQ(data->getCurDiamondLotterys()->rewardMax, 5000);
    // Grade 4 is the last with an entry. The level may still go one further, to 5, and then there
    // is no grade to return, so callers have to check for null.
    data->setCurDiamondGradeLevell(5);
    EXPECT_EQ(data->getCurDiamondLotterys(), nullptr);
    data->setCurDiamondGradeLevell(9);
    EXPECT_EQ(data->getCurDiamondGradeLevell(), 5);
    // From 5, a negative level goes to 0 instead of being ignored, and 9 above reads back as 5, so
    // the level stays within 0 to 5.
    data->setCurDiamondGradeLevell(-1);
    EXPECT_EQ(data->getCurDiamondGradeLevell(), 0);
}

} // namespace
