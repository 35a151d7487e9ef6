#include "engine/action/InstantActions.h"

#include "engine/action/ActionTarget.h"

namespace engine {

namespace {

template <typename T> T* made(T* action)
{
    action->autorelease();
    return action;
}

} // namespace

CallFunc* CallFunc::create(std::function<void()> callback)
{
    return made(new CallFunc(std::move(callback)));
}

void CallFunc::execute()
{
    if (_callback) _callback();
}

CallFunc* CallFunc::clone() const
{
    return finishClone(new CallFunc(_callback), *this);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> callback)
{
    return made(new CallFuncN(std::move(callback)));
}

void CallFuncN::execute()
{
    if (_callback) _callback(_target->asNode());
}

CallFuncN* CallFuncN::clone() const
{
    return finishClone(new CallFuncN(_callback), *this);
}

Show* Show::create()
{
    return made(new Show());
}
void Show::execute()
{
    _target->setVisible(true);
}
Show* Show::clone() const
{
    return finishClone(new Show(), *this);
}

Hide* Hide::create()
{
    return made(new Hide());
}
void Hide::execute()
{
    _target->setVisible(false);
}
Hide* Hide::clone() const
{
    return finishClone(new Hide(), *this);
}

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    return made(new RemoveSelf(cleanup));
}
void RemoveSelf::execute()
{
    _target->removeFromParentAndCleanup(_cleanup);
}
RemoveSelf* RemoveSelf::clone() const
{
    return finishClone(new RemoveSelf(_cleanup), *this);
}

Place* Place::create(const Vec2& position)
{
    return made(new Place(position));
}
void Place::execute()
{
    _target->setPosition(_position);
}
Place* Place::clone() const
{
    return finishClone(new Place(_position), *this);
}

} // namespace engine
