#pragma once

namespace threefold {

// One reward, where a screen or the shop keeps them as records instead of pairs.
struct RewardItemData {
    int ItemID = 0;
    int RewardCount = 0;

    bool operator==(const RewardItemData&) const = default;
};

}  // namespace threefold
