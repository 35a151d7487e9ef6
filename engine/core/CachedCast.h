#pragma once

#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace engine {

// dynamic_cast<T*>(object), answered from what was found for earlier objects of the same dynamic
// type. Whether the cast succeeds, and where the T part lies, depend only on the object's dynamic
// type, so after the first object of a type the answer costs a typeid and a short search instead
// of a walk through the class tree (which compares type names as strings on the way). For loops
// that sort many nodes of a few types by kind, every frame.
//
// Each thread keeps its own memo of up to kCachedCastTypes dynamic types per (T, From) pair; more
// types than that are still answered right, by dynamic_cast.
constexpr std::size_t kCachedCastTypes = 32;

template <typename T, typename From> T* cachedCast(From* object)
{
    static_assert(std::is_polymorphic_v<std::remove_cv_t<From>>, "cachedCast needs a polymorphic type");
    if (!object) return nullptr;
    // Offsets are measured from the whole object, so a type that holds From more than once is
    // still told apart by which of its From parts `object` is.
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t from;   // `object` within the whole object
        std::ptrdiff_t to;     // the T part within the whole object; kNo when the cast fails
    };
    static constexpr std::ptrdiff_t kNo = std::numeric_limits<std::ptrdiff_t>::min();
    // Plain data: zero-initialised, so no guard on each use.
    static thread_local Entry memo[kCachedCastTypes];
    static thread_local std::size_t count;
    static thread_local std::size_t last;   // the entry that answered last: runs of one type are common

    using Bytes = std::conditional_t<std::is_const_v<From>, const char, char>;
    const std::type_info* type = &typeid(*object);
    using Void = std::conditional_t<std::is_const_v<From>, const void, void>;
    Bytes* whole = static_cast<Bytes*>(dynamic_cast<Void*>(object));
    const std::ptrdiff_t from = reinterpret_cast<Bytes*>(object) - whole;
    auto answer = [&](std::size_t i) { return memo[i].to == kNo ? nullptr : reinterpret_cast<T*>(whole + memo[i].to); };
    if (last < count && memo[last].type == type && memo[last].from == from) return answer(last);
    for (std::size_t i = 0; i < count; ++i) {
        if (memo[i].type != type || memo[i].from != from) continue;
        last = i;
        return answer(i);
    }
    T* cast = dynamic_cast<T*>(object);
    if (count < kCachedCastTypes) {
        last = count;
        memo[count++] = {type, from, cast ? reinterpret_cast<Bytes*>(cast) - whole : kNo};
    }
    return cast;
}

} // namespace engine
