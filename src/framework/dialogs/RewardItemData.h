#pragma once

#include <vector>

#include "net/wire/ItemPairs.h"

namespace threefold {

// One reward, where a screen or the shop keeps them as records instead of pairs.
struct RewardItemData {
    int ItemID = 0;
    int RewardCount = 0;

    bool operator==(const RewardItemData&) const = default;
};

inline ItemPairs AsItemPairs(const std::vector<RewardItemData>& rewards) {
    ItemPairs pairs;
    for (const RewardItemData& reward : rewards) pairs.emplace_back(reward.ItemID, reward.RewardCount);
    return pairs;
}

}  // namespace threefold
