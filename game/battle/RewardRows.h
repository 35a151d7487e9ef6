#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Node;
}

// The reward rows of the stage-clear and result screens: two per line, lines 70 apart from
// y 377 down.
namespace RewardRows {

// Where row slot `k` stands (its column offset in x, its height in y).
engine::Vec2 slot(int k);
// Adds slot k's icon (scaled to 39 × 36), its "x" and its amount to `root`.
void add(engine::Node* root, int k, const std::string& icon, int amount);

} // namespace RewardRows
