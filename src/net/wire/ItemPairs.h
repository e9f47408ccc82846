#pragma once

#include <utility>
#include <vector>

namespace threefold {

// (item id, count)
using ItemPairs = std::vector<std::pair<int, int>>;

// Messages and tables list items flat, as id, count, id, count; a last id without a count is dropped.
ItemPairs ToItemPairs(const auto& flat) {
    ItemPairs pairs;
    for (int i = 0; i + 1 < static_cast<int>(flat.size()); i += 2) pairs.emplace_back(flat[i], flat[i + 1]);
    return pairs;
}

}  // namespace threefold
