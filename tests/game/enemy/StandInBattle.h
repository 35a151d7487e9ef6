#pragma once

#include "game/combat/BattleEvents.h"

#include "engine/action/Actions.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <vector>

// The battle layer as the wave director sees it: records the rewards and boss bars asked for, and
// shows the boss warning as a 3 s overlay on the scene above the frozen battle.
class StandInBattle : public engine::Layer, public BattleEvents {
public:
    static constexpr float kWarningSeconds = 3.0f;

    static StandInBattle* create() { return engine::createAutoreleased<StandInBattle>(); }

    void rewardPerWave(int wave) override { rewards.push_back(wave); }
    void showBossHP() override { ++bossBars; }
    void showBossWarning(std::function<void()> finished) override
    {
        ++warnings;
        runningAtWarning = isRunning();
        engine::Node* overlay = engine::Node::create();
        getScene()->addChild(overlay, 99);
        overlay->runAction(engine::Sequence::create(engine::DelayTime::create(kWarningSeconds),
                                                    engine::CallFunc::create(std::move(finished)),
                                                    engine::RemoveSelf::create()));
    }

    std::vector<int> rewards;
    int bossBars = 0;
    int warnings = 0;
    bool runningAtWarning = true;
};
