#pragma once

#include "game/craft/WeaponGroup.h"

#include "engine/media/Sprite.h"
#include "engine/media/Texture.h"
#include "engine/testing/HeadlessEngine.h"

#include <string>

constexpr float kFrame = 1.0f / 60.0f;

// A number of steps lasts `seconds`, give or take the step that crosses it.
#define EXPECT_SECONDS(steps, seconds) EXPECT_NEAR((steps)*kFrame, (seconds), 1.5f * kFrame)

// Whether the sprite shows the picture `file` (texture paths are absolute).
inline bool shows(const engine::Sprite* sprite, const std::string& file)
{
    if (!sprite || !sprite->getTexture()) return false;
    const std::string& path = sprite->getTexture()->getPath();
    return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
}

// Steps until the group fires (its newest bullet changes); answers the steps taken, or -1.
inline int stepsToNextVolley(engine::HeadlessEngine& engine, const WeaponGroup& group, int limit = 240)
{
    auto newest = [&group] {
        return group.getBulletList().empty() ? nullptr : group.getBulletList().back().get();
    };
    const engine::Sprite* before = newest();
    for (int steps = 1; steps <= limit; ++steps) {
        engine.step();
        if (newest() != before) return steps;
    }
    return -1;
}
