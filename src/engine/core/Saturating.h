#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace threefold {

// Counts read from a save, a setting or an answer can be anything, so their sums and products stop at int's ends.
inline int SaturatingAdd(int count, std::int64_t amount) {
    constexpr std::int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::clamp(amount, 2 * low, 2 * high) + count, low, high));
}

inline int SaturatingMultiply(int count, int factor) {
    return SaturatingAdd(0, static_cast<std::int64_t>(count) * factor);
}

}  // namespace threefold
