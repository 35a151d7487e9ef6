#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/action/ActionTarget.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

struct ActionManager::TargetRecord {
    struct Slot {
        RefPtr<Action> action;
        std::uint64_t addedStep = 0;
        bool removed = false;
    };
    ActionTarget* target = nullptr;
    bool paused = false;
    bool retired = false;   // left the index; freed at compaction
    std::vector<Slot> slots;
    std::size_t live = 0;
};

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    _updating = false;
    removeAllActions();
}

ActionManager::TargetRecord* ActionManager::findRecord(const ActionTarget* target) const
{
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : it->second;
}

ActionManager::TargetRecord& ActionManager::recordFor(ActionTarget* target, bool paused)
{
    TargetRecord*& slot = _index[target];
    if (!slot) {
        _records.push_back(std::make_unique<TargetRecord>());
        slot = _records.back().get();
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
    record.slots.push_back({RefPtr<Action>(action), _step, false});
    ++record.live;
    action->startWithTarget(target);
}

namespace {

// Marks a slot removed and stops its action (once).
template <typename Slot>
void retireSlot(Slot& slot, std::size_t& live)
{
    if (slot.removed) return;
    slot.removed = true;
    --live;
    if (slot.action->getTarget()) slot.action->stop();
}

} // namespace

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    TargetRecord* record = findRecord(action->getOriginalTarget());
    if (!record) return;
    for (auto& slot : record->slots) {
        if (!slot.removed && slot.action.get() == action) {
            retireSlot(slot, record->live);
            _needsCompaction = true;
            break;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(const ActionTarget* target)
{
    TargetRecord* record = findRecord(target);
    if (!record) return;
    for (auto& slot : record->slots) retireSlot(slot, record->live);
    // A new object at the same address must start afresh.
    record->retired = true;
    _index.erase(target);
    _needsCompaction = true;
}

void ActionManager::removeActionByTag(int tag, const ActionTarget* target)
{
    TargetRecord* record = findRecord(target);
    if (!record) return;
    for (auto& slot : record->slots) {
        if (!slot.removed && slot.action->getTag() == tag) {
            retireSlot(slot, record->live);
            _needsCompaction = true;
            break;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, const ActionTarget* target)
{
    TargetRecord* record = findRecord(target);
    if (!record) return;
    for (auto& slot : record->slots) {
        if (!slot.removed && slot.action->getTag() == tag) {
            retireSlot(slot, record->live);
            _needsCompaction = true;
        }
    }
}

void ActionManager::removeAllActions()
{
    for (auto& record : _records) {
        for (auto& slot : record->slots) retireSlot(slot, record->live);
        record->retired = true;
    }
    _index.clear();
    _needsCompaction = true;
    if (!_updating) compact();
}

Action* ActionManager::getActionByTag(int tag, const ActionTarget* target) const
{
    TargetRecord* record = findRecord(target);
    if (!record) return nullptr;
    for (auto& slot : record->slots)
        if (!slot.removed && slot.action->getTag() == tag) return slot.action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const ActionTarget* target) const
{
    TargetRecord* record = findRecord(target);
    return record ? record->live : 0;
}

std::size_t ActionManager::getNumberOfRunningActionsByTag(int tag, const ActionTarget* target) const
{
    TargetRecord* record = findRecord(target);
    if (!record) return 0;
    return static_cast<std::size_t>(std::count_if(record->slots.begin(), record->slots.end(),
        [tag](const TargetRecord::Slot& s) { return !s.removed && s.action->getTag() == tag; }));
}

void ActionManager::pauseTarget(ActionTarget* target)
{
    if (target) recordFor(target, true).paused = true;
}

void ActionManager::resumeTarget(ActionTarget* target)
{
    if (TargetRecord* record = findRecord(target)) {
        record->paused = false;
        _needsCompaction = true;   // an empty, unpaused record can go
    }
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

    // Records and slots added during the loop are appended and skipped by their step stamp;
    // the record pointer is stable, its slot vector may grow, so slots are reached by index.
    std::size_t recordCount = _records.size();
    for (std::size_t r = 0; r < recordCount; ++r) {
        TargetRecord* record = _records[r].get();
        if (record->paused || record->retired || record->live == 0) continue;
        RefPtr<ActionTarget> keepTarget(record->target);
        for (std::size_t i = 0, n = record->slots.size(); i < n; ++i) {
            auto& slot = record->slots[i];
            if (slot.removed || slot.addedStep >= _step) continue;
            RefPtr<Action> action = slot.action;
            action->step(dt);
            // The step may have stopped actions or removed the target; look again.
            auto& again = record->slots[i];
            if (again.removed) continue;
            if (action->isDone() || !action->getTarget()) {
                retireSlot(again, record->live);
                _needsCompaction = true;
            }
            if (record->paused || record->retired) break;
        }
    }

    _updating = false;
    compact();
}

void ActionManager::compact()
{
    if (!_needsCompaction) return;
    _needsCompaction = false;
    auto keep = _records.begin();
    for (auto it = _records.begin(); it != _records.end(); ++it) {
        TargetRecord& record = **it;
        if (!record.retired) {
            auto& slots = record.slots;
            slots.erase(std::remove_if(slots.begin(), slots.end(),
                                       [](const TargetRecord::Slot& s) { return s.removed; }),
                        slots.end());
            if (slots.empty() && !record.paused) {
                _index.erase(record.target);
                record.retired = true;
            }
        }
        if (!record.retired) *keep++ = std::move(*it);
    }
    _records.erase(keep, _records.end());
}

} // namespace engine
