/*
 * Deletes an object when its last reference is released, directly or through a draining pool.
 */
#include "engine/core/Ref.h"

#include "engine/core/AutoreleasePool.h"

#include <cassert>

namespace engine {

std::atomic<std::size_t> Ref::s_liveCount{0};
std::atomic<std::uint32_t> Ref::s_nextSerial{1};

// Relaxed order is enough, since serials need only be unique.
Ref::Ref() : _serial(s_nextSerial.fetch_add(1, std::memory_order_relaxed)) { ++s_liveCount; }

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
    // The count stays unchanged; the pool takes over one existing reference.
    AutoreleasePool::current().addObject(this);
    return this;
}

std::size_t Ref::liveCount() { return s_liveCount.load(); }

} // namespace engine
