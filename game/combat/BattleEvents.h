#pragma once

#include <functional>

// What the wave director asks of the battle layer it is a child of: the per-wave reward of the
// endless and training modes, the boss life bar, and the boss warning overlay. The battle layer
// implements it; the wave director finds it as its parent.
class BattleEvents {
public:
    virtual void rewardPerWave(int wave) = 0;
    virtual void showBossHP() = 0;
    // Adds the boss warning overlay above everything; `finished` runs once when it has played.
    virtual void showBossWarning(std::function<void()> finished) = 0;

protected:
    BattleEvents() = default;
    ~BattleEvents() = default;
};
