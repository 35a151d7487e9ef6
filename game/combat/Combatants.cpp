#include "game/combat/EnemyRoster.h"
#include "game/combat/PlayerCraft.h"

namespace {
PlayerCraft* s_currentCraft = nullptr;
EnemyRoster* s_currentRoster = nullptr;
} // namespace

PlayerCraft* PlayerCraft::current() { return s_currentCraft; }
void PlayerCraft::setCurrent(PlayerCraft* craft) { s_currentCraft = craft; }
// A craft that goes away while current must not be reached afterwards.
PlayerCraft::~PlayerCraft()
{
    if (s_currentCraft == this) s_currentCraft = nullptr;
}

EnemyRoster* EnemyRoster::current() { return s_currentRoster; }
void EnemyRoster::setCurrent(EnemyRoster* roster) { s_currentRoster = roster; }
EnemyRoster::~EnemyRoster()
{
    if (s_currentRoster == this) s_currentRoster = nullptr;
}
