#pragma once

#include "engine/action/Action.h"
#include "engine/core/Math.h"

#include <functional>

namespace engine {

class Node;

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> callback);
    CallFunc* clone() const override;
    bool init(std::function<void()> callback);

protected:
    void execute() override;

private:
    std::function<void()> _callback;
};

// Calls a function with the node the action runs on.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> callback);
    CallFuncN* clone() const override;
    bool init(std::function<void(Node*)> callback);

protected:
    void execute() override;

private:
    std::function<void(Node*)> _callback;
};

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;

protected:
    void execute() override;
};

// Removes the target from its parent, by default with clean-up (its timers and actions stop).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    bool init(bool cleanup);

protected:
    void execute() override;

private:
    bool _cleanup = true;
};

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    bool init(const Vec2& position);

protected:
    void execute() override;

private:
    Vec2 _position;
};

} // namespace engine
