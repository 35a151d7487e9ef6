#include "game/ui/Leaderboard.h"

#include "engine/ui/Text.h"
#include "engine/ui/WidgetBinding.h"
#include "game/support/Random.h"

#include <string>
#include <utility>

Leaderboard Leaderboard::compute(int secondsOpen, int divisor, int score)
{
    Leaderboard board;
    const int t = divisor > 0 ? secondsOpen / divisor : 0;
    board.score = score;
    board.first = t + kFirstBase;
    board.second = board.first - getRand(10000, 30000);
    board.third = board.second - getRand(50000, 150000);
    if (score < board.third) {
        // Below the board: the further behind, and the longer the game has been out, the lower.
        board.rank = (board.third - score) + t / 3;
    } else if (score < board.second) {
        board.rank = 3;
        board.third = score;
    } else if (score < board.first) {
        board.rank = 2;
        board.third = board.second;
        board.second = score;
    } else {
        board.rank = 1;
        board.third = board.second;
        board.second = board.first;
        board.first = score;
    }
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
