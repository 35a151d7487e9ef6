#pragma once

#include "game/props/PropBase.h"

// The shield power-up: the craft in play becomes invincible for `duration` seconds (a longer
// shield already running is kept).
class PropInvincibility : public PropBase {
public:
    static PropInvincibility* create();
    bool init() override;

    void useProp() override;
    engine::Action* propAni() override;

    float getDuration() const { return _duration; }

    PropInvincibility() = default; // for createAutoreleased<T>(); use create()

private:
    float _duration = 5.0f;
};
