#pragma once

#include <climits>
#include <cstdint>

// a + b held inside the int range. The profile's counters come from a file that may hold any
// number, so a sum that would leave the range stops at its end instead.
inline int saturatingAdd(int a, int b)
{
    long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// A 64-bit result held inside the int range, for sums worked out in 64 bits and shown as an int.
inline int saturatedInt(std::int64_t value)
{
    return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value);
}
