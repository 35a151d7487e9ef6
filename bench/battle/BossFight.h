#pragma once

#include <memory>
#include <string>

namespace engine {
class HeadlessEngine;
}
class NewGame;

// The heaviest battle the game has, held at its peak so every step costs the same: stage 89's
// boss on screen with the craft at its top levels (level, every upgrade, star grade), every
// weapon group at fire stage 4 and the five instant-kill copies in flight. The craft is never
// hit, the boss's life is topped up before each step and a new flight of copies leaves as soon as
// the last one is gone, so the fight never ends.
class BossFight {
public:
    static constexpr int kStage = 89;

    BossFight();
    ~BossFight();
    BossFight(const BossFight&) = delete;
    BossFight& operator=(const BossFight&) = delete;

    // Starts the battle of `fighterType` and plays it (the real waves, the real boss warning) up
    // to the boss's arrival. Answers "" or what went wrong.
    std::string start(int fighterType);
    // One frame of the fight.
    void step();

    NewGame* battle() const { return _battle; }
    // What is in flight now: the bullets of the craft and its copies, the enemies' bullets, the
    // enemies.
    struct Census {
        int playerBullets = 0, enemyBullets = 0, enemies = 0;
    };
    Census census() const;
    long framesToBoss() const { return _framesToBoss; }

private:
    void keepAtPeak();

    std::unique_ptr<engine::HeadlessEngine> _engine;
    NewGame* _battle = nullptr;
    std::string _folder;
    long _frame = 0;
    long _framesToBoss = 0;
};

// Where the game's asset tree is; "" when none was found.
std::string gameAssetRoot();
