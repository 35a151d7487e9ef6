// Date functions, dated records, nebula awards, stage chests and diamond wishing.
#include "game/data/GameConfigData.h"

#include "engine/core/Clock.h"

#include <algorithm>

SystemDateTime GameConfigData::getSystemDateTime()
{
    std::tm now = engine::WallClock::localNow();
    SystemDateTime date;
    date.year = now.tm_year + 1900;
    date.month = now.tm_mon + 1;
    date.day = now.tm_mday;
    date.dayOfYear = now.tm_yday;
    date.weekday = now.tm_wday;
    date.hour = now.tm_hour;
    date.minute = now.tm_min;
    date.second = now.tm_sec;
    return date;
}

int GameConfigData::getSystemDay() { return getSystemDateTime().day; }
int GameConfigData::getSystemMonth() { return getSystemDateTime().month; }

void GameConfigData::setNovDaily(Daily* record)
{
    if (record) novDaily = *record;
}

void GameConfigData::setCycDaily(Daily* record)
{
    if (record) cycDaily = *record;
}

void GameConfigData::setBronzeCardDaily(Daily* record)
{
    if (record) bronzeCardDaily = *record;
}

Daily* GameConfigData::getCurLottery()
{
    // The free hunts come back on the first look of each new calendar day.
    SystemDateTime today = getSystemDateTime();
    if (lotteryDaily.month != today.month || lotteryDaily.day != today.day) {
        lotteryDaily.month = today.month;
        lotteryDaily.day = today.day;
        lotteryDaily.index = kFreeTreasureHunts;
    }
    return &lotteryDaily;
}

void GameConfigData::setCurLottery(Daily* record)
{
    if (!record) return;
    lotteryDaily = *record;
    lotteryDaily.index = std::min(lotteryDaily.index, kFreeTreasureHunts);
}

// Nebula awards --------------------------------------------------------------------------------

void GameConfigData::buildNebulaAwards()
{
    for (int i = 0; i < kNebulaAwardCount; ++i) {
        NebulaAward& award = nebulaAwards[i];
        award = {};
        award.index = i;
        if (i == 0) {
            award.diamonds = 30, award.stones = 10, award.medals = 100, award.picture = 20;
        } else if (i == 1) {
            award.diamonds = 30, award.stones = 15, award.medals = 150, award.picture = 25;
        } else if (i <= 5) {
            award.diamonds = 30, award.stones = 20, award.medals = 200, award.picture = 30;
        } else if (i <= 8) {
            award.diamonds = 30, award.stones = 30, award.medals = 300, award.picture = 30;
        } else {
            award.diamonds = 50, award.stones = 50, award.medals = 500, award.picture = 80;
        }
    }
}

NebulaAward* GameConfigData::getNebulaAward(int index)
{
    return index >= 0 && index < kNebulaAwardCount ? &nebulaAwards[index] : nullptr;
}

void GameConfigData::setNebulaAward(NebulaAward* award)
{
    if (award && award->index >= 0 && award->index < kNebulaAwardCount) nebulaAwards[award->index] = *award;
}

namespace {

// Days since 1 January of year 0 in the proleptic Gregorian calendar, from a year and a day of
// that year; lets the renewal count days exactly across leap years.
long dayNumber(int year, int dayOfYear)
{
    long y = static_cast<long>(year) - 1;
    long days = y * 365 + (y >= 0 ? y / 4 - y / 100 + y / 400 : 0);
    return days + dayOfYear;
}

} // namespace

void GameConfigData::ReNewNebulaAward()
{
    SystemDateTime now = getSystemDateTime();
    Daily& last = nebulaRenewal;   // year, day of the year, weekday
    long days = dayNumber(now.year, now.dayOfYear) - dayNumber(last.month, last.day);
    long limit = 6L - last.index;   // days from the last renewal to the following Saturday
    if (days > limit || (days == limit && now.hour > 17)) {
        for (NebulaAward& award : nebulaAwards) award.taken = false;
        last.month = now.year;
        last.day = now.dayOfYear;
        // A renewal on Saturday evening already belongs to the coming week: recorded as the day
        // before Sunday, the next one falls on the following Saturday instead of at every visit.
        last.index = now.weekday == 6 && now.hour > 17 ? -1 : now.weekday;
        writeData();
    }
}

// Stage chests ---------------------------------------------------------------------------------

void GameConfigData::buildGKBaoXiang()
{
    for (int i = 0; i < kGKBaoXiangCount; ++i) {
        GKBaoXiang& chest = gkBaoXiang[i];
        chest = {};
        chest.index = i;
        chest.ps = 10;
        switch (i % 3) {
        case 0: chest.coin = 1888, chest.stone = 5; break;
        case 1: chest.coin = 3888, chest.medal = 50; break;
        default: chest.coin = 5888, chest.pieces = 1; break;
        }
        chest.state = GKBaoXiang::NotEarned;
    }
}

GKBaoXiang* GameConfigData::getGKBaoXiang(int index)
{
    if (index < 0 || index >= kGKBaoXiangCount) return nullptr;
    GKBaoXiang& chest = gkBaoXiang[index];
    if (chest.state == GKBaoXiang::NotEarned && unLockMaxLevel / 3 > index &&
        (index == 0 || gkBaoXiang[index - 1].state == GKBaoXiang::Opened))
        chest.state = GKBaoXiang::Earned;
    return &chest;
}

void GameConfigData::setGKBaoXiang(GKBaoXiang* chest)
{
    if (chest && chest->index >= 0 && chest->index < kGKBaoXiangCount) gkBaoXiang[chest->index] = *chest;
}

// Diamond wishing ------------------------------------------------------------------------------

void GameConfigData::buildDiamondLotterys()
{
    static const DiamondLottery grades[kDiamondLotteryCount] = {
        {0, 88, 176, 106, 160},       {1, 388, 776, 428, 500},      {2, 888, 1776, 978, 1155},
        {3, 1888, 3776, 2070, 2450},  {4, 3888, 7776, 4278, 5000},
    };
    std::copy(grades, grades + kDiamondLotteryCount, diamondLotterys);
}

DiamondLottery* GameConfigData::getCurDiamondLotterys()
{
    int grade = curDiamondGradeLevell;
    return grade >= 0 && grade < kDiamondLotteryCount ? &diamondLotterys[grade] : nullptr;
}

void GameConfigData::setCurDiamondGradeLevell(int grade)
{
    curDiamondGradeLevell = std::clamp(grade, 0, kDiamondLotteryCount);
}
