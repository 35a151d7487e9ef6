/*
 * Makes up three rival scores from the time since the first launch plus random gaps, then places
 * the player's score among them. Nothing is stored: compute returns a finished board and show
 * writes it into a layout's labels.
 */
#include "game/ui/Leaderboard.h"

#include "engine/ui/Text.h"
#include "game/data/GameConfigData.h"
#include "game/data/Saturating.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/Random.h"

#include <string>
#include <utility>

std::int64_t Leaderboard::secondsOpen()
{
    return std::int64_t{GameConfigData::getCurrentTime()} - GameConfigData::sharedGameConfigData()->getFirstOpenTime();
}

Leaderboard Leaderboard::compute(std::int64_t secondsOpen, int divisor, int score)
{
    // The rivals' growth: with a divisor of 5 they gain 17280 points a day. A divisor of 0 or less
    // stops it.
    const std::int64_t t = divisor > 0 ? secondsOpen / divisor : 0;
    std::int64_t first = t + kFirstBase;
    std::int64_t second = first - getRand(10000, 30000);
    std::int64_t third = second - getRand(50000, 150000);
    std::int64_t rank = 0;
    // A tie goes to the player. With third at 60000, t at 90000 and a score of 10000, the rank is
    // 50000 + 30000 = 80000.
    if (score < third) {
        // Below the board: the further behind, and the longer the game has been out, the lower.
        rank = (third - score) + t / 3;
    } else if (score < second) {
        rank = 3;
        third = score;
    } else if (score < first) {
        rank = 2;
        third = second;
        second = score;
    } else {
        rank = 1;
        // Shifted from the bottom up, so each score is copied before it is overwritten.
        third = second;
        second = first;
        first = score;
    }
    Leaderboard board;
    board.score = score;
    board.first = saturatedInt(first);
    board.second = saturatedInt(second);
    board.third = saturatedInt(third);
    board.rank = saturatedInt(rank);
    return board;
}

void Leaderboard::show(engine::Node* root) const
{
    const std::pair<const char*, int> rows[] = {
        {"zt_diYM", first}, {"zt_diEM", second}, {"zt_diSM", third}, {"zt_woDFS", score}, {"zt_paiM", rank},
    };
    for (const auto& [name, value] : rows)
        if (auto* label = engine::ui::bindWidget<engine::ui::TextBMFont>(root, name)) label->setString(std::to_string(value));
}
