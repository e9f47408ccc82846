#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace threefold {

// Counts read from a save, a setting or an answer can be anything, so their sums stop at int's ends.
inline int SaturatingAdd(int count, std::int64_t amount) {
    constexpr std::int64_t low = std::numeric_limits<int>::min(), high = std::numeric_limits<int>::max();
    // Beyond this reach, an amount takes any count to the same end.
    constexpr std::int64_t reach = high - low;
    return static_cast<int>(std::clamp(std::clamp(amount, -reach, reach) + count, low, high));
}

}  // namespace threefold
