/*
 * Counts references per object and deletes it at zero. The per-object count is a plain integer, so
 * an object's retains and releases must not race between threads; only the live total is atomic.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

#include <cassert>

namespace engine {

std::atomic<std::size_t> Ref::s_liveCount{0};

Ref::Ref() { ++s_liveCount; }

Ref::~Ref() { --s_liveCount; }

void Ref::retain()
{
    assert(_referenceCount > 0);
    ++_referenceCount;
}

void Ref::release()
{
    assert(_referenceCount > 0);
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::current().addObject(this);
    return this;
}

std::size_t Ref::liveCount() { return s_liveCount.load(); }

} // namespace engine
