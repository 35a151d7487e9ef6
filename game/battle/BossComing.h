#pragma once

#include "engine/scene/Layer.h"

#include <functional>

// The boss warning: a pulsing warning sign (and its siren, when effects are on) laid over the
// paused battle for 3 s before a boss enters. It lives in the battle's scene, outside the paused
// battle layer, so its own timer runs.
class BossComing : public engine::Layer {
public:
    static constexpr float kDuration = 3.0f;
    static constexpr const char* kPicture = "boss/bossAttack.png";
    static constexpr const char* kSound = "music/bosswaring.mp3";

    // `done` (may be empty) runs once when the warning has played, just before it removes itself.
    static BossComing* create(std::function<void()> done);
    using engine::Layer::init;
    bool init(std::function<void()> done);

    void goBack(float dt);

private:
    std::function<void()> _done;
};
