#pragma once

#include "engine/core/Math.h"

#include <string>

namespace engine {
class Node;
}

// The pattern generator: fires one volley of a numbered pattern into a layer. Patterns: 0 (and
// any unknown number) a row straight down, 1 a row aimed at the craft, 2 a fan around straight
// down, 3 a fan aimed at the craft, 4 a full ring. Each bullet flies one window height.
class Ballistic {
public:
    static Ballistic* getInstance();

    // Fires `count` bullets (none for a count of 0 or less); a bullet whose picture cannot be
    // loaded is skipped. Answers the number of bullets fired.
    int addBallistic(int pattern, int count, const engine::Vec2& position, const std::string& image,
                     float speed, int damage, engine::Node* parent);

    int lineDown(int count, const engine::Vec2& position, const std::string& image, float speed, int damage,
                 engine::Node* parent);
    int lineDown_A(int count, const engine::Vec2& position, const std::string& image, float speed, int damage,
                   engine::Node* parent);
    int spread(int count, const engine::Vec2& position, const std::string& image, float speed, int damage,
               engine::Node* parent);
    int spread_A(int count, const engine::Vec2& position, const std::string& image, float speed, int damage,
                 engine::Node* parent);
    int cirle(int count, const engine::Vec2& position, const std::string& image, float speed, int damage,
              engine::Node* parent);

    // The angle from `from` to the craft in play, in [0, 2π); straight down without a craft.
    static float aimAt(const engine::Vec2& from);

private:
    Ballistic() = default;
};
