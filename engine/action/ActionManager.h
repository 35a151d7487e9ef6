#pragma once

#include "engine/core/RefPtr.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class ActionTarget;

// Runs every action of every target, once per frame step. Actions are retained while they run;
// targets are not (Node stops its actions in cleanup() and in its destructor), not even while
// their actions step: a node destroyed by its own action (remove-self) stops its actions first,
// and every action checks that it still has a target before touching it again.
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target`. `paused` is used only when the target has no running actions
    // yet. An action runs on one target at a time; adding a running action again is refused.
    void addAction(Action* action, ActionTarget* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const ActionTarget* target);
    // The first running action with `tag` on `target`.
    void removeActionByTag(int tag, const ActionTarget* target);
    // Every running action with `tag` on `target`, leaving the others alone.
    void removeAllActionsByTag(int tag, const ActionTarget* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const ActionTarget* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const ActionTarget* target) const;
    std::size_t getNumberOfRunningActionsByTag(int tag, const ActionTarget* target) const;

    // A paused target's actions neither advance nor accumulate time.
    void pauseTarget(ActionTarget* target);
    void resumeTarget(ActionTarget* target);
    bool isTargetPaused(const ActionTarget* target) const;

    // Marks the start of a frame step: actions added from now on first advance in the next step.
    void beginStep();
    void update(float dt);

private:
    struct TargetRecord;
    // One running action. Slots are contiguous so a step walks memory in order.
    struct Slot {
        Action* action; // retained
        ActionTarget* target;
        TargetRecord* record;
        std::uint64_t addedStep;
        bool removed;
        bool paused;
    };

    TargetRecord& recordFor(ActionTarget* target, bool paused);
    TargetRecord* findRecord(const ActionTarget* target) const;
    void retire(std::size_t slot);
    void retireRecord(TargetRecord& record);
    void compact();

    std::unordered_map<const ActionTarget*, std::unique_ptr<TargetRecord>> _records;
    std::vector<std::unique_ptr<TargetRecord>> _retiredRecords; // freed at compaction
    std::vector<Slot> _slots;                                   // in the order the actions were started
    std::vector<Action*> _released;
    std::vector<TargetRecord*> _touched;
    std::size_t _removedSlots = 0;
    std::uint64_t _step = 0;
    bool _stepOpen = false;
    bool _updating = false;
};

} // namespace engine
