#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Values by the id of what they belong to (a node's serial number), for a table filled afresh
// every frame: open addressing in a power-of-two array, emptied at once by a new stamp, so neither
// filling nor emptying it allocates once it has grown to the frame's size. Setting an id again
// replaces its value.
template <typename Value>
class IdTable {
public:
    void clear()
    {
        ++_stamp;
        _count = 0;
        if (_stamp == 0) {   // the stamp came round: empty every slot for real
            std::fill(_slots.begin(), _slots.end(), Slot());
            _stamp = 1;
        }
    }

    const Value* find(std::uint32_t id) const
    {
        if (_count == 0) return nullptr;
        for (std::size_t i = home(id);; i = (i + 1) & (_slots.size() - 1)) {
            const Slot& slot = _slots[i];
            if (slot.stamp != _stamp) return nullptr;
            if (slot.id == id) return &slot.value;
        }
    }

    void set(std::uint32_t id, const Value& value)
    {
        if ((_count + 1) * 2 > _slots.size()) grow();
        for (std::size_t i = home(id);; i = (i + 1) & (_slots.size() - 1)) {
            Slot& slot = _slots[i];
            if (slot.stamp == _stamp && slot.id != id) continue;
            if (slot.stamp != _stamp) ++_count;
            slot.id = id;
            slot.value = value;
            slot.stamp = _stamp;
            return;
        }
    }

    std::size_t size() const { return _count; }

    void swap(IdTable& other) noexcept
    {
        _slots.swap(other._slots);
        std::swap(_count, other._count);
        std::swap(_stamp, other._stamp);
    }

private:
    struct Slot {
        std::uint32_t id = 0;
        Value value{};
        std::uint32_t stamp = 0;   // in use while it carries the table's stamp
    };

    std::size_t home(std::uint32_t id) const
    {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(id) * 0x9E3779B97F4A7C15ull) >> 32) &
               (_slots.size() - 1);
    }

    void grow()
    {
        // Twice the room, and every value put back in its place.
        std::vector<Slot> old(std::max<std::size_t>(64, _slots.size() * 2));
        old.swap(_slots);
        const std::uint32_t stamp = _stamp;
        _stamp = 1;
        _count = 0;
        for (const Slot& slot : old)
            if (slot.stamp == stamp) set(slot.id, slot.value);
    }

    std::vector<Slot> _slots;
    std::size_t _count = 0;
    std::uint32_t _stamp = 1;
};
