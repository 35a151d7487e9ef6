#pragma once

#include <cstdint>

namespace engine {
class Node;
}

// The leaderboard of the endless and training screens. The top three scores grow with the time
// since the game was first opened (divided by the mode's divisor) and keep a random distance from
// each other; the player's accumulated score is ranked against them and, when it reaches them,
// pushes them down.
struct Leaderboard {
    int first = 0;
    int second = 0;
    int third = 0;
    int rank = 0;
    int score = 0;

    static constexpr int kFirstBase = 500000;

    // `secondsOpen` is the time since first open, `divisor` 2 (endless) or 5 (training); draws two
    // random gaps with getRand. Worked out in 64 bits (the saved clock and scores may be any int)
    // and held inside the int range.
    static Leaderboard compute(std::int64_t secondsOpen, int divisor, int score);
    // Now minus the profile's first open time, in 64 bits: either may be any int.
    static std::int64_t secondsOpen();
    // Writes first, second, third, the player's score and rank into "zt_diYM", "zt_diEM",
    // "zt_diSM", "zt_woDFS" and "zt_paiM" below `root`.
    void show(engine::Node* root) const;
};
