#pragma once

#include <algorithm>
#include <ranges>

namespace threefold {

// A stable sort by ascending key that, unlike std::stable_sort, allocates nothing. For lists no longer than the board.
template <std::ranges::random_access_range Range, class Key>
void SmallSort(Range& range, Key key) {
    for (auto next = range.begin(); next != range.end(); ++next) {
        std::rotate(std::ranges::upper_bound(range.begin(), next, key(*next), {}, key), next, next + 1);
    }
}

}  // namespace threefold
