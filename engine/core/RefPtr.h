/*
 * A smart pointer over the intrusive count in Ref: copies retain, moves transfer, and destruction
 * or reset releases. Copy and raw-pointer assignment share assign, which secures the new object
 * before letting go of the old.
 */
#pragma once

#include "engine/core/Ref.h"

#include <utility>

namespace engine {

// Holds one counted reference to a Ref-derived object.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference of its own and leaves the creator's: wrapping a fresh object makes the
    // count 2, so the creator's reference must still be released or autoreleased.
    RefPtr(T* object) : _object(object) { if (_object) _object->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other._object) {}
    // The reference changes hands without touching the count, leaving the source null.
    RefPtr(RefPtr&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other) { assign(other._object); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            _object = std::exchange(other._object, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { assign(object); return *this; }
    RefPtr& operator=(std::nullptr_t) { reset(); return *this; }

    void reset()
    {
        // The member is cleared before the release, so a destructor that reaches back to this
        // pointer finds null instead of a dying object.
        if (_object) std::exchange(_object, nullptr)->release();
    }

    T* get() const { return _object; }
    T* operator->() const { return _object; }
    T& operator*() const { return *_object; }
    explicit operator bool() const { return _object != nullptr; }
    bool operator==(const T* other) const { return _object == other; }
    bool operator!=(const T* other) const { return _object != other; }

private:
    void assign(T* object)
    {
        if (object) object->retain();   // first, so self-assignment is safe
        reset();
        _object = object;
    }

    T* _object = nullptr;
};

} // namespace engine
