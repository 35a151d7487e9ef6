#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// factories hand that reference to the autorelease pool, so a caller that wants to keep the
// object must retain it (or hold it in a RefPtr or a parent).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    // Hands one reference to the current autorelease pool, which releases it when drained.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }
    // A number no other object made before it in this process has (from 1; it would come round
    // only after 2^32 objects): a name for the object that a later one at the same address does
    // not take over.
    std::uint32_t serial() const { return _serial; }

    // Number of Ref objects alive in the process; tests use it to prove nothing leaks.
    static std::size_t liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned _referenceCount = 1;
    std::uint32_t _serial;
    static std::atomic<std::size_t> s_liveCount;
    static std::atomic<std::uint32_t> s_nextSerial;
};

// Builds T with its init(args...) and hands back an auto-released object, or nullptr when
// init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args)
{
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

} // namespace engine
