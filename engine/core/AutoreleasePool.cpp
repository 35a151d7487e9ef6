/*
 * Keeps a process-wide stack of pools, each holding references it owes a release. The constructors
 * push a pool, addObject files a pointer in it, and drain gives back one reference for each entry.
 * Both public construction and current go through processPool first, so the stack has a bottom
 * entry before anything reads its top.
 */
#include "engine/core/AutoreleasePool.h"

#include "engine/core/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

std::vector<AutoreleasePool*>& poolStack()
{
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

} // namespace

// Does not call processPool as the public constructor does: this runs while that function's static
// is being initialised. It also touches the stack first, so the stack is destroyed after the
// process pool, whose destructor still uses it.
AutoreleasePool::AutoreleasePool(ProcessPoolTag) { poolStack().push_back(this); }

AutoreleasePool::AutoreleasePool()
{
    processPool();   // the process pool is always at the bottom of the stack
    poolStack().push_back(this);
}

AutoreleasePool& AutoreleasePool::processPool()
{
    static AutoreleasePool pool{ProcessPoolTag{}};
    return pool;
}

AutoreleasePool::~AutoreleasePool()
{
    drain();
    auto& stack = poolStack();
    // Searches rather than popping the top, so a pool destroyed out of order removes only itself.
    auto it = std::find(stack.begin(), stack.end(), this);
    if (it != stack.end()) stack.erase(it);
}

// No retain here: the pool takes over a reference the caller already holds, and an object added
// twice is released twice.
void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

void AutoreleasePool::drain()
{
    assert(!_draining);
    _draining = true;
    std::vector<Ref*> objects;
    // Releasing can run destructors that add to this pool; swapping the list out first keeps the
    // loop's iterators valid.
    objects.swap(_objects);
    for (Ref* object : objects) object->release();
    _draining = false;
}

AutoreleasePool& AutoreleasePool::current()
{
    processPool();
    return *poolStack().back();
}

} // namespace engine
