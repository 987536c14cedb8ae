#pragma once

#include <cstdint>

// Object numbers are signed 32-bit; a counter past the largest one wraps around instead
// of overflowing.
inline std::int32_t NumberAfter(std::int32_t number) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(number) + 1u);
}

// The counter's current value, for a new object; the counter moves on by one.
inline std::int32_t TakeNumber(std::int32_t& counter) {
    const std::int32_t number = counter;
    counter = NumberAfter(counter);
    return number;
}
