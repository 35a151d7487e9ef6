#pragma once

// A dated record: month (1-12), day of month and an index whose meaning each use defines.
// The nebula renewal record keeps year, day of the year and weekday in the same three ints.
struct Daily {
    int month = 0;
    int day = 0;
    int index = 0;
};

// Local calendar time of "now".
struct SystemDateTime {
    int year = 0;
    int month = 0;      // 1-12
    int day = 0;        // 1-31
    int dayOfYear = 0;  // 0-365
    int weekday = 0;    // 0 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The weekly reward of one cleared chapter.
struct NebulaAward {
    int index = 0;
    int diamonds = 0;
    int stones = 0;
    int medals = 0;
    int picture = 0;   // number in "fontPNG/xyjl_%dY.png"
    bool taken = false;
};

// A stage chest: earned every three cleared stages, opened in order.
struct GKBaoXiang {
    enum State { NotEarned = -1, Earned = 0, Opened = 1 };
    int index = 0;
    int ps = 0;
    int coin = 0;
    int stone = 0;
    int medal = 0;
    int pieces = 0;
    int state = NotEarned;
};

// One grade of the diamond wishing.
struct DiamondLottery {
    int grade = 0;
    int cost = 0;
    int shownMax = 0;
    int rewardMin = 0;
    int rewardMax = 0;
};

constexpr int kNebulaAwardCount = 10;
constexpr int kGKBaoXiangCount = 30;
constexpr int kDiamondLotteryCount = 5;
constexpr int kFreeTreasureHunts = 3;
constexpr int kNoviceSignInDays = 7;
