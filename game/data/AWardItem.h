#pragma once

#include <cstdint>

// Kinds of reward the game pays: a popup shows them, the data store is credited with them.
enum EAWard_Item : std::uint32_t {
    EAWard_Coin = 0,
    EAWard_Diamond = 1,
    EAWard_Stone = 2,
    EAWard_Medal = 3,
    EAWard_PS = 4,           // stamina
    EAWard_EXP = 5,          // experience of the current fighter
    EAWard_Pieces = 6,       // fighter pieces
    EAWard_SecKill = 7,      // instant-kill charges
    EAWard_Invincibility = 8, // shield charges
};
constexpr std::uint32_t kAWardKindCount = 9;

inline bool isAWardKind(std::uint32_t kind) { return kind < kAWardKindCount; }

// One reward line.
struct AWardItem {
    std::uint32_t kind = EAWard_Coin;
    std::int32_t amount = 0;
};
