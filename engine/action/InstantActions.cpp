/*
 * Runs one-shot actions whose execute() calls a function or changes the target: shows it, hides
 * it, detaches it or places it. Each create() hands its arguments to createAutoreleased, and each
 * init() stores them before returning the result of ActionInstant::init(). A clone is built by
 * calling create() again with the stored arguments and is then passed to finishClone together with
 * its source.
 */
#include "engine/action/InstantActions.h"

#include "engine/action/ActionTarget.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> callback)
{
    return createAutoreleased<CallFunc>(std::move(callback));
}

bool CallFunc::init(std::function<void()> callback)
{
    _callback = std::move(callback);
    return ActionInstant::init();
}

void CallFunc::execute()
{
    // Calling an empty std::function throws std::bad_function_call, so an action made without a
    // callback does nothing.
    if (_callback) _callback();
}

CallFunc* CallFunc::clone() const
{
    // The std::function is copied, so values it captured are copied too, while captured pointers
    // and references lead to the same objects in both actions.
    return finishClone(create(_callback), *this);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback)
{
    return createAutoreleased<CallFuncN>(std::move(callback));
}

bool CallFuncN::init(std::function<void(Node*)> callback)
{
    _callback = std::move(callback);
    return ActionInstant::init();
}

void CallFuncN::execute()
{
    if (_callback) _callback(_target->asNode());
}

CallFuncN* CallFuncN::clone() const
{
    return finishClone(create(_callback), *this);
}

Show* Show::create()
{
    return createAutoreleased<Show>();
}
void Show::execute()
{
    _target->setVisible(true);
}
Show* Show::clone() const
{
    return finishClone(create(), *this);
}

Hide* Hide::create()
{
    return createAutoreleased<Hide>();
}
void Hide::execute()
{
    _target->setVisible(false);
}
Hide* Hide::clone() const
{
    return finishClone(create(), *this);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return createAutoreleased<RemoveSelf>(cleanup);
}
bool RemoveSelf::init(bool cleanup)
{
    _cleanup = cleanup;
    return ActionInstant::init();
}
void RemoveSelf::execute()
{
    _target->removeFromParentAndCleanup(_cleanup);
}
RemoveSelf* RemoveSelf::clone() const
{
    return finishClone(create(_cleanup), *this);
}

Place* Place::create(const Vec2& position)
{
    return createAutoreleased<Place>(position);
}
bool Place::init(const Vec2& position)
{
    _position = position;
    return ActionInstant::init();
}
void Place::execute()
{
    _target->setPosition(_position);
}
Place* Place::clone() const
{
    return finishClone(create(_position), *this);
}

} // namespace engine
