#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/action/ActionTarget.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

struct ActionManager::TargetRecord {
    ActionTarget* target = nullptr;
    bool paused = false;
    std::vector<Action*> actions; // running, in start order; each knows its slot
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    _updating = false;
    removeAllActions();
}

ActionManager::TargetRecord* ActionManager::findRecord(const ActionTarget* target) const
{
    auto it = _records.find(target);
    return it == _records.end() ? nullptr : it->second.get();
}

ActionManager::TargetRecord& ActionManager::recordFor(ActionTarget* target, bool paused)
{
    auto& slot = _records[target];
    if (!slot) {
        slot = std::make_unique<TargetRecord>();
        slot->target = target;
        slot->paused = paused;
    }
    return *slot;
}

void ActionManager::addAction(Action* action, ActionTarget* target, bool paused)
{
    if (!action || !target) return;
    if (action->getTarget()) {
        NG_LOG_WARN("ActionManager: an action already running cannot be started again");
        return;
    }
    TargetRecord& record = recordFor(target, paused);
    action->retain();
    action->_managerSlot = _slots.size();
    _slots.push_back({action, target, &record, _step, false, record.paused});
    record.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::retire(std::size_t index)
{
    Slot& slot = _slots[index];
    if (slot.removed) return;
    slot.removed = true;
    ++_removedSlots;
    auto& actions = slot.record->actions;
    auto it = std::find(actions.begin(), actions.end(), slot.action);
    if (it != actions.end()) actions.erase(it);
    // The action is released at compaction, so one that is stepping now stays alive.
    if (slot.action->getTarget()) slot.action->stop();
}

// Takes a target out of the index at once (a new object at the same address starts afresh);
// slots still point at the record, so it is freed at compaction.
void ActionManager::retireRecord(TargetRecord& record)
{
    auto it = _records.find(record.target);
    if (it == _records.end() || it->second.get() != &record) return;
    _retiredRecords.push_back(std::move(it->second));
    _records.erase(it);
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    TargetRecord* record = findRecord(action->getOriginalTarget());
    if (!record) return;
    if (std::find(record->actions.begin(), record->actions.end(), action) == record->actions.end()) return;
    retire(action->_managerSlot);
}

void ActionManager::removeAllActionsFromTarget(const ActionTarget* target)
{
    TargetRecord* record = findRecord(target);
    if (!record) return;
    // retire() edits the list; work on a copy.
    std::vector<Action*> actions = record->actions;
    for (Action* action : actions)
        retire(action->_managerSlot);
    retireRecord(*record);
}

void ActionManager::removeActionByTag(int tag, const ActionTarget* target)
{
    TargetRecord* record = findRecord(target);
    if (!record) return;
    for (Action* action : record->actions) {
        if (action->getTag() == tag) {
            retire(action->_managerSlot);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const ActionTarget* target)
{
    TargetRecord* record = findRecord(target);
    if (!record) return;
    std::vector<Action*> actions = record->actions;
    for (Action* action : actions)
        if (action->getTag() == tag) retire(action->_managerSlot);
}

void ActionManager::removeAllActions()
{
    for (std::size_t i = 0; i < _slots.size(); ++i)
        retire(i);
    for (auto& [target, record] : _records) {
        (void)target;
        _retiredRecords.push_back(std::move(record));
    }
    _records.clear();
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const ActionTarget* target) const
{
    TargetRecord* record = findRecord(target);
    if (!record) return nullptr;
    for (Action* action : record->actions)
        if (action->getTag() == tag) return action;
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const ActionTarget* target) const
{
    TargetRecord* record = findRecord(target);
    return record ? record->actions.size() : 0;
}

std::size_t ActionManager::getNumberOfRunningActionsByTag(int tag, const ActionTarget* target) const
{
    TargetRecord* record = findRecord(target);
    if (!record) return 0;
    return static_cast<std::size_t>(std::count_if(record->actions.begin(), record->actions.end(),
                                                  [tag](const Action* a) { return a->getTag() == tag; }));
}

void ActionManager::pauseTarget(ActionTarget* target)
{
    if (!target) return;
    TargetRecord& record = recordFor(target, true);
    record.paused = true;
    for (Action* action : record.actions)
        _slots[action->_managerSlot].paused = true;
}

void ActionManager::resumeTarget(ActionTarget* target)
{
    TargetRecord* record = findRecord(target);
    if (!record) return;
    record->paused = false;
    for (Action* action : record->actions)
        _slots[action->_managerSlot].paused = false;
    if (record->actions.empty()) retireRecord(*record);
}

bool ActionManager::isTargetPaused(const ActionTarget* target) const
{
    TargetRecord* record = findRecord(target);
    return record && record->paused;
}

void ActionManager::beginStep()
{
    ++_step;
    _stepOpen = true;
}

void ActionManager::update(float dt)
{
    if (!_stepOpen) beginStep();
    _stepOpen = false;
    _updating = true;

    // Slots added during the loop are appended (the vector may move, so slots are reached by
    // index) and skipped by their step stamp.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = _slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            // The actions and targets are scattered on the heap; fetch them early.
            __builtin_prefetch(_slots[i + kAhead].action);
            __builtin_prefetch(reinterpret_cast<const char*>(_slots[i + kAhead].action) + 64);
            __builtin_prefetch(_slots[i + kAhead].target);
        }
        const Slot& slot = _slots[i];
        if (slot.removed || slot.paused || slot.addedStep >= _step) continue;
        Action* action = slot.action;
        bool done;
        if (action->_finiteTime) {
            auto* timed = static_cast<FiniteTimeAction*>(action);
            timed->FiniteTimeAction::step(dt);
            done = timed->FiniteTimeAction::isDone();
        } else {
            action->step(dt);
            done = action->isDone();
        }
        if (!_slots[i].removed && (done || !action->getTarget())) retire(i);
    }

    _updating = false;
    compact();
}

void ActionManager::compact()
{
    if (_removedSlots == 0 && _retiredRecords.empty()) return;
    // Member buffers, so a step that ends actions allocates nothing once warmed up.
    std::vector<Action*>& released = _released;
    std::vector<TargetRecord*>& touched = _touched;
    released.clear();
    touched.clear();
    std::size_t keep = 0;
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        if (slot.removed) {
            released.push_back(slot.action);
            touched.push_back(slot.record);
            continue;
        }
        slot.action->_managerSlot = keep;
        _slots[keep++] = slot;
    }
    _slots.resize(keep);
    _removedSlots = 0;
    // Records left empty go unless paused (they keep the target's paused state). Retired
    // records are no longer in the index, so the lookup skips them before they are freed.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    for (TargetRecord* record : touched) {
        auto it = _records.find(record->target);
        if (it != _records.end() && it->second.get() == record && record->actions.empty() && !record->paused)
            _records.erase(it);
    }
    _retiredRecords.clear();
    touched.clear();
    // Last: releasing an action may destroy objects whose destructors call back in here (and
    // may even compact again), so the list is taken out first.
    std::vector<Action*> releasing;
    releasing.swap(released);
    for (Action* action : releasing)
        action->release();
    releasing.clear();
    if (released.empty()) released.swap(releasing); // keep the capacity
}

} // namespace engine
