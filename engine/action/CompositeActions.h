#pragma once

#include "engine/action/Action.h"
#include "engine/core/RefPtr.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after the other. A child's end and the next child's start are decided by
// the same comparison, so an instant action after a move runs in the step the move ends.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // create(a, b, c) and the habitual create(a, b, c, nullptr).
    template <typename... Rest> static Sequence* create(FiniteTimeAction* first, Rest... rest)
    {
        std::vector<FiniteTimeAction*> actions{first, static_cast<FiniteTimeAction*>(rest)...};
        if (actions.size() > 1 && actions.back() == nullptr) actions.pop_back();
        return create(actions);
    }
    void startWithTarget(ActionTarget* target) override;
    void stop() override;
    void updateToTime(float seconds) override;
    void update(float t) override;
    Sequence* clone() const override;
    // The actions must not be null (create drops null entries).
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<float> _ends; // cumulative end time of each child
    std::size_t _current = 0;
    bool _currentStarted = false;
};

// Runs actions side by side; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    // create(a, b, c) and the habitual create(a, b, c, nullptr).
    template <typename... Rest> static Spawn* create(FiniteTimeAction* first, Rest... rest)
    {
        std::vector<FiniteTimeAction*> actions{first, static_cast<FiniteTimeAction*>(rest)...};
        if (actions.size() > 1 && actions.back() == nullptr) actions.pop_back();
        return create(actions);
    }
    void startWithTarget(ActionTarget* target) override;
    void stop() override;
    void updateToTime(float seconds) override;
    void update(float t) override;
    Spawn* clone() const override;
    // The actions must not be null (create drops null entries).
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
};

// Runs an action `times` times in a row.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(ActionTarget* target) override;
    void stop() override;
    void updateToTime(float seconds) override;
    void update(float t) override;
    Repeat* clone() const override;
    bool init(FiniteTimeAction* action, unsigned times);

private:
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 0;
    unsigned _completed = 0;
};

// Runs an action again and again until stopped. Time past the end of one round carries into the
// next, so the rounds keep their rhythm.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(ActionTarget* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;
    bool init(FiniteTimeAction* action);

private:
    RefPtr<FiniteTimeAction> _inner;
    float _elapsed = 0.0f;
};

} // namespace engine
