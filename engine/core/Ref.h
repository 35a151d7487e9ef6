#pragma once

#include <atomic>
#include <cstddef>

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

    // Number of Ref objects alive in the process; tests use it to prove nothing leaks.
    static std::size_t liveCount();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned _referenceCount = 1;
    static std::atomic<std::size_t> s_liveCount;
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
